/*
 * Reads the finished database back and throws GenError at the first record that breaks a relation
 * the records must keep. checkRecordRelations runs recalls, then investigations, then bulletins,
 * then complaints, and skips each kind the build imported. The recall pass fills the dates,
 * components and vehicle links that the investigation pass compares against, so it has to come
 * first. A Relations object loads the lines, EPA engine sizes and maker groups once and answers
 * per-vehicle questions. Every test goes through rule, and inOrder checks numbering after the
 * recall and investigation passes.
 */
#include "relationchecks.h"

#include "agency.h"
#include "data/nhtsatext.h"
#include "data/packedids.h"
#include "data/provenance.h"
#include "data/sqldb.h"
#include "recordchecks.h"
#include "recordrelations.h"

#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {

// Throws on the first false test and collects nothing, so one run reports at most one broken rule.
void rule(bool ok, const QString &name)
{
    if (!ok)
        throw GenError{QStringLiteral("broken rule: ") + name};
}

// Within each series (the first `prefix` characters), numbers rise with dates.
void inOrder(const QString &what, const QMap<QString, QString> &dates, int prefix)
{
    // Dates and numbers are compared as strings, and equal dates pass. For each series, last keeps
    // only the number just before and its date.
    QMap<QString, QPair<QString, QString>> last;               // series -> number, date
    for (auto it = dates.cbegin(); it != dates.cend(); ++it) { // by number
        const QString series = it.key().left(prefix);
        const auto before = last.constFind(series);
        if (before != last.constEnd())
            rule(before->second <= it.value(),
                 QStringLiteral("%1 %2 (%3) is numbered after %4 (%5), though received before it")
                     .arg(what, it.key(), it.value(), before->first, before->second));
        last.insert(series, {it.key(), it.value()});
    }
}

class Relations
{
public:
    Relations(SQLDB &db, const Model &m)
        : m_model(m)
        , m_lines(recordLines(db))
    {
        // The same rule as engineSizes (no electric motor, a positive displacement, one decimal),
        // but read from the finished epa table and keyed by vehicle id and model year.
        for (const SQLRow &r : db.rows(QStringLiteral(
                 "SELECT vehicle_id, model_year, displacement_l FROM epa WHERE ev_motor = '' AND displacement_l > 0")))
            m_sizes[{r.integer(0), int(r.integer(1))}].insert(QString::number(r.real(2), 'f', 1));
        m_makers = makerGroups(m.agencyContent.value(QStringLiteral("groups")).toArray(), m.vehicles);
    }

    QString vehicle(const Link &l) const
    {
        // An id not among the lines gives an empty make and model in the text rather than failing.
        const Line line = m_lines.value(l.vid);
        return QStringLiteral("the %1 %2 %3 (vehicle %4)").arg(l.year).arg(line.display, line.model).arg(l.vid);
    }

    // Lines of no engine size in common; empty when they share one.
    QString engineMisfit(const QList<Link> &links) const
    {
        // Sizes are pooled over each line's linked years, so a line listing 2.4 in one year and
        // 3.0 in another shares with either. Vehicle-years without EPA rows are ignored, and fewer
        // than two lines with sizes give no conflict.
        QHash<qint64, QSet<QString>> lines;
        for (const Link &l : links)
            if (const auto it = m_sizes.constFind({l.vid, l.year}); it != m_sizes.constEnd())
                lines[l.vid] |= *it;
        if (lines.size() < 2)
            return QString();
        QSet<QString> common = lines.cbegin().value();
        for (const QSet<QString> &sizes : lines)
            common &= sizes;
        return common.isEmpty() ? vehicle(links.first()) + QStringLiteral(" and the rest share no engine size")
                                : QString();
    }

    QString make(qint64 vid) const { return m_lines.value(vid).make; }

    // The service of the direct-selling maker of any link; empty if none.
    QString directOf(const QList<Link> &links) const
    {
        // Links are tried in order, and the first line whose maker group, chosen by make, year and
        // weight, has a service decides.
        for (const Link &l : links) {
            const Line line = m_lines.value(l.vid);
            const QString service =
                directService(m_model.agencyContent, groupOf(m_makers, line.make, l.year, line.heavy));
            if (!service.isEmpty())
                return service;
        }
        return QString();
    }

    // A linked model ending in a full stop followed, as the page renders the
    // text, by a word that starts a sentence.
    QString listMisfit(const QString &text, const QList<Link> &links) const
    {
        // The text is rendered once, and only when some linked model ends in a full stop. A
        // capitalised word after such a model is reported unless it is the display name of some
        // line.
        if (links.isEmpty())
            return QString();
        QString shown;
        for (const Link &l : links) {
            const QString model = m_lines.value(l.vid).model;
            if (!model.endsWith(u'.'))
                continue;
            if (shown.isEmpty())
                shown = NHTSAText::sentenceCase(text);
            // The model is escaped so that its own full stop matches literally. The captured word
            // must be one upper-case letter followed by lower-case ones, so all-capital words are
            // never reported.
            const QRegularExpression after(QRegularExpression::escape(model) + QStringLiteral(" (\\p{Lu}\\p{Ll}+)"));
            for (auto it = after.globalMatch(shown); it.hasNext();) {
                const QString word = it.next().captured(1);
                if (word.at(0).isUpper() && !isName(word))
                    return QStringLiteral("\"%1 %2\"").arg(model, word);
            }
        }
        return QString();
    }

private:
    bool isName(const QString &word) const
    {
        for (const Line &line : m_lines)
            if (line.display == word)
                return true;
        return false;
    }
    using Line = RecordLine;
    // Held by reference, so the Model must outlive this object.
    const Model &m_model;
    QHash<qint64, Line> m_lines;
    QHash<QPair<qint64, int>, QSet<QString>> m_sizes;
    QList<MakerGroup> m_makers;
};

} // namespace

void checkRecordRelations(SQLDB &db, const Model &m)
{
    // provenance decides which recalls the generator drew. The others are still dated and numbered
    // but not otherwise checked.
    const Provenance provenance = provenanceOf(m);
    const Relations page(db, m);
    static const QRegularExpression notToDrive(QStringLiteral("not to drive|do not drive"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fireParked(QStringLiteral("fire[^.]*while[^.]*parked"),
                                               QRegularExpression::CaseInsensitiveOption);
    qint64 recalls = 0, investigations = 0, bulletins = 0;

    // These are filled for every recall, the agency's own included, because an investigation may
    // name any of them. They stay empty when recalls were imported.
    QHash<QString, QString> recallDates, recallParts;
    QHash<QString, QList<Link>> recallLinks;
    if (!m.imported.recalls) {
        recallLinks = linksOf(db, "recall_links", "campaign");
        QMap<QString, QString> numbered;
        for (const SQLRow &r : db.rows(QStringLiteral(
                 "SELECT campaign, recall_type, components, report_date, potentially_affected, summary, consequence, "
                 "remedy, do_not_drive, park_outside FROM recalls"))) {
            const QString campaign = r.str(0), what = QStringLiteral("recall ") + campaign;
            const QList<Link> ls = recallLinks.value(campaign);
            recallDates.insert(campaign, r.str(3));
            recallParts.insert(campaign, r.str(2));
            numbered.insert(campaign, r.str(3));
            // A skipped recall still takes part in the numbering order but not in the printed
            // count.
            if (!provenance.sample(Provenance::Kind::Recalls, campaign))
                continue; // the agency's own content, kept as it was
            const QString text = r.str(5) + u' ' + r.str(6) + u' ' + r.str(7);
            rule(ls.isEmpty() || r.str(3) >= earliestDate(ls),
                 QStringLiteral("%1 is dated %2, before its vehicles could be built (%3)")
                     .arg(what, r.str(3), earliestDate(ls)));
            // The vehicle count must be at least the number of linked vehicle-years, one vehicle
            // each, and a null count passes. Example: a recall linked to 3 model years that counts
            // 2 vehicles fails.
            rule(
                ls.isEmpty() || r.isNull(4) || r.integer(4) >= ls.size(),
                QStringLiteral("%1 counts %2 vehicles over %3 model years").arg(what).arg(r.integer(4)).arg(ls.size()));
            const QString remedy = remedyMisfit(r.str(5), r.str(7));
            rule(remedy.isEmpty(), QStringLiteral("%1: %2 (%3)").arg(what, remedy, r.str(7)));
            // Only the summary decides whether a recall is engine-internal, while the tag tests
            // below read the summary, consequence and remedy together.
            if (engineInternal(r.str(5))) {
                const QString engines = page.engineMisfit(ls);
                rule(engines.isEmpty(), QStringLiteral("%1 is about an engine's insides, but %2").arg(what, engines));
            }
            // The tag must agree both ways: do-not-drive wording without the tag fails, and so
            // does the tag without such wording.
            rule(text.contains(notToDrive) == (r.integer(8) != 0),
                 QStringLiteral("%1's DO NOT DRIVE tag (%2) says what its text says").arg(what).arg(r.integer(8)));
            // Because [^.] stops at a full stop, "fire", "while" and "parked" must share one
            // sentence; "may catch fire while parked" matches.
            rule(text.contains(fireParked) == (r.integer(9) != 0),
                 QStringLiteral("%1's PARK OUTSIDE tag (%2) says what its text says").arg(what).arg(r.integer(9)));
            // Only recalls of type "V" are looked at for a direct service. For those, any mention
            // of "dealer" in the remedy then fails.
            const QString service = r.str(1) == QLatin1String("V") ? page.directOf(ls) : QString();
            rule(service.isEmpty() || !r.str(7).contains(QLatin1String("dealer"), Qt::CaseInsensitive),
                 QStringLiteral("%1 sends owners to dealers, but %2 services its vehicles itself").arg(what, service));
            const QString list = page.listMisfit(r.str(5), ls);
            rule(list.isEmpty(), QStringLiteral("%1 reads %2: a model's full stop ends its sentence").arg(what, list));
            ++recalls;
        }
        inOrder(QStringLiteral("recall"), numbered, 3);
    }

    if (!m.imported.investigations) {
        const auto links = linksOf(db, "inv_links", "action");
        QMap<QString, QString> numbered;
        for (const SQLRow &r : db.rows(
                 QStringLiteral("SELECT action, components, opened, recall_campaign, subject FROM investigations"))) {
            const QString action = r.str(0), what = QStringLiteral("investigation ") + action, campaign = r.str(3);
            numbered.insert(action, r.str(2));
            const bool query = action.startsWith(QLatin1String("RQ"));
            rule(!query || !campaign.isEmpty(),
                 QStringLiteral("recall query %1 names the recall it re-examines").arg(action));
            // This is counted before the skip, so investigations that name no known recall still
            // count.
            ++investigations;
            // When recalls were imported, recallDates is empty and every recall comparison below
            // is skipped.
            if (campaign.isEmpty() || !recallDates.contains(campaign))
                continue;
            if (query)
                rule(recallDates.value(campaign) < r.str(2),
                     QStringLiteral("recall query %1 re-examines recall %2, filed before it opened")
                         .arg(action, campaign));
            const QStringList about = recallsFor(m.agencyContent, r.str(4));
            // A generated recall's whole components string must be one of those the subject's
            // template lists. A subject without a template is excused only for the agency's own
            // recalls.
            const bool pinned = about.isEmpty() && !provenance.sample(Provenance::Kind::Recalls, campaign);
            rule(pinned || about.contains(recallParts.value(campaign)),
                 QStringLiteral("%1 (\"%2\") names recall %3 about another defect (%4)")
                     .arg(what, r.str(4), campaign, recallParts.value(campaign)));
            // Every vehicle-year the investigation names must be on the recall's list. Extra
            // recall years are allowed.
            QSet<QPair<qint64, int>> covered;
            for (const Link &l : recallLinks.value(campaign))
                covered.insert({l.vid, l.year});
            for (const Link &l : links.value(action))
                rule(covered.contains({l.vid, l.year}),
                     QStringLiteral("%1 names recall %2, which %3's page does not list")
                         .arg(what, campaign, page.vehicle(l)));
        }
        inOrder(QStringLiteral("investigation"), numbered, 4);
    }

    if (!m.imported.bulletins) {
        QHash<qint64, QList<Link>> links;
        // tsb_links stores a packed list of bulletin ids for each vehicle-year. It is inverted
        // here into each bulletin's vehicle-years.
        for (const SQLRow &r : db.rows(QStringLiteral("SELECT vehicle_id, model_year, ids FROM tsb_links")))
            for (const qint64 id : PackedIDs::decode(r.data(2)))
                links[id].append({r.integer(0), int(r.integer(1))});
        // GM-style numbers are digit groups of two, two, two and three, and the second group is
        // the section.
        static const QRegularExpression gm(QStringLiteral("^\\d\\d-(\\d\\d)-\\d\\d-\\d\\d\\d$"));
        QStringList anchors;
        for (const QJsonValue &t : m.agencyContent.value(QStringLiteral("bulletins")).toArray())
            anchors.append(bulletinAnchor(t.toObject().value(QStringLiteral("text")).toString()));
        QHash<QString, QSet<QString>> makes; // by wording, years, models, engines and gearboxes aside
        for (const SQLRow &r :
             db.rows(QStringLiteral("SELECT nhtsa_id, document_id, components, summary, comm_date FROM tsbs"))) {
            const QString what = QStringLiteral("bulletin %1").arg(r.integer(0));
            const QList<Link> ls = links.value(r.integer(0));
            rule(ls.isEmpty() || r.str(4) >= earliestDate(ls),
                 QStringLiteral("%1 is dated %2, before its vehicles could be built (%3)")
                     .arg(what, r.str(4), earliestDate(ls)));
            if (const QRegularExpressionMatch number = gm.match(r.str(1)); number.hasMatch())
                rule(number.captured(1) == gmSection(r.str(2), r.str(3)),
                     QStringLiteral("%1's number %2 carries section %3, not its system's %4")
                         .arg(what, r.str(1), number.captured(1), gmSection(r.str(2), r.str(3))));
            const QString list = page.listMisfit(r.str(3), ls);
            rule(list.isEmpty(), QStringLiteral("%1 reads %2: a model's full stop ends its sentence").arg(what, list));
            // The anchors are searched in template order, ignoring case, and the first that the
            // summary contains names its wording. A summary that matches no anchor is grouped by
            // its whole text, so identical free-written summaries are counted together.
            const auto wording = std::find_if(anchors.cbegin(), anchors.cend(), [&](const QString &a) {
                return r.str(3).contains(a, Qt::CaseInsensitive);
            });
            QSet<QString> &issued = makes[wording == anchors.cend() ? r.str(3) : *wording];
            for (const Link &l : ls)
                issued.insert(page.make(l.vid));
            ++bulletins;
        }
        // The set already holds each make once, so 40 or more distinct makes under one wording
        // fail; the names are sorted only for the message.
        for (auto it = makes.cbegin(); it != makes.cend(); ++it) {
            QStringList names(it->cbegin(), it->cend());
            names.sort();
            rule(names.size() < kBulletinMakes, QStringLiteral("the bulletin text \"%1\" is issued under %2 makes (%3)")
                                                    .arg(it.key())
                                                    .arg(names.size())
                                                    .arg(names.join(QStringLiteral(", "))));
        }
    }
    // A complaint chart names one kind of power steering assist.
    if (!m.imported.complaints)
        for (const SQLRow &r : db.rows(QStringLiteral(
                 "SELECT c.vehicle_id, c.model_year FROM complaints c JOIN components k USING (component_id) "
                 "WHERE k.name IN ('STEERING:ELECTRIC POWER ASSIST', 'STEERING:HYDRAULIC POWER ASSIST') "
                 "GROUP BY c.vehicle_id, c.model_year HAVING COUNT(DISTINCT k.name) > 1 LIMIT 1")))
            rule(false,
                 QStringLiteral("the complaint chart of %1 names both electric and hydraulic power steering assist")
                     .arg(page.vehicle({r.integer(0), int(r.integer(1))})));
    // This is reached only when no rule threw. The recall count leaves out the agency's own
    // recalls, while investigations and bulletins count every row read.
    std::fprintf(stderr,
                 "agency records agree: %lld recalls, %lld investigations and %lld bulletins numbered in order, "
                 "their recalls, remedies, engines, tags, makers, bulletin wordings and vehicle lists in agreement\n",
                 recalls, investigations, bulletins);
}

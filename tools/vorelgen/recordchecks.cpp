/*
 * Checks that generated agency records (recalls, investigations and technical service bulletins)
 * agree with the vehicle model. Each record's links must point at vehicles of the maker it names,
 * must name each model once, and must carry plausible counts and dates. Records loads each
 * vehicle's make, display name, model and heavy flag once, and builds maker groups from the agency
 * content, so every check resolves a link's line and maker of record through it. The first broken
 * rule throws GenError with a message naming the record and vehicle. Recalls run before
 * investigations because investigations compare their close dates with the recall dates collected
 * there.
 */
#include "recordchecks.h"

#include "agency.h"
#include "data/packedids.h"
#include "data/sqldb.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <cstdio>

namespace {

// Turns a failed check into a GenError whose text starts with "broken rule: ". Callers build the
// message before the call, even when the rule holds.
void rule(bool ok, const QString &name)
{
    if (!ok)
        throw GenError{QStringLiteral("broken rule: ") + name};
}

using Line = RecordLine;

class Records
{
public:
    Records(SQLDB &db, const Model &m)
        : m_model(m)
        , m_lines(recordLines(db))
    {
        // Maker groups come from the agency content's groups array matched against the model's
        // vehicles. maker() returns indexes into this list.
        m_makers = makerGroups(m.agencyContent.value(QStringLiteral("groups")).toArray(), m.vehicles);
    }

    // "the 1995 Hummer H1 (vehicle 1234)".
    QString vehicle(const Link &l) const
    {
        const Line line = m_lines.value(l.vid);
        return QStringLiteral("the %1 %2 %3 (vehicle %4)").arg(l.year).arg(line.display, line.model).arg(l.vid);
    }

    // The maker of record of a vehicle-year; throws where there is none.
    int maker(const Link &l) const
    {
        const Line line = m_lines.value(l.vid);
        // The group depends on make, model year and heavy flag, so one vehicle can belong to
        // different makers in different years. A negative index means no group matched.
        const int g = groupOf(m_makers, line.make, l.year, line.heavy);
        rule(g >= 0, QStringLiteral("%1 has a maker of record").arg(vehicle(l)));
        return g;
    }

    // Each link made by the company the record names on that date.
    void namesMaker(const QString &what, const QString &maker, const QString &date, const QList<Link> &links) const
    {
        for (const Link &l : links) {
            // The group's name is taken as of the record's date and must equal the record's
            // manufacturer string exactly, case included.
            const QString made = m_makers[this->maker(l)].nameFor(date);
            rule(maker == made,
                 QStringLiteral("%1 names %2, but %3 was made by %4").arg(what, maker, vehicle(l), made));
        }
    }

    // No two linked lines of one model name; no make written twice before its model.
    void namesOnce(const QString &what, const QList<Link> &links, const QString &text = QString()) const
    {
        // Keyed by lowercased model name, so two lines whose models differ only in case count as
        // the same model.
        QHash<QString, Link> models;
        for (const Link &l : links) {
            const Line line = m_lines.value(l.vid);
            const QString model = line.model.toLower();
            const auto it = models.constFind(model);
            // One vehicle linked for several model years is allowed; only a different vehicle id
            // with the same model name fails. For example, vehicle 7 for 2001 and 2002 passes, but
            // vehicles 7 and 9 both named Ranger fail.
            if (it != models.constEnd() && it->vid != l.vid)
                rule(false, QStringLiteral("%1 names the model %2 twice (%3 and %4)")
                                .arg(what, line.model, vehicle(*it), vehicle(l)));
            models.insert(model, l);
            // Catches the make's display name written twice in a row before a model, and only
            // matters when the caller passes text.
            rule(!text.contains(line.display + u' ' + line.display + u' ', Qt::CaseInsensitive),
                 QStringLiteral("%1 writes the make twice before the model of %2").arg(what, vehicle(l)));
        }
    }

    // Most vehicles the links' lines could have sold in their model years.
    qint64 ceiling(const QList<Link> &links) const
    {
        const QJsonObject units = m_model.agencyContent.value(QStringLiteral("units")).toObject();
        qint64 n = 0;
        // Links whose vehicle the model lacks add nothing. A link without a maker of record throws
        // through maker().
        for (const Link &l : links)
            if (const Vehicle *v = m_model.byID(l.vid))
                n += lineUnits(units, m_makers[maker(l)], *v);
        return n;
    }

private:
    const Model &m_model;
    QHash<qint64, Line> m_lines;
    QList<MakerGroup> m_makers;
};

// Whether an equipment firm of the recall's type makes the component.
bool ofTheTrade(const QJsonObject &agency, const QString &type, const QString &maker, const QString &components)
{
    // Firms are listed per recall type. Every firm entry with the record's name is tried, and the
    // components match when they start with one of that firm's parts.
    for (const QJsonValue &f : agency.value(QStringLiteral("equipment_makers")).toObject().value(type).toArray()) {
        if (f.toObject().value(QStringLiteral("name")).toString() != maker)
            continue;
        for (const QJsonValue &p : f.toObject().value(QStringLiteral("parts")).toArray())
            if (components.startsWith(p.toString()))
                return true;
    }
    return false;
}

} // namespace

QHash<QString, QList<Link>> linksOf(SQLDB &db, const char *table, const char *key)
{
    QHash<QString, QList<Link>> out;
    // table and key are spliced into the query text, so callers pass literal names. Rows are
    // grouped by the key column's text.
    for (const SQLRow &r : db.rows(
             QStringLiteral("SELECT %1, vehicle_id, model_year FROM %2").arg(QLatin1String(key), QLatin1String(table))))
        out[r.str(0)].append({r.integer(1), int(r.integer(2))});
    return out;
}

QHash<qint64, RecordLine> recordLines(SQLDB &db)
{
    QHash<qint64, RecordLine> lines;
    for (const SQLRow &r : db.rows(QStringLiteral("SELECT vehicle_id, make, make_display, model, heavy FROM vehicles")))
        lines.insert(r.integer(0), {r.str(1), r.str(2), r.str(3), r.integer(4) != 0});
    return lines;
}

void checkRecordMakers(SQLDB &db, const Model &m)
{
    const Records records(db, m);
    qint64 recalls = 0, investigations = 0, bulletins = 0;

    QHash<QString, QString> recallDates;
    // When recalls were imported this block is skipped, leaving recallDates empty, so every
    // investigation's close-date check passes.
    if (!m.imported.recalls) {
        const auto links = linksOf(db, "recall_links", "campaign");
        for (const SQLRow &r :
             db.rows(QStringLiteral("SELECT campaign, recall_type, manufacturer, components, report_date, "
                                    "potentially_affected, summary FROM recalls"))) {
            const QString what = QStringLiteral("recall ") + r.str(0);
            const QList<Link> ls = links.value(r.str(0));
            // Type V marks vehicle recalls, checked against the maker of record. Any other type is
            // an equipment recall, checked against the firms listed for that type.
            const bool vehicles = r.str(1) == QLatin1String("V");
            if (vehicles)
                records.namesMaker(what, r.str(2), r.str(4), ls);
            else
                rule(ofTheTrade(m.agencyContent, r.str(1), r.str(2), r.str(3)),
                     QStringLiteral("%1 comes from %2, a firm that makes no %3").arg(what, r.str(2), r.str(3)));
            records.namesOnce(what, ls, r.str(6));
            // Parts sold for the vehicles: a few for each.
            const qint64 most = records.ceiling(ls) * (vehicles ? 1 : 4);
            // Equipment recalls may count up to four units per vehicle. With a ceiling of 10000
            // the limit is 40000, so 45000 affected fails, while a vehicle recall's limit stays
            // 10000. Recalls without links or without a count are not checked.
            rule(ls.isEmpty() || r.isNull(5) || r.integer(5) <= most,
                 QStringLiteral("%1 counts %2 vehicles, more than %3 could number (%4)")
                     .arg(what)
                     .arg(r.integer(5))
                     .arg(ls.isEmpty() ? QString()
                                       : records.vehicle(ls.first())
                                             + (ls.size() > 1 ? QStringLiteral(" and the rest") : QString()))
                     .arg(most));
            // Kept by campaign so the investigations below can look up the report date of the
            // recall each one led to.
            recallDates.insert(r.str(0), r.str(4));
            ++recalls;
        }
    }

    if (!m.imported.investigations) {
        const auto links = linksOf(db, "inv_links", "action");
        QHash<QString, QString> subjects; // vehicle-year and subject -> the investigation that has it
        // Ordered by opened date, then action, so a repeated subject is reported on the
        // investigation that comes later in that order.
        for (const SQLRow &r :
             db.rows(QStringLiteral("SELECT action, manufacturer, opened, closed, recall_campaign, subject "
                                    "FROM investigations ORDER BY opened, action"))) {
            const QString what = QStringLiteral("investigation ") + r.str(0);
            const QList<Link> ls = links.value(r.str(0));
            records.namesMaker(what, r.str(1), r.str(2), ls);
            records.namesOnce(what, ls);
            const QString recalled = recallDates.value(r.str(4));
            // Dates are compared as strings, so the order holds only where they sort as text. An
            // open investigation or an unknown campaign passes.
            rule(r.str(3).isEmpty() || recalled.isEmpty() || r.str(3) >= recalled,
                 QStringLiteral("%1 closes (%2) before recall %3 it led to (%4), about %5")
                     .arg(what, r.str(3), r.str(4), recalled, ls.isEmpty() ? QString() : records.vehicle(ls.first())));
            const QString subject = r.str(5).toLower();
            for (const Link &l : ls) {
                // The key joins vehicle id, model year and lowercased subject, e.g.
                // 1234:1995:brakes, so a subject may recur across years of one vehicle but not
                // within one year.
                const QString key = QStringLiteral("%1:%2:").arg(l.vid).arg(l.year) + subject;
                const auto it = subjects.constFind(key);
                if (it != subjects.constEnd())
                    rule(false, QStringLiteral("%1 repeats the subject \"%2\" of %3 on %4")
                                    .arg(what, r.str(5), *it, records.vehicle(l)));
                subjects.insert(key, r.str(0));
            }
            ++investigations;
        }
    }

    if (!m.imported.bulletins) {
        QHash<qint64, QList<Link>> links;
        // Each tsb_links row packs many bulletin ids for one vehicle-year. Decoding inverts them
        // into a map from bulletin id to its links.
        for (const SQLRow &r : db.rows(QStringLiteral("SELECT vehicle_id, model_year, ids FROM tsb_links")))
            for (const qint64 id : PackedIDs::decode(r.data(2)))
                links[id].append({r.integer(0), int(r.integer(1))});
        for (const SQLRow &r : db.rows(QStringLiteral("SELECT nhtsa_id FROM tsbs"))) {
            const QString what = QStringLiteral("bulletin %1").arg(r.integer(0));
            const QList<Link> ls = links.value(r.integer(0));
            // Every link must share the first link's maker of record. A bulletin with no links
            // skips this loop and passes.
            for (const Link &l : ls)
                rule(records.maker(l) == records.maker(ls.first()),
                     QStringLiteral("%1 concerns %2 and %3, of makers that were separate companies")
                         .arg(what, records.vehicle(ls.first()), records.vehicle(l)));
            records.namesOnce(what, ls);
            ++bulletins;
        }
    }

    // Reached only if no rule threw, so the counts report records that all passed.
    std::fprintf(stderr,
                 "agency records name their makers: %lld recalls, %lld investigations and %lld bulletins, each of one "
                 "maker's vehicles, with plausible counts and dates\n",
                 recalls, investigations, bulletins);
}

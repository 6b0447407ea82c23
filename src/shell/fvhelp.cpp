/*
 * Builds the help topics, filling placeholders in the bundled help texts with values chosen from
 * the database's Provenance. The choice depends on which record kinds are real or generated and
 * whether pictures are drawn or photos. values() makes one table from placeholder name to text,
 * and topics() fills every bundled topic body from it while keeping each topic's id, title and
 * keywords. photosBody() builds all topics again to return one body, so each call recomputes the
 * whole table.
 */
#include "fvhelp.h"

#include "data/nhtsatext.h"
#include "helptexts.h"
#include "platform/fvinfo.h"
#include "platform/maker.h"

namespace FVHelp {

namespace {

QString text(const QString &name)
{
    // Looks the named text up in the bundled help texts.
    return HelpTexts::bundled().text(name);
}

// A spliced value stays on its own line of help text.
QString oneLine(const QString &text)
{
    QString out = text;
    // The pair is replaced before the lone characters so "a\r\nb" becomes "a b" and not "a  b".
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\n', u' ');
    out.replace(u'\r', u' ');
    return out;
}

// "A, b and c", the first name capitalised.
QString listed(QStringList names)
{
    // Callers pass a non-empty list. For {"recalls", "complaints", "bulletins"} this gives
    // "Recalls, complaints and bulletins"; for {"recalls"} the join is skipped and it gives
    // "Recalls".
    names.first()[0] = names.first()[0].toUpper();
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// Two sentences, the second left out when empty.
QString joined(const QString &first, const QString &second)
{
    // joined("Sample recalls.", "") gives "Sample recalls."; with a second sentence a single space
    // goes between them.
    return second.isEmpty() ? first : first + u' ' + second;
}

// The bullets on where the agency records come from: the agency's for the
// kinds that are real, plain words for the kinds that are generated.
QString recordSources(const Provenance &provenance)
{
    // With every kind real, a single fixed text replaces the per-kind bullets.
    if (!provenance.anyGenerated())
        return text(QStringLiteral("sources.real"));
    // The order here must match the lines of "sources.kinds": line i names kinds[i], and value(i)
    // yields an empty string when the text has fewer lines.
    static const QList<Provenance::Kind> kinds = {Provenance::Kind::Recalls, Provenance::Kind::Complaints,
                                                  Provenance::Kind::Investigations, Provenance::Kind::Bulletins};
    const QStringList names = text(QStringLiteral("sources.kinds")).split(u'\n');
    QStringList real, made;
    for (qsizetype i = 0; i < kinds.size(); ++i)
        (provenance.generated(kinds[i]) ? made : real) << names.value(i);
    QStringList out;
    if (!real.isEmpty())
        out << HelpTexts::fill(text(QStringLiteral("sources.agency")), {{QStringLiteral("kinds"), listed(real)}});
    if (!made.isEmpty())
        out << joined(
            HelpTexts::fill(text(QStringLiteral("sources.generated")), {{QStringLiteral("kinds"), listed(made)}}),
            provenance.keptSentence());
    // The engines line is always last, and each bullet is one line of the joined result.
    out << text(provenance.generated(Provenance::Kind::Engines) ? QStringLiteral("sources.engines.generated")
                                                                 : QStringLiteral("sources.engines.real"));
    return out.join(u'\n');
}

// The values spliced into the topics' bodies.
QHash<QString, QString> values(const QList<PhotoCredit> &photoCredits, const Provenance &provenance)
{
    // These two flags pick between sample and agency wording for several of the values below.
    const bool sampleComplaints = provenance.generated(Provenance::Kind::Complaints);
    const bool sampleBulletins = provenance.generated(Provenance::Kind::Bulletins);
    const QString complaintsLabel = sampleComplaints ? provenance.complaintsLabel() : FVInfo::complaintsLabel();
    QStringList credits;
    for (const PhotoCredit &c : photoCredits) {
        // Each photo makes one credit line. Every field passes through oneLine so a newline in,
        // say, an attribution cannot split one credit across the list joined under "credits".
        credits.append(HelpTexts::fill(text(QStringLiteral("photos.credit")),
                                       {{QStringLiteral("make"), oneLine(NHTSAText::pretty(c.make))},
                                        {QStringLiteral("model"), oneLine(c.model)},
                                        {QStringLiteral("attribution"), oneLine(c.attribution)},
                                        {QStringLiteral("license"), oneLine(c.license)},
                                        {QStringLiteral("licenseURL"), oneLine(c.licenseURL)}}));
    }
    // Keys are the placeholder names used in topic bodies. dataCredit takes Provenance's wording
    // as soon as any kind is generated, and the fixed agency line otherwise.
    return {
        {QStringLiteral("complaintsIntro"),
         HelpTexts::fill(text(sampleComplaints ? QStringLiteral("complaints.sample") : QStringLiteral("complaints.real")),
                         {{QStringLiteral("complaintsLabel"), complaintsLabel}})},
        {QStringLiteral("draftLabel"), FVInfo::draftLabel()},
        {QStringLiteral("appName"), FVInfo::appName()},
        {QStringLiteral("website"), Maker::website()},
        {QStringLiteral("dataCredit"), provenance.anyGenerated() ? provenance.dataCredit() : FVInfo::dataCredit()},
        {QStringLiteral("onlineParts"),
         text(sampleBulletins ? QStringLiteral("online.sample") : QStringLiteral("online.agency"))},
        {QStringLiteral("goesOnline"),
         text(sampleBulletins ? QStringLiteral("goesonline.sample") : QStringLiteral("goesonline.agency"))},
        {QStringLiteral("bulletinsIntro"),
         text(sampleBulletins ? QStringLiteral("bulletins.sample") : QStringLiteral("bulletins.agency"))},
        {QStringLiteral("earlyModels"),
         text(provenance.agencyRecords() ? QStringLiteral("early.agency") : QStringLiteral("early.listed"))},
        {QStringLiteral("recallsIntro"), provenance.generated(Provenance::Kind::Recalls)
                                             ? joined(text(QStringLiteral("recalls.sample")), provenance.keptSentence())
                                             : text(QStringLiteral("recalls.agency"))},
        {QStringLiteral("investigationsIntro"),
         text(provenance.generated(Provenance::Kind::Investigations) ? QStringLiteral("investigations.sample")
                                                                     : QStringLiteral("investigations.agency"))},
        {QStringLiteral("recordSources"), recordSources(provenance)},
        {QStringLiteral("pictures"),
         text(provenance.drawnPhotos() ? QStringLiteral("pictures.drawn") : QStringLiteral("pictures.real"))},
        {QStringLiteral("disclaimer"), FVInfo::disclaimer()},
        {QStringLiteral("photosIntro"),
         text(provenance.drawnPhotos() ? QStringLiteral("photos.drawn") : QStringLiteral("photos.real"))},
        {QStringLiteral("credits"), credits.join(u'\n')},
    };
}

} // namespace

QString photosBody(const QList<PhotoCredit> &photoCredits, const Provenance &provenance)
{
    // Returns an empty string when no bundled topic has the id "photos".
    for (const KVRNHelpTopic &t : topics(photoCredits, provenance)) {
        if (t.id == QLatin1String("photos"))
            return t.body;
    }
    return QString();
}

KVRNHelpTopics topics(const QList<PhotoCredit> &photoCredits, const Provenance &provenance)
{
    // Computed once per call and shared by every topic's fill.
    const QHash<QString, QString> spliced = values(photoCredits, provenance);
    KVRNHelpTopics out;
    for (const HelpTexts::Topic &t : HelpTexts::bundled().topics())
        out.append({t.id, t.title, HelpTexts::fill(t.body, spliced), t.keywords});
    return out;
}

} // namespace FVHelp

// The paragraphs of the page the owner hands to a mechanic.

#include "troublereport.h"

#include "garage/garagecodetext.h"
#include "platform/text.h"

#include <algorithm>

namespace {

QString vehicleParagraph(const TroubleReport &report)
{
    QString text = QStringLiteral("Vehicle: ") + report.vehicleLine();
    // The nickname is added in parentheses after the vehicle line only when it is set.
    if (!report.vehicle.nickname.isEmpty())
        text += QStringLiteral(" (") + report.vehicle.nickname + u')';
    // The fixed "Not recorded" reads in lower case inside the sentence, and
    // says which field it stands for.
    const QString none = TroubleReport::notRecorded();
    const bool noEngine = report.engine.startsWith(none);
    // Only the leading not-recorded words are lowered; any text after them stays as written.
    text += QStringLiteral(", engine ") + (noEngine ? none.toLower() + report.engine.mid(none.size()) : report.engine);
    // Whether mileage is known is judged from the vehicle's own value, not from the text; with no
    // value the sentence reads "mileage" followed by the lowered not-recorded words.
    text += QStringLiteral(", ")
        + (report.vehicle.mileage ? report.mileageText() : QStringLiteral("mileage ") + none.toLower());
    if (!report.vehicle.vin.isEmpty())
        text += QStringLiteral(", VIN ") + report.vehicle.vin;
    return text + u'.';
}

// The text before the first ". ", with its full stop; the whole text without
// one, given a full stop when it ends without one, so that the next sentence
// does not run on.
QString firstSentence(const QString &text)
{
    // Only a full stop followed by a space ends a sentence. For example, "Check the plug. Then the
    // coil." gives "Check the plug.", "Check fuses" gives "Check fuses.", and "Is it loose?" comes
    // back unchanged.
    const qsizetype stop = text.indexOf(QLatin1String(". "));
    if (stop >= 0)
        return text.left(stop + 1);
    const QString end = Text::trimBlanksAndLineBreaks(text);
    // Empty text, and text that already ends in a full stop, "!" or "?", comes back untrimmed;
    // only the added full stop uses the trimmed text.
    if (end.isEmpty() || end.endsWith(u'.') || end.endsWith(u'!') || end.endsWith(u'?'))
        return text;
    return end + u'.';
}

QString codeParagraph(const TroubleReportCode &code)
{
    QString text = code.code + u' ' + code.title();
    // A code the reference knows gets its seriousness title in capitals and its own first check;
    // any other code gets a fixed instruction in place of the check.
    if (code.info)
        text += QStringLiteral(" \u2014 ") + code.info->level().title().toUpper();
    text += QStringLiteral(". Please check first: ");
    text += code.info ? firstSentence(code.info->checkFirst)
                      : QStringLiteral("Read the maker's definition with a factory-level scan tool.");
    return text + QStringLiteral(" Typical fix: rough cost ") + code.estimate.range() + u'.';
}

// Returns the highest level among codes that have info, keeping the first one on a tie, and
// nullopt when no code has info.
std::optional<Seriousness> mostSerious(const QList<TroubleReportCode> &codes)
{
    std::optional<Seriousness> worst;
    for (const TroubleReportCode &code : codes) {
        if (!code.info)
            continue;
        const Seriousness level = code.info->level();
        if (!worst || level.level() > worst->level())
            worst = level;
    }
    return worst;
}

std::optional<QString> recallParagraph(const TroubleReport &report)
{
    // Each campaign is collected once across all codes and then sorted, so the paragraph does not
    // depend on the order of the codes.
    QStringList campaigns;
    for (const TroubleReportCode &code : report.codes)
        for (const Recall &recall : code.recalls)
            if (!campaigns.contains(recall.campaign))
                campaigns.append(recall.campaign);
    if (!campaigns.isEmpty()) {
        std::sort(campaigns.begin(), campaigns.end());
        // Only the generated ones are called samples.
        bool sample = false;
        for (QString &c : campaigns) {
            // The sample suffix is added after sorting, so it leaves the order alone; the closing
            // note on sample records appears only when at least one campaign was marked.
            if (report.provenance.sample(Provenance::Kind::Recalls, c)) {
                c += QStringLiteral(" (sample record)");
                sample = true;
            }
        }
        return QStringLiteral("Please check whether these recalls are done: ") + campaigns.join(QStringLiteral(", "))
               + (sample ? QStringLiteral(". Sample records are this app's generated data; check the real ones by VIN.")
                         : QStringLiteral("."));
    }
    // With no campaign matched, the model year's full recall count is given instead, and nothing
    // at all when there are no recalls.
    if (report.allRecalls.isEmpty())
        return std::nullopt;
    return QStringLiteral("No recall on file matches these codes' systems, but this model year has ")
        + QString::number(report.allRecalls.size()) + u' ' + Text::plural(report.allRecalls.size(), QStringLiteral("recall"))
        + QStringLiteral(" \u2014 please check that they are done.");
}

} // namespace

QStringList TroubleReport::mechanicSummary(qsizetype codeLimit) const
{
    // The vehicle paragraph always comes first, so paragraphs.size() counts it as well as any code
    // paragraphs added after it.
    QStringList paragraphs{vehicleParagraph(*this)};

    if (codes.isEmpty())
        paragraphs.append(QStringLiteral("No trouble codes are saved for this vehicle yet."));
    // A copy sorted by ascending urgency(); the sort is stable, so codes of equal urgency keep
    // their saved order and codes itself is left unchanged.
    QList<TroubleReportCode> byUrgency = codes;
    std::stable_sort(byUrgency.begin(), byUrgency.end(),
                     [](const TroubleReportCode &a, const TroubleReportCode &b) { return a.urgency() < b.urgency(); });
    for (const TroubleReportCode &code : byUrgency) {
        // A negative codeLimit means no limit. The vehicle paragraph keeps the size one ahead of
        // the code count, so exactly codeLimit codes get paragraphs; for example, a limit of 40
        // with 55 codes stops at size 41 and adds a line for the 15 others.
        if (codeLimit >= 0 && paragraphs.size() > codeLimit) {
            const qsizetype others = byUrgency.size() - codeLimit;
            paragraphs.append(QStringLiteral("And %1 more %2, listed at the start of this report.")
                                  .arg(Text::grouped(others), Text::plural(others, QStringLiteral("code"))));
            break;
        }
        paragraphs.append(codeParagraph(code));
    }

    // An OBD-II code read from an older vehicle: the page says what the owner's first page says.
    if (const std::optional<QString> note = GarageCodeText::obd1Note(year); note && !codes.isEmpty())
        paragraphs.append(*note);

    // Skipped when no code has info.
    if (const auto worst = mostSerious(codes))
        paragraphs.append(QStringLiteral("Most urgent: ") + worst->title() + QStringLiteral(" \u2014 ")
                          + worst->explanation());

    if (const auto recalls = recallParagraph(*this))
        paragraphs.append(*recalls);

    if (!service.isEmpty()) {
        QStringList recent;
        // Only the first three entries appear, and mid also accepts a list shorter than that.
        for (const ServiceEntry &entry : service.mid(0, 3))
            recent.append(entry.date + u' ' + entry.title);
        // A last title that ends in its own full stop gets no second one.
        const QString work = recent.join(QStringLiteral("; "));
        paragraphs.append(QStringLiteral("Recent work already done: ") + work + (work.endsWith(u'.') ? "" : "."));
    }

    // The closing request is always the last paragraph.
    paragraphs.append(QStringLiteral("Please confirm the cause before replacing parts, and give me a written estimate "
                                     "first."));
    return paragraphs;
}

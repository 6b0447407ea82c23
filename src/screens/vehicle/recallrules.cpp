/*
 * Builds the display strings and coloured tags for the recall list and the recall sheet from
 * Recall records, and decides how sample data is labelled. The sheet helpers format type, maker,
 * date, components and covered vehicles. anySample, sampleNote and originTag all rest on the same
 * per-campaign Provenance check, so a list is treated as sample, NHTSA-only or mixed in one
 * consistent way.
 */
#include "recallrules.h"

#include "data/nhtsatext.h"
#include "data/tsb.h"
#include "look/fvpalette.h"
#include "platform/text.h"

#include <QMap>
#include <algorithm>

QString RecallRules::heading()
{
    return QStringLiteral("Safety recalls");
}

QString RecallRules::emptyText()
{
    return QStringLiteral("No recalls on file for this model year.");
}

// Type "E" gets an "Equipment" tag, type "V" gets no type tag, and any other type gets its own
// typeText; the warning tags follow in a fixed order. For example, a "V" recall with both flags
// set yields DO NOT DRIVE (red) and then PARK OUTSIDE (amber).
QList<RecallRules::TagInfo> RecallRules::tags(const Recall &recall)
{
    QList<TagInfo> out;
    const QColor grey = QColor::fromRgbF(0.4f, 0.4f, 0.4f);
    if (recall.type == QLatin1String("E"))
        out.append({QStringLiteral("Equipment"), grey});
    else if (recall.type != QLatin1String("V"))
        out.append({recall.typeText(), grey});
    if (recall.doNotDrive)
        out.append({QStringLiteral("DO NOT DRIVE"), FVPalette::red()});
    if (recall.parkOutside)
        out.append({QStringLiteral("PARK OUTSIDE"), FVPalette::amber()});
    return out;
}

QString RecallRules::component(const Recall &recall)
{
    // value(0) hands an empty QString to display when the list has no components, instead of
    // indexing out of range.
    return NHTSAText::display(recall.components.value(0));
}

QString RecallRules::notFound(const QString &campaign)
{
    return QStringLiteral("Recall ") + campaign + QStringLiteral(" is not in this vorel.");
}

QString RecallRules::title(const QString &campaign)
{
    return QStringLiteral("Recall ") + campaign;
}

QString RecallRules::facts(const Recall &recall)
{
    const QString dot = QStringLiteral(" \u00b7 ");
    // The affected count is appended only when affected holds a value, and it is grouped by
    // Text::grouped, so 1234 becomes "about 1,234 vehicles".
    QString line = recall.typeText() + dot + recall.manufacturer + dot + QStringLiteral("reported ") + recall.reportDate;
    if (recall.affected)
        line += dot + QStringLiteral("about ") + Text::grouped(*recall.affected) + QStringLiteral(" vehicles");
    return line;
}

QString RecallRules::components(const Recall &recall)
{
    QStringList lines;
    // c is a copy, so replace leaves recall.components untouched; "A:B" becomes "A › B" before
    // pretty is applied.
    for (QString c : recall.components)
        lines << NHTSAText::pretty(c.replace(u':', QStringLiteral(" \u203a ")));
    return lines.join(u'\n');
}

QString RecallRules::body(const QString &text)
{
    // An empty section body shows an em dash, so the sheet never has an empty section.
    return text.isEmpty() ? QStringLiteral("\u2014") : text;
}

QString RecallRules::coveredHeading(qint64 rows)
{
    return QStringLiteral("Vehicles in this vorel covered (") + QString::number(rows) + u')';
}

QString RecallRules::coveredText(const QList<RecallVehicle> &rows)
{
    // QMap orders the names by code point, upper case before lower case.
    QMap<QString, QStringList> years;
    // Rows are grouped by name, and each name collects the text of its years; a year listed twice
    // stays twice.
    for (const RecallVehicle &r : rows)
        years[r.name].append(QString::number(r.year));
    QStringList lines;
    // The loop stops after maxCoveredNames names in QMap key order, so any later names are
    // dropped. The years are sorted as text, which matches numeric order for four-digit years.
    for (auto it = years.begin(); it != years.end() && lines.size() < maxCoveredNames; ++it) {
        QStringList list = it.value();
        std::sort(list.begin(), list.end());
        lines << it.key() + QStringLiteral(": ") + list.join(QStringLiteral(", "));
    }
    return lines.join(u'\n');
}

QString RecallRules::note(bool sample)
{
    // Only the host and path of the lookup URL are shown, so the scheme and any query are left out
    // of the sentence.
    const QUrl url = lookupURL();
    return (sample ? QStringLiteral("Sample record: NHTSA holds no record of this recall. ")
                   : QStringLiteral("Recall data from NHTSA. "))
           + QStringLiteral("Always confirm open recalls for a specific VIN at ") + url.host() + url.path() + u'.';
}

bool RecallRules::anySample(const Provenance &provenance, const QList<Recall> &recalls)
{
    // With no recalls to check, the list counts as sample when the database's recalls as a whole
    // are generated.
    if (recalls.isEmpty())
        return provenance.generated(Provenance::Kind::Recalls);
    for (const Recall &r : recalls)
        if (provenance.sample(Provenance::Kind::Recalls, r.campaign))
            return true;
    return false;
}

namespace {

bool mixed(const Provenance &provenance, const QList<Recall> &recalls)
{
    bool sample = false, real = false;
    for (const Recall &r : recalls)
        (provenance.sample(Provenance::Kind::Recalls, r.campaign) ? sample : real) = true;
    // Mixed needs at least one of each kind; an empty list is never mixed.
    return sample && real;
}

} // namespace

std::optional<QString> RecallRules::sampleNote(const Provenance &provenance, const QList<Recall> &recalls)
{
    if (!anySample(provenance, recalls))
        return std::nullopt;
    // Reached only when some recall is sample; in a mixed list each row carries its own originTag.
    if (mixed(provenance, recalls))
        return QStringLiteral(
            "Sample data: some of these records are generated, not NHTSA's; each row says which it is.");
    return Provenance::sampleData();
}

std::optional<RecallRules::TagInfo> RecallRules::originTag(const Provenance &provenance, const QList<Recall> &recalls,
                                                           const Recall &recall)
{
    // A list of a single kind gets no per-row origin tag, because sampleNote already covers it.
    if (!mixed(provenance, recalls))
        return std::nullopt;
    if (provenance.sample(Provenance::Kind::Recalls, recall.campaign))
        return TagInfo{Provenance::sampleRecord(), FVPalette::amber()};
    return TagInfo{QStringLiteral("NHTSA record"), QColor::fromRgbF(0.4f, 0.4f, 0.4f)};
}

QString RecallRules::lookupButton()
{
    return QStringLiteral("Open NHTSA recall lookup");
}

QUrl RecallRules::lookupURL()
{
    return TSB::fallbackURL();
}

/*
 * Holds a fixed table of automatic gearbox models (each with its forward speeds, first and last
 * model years and the makes that used it) and reads gearbox facts out of texts. namedGearboxes
 * finds the table's models a text mentions. automaticSpeeds and statedSpeeds pull speed counts
 * from EPA transmission texts and from prose. automaticName checks a proposed model against a
 * vehicle-year and otherwise falls back to a speed count or plain "automatic". Returned pointers
 * point into the function-static table, which lives for the whole run.
 */
#include "gearboxes.h"

#include <QRegularExpression>

namespace {

// Makes are matched by GearboxModel::fits with QStringList::contains, which compares
// case-sensitively, so a make must be given in this upper case.
const QStringList kGM = {QStringLiteral("CHEVROLET"), QStringLiteral("GMC"),     QStringLiteral("BUICK"),
                         QStringLiteral("CADILLAC"),  QStringLiteral("PONTIAC"), QStringLiteral("OLDSMOBILE"),
                         QStringLiteral("SATURN")};
const QStringList kFord = {QStringLiteral("FORD"), QStringLiteral("LINCOLN"), QStringLiteral("MERCURY")};
const QStringList kChrysler = {QStringLiteral("CHRYSLER"), QStringLiteral("DODGE"), QStringLiteral("PLYMOUTH"),
                               QStringLiteral("RAM"), QStringLiteral("JEEP")};

} // namespace

const QList<GearboxModel> &gearboxModels()
{
    // First and last model years as the makers' own histories give them.
    static const QList<GearboxModel> models = {
        {QStringLiteral("4L60-E"), 4, 1993, 2013, kGM},
        {QStringLiteral("6L80"), 6, 2006, 2024, kGM},
        {QStringLiteral("8L90"), 8, 2015, 2026, kGM},
        {QStringLiteral("4T65-E"), 4, 1997, 2011, kGM},
        {QStringLiteral("6T70"), 6, 2007, 2019, kGM},
        {QStringLiteral("9T50"), 9, 2017, 2026, kGM},
        {QStringLiteral("4R100"), 4, 1999, 2004, kFord},
        {QStringLiteral("5R55"), 5, 1997, 2011, kFord},
        {QStringLiteral("6R80"), 6, 2009, 2017, kFord},
        {QStringLiteral("10R80"), 10, 2017, 2026, kFord},
        {QStringLiteral("4F27E"), 4, 2000, 2011, kFord},
        {QStringLiteral("6F35"), 6, 2009, 2020, kFord},
        {QStringLiteral("DPS6 dual-clutch"), 6, 2011, 2018, kFord},
        {QStringLiteral("41TE"), 4, 1992, 2010, kChrysler},
        {QStringLiteral("62TE"), 6, 2007, 2020, kChrysler},
        {QStringLiteral("9HP"), 9, 2014, 2026, kChrysler},
        {QStringLiteral("8HP"), 8, 2013, 2026, kChrysler},
    };
    return models;
}

const GearboxModel *gearboxModel(const QString &name)
{
    // Linear search by exact, case-sensitive name; the pointer stays valid because the table is
    // static.
    for (const GearboxModel &g : gearboxModels())
        if (g.name == name)
            return &g;
    return nullptr;
}

QList<const GearboxModel *> namedGearboxes(const QString &text)
{
    // Each model's code as a whole word, compiled once.
    static const QList<QPair<const GearboxModel *, QRegularExpression>> words = [] {
        QList<QPair<const GearboxModel *, QRegularExpression>> out;
        for (const GearboxModel &g : gearboxModels()) {
            // Only the name's first word is searched for: "DPS6 dual-clutch" is found as "DPS6".
            const QString code = g.name.section(QLatin1Char(' '), 0, 0);
            // The lookarounds reject a word character or hyphen on either side, so "6L80" is not
            // found inside "6L80-E".
            out.append({&g, QRegularExpression(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(code)),
                                               QRegularExpression::CaseInsensitiveOption)});
        }
        return out;
    }();
    QList<const GearboxModel *> out;
    // Results follow the table's order, and each model appears at most once.
    for (const auto &[g, word] : words)
        if (word.match(text).hasMatch())
            out.append(g);
    return out;
}

QSet<int> automaticSpeeds(const QStringList &transmissions)
{
    static const QRegularExpression spd(QStringLiteral("(\\d+)-?spd"));
    // The code form is tried only when no "N-spd" is found: "Automatic (AM7)" gives 7.
    static const QRegularExpression code(QStringLiteral("\\((?:AM-S|AM|S|A|L)(\\d+)\\)"));
    QSet<int> out;
    for (const QString &t : transmissions) {
        if (!t.startsWith(QLatin1String("Auto"), Qt::CaseInsensitive))
            continue;
        QRegularExpressionMatch m = spd.match(t);
        if (!m.hasMatch())
            m = code.match(t);
        // A count of 1 is dropped, so "Automatic (A1)" adds nothing.
        if (m.hasMatch() && m.captured(1).toInt() > 1)
            out.insert(m.captured(1).toInt());
    }
    return out;
}

QList<int> statedSpeeds(const QString &text)
{
    static const QRegularExpression stated(QStringLiteral("(\\d+)-speed automatic"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<int> out;
    // Every occurrence is kept in text order, so repeats appear twice.
    for (auto it = stated.globalMatch(text); it.hasNext();)
        out.append(it.next().captured(1).toInt());
    return out;
}

QString automaticName(const QString &candidate, const QString &make, int year, const QSet<int> &speeds)
{
    // For example, "6L80" for a 2010 CHEVROLET with speeds {4, 6} is kept; for 2005 the year
    // fails, and the set size of two gives "automatic".
    if (const GearboxModel *g = gearboxModel(candidate); g && g->fits(make, year) && speeds.contains(g->speeds))
        return candidate;
    if (speeds.size() == 1)
        return QStringLiteral("%1-speed automatic").arg(*speeds.begin());
    return QStringLiteral("automatic");
}

/*
 * Helpers shared by the generator that draws agency records and the checks that read them back:
 * bulletin sections, remedy and defect wording, engine sizes per vehicle-year, a maker's own
 * service, investigation templates and numbering by date. Regular expressions and keyword tables
 * are built once as statics. engineSizes and sharingEngine read EPA rows through the Model,
 * directService and recallsFor read the JSON in Model::agencyContent, and numbersInOrder draws its
 * gaps from an Rng keyed by series and seed.
 */
#include "recordrelations.h"

#include "agency.h"
#include "rng.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

// The first matching test wins, so the order matters. Heating words in the text beat any
// component, so a STEERING bulletin that mentions a blower gets "01". Driveline and axle are
// tested before plain POWER TRAIN. Components match by case-sensitive prefix; the text is matched
// in lower case.
QString gmSection(const QString &component, const QString &text)
{
    const QString t = text.toLower();
    const auto is = [&](const char *prefix) { return component.startsWith(QLatin1String(prefix)); };
    static const QRegularExpression hvac(
        QStringLiteral("air conditioning|\\bdefroster|\\bfog\\b|blower|heater|\\bvents\\b"));
    if (t.contains(hvac) && !t.contains(QLatin1String("rear window defroster")))
        return QStringLiteral("01");
    if (is("STEERING"))
        return QStringLiteral("02");
    if (is("SUSPENSION") || is("WHEELS") || is("TIRES"))
        return QStringLiteral("03");
    if (is("POWER TRAIN:DRIVELINE") || is("POWER TRAIN:AXLE"))
        return QStringLiteral("04");
    if (is("SERVICE BRAKES") || is("PARKING BRAKE"))
        return QStringLiteral("05");
    // Starting and charging wording gives "06" whatever the component, but only once the steering,
    // suspension, driveline and brake tests have missed.
    static const QRegularExpression starting(QStringLiteral("crank slowly|charging system|\\bgenerator|alternator"));
    if (is("ENGINE") || is("FUEL") || is("EXHAUST") || t.contains(starting))
        return QStringLiteral("06");
    if (is("POWER TRAIN"))
        return QStringLiteral("07");
    if (is("AIR BAGS") || is("SEAT BELTS"))
        return QStringLiteral("09");
    return QStringLiteral("08");
}

QString remedyMisfit(const QString &defect, const QString &remedy)
{
    // The part a defect says fails, and the words its repair must name.
    static const QList<std::tuple<QRegularExpression, QRegularExpression, const char *>> parts = {
        {QRegularExpression(QStringLiteral("switch contacts")), QRegularExpression(QStringLiteral("switch")),
         "the switch"},
        {QRegularExpression(QStringLiteral("linkage may detach")), QRegularExpression(QStringLiteral("linkage")),
         "the linkage"},
        {QRegularExpression(QStringLiteral("terminal was not fully crimped")),
         QRegularExpression(QStringLiteral("terminal")), "the terminal"},
        {QRegularExpression(QStringLiteral("connecting rod bearings")),
         QRegularExpression(QStringLiteral("bearings|engine")), "the bearings or the engine"},
    };
    // Both texts are lower-cased to meet the lower-case patterns. A part misfit is reported before
    // any condition misfit.
    const QString d = defect.toLower(), r = remedy.toLower();
    for (const auto &[failing, repair, what] : parts)
        if (d.contains(failing) && !r.contains(repair))
            return QStringLiteral("its remedy does not repair %1").arg(QLatin1String(what));
    // A repair of a condition ("corroded lines") that the defect does not state.
    static const QList<QPair<const char *, const char *>> conditions = {
        {"corroded", "corro"}, {"cracked", "crack"}, {"chafed", "chaf"}};
    // The defect is searched for a stem, so the defect "brake lines may corrode" allows the remedy
    // "replace corroded lines", while the defect "lines may leak" does not.
    for (const auto &[said, needed] : conditions)
        if (r.contains(QLatin1String(said)) && !d.contains(QLatin1String(needed)))
            return QStringLiteral("its remedy replaces %1 parts the defect does not name").arg(QLatin1String(said));
    return QString();
}

bool engineInternal(const QString &text)
{
    static const QRegularExpression internal(
        QStringLiteral("connecting rod|crankshaft|\\bpistons?\\b|main bearings|camshaft"),
        QRegularExpression::CaseInsensitiveOption);
    return text.contains(internal);
}

QSet<QString> engineSizes(const Model &m, const Link &l)
{
    QSet<QString> out;
    // Electric-motor rows and rows without a displacement are skipped. Rounding to one decimal
    // merges equal sizes into one entry.
    for (const EpaRow &e : engineRows(m, l.vid, l.year))
        if (e.evMotor.isEmpty() && e.litres > 0)
            out.insert(QString::number(e.litres, 'f', 1));
    return out;
}

// The reference is the smallest size, in string order, of the first link that has any sizes.
// Example: sizes {3.5, 2.4}, then {2.4}, then none keep the first two links. If no link has sizes,
// the result is empty.
QList<Link> sharingEngine(const Model &m, const QList<Link> &links)
{
    QString size;
    for (const Link &l : links)
        if (const QSet<QString> sizes = engineSizes(m, l); !sizes.isEmpty()) {
            QStringList sorted = sizes.values();
            std::sort(sorted.begin(), sorted.end());
            size = sorted.first();
            break;
        }
    QList<Link> out;
    if (size.isEmpty())
        return out;
    for (const Link &l : links)
        if (engineSizes(m, l).contains(size))
            out.append(l);
    return out;
}

QString directService(const QJsonObject &agency, int group)
{
    const QJsonArray groups = agency.value(QStringLiteral("groups")).toArray();
    // A group index out of range, negative included, or a group without "service" gives an empty
    // string.
    if (group < 0 || group >= groups.size())
        return QString();
    return groups.at(group).toObject().value(QStringLiteral("service")).toString();
}

QString bulletinAnchor(const QString &templateText)
{
    // The whole engine phrase is cut, not just its placeholder. For example, "{YEARS} {MODELS} may
    // stall at idle with the {ENGINE} engine." leaves "may stall at idle". Of pieces of equal
    // length, the first is kept.
    static const QRegularExpression filled(QStringLiteral(" with the \\{ENGINE\\} engine|\\{[A-Z]+\\}"));
    QString longest;
    for (const QString &part : templateText.split(filled))
        if (part.trimmed().size() > longest.size())
            longest = part.trimmed();
    return longest;
}

QString directRemedy(const QString &remedy, const QString &service)
{
    QString out = remedy;
    if (!service.isEmpty())
        out.replace(QLatin1String("Dealers will"), service + QStringLiteral(" will"));
    return out;
}

QStringList recallsFor(const QJsonObject &agency, const QString &subject)
{
    // Only the first investigation whose subject matches, ignoring case, is read.
    for (const QJsonValue &v : agency.value(QStringLiteral("investigations")).toArray()) {
        const QJsonObject t = v.toObject();
        if (t.value(QStringLiteral("subject")).toString().compare(subject, Qt::CaseInsensitive) != 0)
            continue;
        QStringList out;
        for (const QJsonValue &c : t.value(QStringLiteral("recalls")).toArray())
            out << c.toString();
        return out;
    }
    return {};
}

// Records are sorted by date string, with fixed records first on a tie. The order is then cut into
// runs of free records, each closed by a fixed record or by the end (bound 1000). Each run gets
// rising numbers above the previous fixed number (0 at first) and below its bound. A fixed number
// not above the previous one throws, even for an empty run.
QList<int> numbersInOrder(const QStringList &dates, const QList<int> &numbers, const QList<bool> &fixed,
                          const QString &series, quint64 seed)
{
    QList<qsizetype> order(dates.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (dates[a] != dates[b])
            return dates[a] < dates[b];
        return fixed[a] != fixed[b] ? fixed[a] : numbers[a] < numbers[b]; // a kept number first on its day
    });
    Rng r = Rng::keyed(QStringLiteral("numbers:%1:%2").arg(series).arg(seed));
    QList<int> out = numbers;
    int last = 0; // the number before the free run
    for (qsizetype at = 0; at < order.size();) {
        // The run of free records up to the next fixed one (or the end).
        qsizetype end = at;
        while (end < order.size() && !fixed[order[end]])
            ++end;
        const int bound = end < order.size() ? numbers[order[end]] : 1000;
        const qsizetype count = end - at;
        if (last + count >= bound)
            throw GenError{
                QStringLiteral("the %1 series has no room for %2 numbers below %3").arg(series).arg(count).arg(bound)};
        int n = last;
        for (qsizetype k = 0; k < count; ++k) {
            const int left = int(count - k);
            // spare is the slack beyond one step per remaining record. Capping each extra at
            // spare/left keeps n at most bound - left, so the rest still fit. Example: floor 0,
            // bound 10 and three free records give spare 6 and cap 2, so the first number is 1 to
            // 3.
            const int spare = bound - 1 - n - left; // numbers beyond one each
            n += 1 + int(r.range(0, qBound(0, spare / left, 2)));
            out[order[at + k]] = n;
        }
        // The fixed record keeps its number, which becomes the floor of the next run.
        if (end < order.size()) {
            last = numbers[order[end]];
            ++end;
        }
        at = end;
    }
    return out;
}

/*
 * Builds the complaint tables: how many complaints each vehicle-year gets, how they split over
 * complaint areas and sub-areas, and how each area compares with its model-year peers.
 * readComponents turns agency.json's components into level-1 and level-2 Component rows, and
 * readHotSpots reads the listed hot spots. buildComplaints then draws a total for each vehicle and
 * year, spreads it over the areas that vehicle-year can have, and then over their sub-areas,
 * appending TotalsRow and ComplaintRow rows to the Model. complaintStatistics runs last, because
 * each row's peer share is a sum over every vehicle's rows for that year.
 */
#include "agency.h"
#include "data/complaintrule.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {

// A run of model years of one line in which one area takes a fixed share of the complaints; when
// hi > 0, the total is drawn from lo..hi instead of from popularity.
struct HotSpot
{
    QString make, model, component, sub;
    QList<YearRun> runs;
    double share = 0;
    qint64 lo = 0, hi = 0;
};

// A level-1 area with its sub-areas, kept together so that a sub-split only ever spreads its own
// parent's count.
struct Top
{
    Component component;
    QList<Component> subs;
};

// Components and their ids: each level-1 component, then its sub-areas.
QList<Top> readComponents(Model &m, const Content &c)
{
    // One counter numbers tops and subs alike, so a top's subs follow it: a first component with
    // two subs gets id 1, its subs 2 and 3, and the next component 4.
    QList<Top> tops;
    int id = 1;
    for (const QJsonValue &v : c.agency.value(QStringLiteral("components")).toArray()) {
        const QJsonObject o = v.toObject();
        Top t;
        t.component.id = id++;
        t.component.name = o.value(QStringLiteral("name")).toString();
        t.component.weight = o.value(QStringLiteral("weight")).toDouble();
        t.component.from = o.value(QStringLiteral("from")).toInt(1970);
        t.component.ice = o.value(QStringLiteral("ice")).toBool();
        m.components.append(t.component);
        const QJsonObject subs = o.value(QStringLiteral("subs")).toObject();
        for (auto it = subs.begin(); it != subs.end(); ++it) {
            Component s;
            s.id = id++;
            s.name = t.component.name + QLatin1Char(':') + it.key();
            s.level = 2;
            s.parent = t.component.id;
            // A weight, or {"weight", "from", "ice"} for a part that came later
            // or that only combustion engines have.
            const QJsonObject detail = it.value().toObject();
            // A sub given as a plain number is its weight; an object carries the weight under
            // "weight".
            s.weight = it.value().isObject() ? detail.value(QStringLiteral("weight")).toDouble() : it.value().toDouble();
            // A sub can start no earlier than its parent: a parent from 1990 and a sub from 2005
            // give 2005, while a sub with no "from" (read as 1970) gives 1990.
            s.from = qMax(t.component.from, detail.value(QStringLiteral("from")).toInt(1970));
            s.ice = t.component.ice || detail.value(QStringLiteral("ice")).toBool();
            t.subs.append(s);
            m.components.append(s);
        }
        tops.append(t);
    }
    // Every later split needs at least one area, so an empty list stops generation here.
    if (tops.isEmpty())
        throw GenError{QStringLiteral("agency.json lists no complaint components")};
    return tops;
}

QList<HotSpot> readHotSpots(const Content &c)
{
    QList<HotSpot> out;
    for (const QJsonValue &v : c.agency.value(QStringLiteral("hotspots")).toArray()) {
        const QJsonObject o = v.toObject();
        HotSpot h;
        h.make = o.value(QStringLiteral("make")).toString();
        h.model = o.value(QStringLiteral("model")).toString();
        h.component = o.value(QStringLiteral("component")).toString();
        h.sub = o.value(QStringLiteral("sub")).toString();
        h.runs = parseRuns(o.value(QStringLiteral("years")).toString(), QStringLiteral("agency.json hot spot"));
        h.share = o.value(QStringLiteral("share")).toDouble();
        // "total" is a [lo, hi] pair; when it is absent both read 0, and the hi > 0 test leaves
        // the drawn total in place.
        h.lo = o.value(QStringLiteral("total")).toArray().at(0).toInteger();
        h.hi = o.value(QStringLiteral("total")).toArray().at(1).toInteger();
        out.append(h);
    }
    return out;
}

// Scales the drawn total by model year: 1997 gives 0.7 and 2000 to 2022 give 1.0, then 2023 0.8,
// 2024 0.55, 2025 0.3, and 2026 or later 0.08, because qMin caps the index at 3.
double eraFactor(int year)
{
    if (year < 1980)
        return 0.03;
    if (year < 1990)
        return 0.12;
    if (year < 1995)
        return 0.35;
    if (year < 2000)
        return 0.7;
    if (year <= 2022)
        return 1.0;
    static const double late[] = {0.8, 0.55, 0.3, 0.08};
    return late[qMin(year - 2023, 3)];
}

// Splits n into parts in proportion to the weights: drawn one by one for small
// n, by largest remainders for large n.
QList<qint64> split(qint64 n, const QList<double> &weights, Rng &r)
{
    QList<qint64> out(weights.size(), 0);
    double sum = 0;
    for (const double w : weights)
        sum += w;
    // A zero or negative n, or weights that sum to nothing (or to NaN), give all zeros.
    if (n <= 0 || !(sum > 0))
        return out;
    // Each unit goes to the index that r.weighted returns for it, so small counts scatter the way
    // random draws do.
    if (n <= 300) {
        for (qint64 k = 0; k < n; ++k)
            ++out[r.weighted(weights)];
        return out;
    }
    // For large n, each part first gets the floor of its exact share, and the units still left go
    // one each to the largest remainders. For n = 1000 and weights {1, 1, 1}, the floors give 333
    // each and the one unit left goes to index 0, because stable_sort keeps tied remainders in
    // index order. The parts always add up to n.
    QList<QPair<double, qsizetype>> rest;
    qint64 given = 0;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        const double e = double(n) * weights[i] / sum;
        out[i] = qint64(std::floor(e));
        given += out[i];
        rest.append({e - double(out[i]), i});
    }
    std::stable_sort(rest.begin(), rest.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (qsizetype k = 0; given < n; ++k, ++given)
        ++out[rest[k % rest.size()].second];
    return out;
}

// Takes the first listed spot whose make and model match exactly and whose runs hold the year; the
// pointer points into spots.
const HotSpot *hotSpotFor(const QList<HotSpot> &spots, const Vehicle &v, int year)
{
    for (const HotSpot &h : spots) {
        if (h.make != v.make || h.model != v.model)
            continue;
        for (const YearRun &run : h.runs)
            if (year >= run.first && year <= run.second)
                return &h;
    }
    return nullptr;
}

// A vehicle-year's chart names one kind of power steering assist: electric
// from a year of the line's own (its hot spot's kind where one names it, and
// always on an electric line), hydraulic before it and on heavy trucks.
bool oneSteeringAssist(const QString &sub, const Vehicle &v, int year, bool electric, const HotSpot *spot)
{
    const bool isElectric = sub.endsWith(QLatin1String(":ELECTRIC POWER ASSIST"));
    // Sub-areas that are not power-assist kinds are never filtered here.
    if (!isElectric && !sub.endsWith(QLatin1String(":HYDRAULIC POWER ASSIST")))
        return true;
    // Heavy vehicles are always hydraulic and electric lines always electric. Every other line
    // switches at 2004 plus its id hashed modulo 13, so in 2004 to 2016; with a 2010 switch, 2009
    // charts hydraulic assist and 2010 electric.
    bool electricYear = !v.heavy && (electric || year >= 2004 + int(quint64(v.id) * 2654435761u % 13));
    // A spot whose sub names an assist kind decides the matter, even on a heavy vehicle.
    if (spot && spot->sub.endsWith(QLatin1String("POWER ASSIST")))
        electricYear = spot->sub.startsWith(QLatin1String("ELECTRIC"));
    return isElectric == electricYear;
}

} // namespace

void buildComplaints(Model &m, const Content &c)
{
    const QList<Top> tops = readComponents(m, c);
    QList<HotSpot> spots = readHotSpots(c);
    // A hot spot must name a line that appears in m.vehicles, or generation stops.
    for (const HotSpot &h : spots)
        if (!m.find(h.make, h.model))
            throw GenError{QStringLiteral("agency.json hot spot names %1 %2, which vehicles.json does not list").arg(h.make, h.model)};
    // Indexed by v.pop, so pop must lie in 0..5; pop 0 gives a zero total, and the vehicle-year is
    // then skipped unless a hot spot range applies.
    static const QList<double> popScale = {0, 12, 40, 110, 260, 600};
    // The parts each component's name names; an area is dropped for a vehicle-year whose page does
    // not allow one of them.
    QHash<int, QList<const PartsTable::Part *>> parts; // the parts each component's name names
    for (const Component &k : m.components)
        parts.insert(k.id, m.parts.named(k.name, QString()));

    for (const Vehicle &v : m.vehicles) {
        // Random hot spots for the generated fleet: a few model runs with one
        // area named far more often than for other vehicles.
        HotSpot randomSpot;
        Rng vr = Rng::keyed(QStringLiteral("complaint-vehicle:%1").arg(v.id));
        QList<double> vehicleNoise;
        // Real vehicles vary little, so that only their listed hot spots stand
        // out; the generated fleet varies more.
        const double vehicleSigma = v.generated ? 0.35 : 0.2;
        const double yearSigma = v.generated ? 0.25 : 0.12;
        const double subSigma = v.generated ? 0.3 : 0.12;
        const bool electric = v.electric();
        for (qsizetype i = 0; i < tops.size(); ++i)
            vehicleNoise.append(vr.logNormal(0, vehicleSigma));
        // About 8% of generated vehicles get one random spot. Its hi stays 0, so the total is
        // still drawn, and its sub stays empty, so no sub-area gets the sixfold weight.
        if (v.generated && vr.chance(0.08)) {
            randomSpot.component = vr.pick(tops).component.name;
            randomSpot.share = vr.uniform(0.15, 0.5);
            const int y = vr.pick(v.years);
            randomSpot.runs = {{y, y + int(vr.range(0, 3))}};
        }
        for (const int year : v.years) {
            Rng r = Rng::keyed(QStringLiteral("complaints:%1:%2").arg(v.id).arg(year));
            const HotSpot *spot = hotSpotFor(spots, v, year);
            // A listed spot takes precedence over the random one.
            if (!spot && !randomSpot.component.isEmpty() && year >= randomSpot.runs.first().first && year <= randomSpot.runs.first().second)
                spot = &randomSpot;
            // For example, pop 3 (110) in 1997 (0.7) with noise 1 gives 77. The range of a hot
            // spot replaces this draw, and heavy vehicles then keep a quarter by integer division
            // (77 becomes 19).
            qint64 total = qint64(std::llround(popScale[v.pop] * eraFactor(year) * r.logNormal(0, 0.7)));
            if (spot && spot->hi > 0)
                total = r.range(spot->lo, spot->hi);
            if (v.heavy)
                total /= 4;
            if (total <= 0)
                continue;

            // Only areas of parts the vehicle-year can have, in their era, as its page shows them.
            const PartsTable::Vehicle page = partsVehicle(m, {v.id, year});
            // An area with no named parts passes the all_of test, so only its era and its
            // combustion-only flag can drop it.
            const auto has = [&](const Component &k) {
                const QList<const PartsTable::Part *> named = parts.value(k.id);
                return k.from <= year && !(k.ice && electric)
                       && std::all_of(named.begin(), named.end(),
                                      [&](const PartsTable::Part *p) { return m.parts.allows(*p, page); });
            };
            QList<double> weights;
            qsizetype hot = -1;
            for (qsizetype i = 0; i < tops.size(); ++i) {
                const Component &k = tops[i].component;
                const double w = has(k) ? k.weight * vehicleNoise[i] * r.logNormal(0, yearSigma) : 0.0;
                weights.append(w);
                // A spot whose area the vehicle-year lacks has no effect, because hot stays -1.
                if (spot && k.name == spot->component && has(k))
                    hot = i;
            }
            // A hot spot's area takes its share of the total; the rest is
            // spread over the other areas as usual.
            qint64 hotCount = 0;
            if (hot >= 0) {
                // For example, a total of 200 with share 0.3 gives 60 to the hot area, and the
                // other 140 go to the other areas, since the hot weight is set to 0.
                hotCount = qMin(total, qint64(std::llround(double(total) * spot->share)));
                weights[hot] = 0;
            }
            QList<qint64> counts = split(total - hotCount, weights, r);
            if (hot >= 0)
                counts[hot] = hotCount;

            TotalsRow t;
            t.vid = v.id;
            t.year = year;
            t.complaints = total;
            // Crashes, fires and injuries are random fractions of the total; deaths are drawn only
            // from 200 complaints up.
            t.crashes = qint64(std::llround(double(total) * r.uniform(0.02, 0.10)));
            t.fires = qint64(std::llround(double(total) * r.uniform(0.0, 0.025)));
            t.injuries = qint64(std::llround(double(total) * r.uniform(0.01, 0.07)));
            t.deaths = total >= 200 ? qint64(std::llround(double(total) * r.uniform(0.0, 0.003))) : 0;
            m.totals.append(t);

            for (qsizetype i = 0; i < tops.size(); ++i) {
                if (counts[i] <= 0)
                    continue;
                ComplaintRow row;
                row.vid = v.id;
                row.year = year;
                row.component = tops[i].component.id;
                row.complaints = counts[i];
                // Holds the whole vehicle-year total, not the area's count; complaintStatistics
                // divides by it.
                row.vehicleYearComplaints = total;
                m.complaints.append(row);
                if (tops[i].subs.isEmpty())
                    continue;
                QList<double> sw;
                for (const Component &s : tops[i].subs) {
                    // A sub-area is weighted 0 when the vehicle-year lacks it or it is the wrong
                    // steering-assist kind. In the hot area, the spot's named sub gets six times
                    // its weight.
                    double w = s.weight * r.logNormal(0, subSigma);
                    if (!has(s) || !oneSteeringAssist(s.name, v, year, electric, spot))
                        w = 0;
                    if (spot && qsizetype(hot) == i && s.name.endsWith(QLatin1Char(':') + spot->sub))
                        w *= 6;
                    sw.append(w);
                }
                const QList<qint64> subCounts = split(counts[i], sw, r);
                for (qsizetype j = 0; j < subCounts.size(); ++j) {
                    if (subCounts[j] <= 0)
                        continue;
                    // A sub row copies its area row and changes only the level, the component and
                    // the count.
                    ComplaintRow sub = row;
                    sub.level = 2;
                    sub.component = tops[i].subs[j].id;
                    sub.complaints = subCounts[j];
                    m.complaints.append(sub);
                }
            }
        }
    }

    // Needs every vehicle's rows to be in place, so it runs after the loops.
    complaintStatistics(m);
}

void complaintStatistics(Model &m)
{
    // Peer shares: an area's complaints over all vehicles of the model year,
    // divided by all of their complaints.
    QMap<int, double> yearTotal;
    // Sums the complaints of all vehicles per model year, which is the denominator of the peer
    // share.
    for (const TotalsRow &t : m.totals)
        yearTotal[t.year] += double(t.complaints);
    // Sums level-1 and level-2 rows alike, keyed by year and component id, since sub ids differ
    // from top ids.
    QMap<QPair<int, int>, double> areaTotal;
    for (const ComplaintRow &row : m.complaints)
        areaTotal[{row.year, row.component}] += double(row.complaints);
    for (ComplaintRow &row : m.complaints) {
        const double n = double(row.vehicleYearComplaints);
        row.share = double(row.complaints) / n;
        row.peer = areaTotal[{row.year, row.component}] / yearTotal[row.year];
        row.index = row.peer > 0 ? row.share / row.peer : 0.0;
        // The binomial variance of a share under the peer rate. With a total of 100, 30 for the
        // area and a peer of 0.1, the share is 0.3, the index 3, the variance 0.0009 and z = 0.2 /
        // 0.03 ≈ 6.67.
        const double var = row.peer * (1.0 - row.peer) / n;
        row.z = var > 0 ? (row.share - row.peer) / std::sqrt(var) : 0.0;
        // A non-finite result becomes 0 rather than reaching ComplaintRule.
        if (!std::isfinite(row.index))
            row.index = 0;
        if (!std::isfinite(row.z))
            row.z = 0;
        row.notablyHigh = ComplaintRule::notablyHigh(row.index, row.complaints, row.vehicleYearComplaints, row.z);
    }
}

/*
 * Groups vehicle makes under the maker of record for each model year, draws random sets of linked
 * vehicle-years, and works out which traits a vehicle-year has so that templates from agency.json
 * can be matched against it. makerGroups parses the groups and requires exactly one maker per
 * vehicle-year. pickLinks draws links around a pivot year. yearTraits gives the traits a
 * vehicle-year may have and provenTraits those every engine row states, each cached per model.
 * fits compares them with a template's Fit from templateFit. The remaining helpers pick dates,
 * years and numbers and phrase vehicles and traits as text.
 */
#include "agency.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

// Takes the last listed entry whose start is on or before date, so names must run oldest first. An
// earlier date still gets the first name, and an empty list gives an empty string. ISO dates
// compare correctly as text: with entries from 1990-01-01 and 2005-06-01, a date of 2003-02-02
// gets the first name.
QString MakerGroup::nameFor(const QString &date) const
{
    QString name = names.isEmpty() ? QString() : names.first().second;
    for (const auto &n : names)
        if (date >= n.first)
            name = n.second;
    return name;
}

// A span matches when its make is equal, the year lies between from and to inclusive, and heavy is
// either -1 (any line) or equal to heavyLine.
bool MakerGroup::made(const QString &make, int year, bool heavyLine) const
{
    for (const Span &s : spans)
        if (s.make == make && year >= s.from && year <= s.to && (s.heavy < 0 || s.heavy == int(heavyLine)))
            return true;
    return false;
}

QList<MakerGroup> makerGroups(const QJsonArray &table, const QList<Vehicle> &vehicles)
{
    QList<MakerGroup> groups;
    for (const QJsonValue &gv : table) {
        const QJsonObject o = gv.toObject();
        MakerGroup g;
        // A make for all years, or {"make", "from", "to"} for the model years it made it.
        for (const QJsonValue &mk : o.value(QStringLiteral("makes")).toArray()) {
            const QJsonObject span = mk.toObject();
            // A bare string gives an empty object from toObject, so that make gets the span 0 to
            // 9999 with no weight rule.
            const QString make = mk.isString() ? mk.toString() : span.value(QStringLiteral("make")).toString();
            const QJsonValue heavy = span.value(QStringLiteral("heavy"));
            g.spans.append({make, span.value(QStringLiteral("from")).toInt(0),
                            span.value(QStringLiteral("to")).toInt(9999), heavy.isBool() ? int(heavy.toBool()) : -1});
            if (!g.makes.contains(make))
                g.makes << make;
        }
        for (const QJsonValue &nv : o.value(QStringLiteral("names")).toArray())
        {
            // From a year or from an exact "YYYY-MM-DD" date.
            const QJsonValue from = nv.toArray().at(0);
            // A numeric year becomes January 1 of that year, so 2004 compares in nameFor as
            // 2004-01-01.
            const QString date = from.isString() ? from.toString() : QStringLiteral("%1-01-01").arg(from.toInt());
            g.names.append({date, nv.toArray().at(1).toString()});
        }
        g.heavy = o.value(QStringLiteral("heavy")).toBool();
        g.style = o.value(QStringLiteral("style")).toString();
        g.units = o.value(QStringLiteral("units")).toInt();
        groups.append(g);
    }
    for (const Vehicle &v : vehicles) {
        QSet<int> makers;
        for (const int y : v.years) {
            int found = -1;
            for (qsizetype i = 0; i < groups.size(); ++i) {
                if (!groups[i].made(v.make, y, v.heavy))
                    continue;
                if (found >= 0)
                    throw GenError{
                        QStringLiteral("agency.json: the %1 %2 has two makers of record").arg(y).arg(v.make)};
                found = int(i);
            }
            if (found < 0)
                throw GenError{QStringLiteral("agency.json: the %1 %2 has no maker of record").arg(y).arg(v.make)};
            // The makers set lets a vehicle join each group only once, even when that group claims
            // many of its years. The stored pointers point into the vehicles list passed in, which
            // must outlive the groups and stay unresized.
            if (!makers.contains(found))
                groups[found].vehicles.append(&v);
            makers.insert(found);
        }
    }
    return groups;
}

QList<MakerGroup> makerGroups(const Model &m, const Content &c)
{
    return makerGroups(c.agency.value(QStringLiteral("groups")).toArray(), m.vehicles);
}

int groupOf(const QList<MakerGroup> &groups, const QString &make, int year, bool heavyLine)
{
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (groups[i].made(make, year, heavyLine))
            return int(i);
    return -1;
}

namespace {

QList<Link> pickFrom(const QList<const Vehicle *> &pool, int pivot, int maxVehicles, int maxYears, Rng &r,
                     const MakerGroup *maker)
{
    // A pivot of 2010 admits the years 2005 to 2011.
    const int lo = pivot - 5, hi = pivot + 1;
    const auto inWindow = [&](const Vehicle *v, int y) {
        return y >= lo && y <= hi && (!maker || maker->made(v->make, y, v->heavy));
    };
    QList<const Vehicle *> candidates;
    QList<double> weights;
    for (const Vehicle *v : pool) {
        // The line's first and last years serve as its range, so years must be non-empty and
        // ascending.
        if (v->years.last() < lo || v->years.first() > hi)
            continue;
        bool any = false;
        for (const int y : v->years)
            any = any || inWindow(v, y);
        if (!any)
            continue;
        candidates.append(v);
        // Squaring pop makes a line with pop 3 nine times as likely to be drawn as one with pop 1.
        weights.append(double(v->pop * v->pop));
    }
    QList<Link> links;
    const int want = int(r.range(1, maxVehicles));
    for (int k = 0; k < want && !candidates.isEmpty(); ++k) {
        const qsizetype i = r.weighted(weights);
        if (i < 0)
            break;
        const Vehicle *v = candidates[i];
        // Removing the pick from both lists keeps them aligned and stops a vehicle being drawn
        // twice. Candidates whose weight is zeroed below stay in the lists with no weight.
        candidates.removeAt(i);
        weights.removeAt(i);
        for (qsizetype j = 0; j < candidates.size(); ++j) {
            // One record concerns vehicles of one kind: cars with cars, heavy trucks with heavy trucks.
            if (k == 0 && (candidates[j]->heavy != v->heavy || candidates[j]->car != v->car))
                weights[j] = 0;
            // Two makes' lines of one name would read as one model twice ("C5 and C5").
            if (candidates[j]->model.compare(v->model, Qt::CaseInsensitive) == 0)
                weights[j] = 0;
        }
        QList<int> window;
        for (const int y : v->years)
            if (inWindow(v, y))
                window.append(y);
        // The years form a consecutive run inside the window and are never more than it holds.
        // With a window of 2006 to 2008 and a length of 2, the start index comes from r.range(0,
        // 1).
        const int len = int(qMin<qsizetype>(r.range(1, maxYears), window.size()));
        const int start = int(r.range(0, window.size() - len));
        for (int j = start; j < start + len; ++j)
            links.append({v->id, window[j]});
    }
    return links;
}

} // namespace

QList<Link> pickLinks(const QList<const Vehicle *> &pool, int pivot, int maxVehicles, int maxYears, Rng &r)
{
    return pickFrom(pool, pivot, maxVehicles, maxYears, r, nullptr);
}

QList<Link> pickLinks(const MakerGroup &group, int pivot, int maxVehicles, int maxYears, Rng &r)
{
    return pickFrom(group.vehicles, pivot, maxVehicles, maxYears, r, &group);
}

// A group's own positive units take precedence. Otherwise pop indexes the heavy_line or line
// array, with pop 1 taking the first entry. The index is clamped, so pop 0 takes the first entry
// and a pop past the end takes the last.
qint64 lineUnits(const QJsonObject &units, const MakerGroup &maker, const Vehicle &v)
{
    if (maker.units > 0)
        return maker.units;
    const QJsonArray byWeight = units.value(v.heavy ? QStringLiteral("heavy_line") : QStringLiteral("line")).toArray();
    if (byWeight.isEmpty())
        throw GenError{QStringLiteral("agency.json: \"units\" gives no line ceilings")};
    return qint64(byWeight.at(qBound(qsizetype(0), qsizetype(v.pop - 1), byWeight.size() - 1)).toDouble());
}

namespace {

// A line without an engine list whose name says it is electric ("Electric 126\" Day cab").
bool namedElectric(const Vehicle &v)
{
    static const QRegularExpression electric(QStringLiteral("\\belectric\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    return v.engines.isEmpty() && v.model.contains(electric)
           && !v.model.contains(QLatin1String("hybrid"), Qt::CaseInsensitive);
}

// The traits of a vehicle-year by the line's rules, from its own engine list.
int ruleTraits(const Vehicle &v, int year)
{
    // When nothing is listed for the year, an electric line uses its first engine and any other
    // line a default Engine.
    QList<Engine> engines = enginesOf(v, year);
    const bool listed = !engines.isEmpty();
    if (!listed) // outside its listed years: an electric line stays electric
        engines.append(v.electric() ? v.engines.first() : Engine{});
    const bool burnsFuel = !namedElectric(v);
    int t = 0;
    // An engine with no EV motor, on a line not named electric, gets combustion, diesel or else
    // gasoline by its fuel text, a starter, and either a CVT or every stepped trait, manual and
    // automatic alike.
    for (const Engine &e : engines) {
        if (e.evMotor.isEmpty() && burnsFuel) {
            t |= Combustion;
            t |= e.fuel.contains(QLatin1String("Diesel"), Qt::CaseInsensitive) ? Diesel : Gasoline;
            // No CVT is claimed for an engine nobody listed.
            t |= listed && cvtLine(v, e, year) ? CvtBox | Automatic : SteppedBox | SteppedAuto | Manual | Automatic;
            t |= Starter;
        }
        for (const QString &d : drivesFor(v, e, engines, year)) {
            // Any drive but front-wheel counts as a driven rear axle, so all-wheel and four-wheel
            // drive set RearDriven and FourWheel.
            if (d != QLatin1String("Front-Wheel Drive"))
                t |= RearDriven;
            else
                t |= FrontDriven;
            if (d == QLatin1String("All-Wheel Drive") || d == QLatin1String("4-Wheel Drive"))
                t |= FourWheel;
        }
    }
    return t;
}

int fuelTraits(const QString &fuel)
{
    // Empty text or bare electricity means no fuel is burned. Other text counts as combustion,
    // with Diesel and Gasoline added by the words it holds, so text naming neither gets Combustion
    // alone.
    const QString f = fuel.toLower();
    if (f.isEmpty() || f == QLatin1String("electricity"))
        return 0;
    int t = Combustion;
    if (f.contains(QLatin1String("diesel")))
        t |= Diesel;
    for (const char *word : {"gasoline", "regular", "premium", "midgrade", "gas and", "gas or"})
        if (f.contains(QLatin1String(word)))
            t |= Gasoline;
    return t;
}

// -1 when the row names no drive.
int driveTraits(const QString &drive, bool truck)
{
    const QString d = drive.toLower();
    if (d.isEmpty())
        return -1;
    // Four-wheel and all-wheel are tested before rear and front. Text naming none of the words
    // gives 0, which unlike -1 still counts as a stated drive in statedTraits.
    if (d.contains(QLatin1String("4-wheel")) || d.contains(QLatin1String("all-wheel")) || d == QLatin1String("4wd")
        || d == QLatin1String("awd"))
        return RearDriven | FourWheel;
    if (d.contains(QLatin1String("rear")))
        return RearDriven;
    if (d.contains(QLatin1String("front")))
        return FrontDriven;
    // EPA's "2-Wheel Drive" is the rear-driven version of a truck, van or SUV.
    if (d.contains(QLatin1String("2-wheel")))
        return truck ? RearDriven : 0;
    return 0;
}

// -1 when the row names no gearbox.
int gearboxTraits(const QString &transmission)
{
    const QString g = transmission.toLower();
    if (g.isEmpty() || g == QLatin1String("na"))
        return -1;
    // The CVT markers are tested before manual. Automatic (S6) falls through to the last line and
    // gets every stepped-automatic trait with Converter; Automatic (AM-S7) gets the same without
    // Converter.
    if (g.contains(QLatin1String("variable")) || g.contains(QLatin1String("cvt")) || g.contains(QLatin1String("(av"))
        || g.contains(QLatin1String("av-s")))
        return CvtBox | Automatic;
    if (g.contains(QLatin1String("manual")))
        return SteppedBox | Manual;
    if (g.contains(QLatin1String("(a1)")) || g.contains(QLatin1String("1-speed"))
        || g.contains(QLatin1String("single")))
        return Automatic;
    // A dual-clutch automatic ("(AM6)", "(AM-S7)") has no torque converter.
    return SteppedBox | SteppedAuto | Automatic | (g.contains(QLatin1String("(am")) ? 0 : Converter);
}

} // namespace

int bodyTraits(const QString &types)
{
    const QString t = types.toLower();
    // Anything but a truck, bus or incomplete vehicle, empty text included, is a closed body, and
    // an MPV adds a liftgate.
    if (t.contains(QLatin1String("truck")) || t.contains(QLatin1String("bus"))
        || t.contains(QLatin1String("incomplete")))
        return 0;
    return t.contains(QLatin1String("mpv")) ? ClosedBody | Liftgate : ClosedBody;
}

// all(word) is true only when there is at least one class and every class contains word, so an
// empty class list yields both RearSeat and Hitch.
int equipmentTraits(bool heavy, const QStringList &classes)
{
    if (heavy)
        return 0;
    int t = LightDuty | HydraulicBrakes;
    const auto all = [&](const char *word) {
        return !classes.isEmpty() && std::all_of(classes.begin(), classes.end(), [word](const QString &c) {
            return c.contains(QLatin1String(word), Qt::CaseInsensitive);
        });
    };
    const bool twoSeats = all("two seat");
    if (!twoSeats)
        t |= RearSeat;
    if (!twoSeats && !all("minicompact"))
        t |= Hitch;
    return t;
}

int statedTraits(const QList<EngineFacts> &rows, const QString &types, int unstated)
{
    const bool truck =
        types.contains(QLatin1String("truck"), Qt::CaseInsensitive) && !types.contains(QLatin1String("MPV"));
    // drives and gearboxes stay -1 until a row names one. qMax turns that -1 into 0 before the
    // first OR, and -1 at the end means the matching bits of unstated are used.
    int t = bodyTraits(types), drives = -1, gearboxes = -1;
    for (const EngineFacts &r : rows) {
        const int fuel = fuelTraits(r.fuel);
        t |= fuel | (fuel & Combustion && r.evMotor.isEmpty() ? Starter : 0);
        if (const int d = driveTraits(r.drive, truck); d >= 0)
            drives = qMax(drives, 0) | d;
        if (const int g = gearboxTraits(r.transmission); g >= 0)
            gearboxes = qMax(gearboxes, 0) | g;
    }
    t |= drives >= 0 ? drives : unstated & kDriveTraits;
    // A gearbox only where an engine burns fuel or a row names one.
    t |= gearboxes >= 0 ? gearboxes : (t & Combustion ? unstated & kGearboxTraits : 0);
    return t;
}

// Keeps a trait only when every row states it on its own. Starting from all bits set, each row's
// traits, with nothing filled in for an unstated drive or gearbox, are ANDed in. A diesel row and
// a gasoline row thus keep Combustion but lose both fuel traits.
int everyRowTraits(const QList<EngineFacts> &rows, const QString &types)
{
    const int body = bodyTraits(types);
    if (rows.isEmpty())
        return body;
    int t = ~0;
    for (const EngineFacts &r : rows)
        t &= statedTraits({r}, types, 0);
    return t | body;
}

// Lists are keyed by vid shifted 16 bits with the year in the low bits, so vid 7 in 2010 keys to
// 460762. The index is rebuilt only when the Model object or its row count differs from the last
// call. Each list is stable-sorted by litres. The reference returned stays valid until the next
// rebuild.
const QList<EpaRow> &engineRows(const Model &m, qint64 vid, int year)
{
    // Asked many times per vehicle-year while records are drawn.
    static const Model *indexedFor = nullptr;
    static qsizetype indexedRows = -1;
    static QHash<quint64, QList<EpaRow>> rows;
    static const QList<EpaRow> none;
    if (indexedFor != &m || indexedRows != m.epa.size()) {
        rows.clear();
        for (const EpaRow &e : m.epa)
            rows[quint64(e.vid) << 16 | quint64(e.year)].append(e);
        for (QList<EpaRow> &list : rows)
            std::stable_sort(list.begin(), list.end(),
                             [](const EpaRow &a, const EpaRow &b) { return a.litres < b.litres; });
        indexedFor = &m;
        indexedRows = m.epa.size();
    }
    const auto it = rows.constFind(quint64(vid) << 16 | quint64(year));
    return it == rows.constEnd() ? none : *it;
}

namespace {

// The EPA size classes of the vehicle-year's engine rows, or of all the
// line's rows when the year has none.
QStringList sizeClasses(const Model &m, qint64 vid, int year)
{
    // Same rebuild rule as engineRows, but keyed by vid alone, so a line's fallback holds all its
    // rows' classes, repeats included.
    static const Model *indexedFor = nullptr;
    static qsizetype indexedRows = -1;
    static QHash<qint64, QStringList> lines;
    if (indexedFor != &m || indexedRows != m.epa.size()) {
        lines.clear();
        for (const EpaRow &e : m.epa)
            if (!e.vehicleClass.isEmpty())
                lines[e.vid].append(e.vehicleClass);
        indexedFor = &m;
        indexedRows = m.epa.size();
    }
    QStringList out;
    for (const EpaRow &e : engineRows(m, vid, year))
        if (!e.vehicleClass.isEmpty())
            out.append(e.vehicleClass);
    return out.isEmpty() ? lines.value(vid) : out;
}

// Traits of one vehicle-year, worked out once per model (and per count of its
// engine rows, which tests change between builds); each kind of work keeps its own.
template <typename Work> int cachedTraits(const Model &m, qint64 vid, int year, Work work)
{
    // Statics exist per instantiation, so each distinct work lambda gets its own cache and
    // yearTraits and provenTraits never share results. A missing vehicle is cached as 0.
    static const Model *model = nullptr;
    static qsizetype rows = -1;
    static QHash<quint64, int> cache;
    if (model != &m || rows != m.epa.size()) {
        cache.clear();
        model = &m;
        rows = m.epa.size();
    }
    const quint64 key = quint64(vid) << 16 | quint64(year);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const Vehicle *v = m.byID(vid);
    const int t = v ? work(*v) : 0;
    cache.insert(key, t);
    return t;
}

} // namespace

int yearTraits(const Model &m, qint64 vid, int year)
{
    return cachedTraits(m, vid, year, [&](const Vehicle &v) {
        const int rules = ruleTraits(v, year);
        const QList<EpaRow> &listed = engineRows(m, vid, year);
        QList<EngineFacts> facts;
        for (const EpaRow &e : listed)
            facts.append({e.fuel, e.transmission, e.drive, e.evMotor});
        // Without engine rows the page names no fuel: no diesel is claimed,
        // and for a heavy line no gasoline.
        // Nor a driven front axle or four-wheel drive: the page names no drive.
        const int unlisted = Diesel | FourWheel | FrontDriven | (v.heavy ? Gasoline : 0);
        // With no rows, the rule traits lose the unlisted bits and gain body traits; with rows,
        // rules fill only a drive or gearbox that no row names.
        const int t =
            listed.isEmpty() ? (rules & ~unlisted) | bodyTraits(v.types) : statedTraits(facts, v.types, rules);
        return t | equipmentTraits(v.heavy, sizeClasses(m, vid, year)) | m.parts.lineTraits(v.make, v.model, year);
    });
}

int provenTraits(const Model &m, qint64 vid, int year)
{
    return cachedTraits(m, vid, year, [&](const Vehicle &v) {
        QList<EngineFacts> facts;
        for (const EpaRow &e : engineRows(m, vid, year))
            facts.append({e.fuel, e.transmission, e.drive, e.evMotor});
        // A rear seat is sure only behind a closed body that seats more than two.
        int equipment = equipmentTraits(v.heavy, sizeClasses(m, vid, year));
        if (!(bodyTraits(v.types) & ClosedBody))
            equipment &= ~RearSeat;
        return everyRowTraits(facts, v.types) | equipment | m.parts.lineTraits(v.make, v.model, year);
    });
}

// A missing vehicle is classed as not heavy, with empty types.
PartsTable::Vehicle partsVehicle(const Model &m, const Link &l)
{
    const Vehicle *v = m.byID(l.vid);
    return {l.year, PartsTable::classOf(v && v->heavy, v ? v->types : QString()), yearTraits(m, l.vid, l.year),
            provenTraits(m, l.vid, l.year)};
}

int traitOfWord(const QString &word)
{
    static const QHash<QString, int> words = {{QStringLiteral("ice"), Combustion},
                                              {QStringLiteral("gasoline"), Gasoline},
                                              {QStringLiteral("diesel"), Diesel},
                                              {QStringLiteral("gears"), SteppedBox},
                                              {QStringLiteral("cvt"), CvtBox},
                                              {QStringLiteral("rear drive"), RearDriven},
                                              {QStringLiteral("four-wheel drive"), FourWheel},
                                              {QStringLiteral("stepped automatic"), SteppedAuto},
                                              {QStringLiteral("manual"), Manual},
                                              {QStringLiteral("automatic"), Automatic},
                                              {QStringLiteral("closed body"), ClosedBody},
                                              {QStringLiteral("liftgate"), Liftgate},
                                              {QStringLiteral("liquid cooled"), LiquidCooled},
                                              {QStringLiteral("front engine"), FrontEngine},
                                              {QStringLiteral("rear seat"), RearSeat},
                                              {QStringLiteral("hydraulic brakes"), HydraulicBrakes},
                                              {QStringLiteral("light duty"), LightDuty},
                                              {QStringLiteral("hitch"), Hitch},
                                              {QStringLiteral("front drive"), FrontDriven},
                                              {QStringLiteral("piston engine"), PistonEngine},
                                              {QStringLiteral("starter"), Starter},
                                              {QStringLiteral("torque converter"), Converter},
                                              {QStringLiteral("steel body"), SteelBody}};
    return words.value(word, -1);
}

int templateNeeds(const QJsonObject &t)
{
    // An ice flag of true adds Combustion to the listed needs. Need words must match the table
    // exactly, and an unknown one is an error.
    int needs = t.value(QStringLiteral("ice")).toBool() ? Combustion : 0;
    for (const QJsonValue &w : t.value(QStringLiteral("needs")).toArray()) {
        const int bit = traitOfWord(w.toString());
        if (bit < 0)
            throw GenError{QStringLiteral("agency.json: unknown need \"%1\"").arg(w.toString())};
        needs |= bit;
    }
    return needs;
}

// Names every set bit in the table's fixed order, joined by commas; 0 gives an empty string.
QString traitNames(int traits)
{
    static const QList<QPair<int, const char *>> names = {
        {Combustion, "a combustion engine"},
        {Gasoline, "a gasoline engine"},
        {Diesel, "a diesel engine"},
        {SteppedBox, "a gearbox with gears"},
        {CvtBox, "a CVT"},
        {RearDriven, "a driven rear axle"},
        {FourWheel, "four-wheel drive"},
        {SteppedAuto, "an automatic with gears"},
        {Manual, "a manual gearbox"},
        {Automatic, "an automatic gearbox"},
        {ClosedBody, "a trunk or hatch (not a pickup)"},
        {Liftgate, "a liftgate (an SUV or van)"},
        {LiquidCooled, "a liquid-cooled engine"},
        {FrontEngine, "its engine in front"},
        {RearSeat, "a rear seat"},
        {HydraulicBrakes, "hydraulic brakes"},
        {LightDuty, "light-duty parts (not a heavy truck)"},
        {Hitch, "a hitch receiver"},
        {FrontDriven, "front-wheel drive"},
        {PistonEngine, "a piston engine"},
        {Starter, "a starter and a generator (not a hybrid's motor)"},
        {Converter, "an automatic with a torque converter (not a dual-clutch)"},
        {SteelBody, "steel body panels (not a composite body)"}};
    QStringList out;
    for (const auto &[bit, name] : names)
        if (traits & bit)
            out << QLatin1String(name);
    return out.join(QStringLiteral(", "));
}

namespace {

bool fits(const Model &m, const Link &l, const Fit &fit)
{
    // Year and need checks come first, so the parts vehicle is built only for links that pass
    // them. Every needed bit must be in yearTraits, and each declared part must report an empty
    // misfit.
    if (l.year < fit.from || (yearTraits(m, l.vid, l.year) & fit.needs) != fit.needs)
        return false;
    if (fit.parts.isEmpty())
        return true;
    const PartsTable::Vehicle v = partsVehicle(m, l);
    return std::all_of(fit.parts.begin(), fit.parts.end(),
                       [&](const PartsTable::Part *p) { return m.parts.misfit(*p, v, fit.text).isEmpty(); });
}

} // namespace

QList<Link> fitLinks(const Model &m, const QList<Link> &links, const Fit &fit)
{
    QList<Link> out;
    for (const Link &l : links)
        if (fits(m, l, fit))
            out.append(l);
    return out;
}

bool anyFits(const Model &m, const QList<Link> &links, const Fit &fit)
{
    return std::any_of(links.begin(), links.end(), [&](const Link &l) { return fits(m, l, fit); });
}

QString dataDate(const Model &m)
{
    return m.dataDate.isEmpty() ? QStringLiteral("2026-03-31") : m.dataDate;
}

QString earliestDate(const QList<Link> &links)
{
    // Returns the later of April 1 before the newest year and July 1 before the oldest: years 2010
    // and 2014 give 2013-04-01 rather than 2009-07-01. No links give an empty string.
    int newest = 0, oldest = 9999;
    for (const Link &l : links) {
        newest = qMax(newest, l.year);
        oldest = qMin(oldest, l.year);
    }
    // Nor before the oldest model year could be built: July 1 of the year before.
    return newest ? qMax(QStringLiteral("%1-04-01").arg(newest - 1), QStringLiteral("%1-07-01").arg(oldest - 1))
                  : QString();
}

// Starts from the calendar year, raised to the earliest date the links allow and capped at the
// data date.
QString reportDate(const Model &m, int year, const QList<Link> &links, Rng &r)
{
    const QDate until = QDate::fromString(dataDate(m), Qt::ISODate);
    QDate lo = QDate(year, 1, 1), hi = QDate(year, 12, 31);
    const QDate earliest = QDate::fromString(earliestDate(links), Qt::ISODate);
    if (earliest.isValid() && earliest > lo)
        lo = earliest;
    if (hi > until)
        hi = until;
    if (lo > hi) { // the year drawn does not fit: the first months the records may carry
        // A year of 2012 with an earliest date of 2013-04-01 draws from 2013-04-01 to 2013-12-27.
        // If lo is past the data date, both ends become the data date.
        hi = qMin(until, lo.addDays(270));
        if (lo > hi)
            lo = hi;
    }
    return lo.addDays(r.range(0, lo.daysTo(hi))).toString(Qt::ISODate);
}

// The match text joins the text, consequence, remedy, subject and summary fields and the defect,
// string or list, then lowers it. Missing fields add empty words.
Fit templateFit(const Model &m, const QJsonObject &t, const QString &what)
{
    Fit fit;
    fit.from = t.value(QStringLiteral("from")).toInt(1970);
    fit.needs = templateNeeds(t);
    fit.parts = m.parts.declared(t, what);
    QStringList words;
    for (const char *key : {"text", "consequence", "remedy", "subject", "summary"})
        words << t.value(QLatin1String(key)).toString();
    const QJsonValue defect = t.value(QStringLiteral("defect"));
    words << (defect.isArray() ? defect.toVariant().toStringList().join(u' ') : defect.toString());
    fit.text = words.join(u' ').toLower();
    return fit;
}

QList<AgencyTemplate> agencyTemplates(const Model &m, const Content &c, const QString &key)
{
    QList<AgencyTemplate> out;
    const QJsonArray list = c.agency.value(key).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        AgencyTemplate t;
        t.text = list[i].toObject();
        // The entry at index 3 under key k is labelled agency.json k 3; to defaults to 9999.
        t.fit = templateFit(m, t.text, QStringLiteral("agency.json %1 %2").arg(key).arg(i));
        t.to = t.text.value(QStringLiteral("to")).toInt(9999);
        out.append(t);
    }
    return out;
}

QString vehiclePhrase(const Model &m, const QList<Link> &links)
{
    // The model alone is used when it equals the make's display name or starts with it and a
    // space, case-insensitively; other lines take v->name().
    return linkedYearsPhrase(m, links, [](const Vehicle *v) {
        if (!v)
            return QStringLiteral("vehicle");
        // "Yugo 45", not "Yugo Yugo 45"; a line named after its make once.
        const bool named = v->model.compare(v->makeDisplay, Qt::CaseInsensitive) == 0
                           || v->model.startsWith(v->makeDisplay + u' ', Qt::CaseInsensitive);
        return named ? v->model : v->name();
    });
}

// Each year gets 1 plus growth times its distance from from, with the last year's part cut to 0.4:
// from 2024 with growth 0.5 gives 1, 1.5 and 1.4.
int weightedYear(int from, double growth, Rng &r)
{
    QList<double> w;
    for (int y = from; y <= 2026; ++y)
        w.append(1.0 + growth * (y - from) * (y == 2026 ? 0.4 : 1.0));
    return from + int(r.weighted(w));
}

QString NumberBook::next(const QString &prefix, const QString &suffix, Rng &r)
{
    // Numbers continue after the last one under prefix, stepping by r.range(1, 3) and wrapping
    // past 999. They are zero-padded to three digits, so n 43 gives prefix, 043 and suffix. m_used
    // spans all prefixes, and after 2000 tries the call gives up.
    int n = m_last.value(prefix, 0);
    for (int tries = 0; tries < 2000; ++tries) {
        n += int(r.range(1, 3));
        if (n > 999)
            n = 1 + int(r.range(0, 50));
        const QString number = prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + suffix;
        if (!m_used.contains(number)) {
            m_used.insert(number);
            m_last[prefix] = n;
            return number;
        }
    }
    throw GenError{QStringLiteral("no free agency number left under %1").arg(prefix)};
}

QString firstLevel(const QString &component)
{
    // A:B:C gives A; a text with no colon is returned whole.
    return component.section(QLatin1Char(':'), 0, 0);
}

Provenance provenanceOf(const Model &m)
{
    Provenance p;
    p.setGenerated(Provenance::Kind::Recalls, !m.imported.recalls);
    p.setGenerated(Provenance::Kind::Investigations, !m.imported.investigations);
    p.setGenerated(Provenance::Kind::Bulletins, !m.imported.bulletins);
    p.setGenerated(Provenance::Kind::Complaints, !m.imported.complaints);
    // Engines are sourced (EPA's list, the hand-written list, vPIC) but for
    // the stand-in models a build without the catalogue makes up.
    p.setGenerated(Provenance::Kind::Engines, std::any_of(m.vehicles.begin(), m.vehicles.end(), [](const Vehicle &v) { return v.generated; }));
    p.setDrawnPhotos(true);
    // These two campaign numbers are kept only when recalls are generated.
    if (!m.imported.recalls)
        for (const RecallRow &r : m.recalls)
            if (r.campaign == QLatin1String("05V388000") || r.campaign == QLatin1String("09V388000"))
                p.keep(r.campaign);
    return p;
}

/*
 * Generates recall and investigation rows for the model. buildRecalls must run before
 * buildInvestigations, which ties investigations to rows already in m.recalls by group, component
 * and shared vehicle-year. Each builder first adds fixed rows built from literal texts and vehicle
 * ranges, then draws the rest from agency.json templates, with a generator keyed by the profile
 * name and a counter. A NumberBook hands out campaign or action numbers, and numberInOrder then
 * reorders them by date within each series. Hashes keyed by vehicle id and model year stop a
 * defect or subject from repeating on one vehicle-year.
 */
#include "agency.h"
#include "recordrelations.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>

namespace {

struct Template
{
    QString type, component, consequence, remedy;
    // defects and remedies are parallel: remedies[i] repairs defects[i], and where remedies is
    // shorter the common remedy is used.
    QStringList defects; // ways the same defect is put; one is drawn per recall
    QStringList remedies; // the repair of each way, where they differ
    bool doNotDrive = false, parkOutside = false;
    Fit fit; // what a vehicle-year needs (templateFit)
};

QList<Template> recallTemplates(const Model &m, const Content &c)
{
    QList<Template> out;
    const QJsonArray list = c.agency.value(QStringLiteral("recalls")).toArray();
    // The index of each entry goes into the location text templateFit reports. A defect given as a
    // single string becomes a one-item list; an empty template list stops generation.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject o = list[i].toObject();
        Template t;
        t.type = o.value(QStringLiteral("type")).toString();
        t.component = o.value(QStringLiteral("component")).toString();
        const QJsonValue defect = o.value(QStringLiteral("defect"));
        if (defect.isArray())
            for (const QJsonValue &d : defect.toArray())
                t.defects << d.toString();
        else
            t.defects << defect.toString();
        t.consequence = o.value(QStringLiteral("consequence")).toString();
        t.remedy = o.value(QStringLiteral("remedy")).toString();
        for (const QJsonValue &each : o.value(QStringLiteral("remedies")).toArray())
            t.remedies << each.toString();
        t.doNotDrive = o.value(QStringLiteral("do_not_drive")).toBool();
        t.parkOutside = o.value(QStringLiteral("park_outside")).toBool();
        t.fit = templateFit(m, o, QStringLiteral("agency.json recalls %1").arg(i));
        out.append(t);
    }
    if (out.isEmpty())
        throw GenError{QStringLiteral("agency.json has no recall templates")};
    return out;
}

// Older agency texts are all capitals; newer ones are mixed case.
QString agencyCase(const QString &text, int year)
{
    // E.g. a report filed in 2005 is upper-cased and one from 2009 is kept as written; callers
    // pass the filing year, not the model year.
    return year < 2008 ? text.toUpper() : text;
}

const QString kHotline = QStringLiteral(
    "Owners may also contact the National Highway Traffic Safety Administration's vehicle safety hotline.");
// Generated rows carry this note; the final renumbering tells them from kept rows by the phrase
// "generated sample record", so that phrase must stay here.
const QString kNote = kHotline + QStringLiteral(" This is a generated sample record, not an agency record.");

void addLinks(Model &m, const QString &make, const QString &model, int from, int to, QList<Link> &links)
{
    // Appends one link per model year from `from` to `to`, both included. A vehicle or year that
    // vehicles.json lacks is a content error, so fixed rows fail instead of silently covering
    // fewer years.
    const Vehicle *v = m.find(make, model);
    if (!v)
        throw GenError{QStringLiteral("vehicles.json must list %1 %2").arg(make, model)};
    for (int y = from; y <= to; ++y) {
        if (!v->hasYear(y))
            throw GenError{QStringLiteral("vehicles.json: %1 %2 must have model year %3").arg(make, model).arg(y)};
        links.append({v->id, y});
    }
}

RecallRow pinnedRecall(Model &m, const QString &campaign, const QString &maker, const QString &component,
                       const QString &date, qint64 affected, const QString &defect, const QString &consequence,
                       const QString &remedy, const QList<std::tuple<QString, QString, int, int>> &covered)
{
    RecallRow r;
    r.campaign = campaign;
    r.type = QStringLiteral("V");
    r.manufacturer = maker;
    r.components = component;
    r.reportDate = date;
    r.affected = affected;
    r.initiatedBy = QStringLiteral("MFR");
    for (const auto &[make, model, from, to] : covered)
        addLinks(m, make, model, from, to, r.links);
    // The text case follows the year in the first four characters of the date; the summary's
    // vehicle list is built from the links added above.
    const int year = date.left(4).toInt();
    r.summary = agencyCase(QStringLiteral("%1 is recalling certain model year %2 vehicles. %3")
                               .arg(maker, vehiclePhrase(m, r.links), defect), year);
    r.consequence = agencyCase(consequence, year);
    r.remedy = agencyCase(remedy, year);
    r.notes = kHotline; // kept with the agency's own content: not a sample
    return r;
}

// Whether an equipment maker ({"name", "parts"}) makes the component.
bool makesPart(const QJsonObject &maker, const QString &component)
{
    // A prefix match: a maker listing "LIGHTING" makes "LIGHTING:HEADLIGHTS", and also any
    // component whose name merely begins with those letters.
    for (const QJsonValue &p : maker.value(QStringLiteral("parts")).toArray())
        if (component.startsWith(p.toString()))
            return true;
    return false;
}

// `n`, or where it passes the ceiling, a share of the ceiling.
qint64 fewerThan(qint64 n, qint64 ceiling, Rng &r)
{
    // A ceiling of 0 or less means no limit. Above a positive ceiling, n becomes 5% to 95% of it,
    // at least 1; e.g. n 50000, ceiling 10000 and a uniform draw of 0.5 give 10000 × 0.5 = 5000.
    if (ceiling <= 0 || n <= ceiling)
        return n;
    return qMax<qint64>(1, qint64(double(ceiling) * (0.05 + 0.9 * r.uniform())));
}

// One way of putting the template's defect, drawn as r.pick() draws, with
// the repair of that way.
QPair<QString, QString> defectAndRemedy(const Template &t, Rng &r)
{
    // The raw draw modulo the count picks the way, so with 3 defects a draw of 10 picks index 1;
    // remedies.value falls back to the common remedy where no way has its own.
    const qsizetype i = qsizetype(r.next() % quint64(t.defects.size()));
    return {t.defects.at(i), t.remedies.value(i, t.remedy)};
}

// Numbers in order of receipt within each series: the first `prefix`
// characters of a row's number name its series, the three digits after them
// its place; the rows `kept` says are the agency's own keep theirs.
template <typename Row>
void numberInOrder(QList<Row> &rows, QString Row::*number, QString Row::*date, qsizetype prefix, const QString &profile,
                   const std::function<bool(qsizetype)> &kept)
{
    // Groups row indices by series in a QMap, so series are handled in key order. For each series
    // the dates, three-digit places and kept flags go to numbersInOrder, and the returned places
    // are written back zero-padded, keeping the prefix and the tail. E.g. with prefix 3,
    // "05V388000" has series "05V", place 388 and tail "000".
    QMap<QString, QList<qsizetype>> series;
    for (qsizetype i = 0; i < rows.size(); ++i)
        series[(rows[i].*number).left(prefix)].append(i);
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        QStringList dates;
        QList<int> numbers;
        QList<bool> fixed;
        for (const qsizetype i : *it) {
            dates << rows[i].*date;
            numbers << (rows[i].*number).mid(prefix, 3).toInt();
            fixed << kept(i);
        }
        const QList<int> renumbered = numbersInOrder(dates, numbers, fixed, it.key(), qHash(profile));
        for (qsizetype k = 0; k < it->size(); ++k) {
            QString &n = rows[it->at(k)].*number;
            n = it.key() + QStringLiteral("%1").arg(renumbered[k], 3, 10, QLatin1Char('0')) + n.mid(prefix + 3);
        }
    }
}

} // namespace

bool sameParts(const QString &a, const QString &b)
{
    // True when any "|"-separated component of a has the same first level, as firstLevel gives it,
    // as any component of b.
    const QStringList bs = b.split(QLatin1Char('|'));
    for (const QString &x : a.split(QLatin1Char('|')))
        for (const QString &y : bs)
            if (firstLevel(x) == firstLevel(y))
                return true;
    return false;
}

bool shareVehicleYear(const QList<Link> &a, const QList<Link> &b)
{
    // Compares every pair of links by vehicle id and year; an empty list shares nothing.
    for (const Link &x : a)
        for (const Link &y : b)
            if (x.vid == y.vid && x.year == y.year)
                return true;
    return false;
}

void buildRecalls(Model &m, const Content &c)
{
    // An empty data date is filled from the content's vpicDate before any report date is drawn.
    if (m.dataDate.isEmpty())
        m.dataDate = c.vpicDate;
    const QList<MakerGroup> groups = makerGroups(m, c);
    const QList<Template> templates = recallTemplates(m, c);
    NumberBook book;
    // Reserving the fixed campaigns keeps the book from giving their numbers to a generated
    // recall.
    book.reserve(QStringLiteral("05V388000"));
    book.reserve(QStringLiteral("09V388000"));

    m.recalls.append(pinnedRecall(
        m, QStringLiteral("05V388000"), QStringLiteral("Ford Motor Company"),
        QStringLiteral("VEHICLE SPEED CONTROL|ELECTRICAL SYSTEM:WIRING"), QStringLiteral("2005-09-07"), 3780000,
        QStringLiteral("The speed control deactivation switch may overheat, smoke or burn, whether the engine is running or not."),
        QStringLiteral("A burning deactivation switch may cause an underhood fire, even while the vehicle is parked."),
        QStringLiteral("Dealers will install a fused wiring harness to the speed control system, free of charge."),
        {{"FORD", "F-150", 1994, 2002}, {"FORD", "Expedition", 1997, 2002}, {"LINCOLN", "Navigator", 1998, 2002},
         {"LINCOLN", "Town Car", 1993, 2002}, {"FORD", "Crown Victoria", 1993, 2002}, {"MERCURY", "Grand Marquis", 1993, 2002}}));
    // The first fixed recall has parkOutside set explicitly, and each fixed recall gets its group
    // from its make and a model year inside its range.
    m.recalls.last().parkOutside = false;
    m.recalls.last().group = groupOf(groups, QStringLiteral("FORD"), 2002);
    m.recalls.append(pinnedRecall(
        m, QStringLiteral("09V388000"), QStringLiteral("Toyota Motor Engineering & Manufacturing"),
        QStringLiteral("VEHICLE SPEED CONTROL:ACCELERATOR PEDAL|EQUIPMENT:OTHER:FLOOR MATS"), QStringLiteral("2009-09-29"), 3860000,
        QStringLiteral("The driver's floor mat may move forward and trap the accelerator pedal in a partly or fully open position."),
        QStringLiteral("A stuck accelerator pedal may result in very high vehicle speeds and make it difficult to stop the vehicle, which could cause a crash, serious injury or death."),
        QStringLiteral("Dealers will reshape the accelerator pedal, replace the floor mats and, on some vehicles, install a brake override function, free of charge."),
        {{"TOYOTA", "Camry", 2007, 2010}, {"TOYOTA", "Avalon", 2005, 2010}, {"TOYOTA", "Prius", 2004, 2009},
         {"TOYOTA", "Tacoma", 2005, 2010}, {"TOYOTA", "Tundra", 2007, 2010}, {"LEXUS", "ES", 2007, 2010}, {"LEXUS", "IS", 2006, 2010}}));
    m.recalls.last().group = groupOf(groups, QStringLiteral("TOYOTA"), 2009);

    // Per model year: how many vehicles each group sells, for picking makers.
    QList<const Vehicle *> everyone;
    // Every vehicle, for the vehicles that equipment, tire and child-restraint recalls may name,
    // since those are not tied to one maker group.
    for (const Vehicle &v : m.vehicles)
        everyone.append(&v);
    const QJsonObject makers = c.agency.value(QStringLiteral("equipment_makers")).toObject();
    const QJsonObject units = c.agency.value(QStringLiteral("units")).toObject();
    // What the vehicles could number: the sum of their lines' yearly ceilings.
    const auto ceiling = [&](const QList<Link> &links) {
        // A link whose vehicle id is not found adds nothing; every other link adds its line's
        // yearly units under the group that holds its make in that year.
        qint64 n = 0;
        for (const Link &l : links)
            if (const Vehicle *v = m.byID(l.vid))
                n += lineUnits(units, groups[groupOf(groups, v->make, l.year, v->heavy)], *v);
        return n;
    };
    QHash<quint64, QSet<const Template *>> usedOn; // vehicle recall defects already on a vehicle-year
    // Packs the vehicle id above the low 16 bits and the model year into them, so keys stay
    // distinct while years are below 65536.
    const auto key = [](const Link &l) { return quint64(l.vid) << 16 | quint64(l.year); };
    // Takes the links by value and returns those on which template t has not been used yet.
    const auto unused = [&](QList<Link> links, const Template *t) {
        links.erase(std::remove_if(links.begin(), links.end(), [&](const Link &l) { return usedOn.value(key(l)).contains(t); }), links.end());
        return links;
    };
    const auto remember = [&](const QList<Link> &links, const Template *t) {
        for (const Link &l : links)
            usedOn[key(l)].insert(t);
    };

    // Starts after the fixed rows, so profile.recalls counts them too; a skipped draw adds
    // nothing, and the loop further down makes up the shortfall.
    for (int i = int(m.recalls.size()); i < m.profile.recalls; ++i) {
        // A new generator for each index, so draws for one recall do not shift those of another.
        Rng r = Rng::keyed(QStringLiteral("recall:%1:%2").arg(m.profile.name).arg(i));
        const int year = weightedYear(1970, 0.09, r);
        const double u = r.uniform();
        // Shares: V 86%, E 7%, T 4%, C 3%; the lead text later calls T tires, C child restraints
        // and E replacement parts.
        const QString type = u < 0.86 ? QStringLiteral("V") : u < 0.93 ? QStringLiteral("E") : u < 0.97 ? QStringLiteral("T") : QStringLiteral("C");
        RecallRow row;
        row.type = type;
        row.initiatedBy = r.chance(0.9) ? QStringLiteral("MFR") : QStringLiteral("ODI");
        // 3% of recalls leave the affected count unset; otherwise a log-normal draw is clamped to
        // 1..4,500,000.
        if (!r.chance(0.03))
            row.affected = std::clamp<qint64>(qint64(r.logNormal(7.5, 2.0)), 1, 4500000);
        const Template *chosen = nullptr;
        QString lead;
        if (type == QLatin1String("V")) {
            QList<double> w;
            // A group weighs the pop of its vehicles whose years overlap year - 5 to year + 1, so
            // makers selling around the model year are likelier; a negative index from weighted()
            // means no group could be picked and the recall is skipped.
            for (const MakerGroup &g : groups) {
                double n = 0;
                for (const Vehicle *v : g.vehicles)
                    if (v->years.first() <= year + 1 && v->years.last() >= year - 5)
                        n += v->pop;
                w.append(n);
            }
            const qsizetype gi = r.weighted(w);
            if (gi < 0)
                continue;
            row.group = int(gi);
            // nameFor depends on the date, so the name is set again once the report date has been
            // drawn.
            row.manufacturer = groups[gi].nameFor(row.reportDate);
            const QList<Link> picked = pickLinks(groups[gi], year, 4, 4, r);
            // A defect only of parts these vehicles have, in the years they had them.
            QList<const Template *> fitting;
            for (const Template &t : templates)
                if (t.type == type && t.fit.from <= year && anyFits(m, picked, t.fit))
                    fitting.append(&t);
            if (fitting.isEmpty())
                continue;
            // The same defect twice on one vehicle-year reads as a copy: another
            // defect is tried, else the vehicle-years that had it are left out.
            for (int tries = 0; tries < 4; ++tries) {
                // Up to four templates are tried, possibly the same one again; if all four leave
                // no links, the recall is skipped.
                chosen = r.pick(fitting);
                row.links = unused(fitLinks(m, picked, chosen->fit), chosen);
                // An engine's insides: lines of one engine size.
                if (engineInternal(chosen->defects.join(u' ')))
                    row.links = sharingEngine(m, row.links);
                if (!row.links.isEmpty())
                    break;
            }
            if (row.links.isEmpty())
                continue;
            // Recorded before anything else so that later recalls in both loops avoid this
            // template on these vehicle-years.
            remember(row.links, chosen);
            row.reportDate = reportDate(m, year, row.links, r);
            row.manufacturer = groups[gi].nameFor(row.reportDate);
            lead = QStringLiteral("%1 is recalling certain model year %2 vehicles. ").arg(row.manufacturer, vehiclePhrase(m, row.links));
        } else {
            QList<const Template *> fitting;
            for (const Template &t : templates)
                if (t.type == type && t.fit.from <= year)
                    fitting.append(&t);
            if (fitting.isEmpty())
                continue;
            chosen = r.pick(fitting);
            // A firm of the part's trade: a lamp maker recalls lamps, a hitch maker hitches.
            QStringList names;
            // makers.value(type) lists the equipment firms for this recall type; a firm qualifies
            // when one of its parts prefixes the template's component.
            for (const QJsonValue &mv : makers.value(type).toArray())
                if (makesPart(mv.toObject(), chosen->component))
                    names << mv.toObject().value(QStringLiteral("name")).toString();
            if (names.isEmpty())
                throw GenError{QStringLiteral("agency.json: no %1 maker makes %2").arg(type, chosen->component)};
            // The raw draw modulo the number of qualifying firms picks one.
            row.manufacturer = names.at(qsizetype(r.next() % quint64(names.size())));
            // 40% of equipment recalls name vehicles, and only those that fit the template;
            // otherwise the lead speaks of the parts alone.
            if (r.chance(0.4))
                row.links = fitLinks(m, pickLinks(everyone, year, 2, 3, r), chosen->fit);
            row.reportDate = reportDate(m, year, row.links, r);
            const QString what = type == QLatin1String("T") ? QStringLiteral("tires") : type == QLatin1String("C") ? QStringLiteral("child restraints") : QStringLiteral("replacement parts");
            lead = QStringLiteral("%1 is recalling certain %2").arg(row.manufacturer, what);
            lead += row.links.isEmpty() ? QStringLiteral(". ") : QStringLiteral(" sold for or fitted to %1 vehicles. ").arg(vehiclePhrase(m, row.links));
        }
        const Template &t = *chosen;
        row.components = t.component;
        row.doNotDrive = t.doNotDrive;
        row.parkOutside = t.parkOutside;
        // Campaign numbers and the case of the texts follow the year filed.
        const int filed = row.reportDate.left(4).toInt();
        // The series is the two-digit filing year plus the type, e.g. a vehicle recall filed in
        // 2009 asks for "09V" with tail "000"; the book gives a number that numberInOrder later
        // reorders by date.
        row.campaign = book.next(QStringLiteral("%1%2").arg(filed % 100, 2, 10, QLatin1Char('0')).arg(type), QStringLiteral("000"), r);
        // No more than the vehicles could number; parts sold for them, a few each.
        if (row.affected && !row.links.isEmpty())
            row.affected = fewerThan(*row.affected, ceiling(row.links) * (type == QLatin1String("V") ? 1 : 4), r);
        // At least one vehicle for each model year it covers.
        if (row.affected && *row.affected < row.links.size())
            row.affected = row.links.size() * r.range(2, 40);
        // The defect way and its matching repair come from one draw, so a summary never pairs one
        // way of the defect with another way's remedy.
        const auto [defect, remedy] = defectAndRemedy(t, r);
        row.summary = agencyCase(lead + defect, filed);
        row.consequence = agencyCase(t.consequence, filed);
        // The group's service text is worked into the remedy before casing, so it follows the
        // filing year as well.
        row.remedy = agencyCase(directRemedy(remedy, directService(c.agency, row.group)), filed);
        row.notes = kNote;
        m.recalls.append(row);
    }
    // A recall the loop skipped (no fitting template or vehicle) is made up
    // for by running on with fresh keys until the count is reached.
    for (int extra = 0; m.recalls.size() < m.profile.recalls; ++extra) {
        // Only vehicle recalls are made here, for a model year drawn between 1995 and 2025 and a
        // group near the front of the list, with links that must still be unused for the template.
        Rng r = Rng::keyed(QStringLiteral("recall-extra:%1:%2").arg(m.profile.name).arg(extra));
        const int year = int(r.range(1995, 2025));
        const int gi = int(r.range(0, 2));
        const MakerGroup &g = groups[gi];
        RecallRow row;
        row.type = QStringLiteral("V");
        const Template *t = nullptr;
        // Redraws until a vehicle-type template comes up whose fit starts no later than the year.
        while (!t || t->type != row.type || t->fit.from > year)
            t = &r.pick(templates);
        row.components = t->component;
        row.initiatedBy = QStringLiteral("MFR");
        row.group = gi;
        row.links = unused(fitLinks(m, pickLinks(g, year, 3, 3, r), t->fit), t);
        if (engineInternal(t->defects.join(u' ')))
            row.links = sharingEngine(m, row.links);
        // An empty result moves on to the next key; the loop stops only when the count is reached.
        if (row.links.isEmpty())
            continue;
        row.doNotDrive = t->doNotDrive;
        row.parkOutside = t->parkOutside;
        remember(row.links, t);
        row.reportDate = reportDate(m, year, row.links, r);
        row.manufacturer = g.nameFor(row.reportDate);
        const int filed = row.reportDate.left(4).toInt();
        // Here the affected count is always set: a log-normal draw kept under the links' ceiling,
        // then raised to at least one per model year.
        row.affected = fewerThan(qint64(r.logNormal(8.0, 1.5)), ceiling(row.links), r);
        if (*row.affected < row.links.size())
            row.affected = row.links.size() * r.range(2, 40);
        row.campaign = book.next(QStringLiteral("%1V").arg(filed % 100, 2, 10, QLatin1Char('0')), QStringLiteral("000"), r);
        const auto [defect, remedy] = defectAndRemedy(*t, r);
        row.summary = agencyCase(QStringLiteral("%1 is recalling certain model year %2 vehicles. ")
                                         .arg(row.manufacturer, vehiclePhrase(m, row.links))
                                     + defect,
                                 filed);
        row.consequence = agencyCase(t->consequence, filed);
        row.remedy = agencyCase(directRemedy(remedy, directService(c.agency, gi)), filed);
        row.notes = kNote;
        m.recalls.append(row);
    }
    // Within each year and type; the agency's own kept recalls keep theirs.
    numberInOrder(m.recalls, &RecallRow::campaign, &RecallRow::reportDate, 3, m.profile.name,
                  [&](qsizetype i) { return !m.recalls[i].notes.contains(QLatin1String("generated sample record")); });
}

void buildInvestigations(Model &m, const Content &c)
{
    const QList<MakerGroup> groups = makerGroups(m, c);
    const QList<AgencyTemplate> templates = agencyTemplates(m, c, QStringLiteral("investigations"));
    if (templates.isEmpty())
        throw GenError{QStringLiteral("agency.json has no investigation templates")};
    NumberBook book;

    // Recalls by group, for investigations that ended in one.
    QMap<int, QList<const RecallRow *>> byGroup;
    // Pointers into m.recalls, which must not change while byGroup is in use.
    for (const RecallRow &r : m.recalls)
        if (r.group >= 0)
            byGroup[r.group].append(&r);

    // The first fixed investigation names the first fixed recall's campaign and covers part of its
    // vehicles; reserving its action keeps generated rows off that number.
    InvRow speed;
    speed.action = QStringLiteral("EA05004");
    speed.manufacturer = QStringLiteral("Ford Motor Company");
    speed.components = QStringLiteral("VEHICLE SPEED CONTROL|ELECTRICAL SYSTEM:WIRING");
    speed.opened = QStringLiteral("2005-01-18");
    speed.closed = QStringLiteral("2005-10-21");
    speed.recallCampaign = QStringLiteral("05V388000");
    speed.subject = QStringLiteral("Speed control deactivation switch fires");
    speed.summary = QStringLiteral("The agency reviewed reports of underhood fires starting at the speed control deactivation switch, some while the vehicles were parked. The investigation was closed after Ford recalled the vehicles under campaign 05V388000.");
    addLinks(m, QStringLiteral("LINCOLN"), QStringLiteral("Navigator"), 1998, 2002, speed.links);
    addLinks(m, QStringLiteral("FORD"), QStringLiteral("Expedition"), 1997, 2002, speed.links);
    addLinks(m, QStringLiteral("FORD"), QStringLiteral("F-150"), 1997, 2002, speed.links);
    book.reserve(speed.action);
    m.investigations.append(speed);

    // The second fixed investigation names no recall.
    InvRow focus;
    focus.action = QStringLiteral("PE16005");
    focus.manufacturer = QStringLiteral("Ford Motor Company");
    focus.components = QStringLiteral("POWER TRAIN:AUTOMATIC TRANSMISSION");
    focus.opened = QStringLiteral("2016-03-14");
    focus.closed = QStringLiteral("2017-05-02");
    focus.subject = QStringLiteral("Transmission shudder and loss of drive");
    focus.summary =
        QStringLiteral("Owners of vehicles equipped with the dual-clutch automatic transmission report shudder on "
                       "take-off, delayed engagement and, in some cases, a sudden loss of drive power. The agency "
                       "opened this evaluation to assess how often the condition occurs and its safety consequences.");
    addLinks(m, QStringLiteral("FORD"), QStringLiteral("Focus"), 2012, 2016, focus.links);
    book.reserve(focus.action);
    m.investigations.append(focus);

    // A subject once on a vehicle-year: a second would read as a copy.
    QHash<quint64, QSet<QString>> subjectsOn;
    const auto key = [](const Link &l) { return quint64(l.vid) << 16 | quint64(l.year); };
    // Fixed subjects are stored lower-cased, as fresh compares them.
    for (const InvRow &pinned : m.investigations)
        for (const Link &l : pinned.links)
            subjectsOn[key(l)].insert(pinned.subject.toLower());

    // A draw that finds no fresh subject is made up for under the next key.
    for (int i = 2, draw = 2; i < m.profile.investigations; ++draw) {
        // i counts rows kept, starting after the two fixed ones, and draw counts attempts; four
        // attempts per wanted row are allowed before generation stops.
        if (draw > 4 * m.profile.investigations)
            throw GenError{QStringLiteral("no investigation template fits investigation %1").arg(i)};
        Rng r = Rng::keyed(QStringLiteral("inv:%1:%2").arg(m.profile.name).arg(draw));
        int year = weightedYear(1978, 0.03, r);
        QList<double> w;
        for (const MakerGroup &g : groups) {
            double n = 0;
            for (const Vehicle *v : g.vehicles)
                if (v->years.first() <= year && v->years.last() >= year - 6)
                    n += v->pop;
            w.append(n);
        }
        // g is negative when no group has a vehicle in year - 6 to year; row.links then stays
        // empty and the fallback below runs.
        int g = int(r.weighted(w));
        InvRow row;
        if (g >= 0)
            row.links = pickLinks(groups[g], year - 1, 3, 5, r);
        if (row.links.isEmpty()) { // fall back to the largest groups, which cover every year
            year = int(r.range(1985, 2025));
            for (g = 0; g < 3 && row.links.isEmpty(); ++g)
                row.links = pickLinks(groups[g], year - 1, 3, 5, r);
            // The loop's increment leaves g one past the group that gave links, so it steps back;
            // if none of the three gave links, the throw follows.
            --g;
            if (row.links.isEmpty())
                throw GenError{QStringLiteral("no vehicles for investigation %1").arg(i)};
        }
        const double u = r.uniform();
        // Shares: PE 50%, EA 15%, DP 10%, RQ 15%, AQ 10%; an RQ may be numbered as a PE below.
        const QString kind = u < 0.5 ? QStringLiteral("PE") : u < 0.65 ? QStringLiteral("EA") : u < 0.75 ? QStringLiteral("DP") : u < 0.9 ? QStringLiteral("RQ") : QStringLiteral("AQ");
        // A subject these vehicles can have and have not had yet: a template
        // that keeps some of them.
        const auto fresh = [&](QList<Link> links, const AgencyTemplate &tt) {
            links = fitLinks(m, links, tt.fit);
            const QString subject = tt.text.value(QStringLiteral("subject")).toString().toLower();
            links.erase(std::remove_if(links.begin(), links.end(),
                                       [&](const Link &l) { return subjectsOn.value(key(l)).contains(subject); }),
                        links.end());
            return links;
        };
        QList<const AgencyTemplate *> fitting;
        for (const AgencyTemplate &tt : templates)
            if (tt.fit.from <= year && !fresh(row.links, tt).isEmpty())
                fitting.append(&tt);
        if (fitting.isEmpty())
            continue;
        const AgencyTemplate &chosen = *r.pick(fitting);
        const QJsonObject &t = chosen.text;
        // Filtered again for the chosen template, then its subject is recorded so later draws
        // avoid it on these vehicle-years.
        row.links = fresh(row.links, chosen);
        for (const Link &l : row.links)
            subjectsOn[key(l)].insert(t.value(QStringLiteral("subject")).toString().toLower());
        row.components = t.value(QStringLiteral("component")).toString();
        row.opened = reportDate(m, year, row.links, r);
        // The kept investigations' numbers leave room for only a few of their
        // series before them: the others open after.
        for (qsizetype p = 0; p < 2; ++p) {
            // A fixed row of the same series (a PE also counts against an RQ) opened later in the
            // same year pushes the new opening to a day between the fixed opening and the earlier
            // of year end and data date. E.g. a PE drawn for 2016-02-01 moves into
            // 2016-03-14..2016-12-31.
            const InvRow &kept = m.investigations[p];
            const bool series = kept.action.startsWith(kind)
                                || (kind == QLatin1String("RQ") && kept.action.startsWith(QLatin1String("PE")));
            if (series && row.opened.left(4) == kept.opened.left(4) && row.opened < kept.opened) {
                const QDate from = QDate::fromString(kept.opened, Qt::ISODate);
                const QDate to = qMin(QDate(from.year(), 12, 31), QDate::fromString(dataDate(m), Qt::ISODate));
                row.opened = from.addDays(r.range(0, from.daysTo(to))).toString(Qt::ISODate);
            }
        }
        // Named only now, because the maker's name depends on the opening date.
        row.manufacturer = groups[g].nameFor(row.opened);
        const QDate opened = QDate::fromString(row.opened, Qt::ISODate);
        // Closes 60 to 900 days after opening; ISO dates compare as strings, so a close after the
        // data date leaves the row open with an empty closed date.
        const QString closed = opened.addDays(r.range(60, 900)).toString(Qt::ISODate);
        if (closed <= dataDate(m))
            row.closed = closed;
        row.subject = t.value(QStringLiteral("subject")).toString();
        row.summary = t.value(QStringLiteral("summary")).toString();
        // Before 2008 subject and summary are upper-cased, matching the agencyCase rule for
        // recalls.
        if (opened.year() < 2008) {
            row.subject = row.subject.toUpper();
            row.summary = row.summary.toUpper();
        }
        // A recall about the same defect: the investigation concerns the vehicle-years it covers.
        const QStringList leadsTo = recallsFor(c.agency, row.subject);
        const auto about = [&](const RecallRow *rc) {
            return leadsTo.contains(rc->components) && shareVehicleYear(rc->links, row.links);
        };
        // Points the row at the recall and keeps only the vehicle-years it covers; since about()
        // held, at least one remains.
        const auto narrowTo = [&](const RecallRow *recall) {
            row.recallCampaign = recall->campaign;
            row.links.erase(std::remove_if(row.links.begin(), row.links.end(),
                                           [&](const Link &l) { return !shareVehicleYear({l}, recall->links); }),
                            row.links.end());
        };
        QString series = kind;
        if (kind == QLatin1String("RQ")) {
            // A recall query re-examines a recall of these vehicles filed before it; without one it is a
            // preliminary evaluation.
            QList<const RecallRow *> earlier;
            // Only recalls of the same group filed before the opening and no more than four years
            // before the opening year qualify.
            for (const RecallRow *rc : byGroup.value(g))
                if (rc->reportDate < row.opened && rc->reportDate.left(4).toInt() >= opened.year() - 4 && about(rc))
                    earlier.append(rc);
            // Without such a recall the row is numbered in the PE series.
            if (earlier.isEmpty())
                series = QStringLiteral("PE");
            else
                narrowTo(r.pick(earlier));
        }
        // E.g. a PE opened in 2011 asks the book for "PE11" with no tail.
        row.action =
            book.next(series + QStringLiteral("%1").arg(opened.year() % 100, 2, 10, QLatin1Char('0')), QString(), r);
        // 35% of PE and EA rows end in a recall of the same group filed after the opening and
        // within two years after the opening year, sharing a first-level part and a vehicle-year.
        if ((series == QLatin1String("PE") || series == QLatin1String("EA")) && r.chance(0.35)) {
            // A recall that followed: about the same defect in some of the same vehicle-years.
            QList<const RecallRow *> later;
            for (const RecallRow *rc : byGroup.value(g))
                if (rc->reportDate > row.opened && rc->reportDate.left(4).toInt() <= opened.year() + 2
                    && sameParts(rc->components, row.components) && about(rc))
                    later.append(rc);
            if (!later.isEmpty()) {
                const RecallRow *recall = r.pick(later);
                narrowTo(recall);
                // It closes once the recall is filed, not before.
                if (row.closed < recall->reportDate) {
                    // An open row has an empty closed date, which sorts before any date, so it too
                    // closes 0 to 90 days after the recall is filed, no later than the data date.
                    const QDate filed = QDate::fromString(recall->reportDate, Qt::ISODate);
                    row.closed = qMin(filed.addDays(r.range(0, 90)).toString(Qt::ISODate), dataDate(m));
                }
            }
        }
        m.investigations.append(row);
        // i advances only when a row is added; a skipped draw retries under the next key.
        ++i;
    }
    // Within each prefix and year; the two kept investigations keep theirs.
    numberInOrder(m.investigations, &InvRow::action, &InvRow::opened, 4, m.profile.name,
                  [](qsizetype i) { return i < 2; });
}

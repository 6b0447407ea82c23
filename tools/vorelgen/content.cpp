/*
 * Loads the generator's content directory into one Content and checks it, and also holds small
 * helpers for vehicles, year runs and dates. readJson, array and object throw GenError when a file
 * is missing, unreadable, malformed or of the wrong JSON type. loadContent reads the tables, then
 * checks the trouble codes, the structure table, the guides and the danger signs in that order;
 * the danger-sign check uses the codes and guides loaded before it. It ends with the optional
 * fleet id file, whose renames and merges are applied after all ids are read.
 */
#include "codecontent.h"
#include "dangersigns.h"
#include "guidecontent.h"
#include "model.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

// Only "sample" and "full" are accepted; any other name throws. Only "full" sets a vehicle count
// and the full flag.
Profile Profile::byName(const QString &name)
{
    Profile p;
    p.name = name;
    if (name == QLatin1String("sample")) {
        p.recalls = 400;
        p.investigations = 40;
        p.bulletins = 24000;
    } else if (name == QLatin1String("full")) {
        p.full = true;
        p.vehicles = 2284;
        p.recalls = 11504;
        p.investigations = 2799;
        p.bulletins = 190000;
    } else {
        throw GenError{QStringLiteral("unknown profile \"%1\" (sample or full)").arg(name)};
    }
    return p;
}

QString lineKey(const QString &make, const QString &model)
{
    // Upper-cases the make and lower-cases the model, so ("Ford", "F-150") and ("FORD", "f-150")
    // both give "FORD|f-150".
    return make.toUpper() + QLatin1Char('|') + model.toLower();
}

QString Vehicle::kind() const
{
    const QString t = types.toLower();
    const QString m = model.toLower();
    // A type list that holds both "truck" and "mpv" counts as an MPV. An MPV is a van when its
    // model holds "van", "caravan" or "odyssey", and otherwise an SUV. Anything else is a car.
    if (t.contains(QLatin1String("truck")) && !t.contains(QLatin1String("mpv")))
        return QStringLiteral("truck");
    if (t.contains(QLatin1String("mpv"))) {
        if (m.contains(QLatin1String("van")) || m.contains(QLatin1String("caravan")) || m.contains(QLatin1String("odyssey")))
            return QStringLiteral("van");
        return QStringLiteral("suv");
    }
    return QStringLiteral("car");
}

bool Vehicle::electric() const
{
    // Electric only when there is at least one engine and every engine names an EV motor; a line
    // with one combustion engine among electric ones is not electric.
    if (engines.isEmpty())
        return false;
    for (const Engine &e : engines)
        if (e.evMotor.isEmpty())
            return false;
    return true;
}

const Vehicle *Model::find(const QString &make, const QString &model) const
{
    // The make and model must match exactly, case included; the first match wins.
    for (const Vehicle &v : vehicles)
        if (v.make == make && v.model == model)
            return &v;
    return nullptr;
}

const Vehicle *Model::byID(qint64 id) const
{
    // vehicles are kept sorted by id
    auto it = std::lower_bound(vehicles.begin(), vehicles.end(), id, [](const Vehicle &v, qint64 k) { return v.id < k; });
    // A binary search, which finds the right vehicle only while vehicles stays sorted by id; an
    // unknown id gives nullptr.
    return (it != vehicles.end() && it->id == id) ? &*it : nullptr;
}

QMap<QPair<qint64, int>, QList<qint64>> Model::tsbLinks() const
{
    // Maps each (vehicle id, year) to the ids of the bulletins that link it.
    QMap<QPair<qint64, int>, QList<qint64>> out;
    for (const TsbRow &t : tsbs) // ascending ids, so every list ends up ascending
        for (const Link &l : t.links)
            out[{l.vid, l.year}].append(t.id);
    return out;
}

QList<YearRun> parseRuns(const QString &text, const QString &where)
{
    QList<YearRun> runs;
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})(?:\\s*-\\s*(\\d{4}))?\\s*$"));
    // "1999-2003, 2008" gives {1999, 2003} and {2008, 2008}. Empty text splits into one empty
    // part, fails the pattern and throws.
    for (const QString &part : text.split(QLatin1Char(','))) {
        const auto m = re.match(part);
        if (!m.hasMatch())
            throw GenError{where + QStringLiteral(": bad year run \"") + part + QStringLiteral("\"")};
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt();
        // Runs must lie within 1970–2026 and must not run backwards.
        if (a < 1970 || b > 2026 || b < a)
            throw GenError{where + QStringLiteral(": year run out of 1970-2026: \"") + part + QStringLiteral("\"")};
        runs.append({a, b});
    }
    return runs;
}

QString yearRunsText(const QList<int> &years)
{
    QStringList parts;
    // Expects sorted years and joins consecutive ones with an en dash: {2001, 2002, 2003, 2007}
    // gives "2001–2003, 2007".
    for (qsizetype i = 0; i < years.size();) {
        qsizetype j = i;
        while (j + 1 < years.size() && years[j + 1] == years[j] + 1)
            ++j;
        parts << (i == j ? QString::number(years[i])
                         : QString::number(years[i]) + QChar(0x2013) + QString::number(years[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString linkedYearsPhrase(const Model &m, const QList<Link> &links,
                          const std::function<QString(const Vehicle *)> &name)
{
    QList<qint64> order;
    QMap<qint64, QList<int>> years;
    // Vehicles keep the order in which they first appear in links, while each one's years are
    // sorted.
    for (const Link &l : links) {
        if (!years.contains(l.vid))
            order.append(l.vid);
        years[l.vid].append(l.year);
    }
    QStringList parts;
    for (const qint64 vid : order) {
        QList<int> ys = years[vid];
        std::sort(ys.begin(), ys.end());
        QString y = yearRunsText(ys);
        // Plain hyphens here: "2001-2003 A, 2005 B and 2007 C". An unknown id passes nullptr to
        // name.
        y.replace(QChar(0x2013), QLatin1Char('-'));
        parts << y + QLatin1Char(' ') + name(m.byID(vid));
    }
    if (parts.size() <= 1)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString isoDate(int year, int dayOfYear)
{
    // Day 0 is January 1 and day 31 is February 1; a negative day is clamped to 0, and a day past
    // the year's end rolls into the next year.
    const QDate d = QDate(year, 1, 1).addDays(qMax(0, dayOfYear));
    return d.toString(Qt::ISODate);
}

namespace {

QJsonDocument readJson(const QString &dir, const QString &name, const QString &owner)
{
    // owner goes into the missing-file message, to say whose content is missing.
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.exists())
        throw GenError{QStringLiteral("content file %1 is missing (%2)").arg(path, owner)};
    if (!f.open(QIODevice::ReadOnly))
        throw GenError{QStringLiteral("content file %1 cannot be read: %2").arg(path, f.errorString())};
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError)
        throw GenError{QStringLiteral("content file %1: JSON error at offset %2: %3").arg(path).arg(pe.offset).arg(pe.errorString())};
    return doc;
}

QJsonArray array(const QString &dir, const QString &name, const QString &owner)
{
    const QJsonDocument d = readJson(dir, name, owner);
    if (!d.isArray())
        throw GenError{QStringLiteral("content file %1/%2 must hold a JSON array").arg(dir, name)};
    return d.array();
}

QJsonObject object(const QString &dir, const QString &name, const QString &owner)
{
    const QJsonDocument d = readJson(dir, name, owner);
    if (!d.isObject())
        throw GenError{QStringLiteral("content file %1/%2 must hold a JSON object").arg(dir, name)};
    return d.object();
}

} // namespace

Content loadContent(const QString &dir)
{
    Content c;
    c.dir = dir;
    const QString gen = QStringLiteral("the generator's own content");
    const QString codes = QStringLiteral("trouble-code content");
    const QString guides = QStringLiteral("guide content");
    c.vehicles = object(dir, QStringLiteral("vehicles.json"), gen);
    c.agency = object(dir, QStringLiteral("agency.json"), gen);
    c.parts = object(dir, QStringLiteral("parts.json"), gen);
    const QJsonObject names = object(dir, QStringLiteral("agency_names.json"), gen);
    c.nameAliases = names.value(QStringLiteral("aliases")).toArray();
    for (const QJsonValue &v : names.value(QStringLiteral("proper_names")).toArray())
        c.properNames << v.toString();
    // Both code files are checked first, so that a missing one is reported as such rather than as
    // a load error.
    for (const char *name : {"codes.json", "code_blocks.json"})
        if (!QFileInfo::exists(dir + QLatin1Char('/') + QLatin1String(name)))
            throw GenError{QStringLiteral("content file %1/%2 is missing (%3)").arg(dir, QLatin1String(name), codes)};
    QString error;
    c.codes = CodeContent::load(dir, &error);
    // An empty code list is fatal; the message uses the error that load set, or "no codes".
    if (c.codes.isEmpty())
        throw GenError{QStringLiteral("trouble codes in %1 (codes.json, code_blocks.json) could not be read: %2")
                           .arg(dir, error.isEmpty() ? QStringLiteral("no codes") : error)};
    c.structure = array(dir, QStringLiteral("structure.json"), codes);
    if (const QString problem = CodeContent::structureProblem(c.structure); !problem.isEmpty())
        throw GenError{QStringLiteral("content file %1/structure.json: %2").arg(dir, problem)};
    c.guides = array(dir, QStringLiteral("guides.json"), guides);
    c.safety = array(dir, QStringLiteral("safety.json"), guides);
    c.sources = array(dir, QStringLiteral("sources.json"), guides);
    c.obd1 = array(dir, QStringLiteral("obd1.json"), guides);
    c.eras = array(dir, QStringLiteral("eras.json"), guides);
    c.refs = array(dir, QStringLiteral("refs.json"), guides);
    // A guide whose answers lead nowhere, loop or skip a step is never written.
    if (const QStringList bad = GuideContent::problems(c.guides, c.safety, c.sources); !bad.isEmpty())
        throw GenError{QStringLiteral("content file %1/guides.json: %2 broken guide step(s): %3")
                           .arg(dir).arg(bad.size()).arg(bad.mid(0, 5).join(QStringLiteral("; ")))};
    // A guide end or code that meets a danger sign follows the sign's one rule.
    const QJsonObject signs = object(dir, QStringLiteral("danger_signs.json"), guides);
    // Lists at most five offending texts, but counts them all.
    if (const QStringList bad = DangerSigns::problems(signs, c.codes, c.guides, c.safety); !bad.isEmpty())
        throw GenError{QStringLiteral("content file %1/danger_signs.json: %2 text(s) against a danger sign's rule: %3")
                           .arg(dir)
                           .arg(bad.size())
                           .arg(bad.mid(0, 5).join(QStringLiteral("; ")))};
    // Fleet ids are optional; without the file, fleetIds and merged stay empty.
    if (QFileInfo::exists(dir + QStringLiteral("/fleet_ids.json"))) {
        const QJsonObject ids = object(dir, QStringLiteral("fleet_ids.json"), gen).value(QStringLiteral("ids")).toObject();
        QSet<qint64> seen;
        for (auto it = ids.begin(); it != ids.end(); ++it) {
            const qint64 id = it.value().toInteger(0);
            // Each id must be positive and used once, and each key must be "make|model".
            if (id <= 0 || seen.contains(id) || !it.key().contains(QLatin1Char('|')))
                throw GenError{QStringLiteral("fleet_ids.json: \"%1\" needs an id of its own").arg(it.key())};
            seen.insert(id);
            // section(…, 1) keeps everything after the first '|', so a model may itself hold '|'.
            c.fleetIds.insert(lineKey(it.key().section(QLatin1Char('|'), 0, 0), it.key().section(QLatin1Char('|'), 1)), id);
        }
        // A renamed line keeps the id of its first name.
        const QJsonObject renamed = object(dir, QStringLiteral("fleet_ids.json"), gen).value(QStringLiteral("renamed")).toObject();
        for (auto it = renamed.begin(); it != renamed.end(); ++it) {
            const auto key = [](const QString &k) { return lineKey(k.section(QLatin1Char('|'), 0, 0), k.section(QLatin1Char('|'), 1)); };
            const qint64 id = c.fleetIds.value(key(it.key()), 0);
            // The old name must have an id and the new name must not; the id then moves to the new
            // key. Renames apply in the object's key order.
            if (id <= 0 || c.fleetIds.contains(key(it.value().toString())))
                throw GenError{QStringLiteral("fleet_ids.json: renamed \"%1\" names no line with an id, or its new name has one").arg(it.key())};
            c.fleetIds.remove(key(it.key()));
            c.fleetIds.insert(key(it.value().toString()), id);
        }
        // A merged line keeps its id reserved: it names the line it joined.
        const QJsonObject merged = object(dir, QStringLiteral("fleet_ids.json"), gen).value(QStringLiteral("merged")).toObject();
        for (auto it = merged.begin(); it != merged.end(); ++it) {
            const auto key = [](const QString &k) { return lineKey(k.section(QLatin1Char('|'), 0, 0), k.section(QLatin1Char('|'), 1)); };
            // Both lines need ids, and the line joined must not itself be merged. The merged line
            // keeps its id in fleetIds.
            if (!c.fleetIds.contains(key(it.key())) || !c.fleetIds.contains(key(it.value().toString())) || c.merged.contains(key(it.value().toString())))
                throw GenError{QStringLiteral("fleet_ids.json: merged \"%1\" and the line it joins need ids, and that line must stay").arg(it.key())};
            c.merged.insert(key(it.key()), key(it.value().toString()));
        }
    }
    return c;
}

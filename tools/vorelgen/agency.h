#pragma once

#include "data/provenance.h"
#include "model.h"
#include "rng.h"

#include <QMap>
#include <QSet>

// A maker of record: the company that made the makes it lists in the model
// years given, with its legal name over the years.
struct MakerGroup
{
    struct Span
    {
        QString make;
        int from = 0, to = 9999; // model years
        int heavy = -1;          // 1: its heavy lines only, 0: its light ones, -1: both
    };
    QStringList makes;
    QList<Span> spans;
    QList<QPair<QString, QString>> names; // from date ("YYYY-MM-DD"), name
    QString style;                        // bulletin numbering style
    bool heavy = false;                   // builds only heavy and commercial trucks
    QList<const Vehicle *> vehicles;
    int units = 0; // most vehicles one of its lines sells in a model year; 0: by the line's weight
    // The legal name on a record of that date.
    QString nameFor(const QString &date) const;
    // Whether it made that make's light or heavy lines in that model year.
    bool made(const QString &make, int year, bool heavyLine) const;
};

// The makers of record of agency.json's "groups" with their vehicles (a line
// whose make changed hands is in each maker's list). Throws where a
// vehicle-year has no maker or two.
QList<MakerGroup> makerGroups(const QJsonArray &table, const QList<Vehicle> &vehicles);
QList<MakerGroup> makerGroups(const Model &m, const Content &c);
// The maker of a make in a model year; -1 for none.
int groupOf(const QList<MakerGroup> &groups, const QString &make, int year, bool heavyLine = false);

// Picks vehicle-years around a pivot year: up to maxVehicles vehicles of the
// pool that have a model year in [pivot - 5, pivot + 1], each with a run of
// up to maxYears consecutive model years in that window, and no two of the
// same model name. The group's form keeps to the years its maker made.
QList<Link> pickLinks(const QList<const Vehicle *> &pool, int pivot, int maxVehicles, int maxYears, Rng &r);
QList<Link> pickLinks(const MakerGroup &group, int pivot, int maxVehicles, int maxYears, Rng &r);

// The most vehicles a line could have sold in a model year, by its maker and
// its sales weight (agency.json "units").
qint64 lineUnits(const QJsonObject &units, const MakerGroup &maker, const Vehicle &v);

// What a vehicle had in a model year, as bits: the page facts a part of
// parts.json may need before a record can name it on that vehicle-year.
enum Trait : int {
    Combustion = 1,          // a fuel-burning engine (alone or in a hybrid)
    Gasoline = 2,            // a spark-ignition engine
    Diesel = 4,              // a diesel engine
    SteppedBox = 8,          // a gearbox with gears (automatic or manual)
    CvtBox = 16,             // a continuously variable gearbox
    RearDriven = 32,         // a driven rear axle with a driveshaft: rear, four or all wheels
    FourWheel = 64,          // four- or all-wheel drive
    SteppedAuto = 128,       // an automatic with gears: not a CVT or a single speed
    Manual = 256,            // a manual gearbox
    Automatic = 512,         // an automatic gearbox (a CVT or a single speed included)
    ClosedBody = 1024,       // a trunk or a hatch at the rear: no pickup bed
    Liftgate = 2048,         // a lifting rear door with its wiper: an SUV or a van
    LiquidCooled = 4096,     // a liquid-cooled engine or none: not an air-cooled line
    FrontEngine = 8192,      // the engine ahead of the cabin: not a rear- or mid-engined line
    RearSeat = 16384,        // a rear seat: not a two-seater, not a heavy truck's cab
    HydraulicBrakes = 32768, // hydraulic service brakes: not an air-braked heavy truck
    LightDuty = 65536,       // a car, SUV, van or light truck's parts: not a heavy truck
    Hitch = 131072,          // takes a hitch receiver: light duty, not a two-seater or minicompact
    FrontDriven = 1 << 18,   // front-wheel drive: front axle shafts with CV joints, struts
    PistonEngine = 1 << 19,  // piston engines: not a rotary line
    Starter = 1 << 20,       // an engine with a starter and a generator of its own: not a hybrid's motor
    Converter = 1 << 21,     // a stated automatic with gears that is not a dual-clutch (AM) one
    SteelBody = 1 << 22,     // steel body panels that rust: not a composite-body line
};
constexpr int kDriveTraits = RearDriven | FourWheel | FrontDriven;
constexpr int kGearboxTraits = SteppedBox | CvtBox | SteppedAuto | Manual | Automatic;
constexpr int kEquipmentTraits = RearSeat | HydraulicBrakes | LightDuty | Hitch;

// A trait by its word in parts.json and agency.json ("gasoline", "rear
// drive", "light duty", ...); -1 for an unknown word.
int traitOfWord(const QString &word);

// One row of a vehicle-year's engine table, as the vehicle page shows it.
struct EngineFacts
{
    QString fuel, transmission, drive;
    QString evMotor; // set for a hybrid or electric row
};
// The body traits of a line by its vehicle types: none for a line typed as a
// truck (it may be a pickup), a closed body for a car, and a liftgate as well
// for an MPV (an SUV or a van).
int bodyTraits(const QString &types);
// The traits a vehicle-year has by its weight class and seating: `classes`
// are its engine rows' EPA size classes ("Two Seaters"), or the line's when
// the year lists none. When a part came is parts.json's to say.
int equipmentTraits(bool heavy, const QStringList &classes);
// What the engine rows state, with the body's traits. The drive and gearbox
// traits of `unstated` stand in where no row names a drive or a gearbox; the
// rows' fuels are taken as they are.
int statedTraits(const QList<EngineFacts> &rows, const QString &types, int unstated);
// What every engine row states (its fuel, drive and gearbox), with the body:
// what the page proves of each version of the vehicle-year.
int everyRowTraits(const QList<EngineFacts> &rows, const QString &types);

// The traits of one vehicle-year as its page shows them: its engine table's
// fuels, drives and gearboxes and its body. A year without engine rows, and
// a drive or gearbox no row states, takes the line's rules: a gasoline engine
// with a stepped gearbox, or electric for an electric line; a diesel only
// where a row lists one.
int yearTraits(const Model &m, qint64 vid, int year);
// What the page proves of every version of the vehicle-year (everyRowTraits),
// with its class's and its line's facts.
int provenTraits(const Model &m, qint64 vid, int year);
// The vehicle-year as parts.json judges it.
PartsTable::Vehicle partsVehicle(const Model &m, const Link &l);
// The engine rows of a vehicle-year, smallest engine first; empty when it has none.
const QList<EpaRow> &engineRows(const Model &m, qint64 vid, int year);
// The traits a template object needs: its "ice" flag (a combustion engine)
// and its "needs" list of trait words (traitOfWord). Throws on an unknown word.
int templateNeeds(const QJsonObject &t);
// "a diesel engine, a manual gearbox" for the traits set.
QString traitNames(int traits);

// What a record template asks of a vehicle-year: its first model year, the
// traits it needs, the parts it names and its text (which may name a part
// as a condition).
struct Fit
{
    int from = 1970;
    int needs = 0;
    QList<const PartsTable::Part *> parts;
    QString text; // lower case
};
// The links a record template can concern: model years from its first year
// on whose vehicle-year has every trait it needs and may be named each of
// its parts with its text. Order kept.
QList<Link> fitLinks(const Model &m, const QList<Link> &links, const Fit &fit);
// Whether fitLinks keeps at least one of the links.
bool anyFits(const Model &m, const QList<Link> &links, const Fit &fit);

// The last day of the data the generated records go up to: none is dated
// after it.
QString dataDate(const Model &m);
// A report date for a record about `links` drawn in `year` where possible:
// no earlier than April 1 of the year before its newest model year (about
// nine months before that model year could be on sale), never after the
// data's date.
QString reportDate(const Model &m, int year, const QList<Link> &links, Rng &r);
// The first day a record about these model years may carry: April 1 of the
// year before the newest, and July 1 of the year before the oldest.
QString earliestDate(const QList<Link> &links);

// A record template of agency.json with its limits.
struct AgencyTemplate
{
    QJsonObject text; // the template object itself
    Fit fit;          // its own "from", the traits it needs, the parts it declares
    int to = 9999;    // its "to": the last model year it concerns
};
// The fit of a template object: its "from", needs, declared parts and words.
// Throws where it names a part it does not declare (`what` names it).
Fit templateFit(const Model &m, const QJsonObject &t, const QString &what);
// The templates under `key` ("recalls", "investigations" or "bulletins").
QList<AgencyTemplate> agencyTemplates(const Model &m, const Content &c, const QString &key);

// "2002-2004 Lincoln Navigator and 2003 Ford Expedition", vehicles in link
// order; a model named after its make is not given the make twice.
QString vehiclePhrase(const Model &m, const QList<Link> &links);

// A year drawn with weights growing from `from` to 2026.
int weightedYear(int from, double growth, Rng &r);

// Unique agency numbers such as 05V388000 or PE05012.
class NumberBook
{
public:
    void reserve(const QString &number) { m_used.insert(number); }
    bool used(const QString &number) const { return m_used.contains(number); }
    // prefix + a three-digit number + suffix, unused so far.
    QString next(const QString &prefix, const QString &suffix, Rng &r);

private:
    QSet<QString> m_used;
    QMap<QString, int> m_last;
};

// Whether two "|"-joined component lists share a first level.
bool sameParts(const QString &a, const QString &b);
// Whether two link lists share a vehicle-year.
bool shareVehicleYear(const QList<Link> &a, const QList<Link> &b);

// What the database says about where its records came from: the kinds not
// imported from the agencies' files are generated, the two recalls kept with
// their real content are not, and the pictures are drawings.
Provenance provenanceOf(const Model &m);

// The first level of a component name ("SERVICE BRAKES, HYDRAULIC").
QString firstLevel(const QString &component);


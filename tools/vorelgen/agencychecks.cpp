/*
 * Checks the agency records of a finished database against the model and throws at the first
 * broken rule. PageFacts reads the vehicles and epa tables once into maps keyed by vehicle and by
 * vehicle-year, and answers what each vehicle page shows: its traits, engines and automatics.
 * fitAndDate checks one record's links against the parts, gearboxes and engines its words name,
 * and checks its date. checkAgencyRecords reads recalls before investigations so that each
 * investigation can look up its recall, and skips most checks for kinds imported from the
 * agencies' files. It prints a tally to stderr only when every rule has held.
 */
#include "agencychecks.h"

#include "agency.h"
#include "gearboxes.h"
#include "data/packedids.h"
#include "data/sqldb.h"
#include "recordchecks.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>

namespace {

// The name states what should hold, so the message reads "broken rule: <that statement>" and
// processing stops at the first failure.
void rule(bool ok, const QString &name)
{
    if (!ok)
        throw GenError{QStringLiteral("broken rule: ") + name};
}

using LinkMap = QHash<QString, QList<Link>>;

// The vehicle-years as the finished file's pages show them: the engine
// table's fuels, drives, gearboxes and engines, and the line's type. What the
// page leaves open (no engine rows, no drive or gearbox named) is the
// generator's own rule for the vehicle-year, but a diesel only where listed.
class PageFacts
{
public:
    // The epa rows are grouped into one Year per vehicle-year. A vehicle's EPA classes are also
    // gathered across all of its years, with duplicates kept, as a fallback for years that list
    // none.
    PageFacts(SQLDB &db, const Model &m)
        : m_model(m)
    {
        for (const SQLRow &r : db.rows(QStringLiteral(
                 "SELECT vehicle_id, make_display || ' ' || model, vehicle_types, heavy, make, model FROM vehicles"))) {
            m_names.insert(r.integer(0), r.str(1));
            m_types.insert(r.integer(0), r.str(2));
            if (r.integer(3))
                m_heavy.insert(r.integer(0));
            m_makes.insert(r.integer(0), r.str(4));
            m_models.insert(r.integer(0), r.str(5));
        }
        for (const SQLRow &r : db.rows(QStringLiteral("SELECT vehicle_id, model_year, fuel_type, transmission, drive, "
                                                      "displacement_l, turbo, ev_motor, vehicle_class FROM epa"))) {
            // operator[] creates the Year on the first epa row of that vehicle-year.
            Year &y = m_years[key(r.integer(0), int(r.integer(1)))];
            y.facts.append({r.str(2), r.str(3), r.str(4), r.str(7)});
            y.transmissions.append(r.str(3));
            if (!r.str(8).isEmpty()) {
                y.classes.append(r.str(8));
                m_lineClasses[r.integer(0)].append(r.str(8));
            }
            // Only combustion rows with a positive displacement name an engine. For example, 2.0
            // with turbo set becomes "2.0 turbocharged", which is the same form hasNamedEngine
            // builds from "2.0L turbocharged".
            if (r.str(7).isEmpty() && r.real(5) > 0)
                y.engines.insert(QString::number(r.real(5), 'f', 1)
                                 + (r.integer(6) ? QStringLiteral(" turbocharged") : QString()));
        }
    }

    // m_traits is mutable, so this const method can cache results and pageTraits runs once per
    // vehicle-year across all records.
    int traits(const Link &l) const
    {
        const quint64 k = key(l.vid, l.year);
        auto cached = m_traits.constFind(k);
        if (cached == m_traits.constEnd())
            cached = m_traits.insert(k, pageTraits(l));
        return *cached;
    }

    // What a text says of its automatics, read once for all its links.
    struct GearboxWords
    {
        bool cvt = false;
        QList<int> speeds;
        QList<const GearboxModel *> models;
    };
    static GearboxWords gearboxWords(const QString &text)
    {
        // The text is read once per record, not once per link. A CVT is matched by the phrase,
        // ignoring case.
        return {text.contains(QLatin1String("continuously variable"), Qt::CaseInsensitive), statedSpeeds(text),
                namedGearboxes(text)};
    }

    // What is wrong with the automatics a text names for the vehicle-year:
    // a number of speeds its engine rows do not list, or a gearbox model of
    // another maker or era. Empty when nothing is.
    QString gearboxMisfit(const Link &l, const GearboxWords &words) const
    {
        // A text that names no automatic skips the lookup entirely.
        if (!words.cvt && words.speeds.isEmpty() && words.models.isEmpty())
            return QString();
        const auto it = m_years.constFind(key(l.vid, l.year));
        // A vehicle-year with no epa rows lists no speeds, so any stated speed count or named
        // gearbox model fails there.
        const QSet<int> speeds = automaticSpeeds(it == m_years.constEnd() ? QStringList() : it->transmissions);
        // unstated is 0 here, so only a row that actually names a CVT counts; the generator's
        // default gearbox gives no CVT.
        if (words.cvt
            && !(statedTraits(it == m_years.constEnd() ? QList<EngineFacts>() : it->facts, QString(), 0) & CvtBox))
            return QStringLiteral("a CVT");
        // Only the first unlisted speed count is reported.
        for (const int n : words.speeds)
            if (!speeds.contains(n))
                return QStringLiteral("a %1-speed automatic").arg(n);
        // A named gearbox must fit the vehicle's make and the model year, and its speed count must
        // be one the rows list.
        for (const GearboxModel *g : words.models)
            if (!g->fits(m_makes.value(l.vid), l.year) || !speeds.contains(g->speeds))
                return QStringLiteral("the %1 (%2-speed, %3-%4)").arg(g->name).arg(g->speeds).arg(g->from).arg(g->to);
        return QString();
    }

    // The vehicle-year as parts.json judges it: what it may have and what
    // every version of it has.
    PartsTable::Vehicle partsVehicle(const Link &l) const
    {
        const auto it = m_years.constFind(key(l.vid, l.year));
        const QString types = m_types.value(l.vid);
        // every holds what each version is proven to have: traits stated by every row, plus the
        // class's and the line's facts.
        int every = everyRowTraits(it == m_years.constEnd() ? QList<EngineFacts>() : it->facts, types) | equipment(l)
                    | lineTraits(l);
        // Only a closed body proves a rear seat; a line typed as a truck may be a pickup.
        if (!(bodyTraits(types) & ClosedBody))
            every &= ~RearSeat;
        // Fields: year, weight class from the heavy flag and types, what the vehicle-year may have
        // (cached traits), and what every version has.
        return {l.year, PartsTable::classOf(m_heavy.contains(l.vid), types), traits(l), every};
    }

private:
    int equipment(const Link &l) const
    {
        const auto it = m_years.constFind(key(l.vid, l.year));
        // The year's own classes are used when it lists any; otherwise the classes collected for
        // the whole line are used.
        const bool listed = it != m_years.constEnd() && !it->classes.isEmpty();
        return equipmentTraits(m_heavy.contains(l.vid), listed ? it->classes : m_lineClasses.value(l.vid));
    }
    int lineTraits(const Link &l) const
    {
        return m_model.parts.lineTraits(m_makes.value(l.vid), m_models.value(l.vid), l.year);
    }
    int pageTraits(const Link &l) const
    {
        const QString types = m_types.value(l.vid);
        const int rules = yearTraits(m_model, l.vid, l.year);
        const auto it = m_years.constFind(key(l.vid, l.year));
        const int page = equipment(l) | lineTraits(l);
        // Without epa rows, the generator's rules are used, minus body, diesel and equipment bits.
        // The body comes back from the types and the equipment from the page, so a diesel counts
        // only where a row lists one.
        if (it == m_years.constEnd())
            return (rules & ~(ClosedBody | Liftgate | Diesel | kEquipmentTraits)) | bodyTraits(types) | page;
        // Passing every drive and gearbox bit as unstated lets any drive or gearbox stand where no
        // row names one.
        return statedTraits(it->facts, types, kDriveTraits | kGearboxTraits) | page;
    }

public:
    // Whether the vehicle-year lists the engine a text names ("5.4L", "2.0L turbocharged").
    bool hasNamedEngine(const Link &l, const QString &text) const
    {
        // Only the first engine in the lowercased text is checked. "the 5.4L V8" wants "5.4";
        // "2.0L turbocharged" wants "2.0 turbocharged".
        static const QRegularExpression named(QStringLiteral("\\b(\\d\\.\\d)l( turbocharged)?\\b"));
        const QRegularExpressionMatch match = named.match(text.toLower());
        // A text that names no engine passes.
        if (!match.hasMatch())
            return true;
        const QString wanted = match.captured(1) + (match.hasCaptured(2) ? QStringLiteral(" turbocharged") : QString());
        const auto it = m_years.constFind(key(l.vid, l.year));
        // With epa rows, the engines set built in the constructor decides; otherwise the model's
        // own engines for that year are checked in the same form.
        if (it != m_years.constEnd())
            return it->engines.contains(wanted);
        const Vehicle *v = m_model.byID(l.vid);
        // A vehicle the model does not know cannot show the engine.
        if (!v)
            return false;
        for (const Engine &e : enginesOf(*v, l.year))
            if (e.evMotor.isEmpty()
                && QString::number(e.litres, 'f', 1) + (e.turbo ? QStringLiteral(" turbocharged") : QString())
                       == wanted)
                return true;
        return false;
    }

    // "the 2001 Chrysler PT Cruiser (vehicle 1234)".
    QString vehicle(const Link &l) const
    {
        // A vehicle without a row in the vehicles table still gets a readable message.
        return QStringLiteral("the %1 %2 (vehicle %3)")
            .arg(l.year)
            .arg(m_names.value(l.vid, QStringLiteral("unknown vehicle")))
            .arg(l.vid);
    }

private:
    struct Year
    {
        QList<EngineFacts> facts;
        QSet<QString> engines;
        QStringList transmissions, classes;
    };
    // The year occupies the low 16 bits. For example, vehicle 1234 in 2001 gives 1234*65536+2001,
    // which stays unique while the id fits in 48 bits.
    static quint64 key(qint64 vid, int year) { return quint64(vid) << 16 | quint64(year); }
    const Model &m_model;
    QHash<qint64, QString> m_names, m_types, m_makes, m_models;
    QHash<qint64, QStringList> m_lineClasses;
    QSet<qint64> m_heavy;
    QHash<quint64, Year> m_years;
    mutable QHash<quint64, int> m_traits;
};

// Records passed and the links they covered, for the closing summary.
struct Tally
{
    qint64 records = 0, links = 0;
};

// Every link of a record fits what its words need, and the record is dated
// from nine months before its newest model year up to the data's date.
void fitAndDate(const Model &m, const PageFacts &page, const QString &what, const QString &id,
                const QString &components, const QString &text, const QString &date, const QList<Link> &links,
                Tally &tally)
{
    // The vehicles' own names say nothing of their parts (a Chevrolet Spark),
    // and a name inside a word is no name (the Lexus ES in "brakes").
    static QHash<qint64, QRegularExpression> names;
    // Each linked model name is replaced by "vehicle" in words, so the parts lookup cannot read a
    // name as a part. The regexes are cached across calls by vehicle id. An unknown vehicle gets
    // "(?!)", which never matches.
    QString words = text;
    for (const Link &l : links) {
        auto it = names.find(l.vid);
        if (it == names.end()) {
            const Vehicle *v = m.byID(l.vid);
            it = names.insert(
                l.vid,
                QRegularExpression(v ? QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(v->model))
                                     : QStringLiteral("(?!)"),
                                   QRegularExpression::CaseInsensitiveOption));
        }
        // Lookarounds are used instead of \b so that a model name ending in a non-word character
        // still stops at word edges.
        words.replace(*it, QStringLiteral("vehicle"));
    }
    // The names are kept where the text makes a part a condition ("where one IS fitted").
    const QList<const PartsTable::Part *> parts = m.parts.named(components, words.toLower());
    // The original text keeps its names and is passed to misfit, which may find a part stated as a
    // condition there.
    const QString lower = text.toLower();
    const PageFacts::GearboxWords gearboxWords = PageFacts::gearboxWords(text);
    // For each link, every named part is checked, then the automatics, then the engine; the first
    // failure throws.
    for (const Link &l : links) {
        const PartsTable::Vehicle v = page.partsVehicle(l);
        for (const PartsTable::Part *p : parts) {
            const QString misfit = m.parts.misfit(*p, v, lower);
            rule(misfit.isEmpty(),
                 QStringLiteral("%1 %2 fits %3, but names %4").arg(what, id, page.vehicle(l), misfit));
        }
        const QString gearbox = page.gearboxMisfit(l, gearboxWords);
        rule(gearbox.isEmpty(),
             QStringLiteral("%1 %2 names %3, which %4 does not list").arg(what, id, gearbox, page.vehicle(l)));
        rule(page.hasNamedEngine(l, text),
             QStringLiteral("%1 %2 names an engine that %3 lists").arg(what, id, page.vehicle(l)));
    }
    // Dates are compared as strings, which works only when both use the same fixed-width
    // year-month-day form.
    rule(date <= dataDate(m), QStringLiteral("%1 %2 is dated no later than the data (%3)").arg(what, id, date));
    // A record with no links has no earliest date, so only the upper bound applies to it.
    rule(links.isEmpty() || date >= earliestDate(links),
         QStringLiteral("%1 %2 is dated no earlier than its vehicles could be built (%3, before %4)")
             .arg(what, id, date, earliestDate(links)));
    // Counted only after every rule for the record has passed.
    ++tally.records;
    tally.links += links.size();
}

} // namespace

void checkAgencyRecords(SQLDB &db, const Model &m)
{
    const Provenance provenance = provenanceOf(m);
    const PageFacts page(db, m);
    // Each meta key provenance describes must be stored with exactly its value.
    for (const auto &[key, value] : provenance.metaRows())
        rule(db.string(QStringLiteral("SELECT value FROM meta WHERE key = ?"), {key}) == value,
             QStringLiteral("meta %1 is \"%2\"").arg(key, value));

    // Recalls.
    const LinkMap recallLinks = linksOf(db, "recall_links", "campaign");
    // Recalls come first: the maps filled here are what the investigation checks look up.
    Tally recalls;
    QSet<QString> summaries;
    QHash<QString, QString> recallParts, recallDates;
    for (const SQLRow &r : db.rows(QStringLiteral("SELECT campaign, recall_type, components, report_date, summary, "
                                                  "consequence, remedy, notes, manufacturer FROM recalls"))) {
        const QString campaign = r.str(0);
        // Imported recalls keep their text and links unchecked. The checked text is summary,
        // consequence and remedy joined, with the maker's name replaced, ignoring case.
        if (!m.imported.recalls)
            // The maker's name says nothing of the parts either (Nissan Diesel).
            fitAndDate(m, page, QStringLiteral("recall"), campaign, r.str(2),
                       QString(r.str(4) + u' ' + r.str(5) + u' ' + r.str(6))
                           .replace(r.str(8), QStringLiteral("maker"), Qt::CaseInsensitive),
                       r.str(3), recallLinks.value(campaign), recalls);
        // This holds for imported recalls too: the note appears exactly on the campaigns
        // provenance marks as samples.
        rule(r.str(7).contains(QLatin1String("generated sample record"), Qt::CaseInsensitive) ==
                 provenance.sample(Provenance::Kind::Recalls, campaign),
             QStringLiteral("recall %1 says it is a generated sample exactly when it is one").arg(campaign));
        // Only generated vehicle recalls (type "V") must have distinct summaries.
        if (r.str(1) == QLatin1String("V") && !m.imported.recalls) {
            rule(!summaries.contains(r.str(4)), QStringLiteral("no two vehicle recalls share a summary (%1)").arg(campaign));
            summaries.insert(r.str(4));
        }
        // Stored for every recall, imported or not, because investigations may name any of them.
        recallParts.insert(campaign, r.str(2));
        recallDates.insert(campaign, r.str(3));
    }

    // Investigations, and the recalls they led to; the agencies' own are taken as they are.
    Tally investigations;
    // Counts investigations that name a recall campaign.
    qint64 ledToRecall = 0;
    if (!m.imported.investigations) {
        const LinkMap invLinks = linksOf(db, "inv_links", "action");
        for (const SQLRow &r : db.rows(QStringLiteral(
                 "SELECT action, components, opened, closed, recall_campaign, subject, summary FROM investigations"))) {
            const QString action = r.str(0);
            const QList<Link> links = invLinks.value(action);
            fitAndDate(m, page, QStringLiteral("investigation"), action, r.str(1), r.str(5) + u' ' + r.str(6), r.str(2),
                       links, investigations);
            // An empty closed date means the investigation is still open; otherwise it must lie
            // between the opened date and the data's date.
            rule(r.str(3).isEmpty() || (r.str(3) >= r.str(2) && r.str(3) <= dataDate(m)),
                 QStringLiteral("investigation %1 closes after it opens and no later than the data").arg(action));
            const QString campaign = r.str(4);
            if (campaign.isEmpty())
                continue;
            ++ledToRecall;
            // The campaign must be one of the recalls read above.
            rule(recallParts.contains(campaign), QStringLiteral("investigation %1 names a stored recall").arg(action));
            rule(sameParts(recallParts.value(campaign), r.str(1)),
                 QStringLiteral("investigation %1 and recall %2 are about the same parts").arg(action, campaign));
            rule(shareVehicleYear(recallLinks.value(campaign), links),
                 QStringLiteral("investigation %1 and recall %2 share a vehicle-year").arg(action, campaign));
            // A recall query re-examines an earlier recall; the others led to theirs.
            if (!action.startsWith(QLatin1String("RQ")))
                rule(recallDates.value(campaign) >= r.str(2),
                     QStringLiteral("recall %1 follows investigation %2").arg(campaign, action));
        }
    }

    // Bulletins; the agencies' own are taken as they are (and can be many).
    Tally bulletins;
    if (!m.imported.bulletins) {
        // Each tsb_links row is one vehicle-year with a packed list of bulletin ids; the lists are
        // turned around into links per bulletin id.
        LinkMap tsbLinks;
        for (const SQLRow &r : db.rows(QStringLiteral("SELECT vehicle_id, model_year, ids FROM tsb_links")))
            for (const qint64 id : PackedIDs::decode(r.data(2)))
                tsbLinks[QString::number(id)].append({r.integer(0), int(r.integer(1))});
        // A bulletin is dated by its communication date; its added date must fall between that
        // date and the data's date.
        for (const SQLRow &r : db.rows(QStringLiteral("SELECT nhtsa_id, components, comm_date, added_date, comm_type, summary FROM tsbs"))) {
            const QString id = QString::number(r.integer(0));
            fitAndDate(m, page, QStringLiteral("bulletin"), id, r.str(1), r.str(5), r.str(2), tsbLinks.value(id),
                       bulletins);
            rule(r.str(3) >= r.str(2) && r.str(3) <= dataDate(m), QStringLiteral("bulletin %1 is added after its date and no later than the data").arg(id));
            rule(r.str(4) != QLatin1String("TSB"), QStringLiteral("bulletin %1's type reads \"Service bulletin\", not \"TSB\"").arg(id));
        }
    }

    // Complaint rows only of parts the vehicle-year can have: no diesel rows
    // without a diesel, no area before its era.
    qint64 complaintRows = 0;
    if (!m.imported.complaints) {
        // Parts are looked up once per component name. The empty text means no conditional wording
        // can excuse a part.
        QHash<QString, QList<const PartsTable::Part *>> named;
        for (const SQLRow &r : db.rows(QStringLiteral("SELECT c.vehicle_id, c.model_year, k.name FROM complaints c "
                                                      "JOIN components k USING (component_id)"))) {
            const QString name = r.str(2);
            auto it = named.find(name);
            if (it == named.end())
                it = named.insert(name, m.parts.named(name, QString()));
            // Each complaint row is one vehicle-year naming one component.
            const Link l{r.integer(0), int(r.integer(1))};
            const PartsTable::Vehicle v = page.partsVehicle(l);
            for (const PartsTable::Part *p : *it)
                rule(m.parts.allows(*p, v), QStringLiteral("complaint row \"%1\" fits %2, but names %3")
                                                .arg(name, page.vehicle(l), m.parts.misfit(*p, v, QString())));
            ++complaintRows;
        }
    }

    // Recall search titles name a vehicle they cover.
    qint64 titled = 0;
    // The query returns linked recalls whose title contains none of their vehicles' "make model"
    // names. For imported recalls the rows are read without effect.
    for (const SQLRow &r : db.rows(QStringLiteral(
             "SELECT s.ref, s.title FROM search s WHERE s.kind = 'recall' AND EXISTS (SELECT 1 FROM recall_links l WHERE l.campaign = s.ref) "
             "AND NOT EXISTS (SELECT 1 FROM recall_links l JOIN vehicles v USING (vehicle_id) WHERE l.campaign = s.ref "
             "AND instr(s.title, v.make_display || ' ' || v.model) > 0)")))
        if (!m.imported.recalls)
            rule(false, QStringLiteral("recall %1's search title names a vehicle it covers (%2)").arg(r.str(0), r.str(1)));
    // Counts every recall that has links; any that broke the title rule would already have thrown,
    // unless recalls are imported.
    titled = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT campaign) FROM recall_links"));

    // Reached only when every rule above has held, since each broken rule throws.
    checkRecordMakers(db, m);
    // The totals come from the tallies and counters gathered above; the data's date closes the
    // line.
    std::fprintf(stderr,
                 "agency records hang together: %lld recalls over %lld vehicle-years, %lld investigations over %lld "
                 "(%lld led to a recall about the same parts and vehicles), %lld bulletins over %lld, %lld complaint "
                 "rows; %lld recall "
                 "search titles name their vehicles; data up to %s\n",
                 recalls.records, recalls.links, investigations.records, investigations.links, ledToRecall,
                 bulletins.records, bulletins.links, complaintRows, titled, qPrintable(dataDate(m)));
}

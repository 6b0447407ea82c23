/*
 * Gathers everything a report needs about one garage vehicle into a plain value. build() makes the
 * garage texts printable, looks up the reference vehicle and its recalls for the year, and
 * collects codes from three sources in a fixed order. It then resolves each code against the
 * reference data for its info or structure, a repair estimate, linked recalls and guides. The
 * other methods only format fields already stored: vehicle line, mileage, file name, recall texts
 * and notes.
 */
#include "troublereport.h"

#include "data/nhtsatext.h"
#include "data/vorel.h"
#include "garage/garagecodetext.h"
#include "garage/garagestore.h"
#include "platform/appversion.h"
#include "platform/maker.h"
#include "platform/text.h"
#include "reportlinks.h"
#include "reporttext.h"

namespace {

// A code with the text of where it came from; only saved codes carry an owner's note.
struct Gathered
{
    QString code;
    QString source;
    QString note;
};

bool alreadyGathered(const QList<Gathered> &list, const QString &code)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const Gathered &g) { return g.code == code; });
}

QString engineText(const GarageVehicle &vehicle, const std::optional<VehicleInfo> &info, const Vorel &vorel)
{
    // A recorded engine wins; otherwise "Not recorded" may be followed by the distinct engines
    // listed for the linked vehicle and year, e.g. "Not recorded (offered that year: A; B)".
    if (!vehicle.engine.isEmpty())
        return vehicle.engine;
    const QString none = TroubleReport::notRecorded();
    if (!info || !vehicle.year)
        return none;
    QStringList offered;
    for (const EPAConfig &config : vorel.epa(info->id, *vehicle.year)) {
        const QString text = config.engineText();
        if (!offered.contains(text))
            offered.append(text);
    }
    if (offered.isEmpty())
        return none;
    // mid(0, 4) keeps at most the first four distinct texts, in the order the reference lists
    // them.
    return none + QStringLiteral(" (offered that year: ") + offered.mid(0, 4).join(QStringLiteral("; "))
        + QStringLiteral(")");
}

QString oneLine(const QString &text)
{
    // The false flag is used for single-line fields; notes go through Text::printable with true.
    return Text::printable(text, false);
}

// The garage's texts as the report prints them (see Text::printable).
GarageVehicle printable(GarageVehicle v)
{
    // The vehicle is taken by value, so these fields are rewritten in place on the copy through
    // pointers.
    for (QString *field : {&v.title, &v.nickname, &v.vin, &v.engine, &v.created, &v.updated})
        *field = oneLine(*field);
    v.notes = Text::printable(v.notes, true);
    return v;
}

ServiceEntry printable(ServiceEntry e)
{
    for (QString *field : {&e.date, &e.title, &e.details, &e.cost})
        *field = oneLine(*field);
    return e;
}

// The longest file name most file systems accept, in bytes.
constexpr qsizetype maxFileNameBytes = 255;

} // namespace

QString TroubleReport::savedSource(const QString &added)
{
    QString source = QStringLiteral("Saved with this vehicle");
    // The first 10 characters of added are appended only when it has at least 10; a shorter text
    // adds nothing.
    if (ReportText::characterCount(added) >= 10)
        source += QStringLiteral(" on ") + ReportText::leftCharacters(added, 10);
    return source;
}

QString TroubleReport::mentionedSource()
{
    return QStringLiteral("Found in this vehicle's notes or service log");
}

QString TroubleReport::lookedUpSource()
{
    return QStringLiteral("Looked up in the app for this report");
}

TroubleReport TroubleReport::build(const GarageVehicle &garageVehicle, const GarageStore &store, const Vorel &vorel,
                                   const QStringList &extraCodes, const QDateTime &made)
{
    // Every text from the garage is made printable here, once.
    const GarageVehicle vehicle = printable(garageVehicle);
    TroubleReport report;
    report.vehicle = vehicle;
    report.year = vehicle.year;
    report.provenance = Provenance::fromMeta(vorel.meta);

    if (vehicle.vehicleID)
        report.info = vorel.vehicle(*vehicle.vehicleID);
    // Recalls need both the reference vehicle and a year.
    if (report.info && vehicle.year)
        report.allRecalls = vorel.recalls(report.info->id, *vehicle.year);

    const QList<Guide> guides = vorel.guides();

    QList<Gathered> gathered;
    // Saved codes are taken as stored, without the duplicate check; a mentioned code joins only
    // when it is not gathered yet and the reference knows it; an extra code is normalised first
    // and dropped when normalising yields nothing.
    for (const GarageCode &saved : store.codes(vehicle.id))
        gathered.append({oneLine(saved.code), savedSource(oneLine(saved.added)), Text::printable(saved.note, true)});
    for (const QString &code : store.codesMentioned(vehicle.id)) {
        if (!alreadyGathered(gathered, code) && vorel.code(code))
            gathered.append({code, mentionedSource(), QString()});
    }
    for (const QString &text : extraCodes) {
        const std::optional<QString> code = GarageStore::normalizeCode(text);
        if (code && !alreadyGathered(gathered, *code))
            gathered.append({*code, lookedUpSource(), QString()});
    }

    for (const Gathered &g : gathered) {
        TroubleReportCode code;
        code.code = g.code;
        code.source = g.source;
        code.ownerNote = g.note;
        code.info = vorel.code(g.code);
        // A code the reference does not know gets an explanation of its structure instead.
        if (!code.info)
            code.structure = vorel.explainStructure(g.code);
        code.estimate = RepairEstimate::forCode(code.info).first;
        code.recalls = ReportLinks::recalls(report.allRecalls, code.info);
        // Guides follow the order of guideIDs; an id with no matching guide is skipped.
        for (const QString &id : ReportLinks::guideIDs(code.info, g.code)) {
            const auto guide = std::find_if(guides.cbegin(), guides.cend(), [&](const Guide &x) { return x.id == id; });
            if (guide != guides.cend())
                code.guides.append(*guide);
        }
        report.codes.append(code);
    }

    // The engine text is made printable here too, since its fallback comes from reference data
    // rather than the garage.
    report.engine = oneLine(engineText(vehicle, report.info, vorel));
    if (report.info) {
        report.make = oneLine(report.info->makeDisplay);
        report.model = oneLine(report.info->model);
    }
    for (const ServiceEntry &e : store.entries(vehicle.id))
        report.service.append(printable(e));
    report.made = made;
    report.version = appVersion();
    return report;
}

QString TroubleReport::vehicleLine() const
{
    // The year-make-model form needs both a make, which exists only with info, and a year.
    if (!make.isEmpty() && year)
        return QString::number(*year) + u' ' + make + u' ' + model;
    return vehicle.title;
}

QString TroubleReport::mileageText() const
{
    if (vehicle.mileage)
        return Text::grouped(*vehicle.mileage) + QStringLiteral(" miles");
    return notRecorded();
}

QString TroubleReport::suggestedFileName() const
{
    QString name = vehicleLine();
    if (!vehicle.nickname.isEmpty())
        name += QStringLiteral(" (") + vehicle.nickname + u')';
    name = oneLine(name);
    name.replace(u'/', u'-');
    name.replace(u':', u'-');
    const QString suffix = QStringLiteral(" - Trouble Code Report.pdf");
    // The suffix is 26 UTF-8 bytes, so the name before it is cut to 229; e.g. "2009 Make Model
    // (Blue) - Trouble Code Report.pdf".
    return ReportText::leftUtf8(name, maxFileNameBytes - suffix.toUtf8().size()) + suffix;
}

QString TroubleReport::sampleMark(const Recall &recall) const
{
    // Empty unless the provenance marks the recall's campaign as a generated record.
    if (!provenance.sample(Provenance::Kind::Recalls, recall.campaign))
        return {};
    return QStringLiteral(" (") + Provenance::sampleRecord().toLower() + u')';
}

QString TroubleReport::component(const Recall &recall)
{
    const QString other = QStringLiteral("Other");
    if (recall.components.isEmpty())
        return other;
    const QString first = Text::trimBlanks(recall.components.front());
    if (first.isEmpty())
        return other;
    QStringList pieces;
    // Only the first component is used: it is split at each ':', empty pieces are dropped, each
    // piece is made readable and the results are joined with a middle dot.
    for (const QString &piece : first.split(u':', Qt::SkipEmptyParts))
        pieces.append(NHTSAText::pretty(piece));
    return pieces.join(QStringLiteral(" \u00b7 "));
}

QString TroubleReport::summaryExcerpt(const Recall &recall)
{
    return Text::clipped(NHTSAText::sentenceCase(recall.summary), 240);
}

std::optional<QString> TroubleReport::obd1Note() const
{
    const std::optional<QString> note = GarageCodeText::obd1Note(year);
    // None when the year yields no OBD-I note or the report has no codes.
    if (!note || codes.isEmpty())
        return std::nullopt;
    return *note + QStringLiteral(" See ") + GarageCodeText::obd1Screen() + QStringLiteral(" in the app.");
}

QString TroubleReport::notRecorded()
{
    return QStringLiteral("Not recorded");
}

QString TroubleReport::footer()
{
    return QStringLiteral("KVRN Fenwhistle Vorel by Brackenfold \u2014 ") + Maker::website();
}

QString TroubleReport::appVersion()
{
    return AppVersion::shortVersion();
}

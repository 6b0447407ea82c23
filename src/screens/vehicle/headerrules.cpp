/*
 * Builds the vehicle header's strings and its one write action. Most functions derive plain text
 * from a VehicleInfo and a year. addToGarage goes through the AppModel's garage store and then
 * selects the new row, and garageFailure reads the same model to explain a failed add. garageAdded
 * and addToGarage both build their row through garageVehicle, so the spoken title matches the
 * stored one.
 */
#include "headerrules.h"

#include "app/appmodel.h"
#include "data/tsb.h"
#include "garage/garageactions.h"
#include "garage/garagestore.h"

#include <algorithm>

QString HeaderRules::makeLine(const VehicleInfo &v)
{
    return v.makeDisplay.toUpper();
}

HeaderRules::TagInfo HeaderRules::confidenceTag(const QString &confidence, const QString &yearSources)
{
    // The year's sources win over the vehicle's confidence: a low-confidence year is grey even for
    // a "high" vehicle.
    if (ModelYear::lowConfidence(yearSources))
        return {QStringLiteral("Low confidence"), Tone::Grey};
    // The comparison is exact, so "High" or "HIGH" falls through to "Low confidence".
    if (confidence == QStringLiteral("high"))
        return {QStringLiteral("Official model data"), Tone::Green};
    if (confidence == QStringLiteral("medium"))
        return {QStringLiteral("Medium confidence"), Tone::Amber};
    return {QStringLiteral("Low confidence"), Tone::Grey};
}

std::optional<HeaderRules::TagInfo> HeaderRules::heavyTag(const VehicleInfo &v)
{
    if (!v.heavy)
        return std::nullopt;
    return TagInfo{QStringLiteral("Heavy / commercial"), Tone::Grey};
}

std::optional<QString> HeaderRules::cautionNote(const VehicleInfo &v, const Provenance &provenance)
{
    // Only a high-confidence vehicle whose years don't start at the floor skips the caution;
    // failing either condition goes on to the notes.
    if (!v.startsAtVPICFloor && v.confidence == QStringLiteral("high"))
        return std::nullopt;
    // Hand-written notes take precedence over the standard sentence, whatever the first year.
    if (!v.notes.isEmpty())
        return v.notes;
    // The standard sentence speaks of the years before the catalog only.
    if (v.firstYear >= 1981)
        return std::nullopt;
    // Which source the sentence names depends on whether the database holds agency records;
    // without them it names the hand-compiled list.
    if (!provenance.agencyRecords())
        return QStringLiteral(
            "Years before 1981 come from a list of U.S. models compiled by hand; the official catalog "
            "starts in 1981.");
    return QStringLiteral("Years before 1981 come only from NHTSA record mentions; the official catalog starts in 1981.");
}

std::optional<QString> HeaderRules::typeLine(const QString &types)
{
    if (types.isEmpty())
        return std::nullopt;
    return QStringLiteral("Type: ") + VehicleInfo::typeText(types);
}

QStringList HeaderRules::creditLines(const std::optional<PhotoCredit> &photo, qint64 year, bool drawn)
{
    // Without a photo record there is a single line, and drawn is not consulted.
    if (!photo)
        return {QStringLiteral("No licensed photo for this model yet \u2014 outline drawing shown.")};
    // A drawing names only the author, with no licence. Its second line says the picture is
    // generic; for example, year 1999 gives "... not the 1999 model itself."
    if (drawn)
        return {QStringLiteral("Drawing: ") + photo->author + QStringLiteral(" \u2014 see Data & Photo Credits"),
                QStringLiteral("Generated drawing, not a photograph: it shows the kind of body, not the ")
                    + QString::number(year) + QStringLiteral(" model itself.")};
    return {QStringLiteral("Photo: ") + photo->author + QStringLiteral(", ") + photo->license
                + QStringLiteral(" \u2014 see Data & Photo Credits"),
            QStringLiteral("Representative photo; it may show a different generation than ") + QString::number(year)
                + u'.'};
}

QString HeaderRules::yearsHeading()
{
    return QStringLiteral("Years made (in this vorel)");
}

QString HeaderRules::yearLabel(qint64 year)
{
    return QStringLiteral("Model year ") + QString::number(year);
}

QList<qint64> HeaderRules::yearMenu(const QList<ModelYear> &years)
{
    QList<qint64> out;
    out.reserve(years.size());
    for (const ModelYear &y : years)
        out.append(y.year);
    // The input order is reversed, not sorted, so years given oldest first come out newest first.
    std::reverse(out.begin(), out.end());
    return out;
}

QString HeaderRules::garageTitle(bool added)
{
    return added ? QStringLiteral("Added to My Garage") : QStringLiteral("Add to My Garage");
}

QString HeaderRules::garageHelp()
{
    return QStringLiteral("Save this vehicle with your own notes, mileage and service log.");
}

GarageVehicle HeaderRules::garageVehicle(const VehicleInfo &v, qint64 year)
{
    GarageVehicle g;
    g.vehicleID = v.id;
    g.year = year;
    // For example, year 2004 gives "2004 " followed by the vehicle's name; every other field keeps
    // its default.
    g.title = QString::number(year) + u' ' + v.name();
    return g;
}

QString HeaderRules::garageAdded(const VehicleInfo &v, qint64 year)
{
    return QStringLiteral("Added ") + garageVehicle(v, year).title + QStringLiteral(" to My Garage");
}

std::optional<qint64> HeaderRules::addToGarage(AppModel &model, const VehicleInfo &v, qint64 year)
{
    GarageStore *store = model.garage();
    // With no open garage nothing is added and the selection is unchanged; garageFailure then
    // reports the model's garage error.
    if (!store)
        return std::nullopt;
    const std::optional<qint64> id = GarageActions::add(garageVehicle(v, year), *store);
    // The selection moves only after a successful insert.
    if (id)
        model.setSelectedGarage(*id);
    return id;
}

QString HeaderRules::garageFailure(const AppModel &model)
{
    if (const GarageStore *store = model.garage()) {
        // When a store is open but has no write error, a generic sentence is used. Without a
        // store, the model's error (or "unknown error") follows the colon.
        return store->writeError().isEmpty() ? QStringLiteral("My Garage could not save the vehicle.")
                                             : store->writeError();
    }
    return QStringLiteral("My Garage could not be opened: ") + model.garageError().value_or(QStringLiteral("unknown error"));
}

QString HeaderRules::recallLookupTitle()
{
    return QStringLiteral("Check open recalls by VIN at NHTSA");
}

QUrl HeaderRules::recallLookupURL()
{
    // The page the recall sheet and the bulletin opener fall back to.
    return TSB::fallbackURL();
}

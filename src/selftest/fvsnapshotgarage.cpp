/*
 * Seeds an empty garage store with one vehicle and two service entries for snapshots, and leaves a
 * store that already holds vehicles untouched.
 */
#include "fvsnapshotgarage.h"

#include "garage/garageactions.h"
#include "garage/garagestore.h"

namespace FVSnapshotGarage {

bool addIfEmpty(GarageStore &store, qint64 navigatorID)
{
    // A store that already has vehicles gets nothing and false, so repeated calls never add
    // duplicates.
    if (!store.vehicles().isEmpty())
        return false;
    GarageVehicle v;
    v.vehicleID = navigatorID;
    v.year = 2002;
    v.title = QStringLiteral("2002 Lincoln Navigator");
    v.nickname = QStringLiteral("Big Blue");
    v.vin = QStringLiteral("5LMFU28R62LJ00000"); // a well-formed VIN: its check digit holds
    v.engine = QStringLiteral("5.4L V8");
    v.mileage = 181900;
    v.notes = QStringLiteral("Air ride sags overnight; check rear air springs.");
    const std::optional<qint64> id = GarageActions::add(v, store);
    // If the add fails, no entries are logged and the result is false.
    if (!id)
        return false;

    // Every entry is tied to the newly added garage id; the result of log is not checked.
    const auto entry = [&](const char *date, qint64 miles, const char *title, const char *details, const char *cost) {
        ServiceEntry e;
        e.garageID = *id;
        e.date = QString::fromUtf8(date);
        e.mileage = miles;
        e.title = QString::fromUtf8(title);
        e.details = QString::fromUtf8(details);
        e.cost = QString::fromUtf8(cost);
        GarageActions::log(e, store);
    };
    // The newer entry's mileage equals the vehicle's recorded mileage, 181900.
    entry("2026-10-01", 181900, "Oil change", "5W-20, filter", "$64");
    entry("2026-06-12", 176400, "Rear air springs", "Both sides replaced", "$410");
    return true;
}

} // namespace FVSnapshotGarage

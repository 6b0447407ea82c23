/*
 * Stateless helpers for the garage screens. They choose which vehicle to show, format mileage and
 * dates, and build the sentences used for notes, announcements, dialogs and accessible names. They
 * also decide the VIN warnings, which mentioned codes to list, and which vehicles and OBD-I notes
 * go with a saved code. The VIN check compares the model-year character with the vehicle's year
 * and looks for the same cleaned VIN on other vehicles.
 */
#include "garagerules.h"

#include "garage/garagecodetext.h"
#include "garage/garageinput.h"
#include "garage/garagestore.h"
#include "platform/text.h"
#include "vin/vin.h"

#include <QDate>
#include <algorithm>

// A selected id that no longer matches any vehicle falls back to the first one; an empty list
// gives nullopt.
std::optional<GarageVehicle> GarageRules::shownVehicle(const QList<GarageVehicle> &vehicles,
                                                       std::optional<qint64> selected)
{
    if (selected) {
        for (const GarageVehicle &v : vehicles) {
            if (v.id == *selected)
                return v;
        }
    }
    if (vehicles.isEmpty())
        return std::nullopt;
    return vehicles.first();
}

QString GarageRules::mileageField(std::optional<qint64> miles)
{
    // Plain digits with no grouping, so the text parses back through the field's own parser;
    // entryMileage is the grouped form for display.
    return miles ? QString::number(*miles) : QString();
}

QString GarageRules::entryMileage(std::optional<qint64> miles)
{
    return miles ? Text::grouped(*miles) + QStringLiteral(" mi") : QString();
}

QString GarageRules::today()
{
    // ISO order, so dates sort correctly as text.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList GarageRules::vinWarnings(const QString &typed, const GarageVehicle &vehicle,
                                     const QList<GarageVehicle> &vehicles)
{
    const VIN::Check check = VIN::check(typed);
    // A VIN that cleans to nothing gives no warnings at all, not even duplicates.
    if (check.vin.isEmpty())
        return {};
    QStringList out;
    // Check problems and the year comparison apply to vehicles from 1981 on or with no year; the
    // duplicate check below applies to all.
    if (!vehicle.year || *vehicle.year >= 1981) {
        out = check.problems;
        if (check.modelYear && vehicle.year) {
            // The code repeats every 30 years: name the reading nearest the vehicle's.
            const qint64 cycles = qRound(double(*vehicle.year - *check.modelYear) / 30);
            const qint64 read = *check.modelYear + 30 * cycles;
            if (read != *vehicle.year)
                out << QStringLiteral("The 10th character '%1' says model year %2, but this vehicle is a %3. The VIN "
                                      "may be mistyped.")
                           .arg(Text::graphemes(check.vin).value(9))
                           .arg(read)
                           .arg(*vehicle.year);
        }
    }
    QStringList others;
    for (const GarageVehicle &v : vehicles) {
        // Compares cleaned VINs, so spacing or case differences in stored VINs still match; the
        // vehicle itself is skipped by id.
        if (v.id != vehicle.id && VIN::clean(v.vin) == check.vin)
            others << displayName(v);
    }
    if (!others.isEmpty())
        out << QStringLiteral("This VIN is already on another vehicle in My Garage: %1.")
                   .arg(others.join(QStringLiteral(", ")));
    return out;
}

bool GarageRules::canAddCode(const QString &typed)
{
    // Uses the store's own normalization, so the button agrees with what the store would accept.
    return GarageStore::normalizeCode(typed).has_value();
}

bool GarageRules::canAddEntry(const QString &title)
{
    return !Text::trimBlanks(title).isEmpty();
}

ServiceEntry GarageRules::entry(qint64 garageID, const QString &date, const QString &miles, const QString &title,
                                const QString &details, const QString &cost)
{
    ServiceEntry e;
    e.garageID = garageID;
    e.date = date;
    // Mileage text goes through the same parser as the card's field. The title is trimmed, while
    // details and cost are kept as typed.
    e.mileage = GarageInput::mileage(miles).value;
    e.title = Text::trimBlanks(title);
    e.details = details;
    e.cost = cost;
    return e;
}

QStringList GarageRules::mentionedCodes(const QStringList &mentioned, const QList<GarageCode> &saved,
                                        const std::function<bool(const QString &)> &known)
{
    QStringList out;
    // Without a way to know codes, nothing is listed. Otherwise codes keep their mentioned order,
    // and saved ones are dropped.
    if (!known)
        return out;
    for (const QString &code : mentioned) {
        const bool isSaved = std::any_of(saved.begin(), saved.end(), [&](const GarageCode &c) { return c.code == code; });
        if (!isSaved && known(code))
            out << code;
    }
    return out;
}

QString GarageRules::mentionedLine(const QStringList &codes)
{
    return QStringLiteral("Also in your notes or service log (included in the report): ") + codes.join(QStringLiteral(", "));
}

QString GarageRules::errorPanelText(const std::optional<QString> &error)
{
    return QStringLiteral("My Garage could not be opened: ") + error.value_or(QStringLiteral("unknown error"));
}

QString GarageRules::removeQuestion(const QString &title, qsizetype entries, qsizetype codes)
{
    QStringList with;
    // One entry and no codes gives "Remove X with its 1 service entry from My Garage?"; both
    // counts at zero give the short form.
    if (entries > 0)
        with << Text::grouped(entries) + (entries == 1 ? QStringLiteral(" service entry") : QStringLiteral(" service entries"));
    if (codes > 0)
        with << Text::grouped(codes) + (codes == 1 ? QStringLiteral(" saved code") : QStringLiteral(" saved codes"));
    if (with.isEmpty())
        return QStringLiteral("Remove ") + title + QStringLiteral(" from My Garage?");
    return QStringLiteral("Remove ") + title + QStringLiteral(" with its ") + with.join(QStringLiteral(" and "))
        + QStringLiteral(" from My Garage?");
}

QString GarageRules::exportNote(const QStringList &files, const QString &folder)
{
    QStringList names;
    for (const QString &f : files)
        names << f.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    const QString place = folder.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    return QStringLiteral("Saved ") + names.join(QStringLiteral(" and ")) + QStringLiteral(" in ")
        + (place.isEmpty() ? folder : place) + QLatin1Char('.');
}

QString GarageRules::exportFailed(const QString &description)
{
    return QStringLiteral("Export failed: ") + description;
}

QString GarageRules::codeSaved(const QString &code, const QString &vehicle)
{
    return QStringLiteral("Saved ") + code + QStringLiteral(" to ") + vehicle;
}

QString GarageRules::entryAdded(const QString &title)
{
    return QStringLiteral("Added the service entry ") + title;
}

QString GarageRules::changesSaved(const QString &vehicle)
{
    return QStringLiteral("Saved the changes to ") + vehicle;
}

QString GarageRules::codeRowName(const QString &code, const QString &title, const QString &seriousness)
{
    QStringList parts{code, title};
    if (!seriousness.isEmpty())
        parts << seriousness;
    return parts.join(QStringLiteral(", "));
}

QString GarageRules::removeCodeName(const QString &code)
{
    return QStringLiteral("Remove ") + code;
}

QString GarageRules::displayName(const GarageVehicle &vehicle)
{
    if (vehicle.nickname.isEmpty())
        return vehicle.title;
    // The nickname goes in parentheses after the title only when it is set.
    return vehicle.title + QStringLiteral(" (") + vehicle.nickname + QLatin1Char(')');
}

QString GarageRules::menuText(const QString &text)
{
    QString out = text;
    // Doubling '&' keeps Qt from taking it as a shortcut marker in menu text.
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QStringList GarageRules::savedWith(const QString &code, const QList<GarageCode> &codes,
                                   const QList<GarageVehicle> &vehicles)
{
    QStringList titles;
    for (const GarageCode &c : codes) {
        if (c.code != code)
            continue;
        // Adds one title per matching code, so a code saved twice on one vehicle lists it twice;
        // codes with no matching vehicle add nothing.
        for (const GarageVehicle &v : vehicles) {
            if (v.id == c.garageID) {
                titles << v.title;
                break;
            }
        }
    }
    return titles;
}

std::optional<QString> GarageRules::savedWithOBD1Note(const QString &code, const QList<GarageCode> &codes,
                                                      const QList<GarageVehicle> &vehicles)
{
    QList<qint64> years;
    for (const GarageCode &c : codes) {
        if (c.code != code)
            continue;
        // Collects the distinct years of vehicles holding this code that have an OBD-I note; the
        // notes are then joined in ascending year order.
        for (const GarageVehicle &v : vehicles)
            if (v.id == c.garageID && GarageCodeText::obd1Note(v.year) && !years.contains(*v.year))
                years.append(*v.year);
    }
    if (years.isEmpty())
        return std::nullopt;
    std::sort(years.begin(), years.end());
    QStringList notes;
    for (const qint64 year : std::as_const(years))
        notes.append(*GarageCodeText::obd1Note(year));
    return notes.join(u' ');
}

QString GarageRules::savedWithLine(const QStringList &titles)
{
    return QStringLiteral("Saved with: ") + titles.join(QStringLiteral(", "));
}

QString GarageRules::codeHint()
{
    return QStringLiteral("Type a 5-character code such as P0171.");
}

QString GarageRules::unknownCodeTitle()
{
    return QStringLiteral("Not in the vorel (maker-specific)");
}

QString GarageRules::codeFormEmpty()
{
    return QStringLiteral("Add the codes your scan tool shows. The Trouble Code Report (PDF) explains each one for "
                          "you and your mechanic.");
}

QString GarageRules::listEmpty()
{
    return QStringLiteral("No vehicles yet. Add a vehicle from its vehicle page with \"Add to My Garage\".");
}

QString GarageRules::cardEmpty()
{
    return QStringLiteral("Your saved vehicles, notes, mileage and service history appear here.");
}

/*
 * Holds the vehicle page's fixed facts: the order and names of its sections, how the current
 * vehicle and year become a page with its records, and the texts for the known-for note, the
 * credit line and the empty state.
 */
#include "vehiclepage.h"

#include "platform/fvinfo.h"
#include "data/provenance.h"
#include "data/vorel.h"

QList<VehiclePage::Section> VehiclePage::sections()
{
    // Top-to-bottom order; each Section value appears exactly once.
    return {Section::Header,         Section::KnownFor,  Section::Complaints, Section::Recalls,
            Section::Investigations, Section::Bulletins, Section::Engines,    Section::Credit};
}

QString VehiclePage::sectionName(Section section)
{
    switch (section) {
    case Section::Header:
        return QStringLiteral("header");
    case Section::KnownFor:
        return QStringLiteral("knownFor");
    case Section::Complaints:
        return QStringLiteral("complaints");
    case Section::Recalls:
        return QStringLiteral("recalls");
    case Section::Investigations:
        return QStringLiteral("investigations");
    case Section::Bulletins:
        return QStringLiteral("bulletins");
    case Section::Engines:
        return QStringLiteral("engines");
    case Section::Credit:
        return QStringLiteral("credit");
    }
    // Reached only for a value outside the enumerators; it yields an empty name.
    return {};
}

std::optional<VehiclePage> VehiclePage::resolve(const Vorel *data, std::optional<qint64> vehicleID,
                                                std::optional<qint64> year)
{
    // Data and id are checked before the lookup, and the year after it; any failure gives the
    // empty state.
    if (!data || !vehicleID)
        return std::nullopt;
    std::optional<VehicleInfo> v = data->vehicle(*vehicleID);
    if (!v || !year)
        return std::nullopt;
    // The records are read once here and carried with the page, for the known-for lines and the
    // sections.
    VehicleYearRecords records = data->records(v->id, *year);
    return VehiclePage{std::move(*v), *year, std::move(records)};
}

QString VehiclePage::knownForName(qint64 year, const VehicleInfo &v)
{
    // For example, year 2002 with a display name N gives "2002 N".
    return QString::number(year) + u' ' + v.name();
}

QString VehiclePage::creditLine(const QHash<QString, QString> &meta)
{
    // A meta map without "recall_note" adds an empty value, so the line ends with the blank.
    return Provenance::fromMeta(meta).dataCredit() + u' ' + meta.value(QStringLiteral("recall_note"));
}

bool VehiclePage::knownForSample(const Provenance &provenance)
{
    // Generated engine data does not count toward the known-for sample.
    return provenance.generated(Provenance::Kind::Complaints) || provenance.generated(Provenance::Kind::Recalls)
        || provenance.generated(Provenance::Kind::Bulletins);
}

std::optional<QString> VehiclePage::knownForNote(const Provenance &provenance, const QList<Recall> &recalls)
{
    if (!knownForSample(provenance))
        return std::nullopt;
    // One recall that is not a sample is enough for the mixed note; when every recall is a sample,
    // or there are none, the general sample note is returned.
    for (const Recall &r : recalls)
        if (!provenance.sample(Provenance::Kind::Recalls, r.campaign))
            return QStringLiteral("Sample data: some of these records are generated, not NHTSA's; the lists below say "
                                  "which.");
    return Provenance::sampleData();
}

QString VehiclePage::emptyText()
{
    return QStringLiteral("Pick a vehicle in Find a Vehicle, or search for one.");
}

QString VehiclePage::emptyButton()
{
    return QStringLiteral("Find a Vehicle");
}

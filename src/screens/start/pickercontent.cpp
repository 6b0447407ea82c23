/*
 * Builds what the Year, Make and Model columns list from the reference data and the picked year
 * and make; the AppModel overload only reads those picks and the heavy-vehicle flag from the model
 * and forwards them. Makes need a year and models need both picks, and a missing pick shows its
 * column's hint in place of the list.
 */
#include "pickercontent.h"

#include "app/appmodel.h"
#include "data/vorel.h"

PickerContent PickerContent::read(const Vorel *data, std::optional<qint64> year, const std::optional<QString> &make,
                                  bool includeHeavy)
{
    PickerContent c;
    // Without data every list, hint and note stays empty, so no hint shows either.
    if (!data)
        return c;
    c.years = data->years();
    if (year)
        c.makes = data->makes(*year, includeHeavy);
    else
        c.makeHint = makeHintText();
    if (year && make)
        c.models = data->models(*year, *make, includeHeavy);
    // The model hint keys on the make alone, so a make without a year yields neither models nor a
    // hint.
    if (!make)
        c.modelHint = modelHintText();
    c.earlyNote = earlyYearNote(year, Provenance::of(data));
    return c;
}

PickerContent PickerContent::read(const AppModel &model)
{
    return read(model.data(), model.year(), model.make(), model.includeHeavy());
}

std::optional<QString> PickerContent::earlyYearNote(std::optional<qint64> year, const Provenance &provenance)
{
    // 1981 itself gets no note; a picked 1980 gets one that names 1980.
    if (!year || *year >= 1981)
        return std::nullopt;
    return QStringLiteral("Before 1981 there is no official model catalog: models listed for ") + QString::number(*year)
           + (provenance.agencyRecords()
                  ? QStringLiteral(
                      " come only from NHTSA recall, complaint and bulletin records, so they are marked low "
                      "confidence.")
                  : QStringLiteral(" come from a list of U.S. models compiled by hand, so they are marked low "
                                   "confidence."));
}

QStringList PickerContent::modelTags(const ModelChoice &choice)
{
    QStringList tags;
    if (ModelYear::lowConfidence(choice.sources))
        tags << QStringLiteral("low confidence");
    if (choice.heavy)
        tags << QStringLiteral("heavy / commercial");
    return tags;
}

QString PickerContent::makeHintText()
{
    return QStringLiteral("Choose a year first.");
}

QString PickerContent::modelHintText()
{
    return QStringLiteral("Choose a make.");
}

#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A gearbox model a generated text may name, with the years and makes that
// used it.
struct GearboxModel
{
    QString name;
    int speeds = 0;
    int from = 0, to = 9999;
    QStringList makes;
    // Whether a vehicle of `make` in model year `year` could have had it.
    bool fits(const QString &make, int year) const { return year >= from && year <= to && makes.contains(make); }
};

// The gearbox models generated texts may name.
const QList<GearboxModel> &gearboxModels();
// The model of that name; nullptr for none.
const GearboxModel *gearboxModel(const QString &name);
// The gearbox models a text names.
QList<const GearboxModel *> namedGearboxes(const QString &text);

// The numbers of forward speeds of the stepped automatics among EPA's
// transmission texts ("Automatic 4-spd", "Automatic (S6)", "Automatic (AM7)");
// CVTs, single speeds, manuals and texts without a number are left out.
QSet<int> automaticSpeeds(const QStringList &transmissions);
// The numbers of speeds a text gives its automatics ("a 4-speed automatic").
QList<int> statedSpeeds(const QString &text);

// The automatic a generated text names for a vehicle-year: `candidate`
// where it fits the make, the year and the speeds its engine rows list;
// otherwise the one number of speeds they list ("4-speed automatic"), or
// plain "automatic" where they list none or several.
QString automaticName(const QString &candidate, const QString &make, int year, const QSet<int> &speeds);

/*
 * Describes each drawable body in one static table and answers three questions from it: which body
 * a name means, the noun a caption uses, and whether a line's data rules the body out. fromName
 * and noun only read the table. conflict checks the line's kind first, then the EPA classes, then
 * the vPIC bodies, and returns the first mismatch as text. Plain has an empty record and never
 * conflicts.
 */
#include "drawnbody.h"

#include <QHash>
#include <algorithm>

namespace {

using Body = DrawnBody::Body;

// One record per body. name is the string fromName matches, and noun is the caption text.
struct Facts
{
    const char *name;
    const char *noun;
    QStringList kinds; // the line kinds it can be drawn for
    QStringList epa;   // parts of EPA's class names, one of which a listed line shows
    QStringList vpic;  // vPIC body classes, one of which a catalogued line shows
};

const QHash<Body, Facts> &facts()
{
    // These locals are rebuilt on every call, but only the first call uses them, because the
    // static table below is initialised once.
    const QStringList mpv{QStringLiteral("suv"), QStringLiteral("van")};
    const QStringList cars{QStringLiteral("Cars")};
    const QString convertible = QStringLiteral("Convertible/Cabriolet");
    const QString utility = QStringLiteral("Sport Utility Vehicle (SUV)/Multi-Purpose Vehicle (MPV)");
    const QString crossover = QStringLiteral("Crossover Utility Vehicle (CUV)");
    static const QHash<Body, Facts> all = {
        {Body::Sedan, {"sedan", "four-door sedan", {QStringLiteral("car")}, cars, {QStringLiteral("Sedan/Saloon")}}},
        {Body::Coupe,
         {"coupe", "two-door coupe", {QStringLiteral("car")}, cars, {QStringLiteral("Coupe"), convertible}}},
        {Body::TwoSeater,
         {"two-seater",
          "two-seat sports car",
          {QStringLiteral("car")},
          {QStringLiteral("Two Seaters")},
          {QStringLiteral("Coupe"), convertible, QStringLiteral("Roadster")}}},
        {Body::Hatchback,
         {"hatchback", "hatchback", {QStringLiteral("car")}, cars, {QStringLiteral("Hatchback/Liftback/Notchback")}}},
        {Body::Wagon,
         {"wagon",
          "station wagon",
          {QStringLiteral("car"), QStringLiteral("suv")},
          {QStringLiteral("Station Wagons")},
          {QStringLiteral("Wagon"), utility, crossover}}},
        {Body::Suv,
         {"suv",
          "sport utility vehicle",
          mpv,
          {QStringLiteral("Sport Utility"), QStringLiteral("Special Purpose")},
          {utility, crossover}}},
        {Body::OpenTop,
         {"open-top",
          "short open-top utility vehicle",
          mpv,
          {QStringLiteral("Sport Utility"), QStringLiteral("Special Purpose")},
          {utility}}},
        {Body::Minivan,
         {"minivan", "minivan", mpv, {QStringLiteral("Minivan"), QStringLiteral("Vans")}, {QStringLiteral("Minivan")}}},
        {Body::Van,
         {"van",
          "forward-control van",
          mpv,
          {QStringLiteral("Minivan"), QStringLiteral("Vans")},
          {QStringLiteral("Van"), QStringLiteral("Minivan"), QStringLiteral("Cargo Van")}}},
        {Body::Pickup,
         {"pickup", "pickup truck", {QStringLiteral("truck")}, {QStringLiteral("Pickup")}, {QStringLiteral("Pickup")}}},
        {Body::Plain, {"plain", "", {}, {}, {}}},
    };
    return all;
}

} // namespace

// A linear scan of the hash. The order doesn't matter because every name in the table is distinct.
std::optional<DrawnBody::Body> DrawnBody::fromName(const QString &name)
{
    for (auto it = facts().cbegin(); it != facts().cend(); ++it)
        if (name == QLatin1String(it->name))
            return it.key();
    return std::nullopt;
}

QString DrawnBody::noun(Body body, const QString &kind)
{
    // Plain's record has an empty noun, so the noun is built from the kind instead: "suv" gives
    // "generic sport utility vehicle", and "car" gives "generic car".
    if (body != Body::Plain)
        return QLatin1String(facts().value(body).noun);
    if (kind == QLatin1String("suv"))
        return QStringLiteral("generic sport utility vehicle");
    if (kind == QLatin1String("truck"))
        return QStringLiteral("generic pickup truck");
    return QStringLiteral("generic ") + kind;
}

QString DrawnBody::conflict(Body body, const QString &kind, const QStringList &epaClasses,
                            const QStringList &vpicBodies)
{
    if (body == Body::Plain)
        return {};
    const Facts &f = facts().value(body);
    // Kind comes first, so Pickup with kind "car" returns "a car is no pickup" before any EPA row
    // is read.
    if (!f.kinds.contains(kind))
        return QStringLiteral("a %1 is no %2").arg(kind, QLatin1String(f.name));
    qsizetype listed = 0, twoSeat = 0, fitting = 0;
    for (const QString &c : epaClasses) {
        // Blank classes come from hand-written rows and count neither towards the total nor
        // towards any share.
        if (c.isEmpty())
            continue;
        ++listed;
        twoSeat += c == QLatin1String("Two Seaters");
        // Matching is by substring, so the part "Cars" fits both "Compact Cars" and "Midsize
        // Cars".
        fitting += std::any_of(f.epa.cbegin(), f.epa.cend(), [&](const QString &part) { return c.contains(part); });
    }
    // A tie counts as a two-seater. With 2 of 4 rows Two Seaters, 2*2 >= 4 holds, so a Coupe is
    // rejected. With 1 of 3, 2 < 3 fails, so a TwoSeater is rejected.
    if (listed > 0 && (body == Body::TwoSeater) != (2 * twoSeat >= listed))
        return QStringLiteral("EPA lists %1 of its %2 rows as Two Seaters").arg(twoSeat).arg(listed);
    if (listed > 0 && fitting == 0)
        return QStringLiteral("none of its %1 EPA rows has a class of a %2").arg(listed).arg(QLatin1String(f.name));
    // An empty vPIC list skips this test, and any single body the record lists is enough to pass
    // it.
    if (!vpicBodies.isEmpty()
        && std::none_of(vpicBodies.cbegin(), vpicBodies.cend(), [&](const QString &b) { return f.vpic.contains(b); }))
        return QStringLiteral("vPIC gives its bodies as %1").arg(vpicBodies.join(QStringLiteral(", ")));
    return {};
}

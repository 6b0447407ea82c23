#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The body a vehicle drawing shows, as content/drawings.json names it for
// each pictured line, and the data that must not contradict it: the line's
// kind, EPA's size classes and vPIC's body classes.
class DrawnBody
{
public:
    DrawnBody() = delete;

    // Plain: the outline of the line's kind, for a line whose body changed
    // over its years or that no source gives one body.
    enum class Body { Sedan, Coupe, TwoSeater, Hatchback, Wagon, Suv, OpenTop, Minivan, Van, Pickup, Plain };

    // "sedan", "coupe", "two-seater", "hatchback", "wagon", "suv", "open-top",
    // "minivan", "van", "pickup", "plain"; none for any other name.
    static std::optional<Body> fromName(const QString &name);
    // What the drawing shows, after "a": "two-seat sports car"; a plain
    // outline by its kind (car, suv, van or truck): "generic car".
    static QString noun(Body body, const QString &kind);
    // Why the data rules `body` out for a line of `kind` whose EPA rows give
    // `epaClasses` (blank for rows written by hand) and whose catalogue years
    // give `vpicBodies`; empty when nothing does. EPA decides a two-seater
    // by the class of most of its rows.
    static QString conflict(Body body, const QString &kind, const QStringList &epaClasses,
                            const QStringList &vpicBodies);
};

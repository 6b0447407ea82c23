#pragma once

// For the tests of the generator's checks on small hand-made databases.

#include "data/sqldb.h"
#include "model.h"

#include <QList>
#include <QString>

// One vehicle line, added to both the model and the database's vehicles.
struct FixtureLine
{
    qint64 id;
    const char *make, *display, *model;
    int from, to;
};

inline void addFixtureLines(Model &m, SQLDB &db, const QList<FixtureLine> &lines)
{
    for (const FixtureLine &l : lines) {
        Vehicle v;
        v.id = l.id;
        v.make = QLatin1String(l.make);
        v.model = QLatin1String(l.model);
        for (int y = l.from; y <= l.to; ++y)
            v.years.append(y);
        m.vehicles.append(v);
        db.run(QStringLiteral("INSERT INTO vehicles (vehicle_id, make, model, make_display, vehicle_types, first_year, "
                              "last_year) VALUES (?, ?, ?, ?, 'Passenger Car', ?, ?)"),
               {l.id, v.make, v.model, QLatin1String(l.display), l.from, l.to});
    }
}

// What a check that stops the build says, or nothing when it passes.
template <typename Check>
QString checkFailure(Check check)
{
    try {
        check();
    } catch (const GenError &e) {
        return e.message;
    }
    return QString();
}

// The generator's engine rules on a small hand-made database: a clean one
// passes, and each seeded fault stops the build naming its rule.

#include "checkfixture.h"
#include "data/sqldb.h"
#include "enginechecks.h"
#include "model.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// FV_TESTS_DIR is pasted in front of the relative path as adjacent string literals, so the macro
// must expand to a quoted string; the schema file is read again on every fill().
const QString kSchema = QStringLiteral(FV_TESTS_DIR "/../tools/vorelgen/schema.sql");

// Builds an engine from its year span, displacement and cylinder count only; every other field,
// such as fromCatalog, reason and evMotor, keeps the value a default Engine has.
Engine engine(int from, int to, double litres, int cylinders)
{
    Engine e;
    e.from = from;
    e.to = to;
    e.litres = litres;
    e.cylinders = cylinders;
    return e;
}

} // namespace

class TestEngineChecks : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the database files t1.db, t2.db and so on, so each fill() opens a new, empty file in
    // the temporary directory instead of adding rows to the one before.
    int m_files = 0;
    // Held by pointer so fill() can replace the database; the old SQLDB is destroyed when the new
    // one is assigned.
    std::unique_ptr<SQLDB> m_db;
    Model m_model;

    // A hand-written front-drive car of 2001-2003 with one 2.0 L four, and a
    // catalogue line of 2001-2026 listed for every year but its last.
    void fill()
    {
        QFile f(kSchema);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The name uses the incremented count, so the first fill() of the run writes t1.db.
        m_db = std::make_unique<SQLDB>(m_dir.filePath(QStringLiteral("t%1.db").arg(++m_files)), false);
        m_db->exec(QString::fromUtf8(f.readAll()));
        // Reset together with the database, so edits a test made to the model never carry into the
        // next fill().
        m_model = Model();
        // Vehicle 1 is the hand-written line (tier 0, 2001-2003) and vehicle 2 the catalogue line
        // (tier 1, 2001-2026).
        for (const qint64 id : {1, 2}) {
            Vehicle v;
            v.id = id;
            v.make = QStringLiteral("FORD");
            v.model = id == 1 ? QStringLiteral("Testcar") : QStringLiteral("Other");
            v.tier = id == 1 ? 0 : 1;
            for (int y = 2001; y <= (id == 1 ? 2003 : 2026); ++y)
                v.years.append(y);
            // One engine spans the line's whole year range; only vehicle 2's engine is marked as
            // coming from the catalogue.
            v.engines = {engine(2001, v.years.last(), 2.0, 4)};
            v.engines.first().fromCatalog = v.tier > 0;
            m_model.vehicles.append(v);
            // The vehicle row's last_year is bound from the year list: 2003 for vehicle 1, 2026
            // for vehicle 2.
            m_db->run(QStringLiteral("INSERT INTO vehicles (vehicle_id, make, model, make_display, vehicle_types, first_year, last_year, "
                                     "starts_at_vpic_floor, heavy, confidence, year_source, notes) "
                                     "VALUES (?, 'FORD', ?, 'Ford', 'Passenger Car', 2001, ?, 0, 0, 'high', 'vpic', '')"),
                      {id, v.model, v.years.last()});
            for (const int y : v.years) {
                m_db->run(QStringLiteral("INSERT INTO vehicle_years (vehicle_id, model_year, sources) VALUES (?, ?, 'v')"), {id, y});
                // The EPA insert lists no column names, so its thirteen values must follow the
                // schema's column order; each row repeats the 2.0 L four with front drive that the
                // model's engine states.
                if (id == 1 || y < 2026)
                    m_db->run(QStringLiteral("INSERT INTO epa VALUES (?, ?, 'Testcar', 2.0, 4, 'Manual 5-spd', 'Front-Wheel Drive', "
                                             "'Compact Cars', 'Regular Gasoline', '', 0, 0, '')"),
                              {id, y});
            }
        }
    }

    QString failure()
    {
        // The seeded-fault test expects a non-empty result to start with "broken rule: " and name
        // the rule; an empty string means every engine rule held.
        return checkFailure([&] { checkEngines(*m_db, m_model); });
    }

private slots:
    void cleanDatabasePasses()
    {
        fill();
        QCOMPARE(failure(), QString());
        // A hybrid's electrically variable gearbox is no belt CVT, whatever the engine.
        m_db->exec(QStringLiteral("UPDATE epa SET displacement_l = 6.0, cylinders = 8, drive = 'Rear-Wheel Drive', "
                                  "transmission = 'Automatic (variable gear ratios)', engine_desc = 'HEV' WHERE vehicle_id = 2"));
        // After the update vehicle 2 has 6.0 L over 8 cylinders, 0.75 L each, so the per-cylinder
        // limit holds and only the variable gearbox is tested; the HEV description is what lets it
        // pass.
        QCOMPARE(failure(), QString());
    }

    void seededFaultsFail_data()
    {
        // Each row's SQL runs on a freshly filled database, and the rule text must appear in the
        // failure message.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rule");
        // With 0 cylinders, 2.0 L breaks the same per-cylinder rule as an oversized bore does.
        QTest::newRow("no cylinders") << "UPDATE epa SET cylinders = 0 WHERE model_year = 2002" << "at most 1.2 L each";
        // 6.0 L over 4 cylinders gives 1.5 L each, above the 1.2 L limit.
        QTest::newRow("1.5 L a cylinder") << "UPDATE epa SET displacement_l = 6.0 WHERE model_year = 2002" << "at most 1.2 L each";
        // 5.7 L over 8 cylinders is about 0.71 L each, so only the front-drive rule can break.
        QTest::newRow("front-drive V8") << "UPDATE epa SET displacement_l = 5.7, cylinders = 8 WHERE model_year = 2002" << "no front-drive engine";
        QTest::newRow("plain diesel") << "UPDATE epa SET fuel_type = 'Diesel' WHERE model_year = 2002" << "turbocharged";
        // No WHERE clause: every EPA row of both lines becomes a 4.6 L rear-drive V8 with a
        // variable-ratio gearbox and no hybrid description.
        QTest::newRow("CVT behind a V8")
            << "UPDATE epa SET displacement_l = 4.6, cylinders = 8, drive = 'Rear-Wheel Drive', transmission = 'Automatic (variable gear ratios)'"
            << "continuously variable";
        // Copies vehicle 1's 2003 row, so that line and year hold two identical rows.
        QTest::newRow("row twice") << "INSERT INTO epa SELECT * FROM epa WHERE vehicle_id = 1 AND model_year = 2003" << "no engine row twice";
        QTest::newRow("electric row without an electric version")
            << "INSERT INTO epa VALUES (1, 2002, 'Testcar', 0, 0, 'Automatic (A1)', 'Front-Wheel Drive', 'Compact Cars', 'Electricity', '', 0, 0, '150 kW')"
            << "electric rows only where";
        QTest::newRow("plug-in hybrid as an electric car")
            << "UPDATE epa SET displacement_l = 0, engine_desc = 'PHEV' WHERE model_year = 2002" << "electric rows, and only they";
        QTest::newRow("year of a hand-written line missing") << "DELETE FROM epa WHERE vehicle_id = 1 AND model_year = 2002"
                                                             << "every light-duty year of a hand-written line";
        // Removes every EPA row of the catalogue line, leaving only vehicle 1's three years.
        QTest::newRow("too few years covered") << "DELETE FROM epa WHERE vehicle_id = 2" << "light-duty vehicle-years from 1984";
    }
    void seededFaultsFail()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rule);
        fill();
        m_db->exec(sql);
        const QString message = failure();
        QVERIFY2(message.startsWith(QStringLiteral("broken rule: ")) && message.contains(rule), qPrintable(message));
    }

    // With EPA's list read, a hand-written engine of 1985-2014 is one EPA
    // lists for the line and year, or its entry says why it stands.
    void handWrittenEngineAgainstEpa()
    {
        fill();
        m_model.imported.engines = true;
        // The key packs the vehicle id above the low 16 bits and the year in them: vehicle 1, 2002
        // gives 65536 + 2002 = 67538.
        for (const int y : {2001, 2002, 2003})
            m_model.epaListed.insert(quint64(1) << 16 | quint64(y));
        for (const int y : {2001, 2002, 2003}) {
            EpaRow r;
            r.vid = 1;
            r.year = y;
            r.litres = 2.05; // EPA's 2.0 within 0.1 L
            r.cylinders = 4;
            m_model.epa.append(r);
        }
        QCOMPARE(failure(), QString());
        // A 3.0 L six for 2002 has no EPA row for that line and year, so the check names it.
        m_model.vehicles[0].engines.append(engine(2002, 2002, 3.0, 6));
        QVERIFY2(failure().contains(QStringLiteral("one EPA lists for the line and year (3 L, 6 cylinders) (FORD Testcar 2002)")), qPrintable(failure()));
        // A reason stands only for years EPA does not list: in 2002 EPA's rows are the line's.
        m_model.vehicles[0].engines.last().reason = QStringLiteral("a version EPA did not rate");
        QVERIFY2(failure().contains(QStringLiteral("reason stands only for years EPA does not list")), qPrintable(failure()));
        m_model.epaListed.remove(quint64(1) << 16 | quint64(2002));
        m_model.vehicles[0].engines.first().reason = QStringLiteral("a version EPA did not rate");
        QCOMPARE(failure(), QString());
        m_model.vehicles[0].engines.first().reason.clear();
        m_model.epaListed.insert(quint64(1) << 16 | quint64(2002));
        // A year EPA does not list at all needs the reason too.
        m_model.vehicles[0].engines.removeLast();
        // Only 2001 and 2002 stay listed, and the remaining 2001-2003 engine has no reason for
        // 2003.
        m_model.epaListed.remove(quint64(1) << 16 | quint64(2003));
        QVERIFY2(failure().contains(QStringLiteral("states its reason (FORD Testcar 2003)")), qPrintable(failure()));
    }

    // The hand-written list is a line's whole list: a catalogue engine on it,
    // or an electric row it does not name, is refused.
    void handWrittenListIsTheAuthority()
    {
        fill();
        m_model.vehicles[0].engines.append(engine(2002, 2002, 1.6, 4));
        m_model.vehicles[0].engines.last().fromCatalog = true;
        // A catalogue engine on the hand-written line (tier 0) is refused even though its years
        // match.
        QVERIFY2(failure().contains(QStringLiteral("lists only its own engines")), qPrintable(failure()));
        // A second fill() gives a new database file and a new model, so the refused engine is
        // gone.
        fill();
        Engine motor;
        motor.from = motor.to = 2002;
        motor.evMotor = QStringLiteral("150 kW");
        m_model.vehicles[0].engines.append(motor);
        m_db->exec(QStringLiteral("INSERT INTO epa VALUES (1, 2002, 'Testcar', 0, 0, 'Automatic (A1)', 'Front-Wheel Drive', "
                                  "'Compact Cars', 'Electricity', '', 0, 0, '150 kW')"));
        // The electric row is accepted because the hand-written list now names a motor for 2002
        // whose evMotor text matches the row's last column.
        QCOMPARE(failure(), QString());
    }
};

// Creates a QCoreApplication rather than a GUI application before running the slots.
QTEST_GUILESS_MAIN(TestEngineChecks)
#include "test_enginechecks.moc"

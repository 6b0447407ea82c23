// The table of parts and vehicle facts (content/parts.json) as the generator
// and its checks read it: which vehicle-years a record may name a part on,
// and which templates name a part they do not declare.

#include "agency.h"
#include "parts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using Part = PartsTable::Part;

// Qt Test case that loads the parts table once and checks what it accepts: which part mentions fit
// a vehicle, era cutoffs, per-line traits, and templates that must declare the parts they mention.
class TestParts : public QObject
{
    Q_OBJECT

    PartsTable table;

    // Looks up a part that the test rows rely on. The function returns a reference, so a missing
    // entry stops the whole run with qFatal instead of failing a single row.
    const Part &part(const char *name)
    {
        const Part *p = table.find(QLatin1String(name));
        if (!p)
            qFatal("parts.json lists no %s", name);
        return *p;
    }

private slots:
    void initTestCase()
    {
        // FV_TESTS_DIR is a string literal joined to the relative path at compile time, so the
        // file is read from the source tree and not from the working directory.
        QFile f(QStringLiteral(FV_TESTS_DIR "/../tools/vorelgen/content/parts.json"));
        // If initTestCase fails, Qt Test runs no further test function, so an unreadable file
        // never reaches the checks against an empty table.
        QVERIFY(f.open(QIODevice::ReadOnly));
        table = PartsTable::fromJson(QJsonDocument::fromJson(f.readAll()).object());
    }

    // Each row gives a part name, a vehicle and a phrase, and says whether the phrase may name
    // that part on that vehicle.
    void recordsNameOnlyWhatTheVehicleCanHave_data()
    {
        QTest::addColumn<QString>("name");
        // Kept as an int in the data table and cast to PartsTable::Class when the row is used.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("traits"); // what the page allows
        QTest::addColumn<int>("every");  // what every engine row of the page states
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        // A baseline trait mask; rows widen it with | or narrow it with & ~ to build each case.
        const int car = LightDuty | HydraulicBrakes | Combustion | Gasoline | LiquidCooled | FrontEngine | PistonEngine;
        const int stepped = SteppedBox | SteppedAuto | Automatic;
        // This row and the next differ only in wording. A condition such as "vehicles equipped
        // with" passes where the same part stated as a fact fails for 1990.
        QTest::newRow("air bags: a 1990 car, said as a fact")
            << "air bags" << 0 << 1990 << car << car << "the driver air bag" << false;
        QTest::newRow("air bags: a 1990 car, as a condition")
            << "air bags" << 0 << 1990 << car << car << "vehicles equipped with driver air bags" << true;
        QTest::newRow("air bags: every 1998 car")
            << "air bags" << 0 << 1998 << car << car << "the driver air bag" << true;
        QTest::newRow("air bags: a 1998 light truck")
            << "air bags" << 1 << 1998 << car << car << "the air bag" << false;
        QTest::newRow("air bags: never a heavy truck") << "air bags" << 2 << 2010 << int(Combustion) << int(Combustion)
                                                       << "vehicles equipped with air bags" << false;
        QTest::newRow("gear shifts on a CVT-only page")
            << "stepped automatic" << 0 << 2015 << (car | CvtBox | Automatic) << (car | CvtBox | Automatic)
            << "a slip between gears" << false;
        QTest::newRow("gear shifts on a stepped automatic")
            << "stepped automatic" << 0 << 2015 << (car | stepped) << (car | stepped) << "a slip between gears" << true;
        // The gearbox flags sit only in traits while every holds only Combustion, so a bare
        // instruction fails. The next row passes because the text is framed as a condition.
        QTest::newRow("park pawl on a heavy truck whose page states no gearbox")
            << "automatic transmission" << 2 << 2010 << (Combustion | Diesel | stepped | Manual) << int(Combustion)
            << "lubricate the park pawl linkage" << false;
        QTest::newRow("park pawl on a heavy truck, as a condition")
            << "automatic transmission" << 2 << 2010 << (Combustion | Diesel | stepped | Manual) << int(Combustion)
            << "vehicles equipped with an automatic transmission. lubricate the park pawl" << true;
        // Here traits include Gasoline but every does not. A part allowed on only some engine rows
        // needs conditional wording, as the next row shows.
        QTest::newRow("evaporative leak on a gasoline and diesel page")
            << "gasoline engine" << 1 << 2003 << (car | Diesel) << (car & ~Gasoline) << "an evaporative leak code"
            << false;
        QTest::newRow("evaporative leak on the gasoline engines")
            << "gasoline engine" << 1 << 2003 << (car | Diesel) << (car & ~Gasoline)
            << "vehicles with a gasoline engine and an evaporative leak code" << true;
        QTest::newRow("water pump on an air-cooled line")
            << "water pump" << 0 << 1972 << (car & ~LiquidCooled) << (car & ~LiquidCooled) << "the water pump" << false;
        QTest::newRow("driveshaft behind a rear engine")
            << "driveshaft" << 0 << 1972 << ((car & ~FrontEngine) | RearDriven) << ((car & ~FrontEngine) | RearDriven)
            << "the rear driveshaft" << false;
        QTest::newRow("road force balancing before it existed")
            << "road force balancing" << 0 << 1995 << car << car << "road force balance the tires" << false;
        QTest::newRow("road force balancing from 1997")
            << "road force balancing" << 0 << 1998 << car << car << "road force balance the tires" << true;
        QTest::newRow("parking brake cable on an electric car")
            << "parking brake cable and shoes" << 0 << 2020 << (LightDuty | HydraulicBrakes)
            << (LightDuty | HydraulicBrakes) << "adjust the parking brake cable" << false;
        QTest::newRow("evaporative leak monitor before 1999") << "evaporative leak monitor" << 0 << 1997 << car << car
                                                              << "an evaporative emission system leak code" << false;
        QTest::newRow("a filler cap said of every car (capless fillers)")
            << "fuel filler cap" << 0 << 2010 << car << car << "inspect the fuel filler cap seal" << false;
        QTest::newRow("torque converter on a dual-clutch-only page")
            << "torque converter" << 0 << 2014 << (car | stepped) << (car | stepped)
            << "vehicles with the 6-speed automatic transmission. perform a torque converter clutch test" << false;
        // Unlike the previous row, traits add Converter. The test expects a fit even though every
        // states Manual and not an automatic.
        QTest::newRow("torque converter on a stated automatic")
            << "torque converter" << 0 << 2014 << (car | stepped | Converter) << (car | Manual)
            << "vehicles with the 6-speed automatic transmission. perform a torque converter clutch test" << true;
        QTest::newRow("four- or all-wheel drive as a condition")
            << "four-wheel drive" << 1 << 2005 << (car | Starter | RearDriven | FourWheel) << (car | Starter)
            << "vehicles with four- or all-wheel drive. check the transfer case or transfer unit" << true;
        QTest::newRow("driveshaft on a hybrid-only page")
            << "driveshaft" << 1 << 2010 << (car | RearDriven) << (car | RearDriven) << "the rear driveshaft" << false;
        QTest::newRow("paint corrosion on a composite-body line")
            << "steel body panels" << 0 << 1989 << car << car << "corrosion under the paint" << false;
        QTest::newRow("spare tire well said of every car")
            << "spare tire well" << 0 << 2020 << (car | ClosedBody) << (car | ClosedBody)
            << "water may collect in the spare tire well" << false;
        // The two reprogramming rows differ only by "or replace", which turns a fail into a fit
        // for the same 2001 vehicle.
        QTest::newRow("reprogramming before 2004")
            << "reprogramming" << 0 << 2001 << car << car << "reprogram the engine computer" << false;
        QTest::newRow("reprogram or replace before 2004")
            << "reprogramming" << 0 << 2001 << car << car << "reprogram or replace the engine computer" << true;
    }
    void recordsNameOnlyWhatTheVehicleCanHave()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(int, year);
        QFETCH(int, traits);
        QFETCH(int, every);
        QFETCH(QString, text);
        QFETCH(bool, fits);
        // Aggregate order is year, class, traits, every, matching the data columns.
        const PartsTable::Vehicle v{year, PartsTable::Class(kind), traits, every};
        // The qPrintable buffer lives until the end of this full expression, which covers the
        // lookup inside part().
        const QString misfit = table.misfit(part(qPrintable(name)), v, text);
        // misfit returns an empty string when the text fits. On failure its text, the reason for
        // the misfit, becomes the message.
        QVERIFY2(misfit.isEmpty() == fits, qPrintable(misfit));
    }

    // Complaint areas need the era and the page, not a proof.
    void complaintAreasFromTheirEra()
    {
        // Only the page traits are set here, with no engine or gearbox flags.
        const int car = LightDuty | HydraulicBrakes;
        // The same traits fail for 1997 and pass for 1998, so the year alone sets the cutoff.
        QVERIFY(!table.allows(part("side air bags"), {1997, PartsTable::Car, car, car}));
        QVERIFY(table.allows(part("side air bags"), {1998, PartsTable::Car, car, car}));
        // A Heavy vehicle with zero traits is refused both parts.
        QVERIFY(!table.allows(part("lane departure warning"), {2020, PartsTable::Heavy, 0, 0}));
        QVERIFY(!table.allows(part("hood"), {2020, PartsTable::Heavy, 0, 0}));
        // contains compares pointers, so named must return pointers to the table's own entries and
        // not copies.
        const QList<const Part *> named = table.named(QStringLiteral("POWER TRAIN:AUTOMATIC TRANSMISSION"), QString());
        QVERIFY(named.contains(&part("automatic transmission")));
    }

    // A line's make, model and years say what it lacks.
    void lineFacts()
    {
        // lineTraits maps make, model and year to a trait mask. The 1972 and 1998 checks on the
        // same model show that the year changes the result.
        const int beetle = table.lineTraits(QStringLiteral("VOLKSWAGEN"), QStringLiteral("Beetle"), 1972);
        QVERIFY(!(beetle & LiquidCooled) && !(beetle & FrontEngine) && (beetle & PistonEngine));
        QVERIFY(table.lineTraits(QStringLiteral("VOLKSWAGEN"), QStringLiteral("Beetle"), 1998) & FrontEngine);
        QVERIFY(!(table.lineTraits(QStringLiteral("MAZDA"), QStringLiteral("RX-7"), 1990) & PistonEngine));
        // Same make and year, different model: Urus has FrontEngine and Huracan does not, so the
        // model decides.
        QVERIFY(table.lineTraits(QStringLiteral("LAMBORGHINI"), QStringLiteral("Urus"), 2020) & FrontEngine);
        QVERIFY(!(table.lineTraits(QStringLiteral("LAMBORGHINI"), QStringLiteral("Huracan"), 2020) & FrontEngine));
        QVERIFY(!(table.lineTraits(QStringLiteral("CHEVROLET"), QStringLiteral("Corvette"), 1989) & SteelBody));
        QVERIFY(table.lineTraits(QStringLiteral("SATURN"), QStringLiteral("Vue"), 2008) & SteelBody);
    }

    // A template names only parts it declares.
    void templatesDeclareTheirParts()
    {
        // The defect mentions a driver air bag but the template has no "parts" list, so declared
        // throws.
        QJsonObject t{{"component", "AIR BAGS:FRONTAL"}, {"defect", "The driver air bag inflator may rupture."}};
        QVERIFY_THROWS_EXCEPTION(GenError, table.declared(t, QStringLiteral("recall 0")));
        // insert replaces any earlier "parts" value. With "air bags" declared, one part comes
        // back.
        t.insert("parts", QJsonArray{"air bags"});
        QCOMPARE(table.declared(t, QStringLiteral("recall 0")).size(), 1);
        // The new text names road force balancing, which the list does not yet declare.
        t.insert("text", "Road force balance the tires.");
        QVERIFY_THROWS_EXCEPTION(GenError, table.declared(t, QStringLiteral("recall 0")));
        // Both parts the texts mention are now declared, so the throw comes from the third entry.
        t.insert("parts", QJsonArray{"air bags", "road force balancing", "flux capacitor"});
        QVERIFY_THROWS_EXCEPTION(GenError, table.declared(t, QStringLiteral("recall 0")));
    }
};

// Builds a QCoreApplication with no GUI and runs every private slot in order, initTestCase first.
QTEST_GUILESS_MAIN(TestParts)
#include "test_parts.moc"

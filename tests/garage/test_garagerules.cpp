// The garage screens' rules without a display: the shown vehicle, the draft,
// mileage reading, form enabling, mentioned codes and the menu and note texts.
#include "app/screen.h"
#include "garage/garagecodetext.h"
#include "garage/garageinput.h"
#include "screens/garage/garagedraft.h"
#include "screens/garage/garagerules.h"
#include "vin/vin.h"

#include <QTest>

namespace {

// Builds a vehicle with only id, title and nickname set; every other field keeps GarageVehicle's
// default.
GarageVehicle vehicle(qint64 id, const QString &title, const QString &nickname = {})
{
    GarageVehicle v;
    v.id = id;
    v.title = title;
    v.nickname = nickname;
    return v;
}

// Builds a saved code for a vehicle id. The text is stored as given, not normalized, so the case
// variants below can be tested.
GarageCode code(qint64 garageID, const QString &text)
{
    GarageCode c;
    c.garageID = garageID;
    c.code = text;
    return c;
}

} // namespace

class TestGarageRules : public QObject
{
    Q_OBJECT

private slots:
    void shownVehicle()
    {
        // shownVehicle picks the vehicle with the selected id. With no selection or an id no
        // longer listed, it falls back to the first vehicle.
        const QList<GarageVehicle> list{vehicle(3, QStringLiteral("A")), vehicle(7, QStringLiteral("B"))};
        QCOMPARE(GarageRules::shownVehicle(list, 7)->id, 7);
        QCOMPARE(GarageRules::shownVehicle(list, std::nullopt)->id, 3);
        QCOMPARE(GarageRules::shownVehicle(list, 99)->id, 3); // stale id
        // An empty list yields no vehicle even when an id is given.
        QVERIFY(!GarageRules::shownVehicle({}, 3));
    }

    // GarageDraft keeps one vehicle's unsaved edits. edited returns the draft while one is
    // pending, otherwise the vehicle passed in. change applies an edit, drop discards the draft,
    // and follow keeps it only while the same vehicle is shown.
    void draftLifeCycle()
    {
        const GarageVehicle shown = vehicle(3, QStringLiteral("A"), QStringLiteral("old"));
        GarageDraft d;
        // A new draft has nothing pending, so edited passes the shown vehicle through unchanged.
        QVERIFY(!d.pending());
        QCOMPARE(d.edited(shown)->nickname, QStringLiteral("old"));
        d.change(shown, [](GarageVehicle &v) { v.nickname = QStringLiteral("new"); });
        d.change(shown, [](GarageVehicle &v) { v.mileage = 10; });
        // Later changes build on the draft, not on the store's copy.
        QCOMPARE(d.value()->nickname, QStringLiteral("new"));
        QCOMPARE(d.value()->mileage, 10);
        // Typed back to the stored value: still pending.
        d.change(shown, [](GarageVehicle &v) { v.nickname = QStringLiteral("old"); });
        QVERIFY(d.pending());
        // A store change meanwhile does not show through the draft.
        GarageVehicle reloaded = shown;
        reloaded.mileage = 500;
        QCOMPARE(d.edited(reloaded)->mileage, 10);
        // After drop, edited shows the reloaded store value of 500 again.
        d.drop();
        QCOMPARE(d.edited(reloaded)->mileage, 500);
        // With no vehicle shown, change applies nothing, so nothing becomes pending.
        d.change(std::nullopt, [](GarageVehicle &v) { v.vin = QStringLiteral("X"); });
        QVERIFY(!d.pending());
        // A draft never outlives the vehicle it was typed for.
        d.change(shown, [](GarageVehicle &v) { v.vin = QStringLiteral("X"); });
        d.follow(shown);
        QVERIFY(d.pending());
        d.follow(vehicle(4, QStringLiteral("B")));
        QVERIFY(!d.pending());
    }

    // Each row gives typed mileage and the field text expected after GarageInput::mileage parses
    // it and mileageField formats it back. An empty field means the text was refused.
    void mileage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        // Group separators and the unit are stripped, and the field shows plain digits without
        // grouping.
        QTest::newRow("grouped with unit") << QStringLiteral("1,500 mi") << QStringLiteral("1500");
        QTest::newRow("minus refused") << QStringLiteral("-5") << QString();
        QTest::newRow("decimal refused") << QStringLiteral("1.5") << QString();
        QTest::newRow("letters") << QStringLiteral("abc") << QString();
        QTest::newRow("empty") << QString() << QString();
        // Twenty digits are refused, as are digits of other scripts and a vulgar fraction.
        QTest::newRow("twenty digits") << QStringLiteral("12345678901234567890") << QString();
        QTest::newRow("other numerals") << QStringLiteral("١٢٣") << QString();
        QTest::newRow("fraction") << QStringLiteral("12½") << QString();
    }
    void mileage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QCOMPARE(GarageRules::mileageField(GarageInput::mileage(typed).value), field);
    }

    void entryForm()
    {
        // canAddCode accepts a lower-case code but refuses a short one and one with 4 in second
        // place. canAddEntry needs a title with at least one non-blank character.
        QVERIFY(GarageRules::canAddCode(QStringLiteral("p0171")));
        QVERIFY(!GarageRules::canAddCode(QStringLiteral("P01")));
        QVERIFY(!GarageRules::canAddCode(QStringLiteral("P4171")));
        QVERIFY(!GarageRules::canAddEntry(QStringLiteral(" \t ")));
        QVERIFY(GarageRules::canAddEntry(QStringLiteral(" x")));

        // entry trims the title but keeps date, details and cost exactly as typed, and parses
        // 45,000 mi into 45000.
        const ServiceEntry e = GarageRules::entry(4, QStringLiteral(" 3/1/2024"), QStringLiteral("45,000 mi"),
                                                  QStringLiteral("  Oil change \t"), QStringLiteral(" d "),
                                                  QStringLiteral("$40 "));
        QCOMPARE(e.garageID, 4);
        QCOMPARE(e.date, QStringLiteral(" 3/1/2024"));
        QCOMPARE(e.mileage, 45000);
        QCOMPARE(e.title, QStringLiteral("Oil change"));
        QCOMPARE(e.details, QStringLiteral(" d "));
        QCOMPARE(e.cost, QStringLiteral("$40 "));
        QCOMPARE(GarageRules::entry(4, {}, {}, QStringLiteral("a\n"), {}, {}).title, QStringLiteral("a\n"));
        // entryMileage groups thousands and appends the unit. With no mileage it gives an empty
        // string.
        QCOMPARE(GarageRules::entryMileage(45000), QStringLiteral("45,000 mi"));
        QCOMPARE(GarageRules::entryMileage(std::nullopt), QString());
        // today is only checked to be a valid ISO date, since its value depends on the day the
        // test runs.
        QVERIFY(QDate::fromString(GarageRules::today(), Qt::ISODate).isValid());
    }

    void mentionedCodes()
    {
        const QStringList mentioned{QStringLiteral("P0300"), QStringLiteral("P0420"), QStringLiteral("P1A2B")};
        const QList<GarageCode> saved{code(1, QStringLiteral("P0420"))};
        auto known = [](const QString &c) { return c != QStringLiteral("P1A2B"); };
        // A mentioned code is kept only when known accepts it and no saved code has it. P0420 is
        // saved and P1A2B is refused, which leaves P0300.
        QCOMPARE(GarageRules::mentionedCodes(mentioned, saved, known), QStringList{QStringLiteral("P0300")});
        QVERIFY(GarageRules::mentionedCodes(mentioned, saved, nullptr).isEmpty()); // no reference data
        // mentionedLine joins the codes with commas in the given order, after a fixed lead-in.
        QCOMPARE(GarageRules::mentionedLine({QStringLiteral("P0300"), QStringLiteral("P0171")}),
                 QStringLiteral("Also in your notes or service log (included in the report): P0300, P0171"));
    }

    void menuNamesAndSavedWith()
    {
        const GarageVehicle a = vehicle(1, QStringLiteral("Tom & Jerry"), QStringLiteral("R&D"));
        const GarageVehicle b = vehicle(2, QStringLiteral("B"));
        // displayName appends the nickname in parentheses only when one is set.
        QCOMPARE(GarageRules::displayName(a), QStringLiteral("Tom & Jerry (R&D)"));
        QCOMPARE(GarageRules::displayName(b), QStringLiteral("B"));
        // menuText doubles each ampersand so Qt shows it in a menu instead of taking it as a
        // shortcut marker.
        QCOMPARE(GarageRules::menuText(GarageRules::displayName(a)), QStringLiteral("Tom && Jerry (R&&D)"));

        // Vehicle 9 is not in the list passed to savedWith, and lower-case p0420 does not match.
        // That leaves vehicles 2 and 1, named in saving order.
        const QList<GarageCode> codes{code(2, QStringLiteral("P0420")), code(9, QStringLiteral("P0420")),
                                      code(1, QStringLiteral("p0420")), code(1, QStringLiteral("P0420"))};
        // Order of saving; a code of a vehicle no longer listed and a case variant are skipped.
        QCOMPARE(GarageRules::savedWith(QStringLiteral("P0420"), codes, {a, b}),
                 (QStringList{QStringLiteral("B"), QStringLiteral("Tom & Jerry")}));
    }

    // The VIN screen's own check, the model year against the vehicle's and a
    // VIN on another vehicle; a VIN from before 1981 is not held to 17 characters.
    void vinWarnings()
    {
        // The other vehicle's stored VIN differs from the typed one only in letter case and a
        // hyphen.
        GarageVehicle civic = vehicle(1, QStringLiteral("2012 Toyota Corolla"));
        civic.year = 2012;
        GarageVehicle other = vehicle(2, QStringLiteral("B"), QStringLiteral("Spare"));
        other.vin = QStringLiteral("2t1-burhe4cc123456");
        const QList<GarageVehicle> list{civic, other};
        // With only the edited vehicle listed, there is no other VIN to clash with.
        QVERIFY(GarageRules::vinWarnings(QStringLiteral("2T1BURHE4CC123456"), civic, {civic}).isEmpty());
        // An empty VIN gives no warnings at all.
        QVERIFY(GarageRules::vinWarnings(QString(), civic, list).isEmpty());
        // The comparison ignores case and hyphens, and names the other vehicle by its display
        // name.
        QCOMPARE(GarageRules::vinWarnings(QStringLiteral("2T1BURHE4CC123456"), civic, list),
                 QStringList{QStringLiteral("This VIN is already on another vehicle in My Garage: B (Spare).")});
        const QString typo = QStringLiteral("2T1BURHE0CC12345O");
        // A VIN that VIN::check faults yields exactly that check's problems list.
        QCOMPARE(GarageRules::vinWarnings(typo, civic, list), VIN::check(typo).problems);
        QCOMPARE(GarageRules::vinWarnings(QStringLiteral("2T1BURHE0CC123456"), civic, list),
                 VIN::check(QStringLiteral("2T1BURHE0CC123456")).problems);
        // A valid VIN whose year character points to another year than the vehicle's gives a
        // mismatch warning quoting both years.
        QCOMPARE(GarageRules::vinWarnings(QStringLiteral("1HGCM82633A004352"), civic, list),
                 QStringList{QStringLiteral("The 10th character '3' says model year 2003, but this vehicle is a 2012. "
                                            "The VIN may be mistyped.")});
        GarageVehicle old = civic;
        old.year = 1995; // the code's other cycle: 2025 read, 1995 meant
        QVERIFY(GarageRules::vinWarnings(QStringLiteral("2T1BURHE6SC123456"), old, {old}).isEmpty());
        old.year = 1975;
        QVERIFY(GarageRules::vinWarnings(QStringLiteral("F10GCR12345"), old, {old}).isEmpty());
        // For the 1975 vehicle, the clash with the other vehicle's VIN still yields exactly one
        // warning.
        QCOMPARE(GarageRules::vinWarnings(QStringLiteral("2T1BURHE4CC123456"), old, list).size(), 1);
    }

    void notes()
    {
        // exportNote names the saved files by file name and the folder by its last path component.
        QCOMPARE(GarageRules::exportNote({QStringLiteral("/h/Documents/My Garage.csv"),
                                          QStringLiteral("/h/Documents/My Garage.html")},
                                         QStringLiteral("/h/Documents")),
                 QStringLiteral("Saved My Garage.csv and My Garage.html in Documents."));
        // With no error message the panel text falls back to unknown error.
        QCOMPARE(GarageRules::errorPanelText(std::nullopt),
                 QStringLiteral("My Garage could not be opened: unknown error"));
        // removeQuestion mentions entries and codes only for non-zero counts, and uses singular
        // forms for a count of one.
        QCOMPARE(GarageRules::removeQuestion(QStringLiteral("2002 Lincoln Navigator"), 3, 1),
                 QStringLiteral("Remove 2002 Lincoln Navigator with its 3 service entries and 1 saved code from My Garage?"));
        QCOMPARE(GarageRules::removeQuestion(QStringLiteral("A"), 1, 0),
                 QStringLiteral("Remove A with its 1 service entry from My Garage?"));
        QCOMPARE(GarageRules::removeQuestion(QStringLiteral("A"), 0, 0), QStringLiteral("Remove A from My Garage?"));
        // The report names the screen the garage panel opens.
        QCOMPARE(GarageCodeText::obd1Screen(), Screen(Screen::Obd1).title());
    }
};

QTEST_GUILESS_MAIN(TestGarageRules)
#include "test_garagerules.moc"

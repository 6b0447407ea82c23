/*
 * Tests how TroubleReport::build gathers codes, guides, recalls, engine text and service from a
 * GarageStore and a fixture Vorel. It also tests the texts made from a report: cleaned fields,
 * suggested file names and mechanicSummary lines. initTestCase seeds extra guide and EPA rows into
 * the fixture database, then opens the Vorel and a garage store in a temporary folder. The
 * building cases each add their own vehicle to that shared store through addVehicle(). codesOf()
 * lists the codes in report order. reportCode() builds a code with an optional seriousness, an
 * estimate taken from its info, and an optional recall campaign.
 */
#include "data/sqldb.h"
#include "data/vorel.h"
#include "garage/garageactions.h"
#include "garage/garagestore.h"
#include "platform/text.h"
#include "report/troublereport.h"
#include "support/fixturedb.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList codesOf(const TroubleReport &report)
{
    QStringList out;
    for (const TroubleReportCode &c : report.codes)
        out << c.code;
    return out;
}

TroubleReportCode reportCode(const QString &text, std::optional<QString> seriousness, const QString &campaign = {})
{
    TroubleReportCode c;
    c.code = text;
    // Without a seriousness the code has no info, so it is estimated as an unknown code.
    if (seriousness) {
        c.info = OBDCode{};
        c.info->title = text + QStringLiteral(" title");
        c.info->seriousness = *seriousness;
        // The text has two sentences. The summary tests expect only the first one, "Check for
        // vacuum leaks.", to appear.
        c.info->checkFirst = QStringLiteral("Check for vacuum leaks. Then test the MAF sensor.");
    }
    c.estimate = RepairEstimate::forCode(c.info).first;
    // The recall carries only its campaign; every other field is left at its default.
    if (!campaign.isEmpty())
        c.recalls.append(Recall{campaign, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, false, false});
    return c;
}

} // namespace

// Gathering a report from a garage and a reference database, and the texts
// made from a finished report.
class TestReportContent : public QObject
{
    Q_OBJECT

private:
    FixtureDb m_fx;
    std::unique_ptr<Vorel> m_vorel;
    QTemporaryDir m_dir;
    std::unique_ptr<GarageStore> m_store;

    GarageVehicle addVehicle(std::optional<qint64> vid, qint64 year, const QString &notes, const QString &engine = {})
    {
        GarageVehicle v;
        v.vehicleID = vid;
        v.year = year;
        v.title = QStringLiteral("Garage title");
        v.notes = notes;
        v.engine = engine;
        // The id is −1 if the store refuses the vehicle.
        v.id = GarageActions::add(v, *m_store).value_or(-1);
        return v;
    }

private slots:
    void initTestCase()
    {
        // Adds two guides for related-guide lookup, and three more engines for vehicle 2 in 2015,
        // which the engine text lists later.
        QVERIFY(m_fx.exec(QStringLiteral(
            "INSERT INTO guides (id, system, title, summary, safety, pro_when, sources, sort) VALUES "
            "('check-engine', 'Engine', 'Check-engine light', '', '[]', '[]', '[]', 4),"
            "('misfire', 'Engine', 'Misfire', '', '[]', '[]', '[]', 5);"
            "INSERT INTO epa (vehicle_id, model_year, variant, displacement_l, cylinders, transmission, drive, "
            "vehicle_class, fuel_type, engine_desc, turbo, supercharger, ev_motor) VALUES "
            "(2, 2015, 'X', 6.2, 8, 'A', 'R', 'C', 'G', '', 0, 0, ''),"
            "(2, 2015, 'X', 4.6, 8, 'A', 'R', 'C', 'G', '', 0, 0, ''),"
            "(2, 2015, 'X', 1.5, 4, 'A', 'R', 'C', 'G', '', 0, 0, '');")));
        QVERIFY2(m_fx.ok(), qPrintable(m_fx.error()));
        m_vorel = m_fx.open();
        // The same g.sqlite file is later opened raw to insert rows that the garage checks would
        // refuse.
        m_store = std::make_unique<GarageStore>(m_dir.filePath(QStringLiteral("g.sqlite")));
    }

    void gathersCodesInThreePasses()
    {
        // The notes mention P0301, p0420 (a duplicate of a saved code) and P0999 (absent from the
        // reference list, so dropped).
        const GarageVehicle v = addVehicle(9101, 2002, QStringLiteral("Shop read P0301, p0420 and P0999."));
        // p0171 saved in lower case and P0171 saved again collapse into one P0171, which keeps the
        // first note, "lean".
        GarageActions::addCode(QStringLiteral("p0171"), v.id, *m_store, QStringLiteral("lean"));
        GarageActions::addCode(QStringLiteral("P0420"), v.id, *m_store, QString());
        GarageActions::addCode(QStringLiteral("P0171"), v.id, *m_store, QString());
        // The service entry mentions P0171 again, which is a duplicate, and P0A80, which is added
        // as a mentioned code.
        GarageActions::log(ServiceEntry{0, v.id, QStringLiteral("2026-10-21"), std::nullopt,
                                        QStringLiteral("Fixed P0171"), QStringLiteral("P0A80 gone"), QString()},
                           *m_store);
        const TroubleReport r = TroubleReport::build(
            v, *m_store, *m_vorel, {"hello", "P01", "P0301", "u 0100", "P1234", "p-1234"});

        // P0999 is not in the reference list: left out from the notes, kept when looked up.
        QCOMPARE(codesOf(r), (QStringList{"P0171", "P0420", "P0301", "P0A80", "U0100", "P1234"}));
        QVERIFY(r.codes[0].source.startsWith(QStringLiteral("Saved with this vehicle on 20")));
        QCOMPARE(r.codes[0].ownerNote, QStringLiteral("lean"));
        QCOMPARE(r.codes[2].source, TroubleReport::mentionedSource());
        QCOMPARE(r.codes[4].source, TroubleReport::lookedUpSource());

        // P1234 has no reference info, so only its structure and the maker-specific estimate
        // describe it.
        const TroubleReportCode &unknown = r.codes[5];
        QVERIFY(!unknown.info && unknown.structure && !unknown.structure->isEmpty());
        QCOMPARE(unknown.estimate, RepairEstimate::makerSpecific());
        QVERIFY(r.codes[0].info && !r.codes[0].structure);

        // Guides that exist, in related-id order; ids naming no guide are skipped.
        QCOMPARE(r.codes[2].guides.size(), 2);
        QCOMPARE(r.codes[2].guides[1].id, QStringLiteral("misfire"));
        QCOMPARE(r.allRecalls.size(), 4);
        QCOMPARE(r.vehicleLine(), QStringLiteral("2002 Alder Ridgeback"));
        QCOMPARE(r.engine, QStringLiteral("Not recorded"));
        QVERIFY(!r.version.isEmpty());

        // A date string too short to read adds no date, leaving the bare source text.
        QCOMPARE(TroubleReport::savedSource(QStringLiteral("2026-10-2")), QStringLiteral("Saved with this vehicle"));
    }

    void everyGarageTextIsMadePrintable()
    {
        // The input holds a NUL, the noncharacters U+FFFF, U+FDD0 and U+1FFFE, a 0x01 control, and
        // a CR LF pair.
        const QString hostile = QStringLiteral("a") + QChar(0) + QStringLiteral("b\uFFFF\uFDD0\x01" "c\r\nd")
            + QString::fromUcs4(U"\U0001FFFE");
        GarageVehicle v = addVehicle(std::nullopt, 2002, QString());
        GarageActions::addCode(QStringLiteral("P0301"), v.id, *m_store, hostile);
        // Today's checks refuse such a date and cost; an older garage may still hold them.
        {
            // Going through a raw SQLDB gets past the GarageActions checks. The block ends the
            // connection before reload() reads the store back.
            SQLDB raw(m_dir.filePath(QStringLiteral("g.sqlite")), false);
            raw.run(QStringLiteral("INSERT INTO service(garage_id, date, mileage, title, details, cost) VALUES (?,?,5,?,?,?)"),
                    {v.id, hostile, hostile, hostile, hostile});
        }
        m_store->reload();
        for (QString *field : {&v.title, &v.nickname, &v.vin, &v.engine, &v.notes})
            *field = hostile;
        const TroubleReport r = TroubleReport::build(v, *m_store, *m_vorel);

        const QString line = QStringLiteral("a\uFFFDb\uFFFD\uFFFD\uFFFDc d\uFFFD");
        for (const QString &field : {r.vehicle.title, r.vehicle.nickname, r.vehicle.vin, r.engine, r.vehicleLine()})
            QCOMPARE(field, line);
        // Notes keep CR LF as a single newline, because they may span lines.
        QCOMPARE(r.vehicle.notes, QStringLiteral("a\uFFFDb\uFFFD\uFFFD\uFFFDc\nd\uFFFD"));
        QCOMPARE(r.service.size(), 1);
        const ServiceEntry e = r.service.value(0);
        for (const QString &field : {e.date, e.title, e.details, e.cost})
            QCOMPARE(Text::printable(field, false), field);
        const QString note = r.codes.value(0).ownerNote;
        QVERIFY(note.startsWith(u'a'));
        QCOMPARE(Text::printable(note, true), note);
        QVERIFY(!r.pdfData().isEmpty());
        const QString name = r.suggestedFileName();
        // The suggested file name may hold no control characters.
        QVERIFY(std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; }));
    }

    void engineAndUnlinkedVehicle()
    {
        const TroubleReport epa = TroubleReport::build(addVehicle(2, 2015, {}), *m_store, *m_vorel);
        // With no engine of its own, the linked vehicle's engine text lists the engines offered
        // that year.
        QVERIFY2(epa.engine.startsWith(QStringLiteral("Not recorded (offered that year: ")), qPrintable(epa.engine));
        QCOMPARE(epa.engine.count(QStringLiteral("; ")), 3);
        QVERIFY(epa.engine.endsWith(u')'));

        const TroubleReport own = TroubleReport::build(addVehicle(2, 2015, {}, "5.0L V8"), *m_store, *m_vorel);
        QCOMPARE(own.engine, QStringLiteral("5.0L V8"));

        // A vehicle with no reference id gets no info, make or recalls, and falls back to its
        // garage title.
        const TroubleReport loose = TroubleReport::build(addVehicle(std::nullopt, 2015, {}), *m_store, *m_vorel);
        QVERIFY(!loose.info && loose.make.isEmpty() && loose.allRecalls.isEmpty());
        QCOMPARE(loose.vehicleLine(), QStringLiteral("Garage title"));
        QCOMPARE(loose.engine, QStringLiteral("Not recorded"));
        QCOMPARE(loose.mileageText(), QStringLiteral("Not recorded"));
    }

    void fileNames()
    {
        TroubleReport r;
        r.make = QStringLiteral("Toyota");
        r.model = QStringLiteral("Camry");
        r.year = 2009;
        r.vehicle.nickname = QStringLiteral("Test/Commuter: 2");
        // "/" and ":" in the nickname become "-".
        QCOMPARE(r.suggestedFileName(), QStringLiteral("2009 Toyota Camry (Test-Commuter- 2) - Trouble Code Report.pdf"));

        // 300 characters of two bytes each, then a letter with a combining mark.
        r.vehicle.nickname = QString(300, QChar(0x00e9)) + QStringLiteral("e\u0301");
        const QString name = r.suggestedFileName();
        QVERIFY(name.toUtf8().size() <= 255);
        QVERIFY(name.toUtf8().size() >= 254);
        QVERIFY(name.startsWith(QStringLiteral("2009 Toyota Camry (\u00e9")));
        // The name ends in 'é' right before the suffix, so the trailing 'e' and its combining
        // accent were dropped together rather than split.
        QVERIFY(name.endsWith(QStringLiteral("\u00e9 - Trouble Code Report.pdf")));
    }

    void summaryWithoutCodes()
    {
        TroubleReport r;
        r.vehicle.title = QStringLiteral("Old truck");
        r.engine = QStringLiteral("Not recorded");
        QCOMPARE(r.mechanicSummary(),
                 (QStringList{"Vehicle: Old truck, engine not recorded, mileage not recorded.",
                              "No trouble codes are saved for this vehicle yet.",
                              "Please confirm the cause before replacing parts, and give me a written estimate "
                              "first."}));

        // Engines offered that year follow in lower case too; a mileage reads as it is.
        r.engine = QStringLiteral("Not recorded (offered that year: 2.4L)");
        r.vehicle.mileage = 1200;
        QCOMPARE(r.mechanicSummary().constFirst(),
                 QStringLiteral("Vehicle: Old truck, engine not recorded (offered that year: 2.4L), 1,200 miles."));
    }

    void summaryOrderRecallsAndWork()
    {
        TroubleReport r;
        r.year = 2009;
        r.make = QStringLiteral("Toyota");
        r.model = QStringLiteral("Camry");
        r.engine = QStringLiteral("2.4L");
        r.vehicle.nickname = QStringLiteral("Commuter");
        r.vehicle.mileage = 142410;
        r.vehicle.vin = QStringLiteral("VIN1");
        // The summary orders codes by urgency: stop first, then the unknown code, then the two
        // drive-soon codes, then drive.
        r.codes = {reportCode("P0001", "drive"), reportCode("P1234", std::nullopt),
                   reportCode("P0003", "stop", "10V017000"), reportCode("P0004", "drive soon", "09V388000"),
                   reportCode("P0005", "drive soon", "10V017000")};
        // Entries are added newest first; the summary names only three of them.
        for (int i = 5; i >= 1; --i)
            r.service.append(ServiceEntry{i, 0, QStringLiteral("2026-01-0%1").arg(i), {}, QStringLiteral("Job %1").arg(i),
                                          QStringLiteral("details"), QStringLiteral("$5")});
        r.codes[0].info->checkFirst = QStringLiteral("Look for leaks; check hoses");
        const QStringList s = r.mechanicSummary();
        QCOMPARE(s.size(), 10);
        QCOMPARE(s[0], QStringLiteral("Vehicle: 2009 Toyota Camry (Commuter), engine 2.4L, 142,410 miles, VIN VIN1."));
        QCOMPARE(s[1], QStringLiteral("P0003 P0003 title \u2014 STOP. Please check first: Check for vacuum leaks. "
                                      "Typical fix: rough cost $100\u2013$1,000."));
        QCOMPARE(s[2], QStringLiteral("P1234 Maker-specific or uncommon code (not in the vorel). Please check first: "
                                      "Read the maker's definition with a factory-level scan tool. Typical fix: rough "
                                      "cost $100\u2013$200."));
        QVERIFY(s[3].startsWith(QStringLiteral("P0004")) && s[4].startsWith(QStringLiteral("P0005")));
        // A check text without a full stop gets one before the next sentence.
        QCOMPARE(s[5], QStringLiteral("P0001 P0001 title \u2014 DRIVE. Please check first: Look for leaks; check hoses. "
                                      "Typical fix: rough cost $100\u2013$1,000."));
        QCOMPARE(s[6], QStringLiteral("Most urgent: Stop \u2014 Stop driving, or drive only a very short, gentle "
                                      "distance. Risk of damage or a safety system not working."));
        // The campaign 10V017000 belongs to two codes but is listed once, and the campaigns appear
        // in sorted order.
        QCOMPARE(s[7], QStringLiteral("Please check whether these recalls are done: 09V388000, 10V017000."));
        QCOMPARE(s[8], QStringLiteral("Recent work already done: 2026-01-05 Job 5; 2026-01-04 Job 4; 2026-01-03 Job 3."));

        // Generated recalls beside a real one: only the generated are called samples.
        r.provenance.setGenerated(Provenance::Kind::Recalls, true);
        // keep() leaves 09V388000 unmarked, so only 10V017000 is called a sample record.
        r.provenance.keep(QStringLiteral("09V388000"));
        QCOMPARE(r.mechanicSummary().at(7),
                 QStringLiteral("Please check whether these recalls are done: 09V388000, 10V017000 (sample record). "
                                "Sample records are this app's generated data; check the real ones by VIN."));
    }

    void summaryUnknownCodesAndUnmatchedRecalls()
    {
        TroubleReport r;
        r.codes = {reportCode("P1234", std::nullopt)};
        r.allRecalls.append(Recall{});
        QStringList s = r.mechanicSummary();
        // With only an unknown code, no "Most urgent" line is written. Recalls not tied to any
        // code are given as a count with a singular or plural noun.
        QCOMPARE(s.size(), 4);
        QVERIFY(!s.join(u'\n').contains(QStringLiteral("Most urgent")));
        QVERIFY(s[2].endsWith(QStringLiteral("this model year has 1 recall \u2014 please check that they are done.")));
        r.allRecalls.append(Recall{});
        r.service.append(ServiceEntry{1, 0, QStringLiteral("2026-01-01"), {}, QStringLiteral("Oil change."), {}, {}});
        s = r.mechanicSummary();
        QVERIFY(s[2].contains(QStringLiteral("has 2 recalls \u2014")));
        // An entry title that already ends in a full stop gets no second one.
        QCOMPARE(s[3], QStringLiteral("Recent work already done: 2026-01-01 Oil change."));
    }
};

QTEST_GUILESS_MAIN(TestReportContent)
#include "test_reportcontent.moc"

// The generator's import of the agencies' own files: the flat-file reader, the
// matching of agency names to vehicle lines, and whole builds from the fixture
// files in tests/tools/agency (written in the published layouts).

#include "data/packedids.h"
#include "data/sqldb.h"
#include "epanames.h"
#include "flatfile.h"
#include "namealiases.h"
#include "support/testparts.h"
#include "vehiclematch.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Exercises the generator's agency import from outside. Small files written into temporary folders
// go through FlatFile and are checked against its error texts, and VehicleMatcher, the alias table
// and the EPA names table are probed with hand-built models. Whole builds run the vorelgen binary
// through build() and then query the database it wrote with SQLDB. The build tests point at
// kFixtures, the folder of current-layout files, or at kOlder, and each waits for one complete
// generator run before checking anything.
const QString kFixtures = QStringLiteral(FV_TEST_SOURCE_DIR "/agency");
// The same records in the agencies' older layouts: recalls of 22 fields with a
// byte-order mark, investigations of 10, complaints of 48, bulletins whose
// components carry their numeric codes.
const QString kOlder = QStringLiteral(FV_TEST_SOURCE_DIR "/agency-older");

// Returns the full path so callers can pass it straight to a reader or a build. A name with a
// folder part needs that folder created first, as readsEpaListInEveryLayout does before writing
// agency/vehicles.csv.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

// Four named fields whose published layouts have 3 or 4 of them: a 3-field record stops after YEAR
// and a 4-field one adds NOTE. Any other count is refused, as the "unpublished layout" row
// expects. Error texts number fields from 1 and name them from this list, so index 1 is reported
// as field 2 (DATE).
const FlatFile::Layouts kThree = FlatFile::grown({"ID", "DATE", "YEAR", "NOTE"}, {3, 4});

// Reads the whole file; the error text when it fails.
QString readAll(const QString &path)
{
    // Calls date() and year() on every record so that a bad DATE or YEAR field raises its error
    // here, next to the layout, truncation, NUL and empty-file errors the reader raises itself. An
    // empty return means the whole file was read without a GenError.
    try {
        FlatFile f(path, kThree);
        while (f.next()) {
            f.date(1);
            f.year(2);
        }
    } catch (const GenError &e) {
        return e.message;
    }
    return {};
}

// Result of one generator run: the exit code, or -1 when the process did not end normally, with
// standard output and error decoded as UTF-8. Tests read the per-file import summary from out and
// the failure text from err.
struct Run
{
    int status = -1;
    QString out, err;
};

// One sample build with the agencies' files of `agency`; without the vPIC
// catalogue (faster) where the test needs none of the years it gives.
Run build(const QString &agency, const QString &out, const QString &research = QString(), bool catalogue = true)
{
    // The sample profile with the repository's content and schema. Photos go to a sibling of the
    // output database named out + "-photos", so both stay inside the test's temporary folder.
    QStringList args = {"--profile", "sample", "--content", FV_SOURCE_DIR "/tools/vorelgen/content", "--schema",
                        FV_SOURCE_DIR "/tools/vorelgen/schema.sql", "--out", out, "--photos", out + QStringLiteral("-photos"),
                        "--agency-dir", agency};
    if (!research.isEmpty())
        args << "--research" << research;
    // The catalogue is passed only when the caller asks for it and the configured vPIC database
    // exists on this machine; tests that need no catalogue years pass false to skip it.
    if (catalogue && QFile::exists(QStringLiteral(FV_VPIC_DB)))
        args << "--vpic" << FV_VPIC_DB << "--vpic-version" << FV_VPIC_VERSION;
    QProcess p;
    p.start(QStringLiteral(FV_BIN_DIR "/vorelgen"), args);
    // Waits up to 300000 ms, five minutes; the boolean result is not used, and a run that has not
    // ended normally is reported below as status -1.
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// Holds no fields: each slot makes its own temporary folders and files, so the slots share nothing
// but the fixture folders they read.
class TestAgencyImport : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every test slot, so the skip check applies to each slot, not only to
    // the first.
    void init() { skipIfRunElsewhere(); }

    void readsRecordsAndWindows1252()
    {
        QTemporaryDir dir;
        // The first record has a byte-order mark before field 0, a leap-day date, year 9999 and
        // Windows-1252 punctuation. It is followed by a blank CRLF line and then a record whose
        // DATE and NOTE are empty.
        const QString path = write(dir, "F.txt", "\xEF\xBB\xBF" "1\t20240229\t9999\tDRIVER\x92S SIDE \x96 CAF\xC9\r\n\r\n2\t\t2015\t\r\n");
        FlatFile f(path, kThree);
        QVERIFY(f.next());
        QCOMPARE(f.text(0), QStringLiteral("1")); // the byte-order mark is no part of it
        // 20240229 is a real date because 2024 is a leap year, and it comes back in ISO form.
        QCOMPARE(f.date(1), QStringLiteral("2024-02-29"));
        // Year 9999 reads as no year: year() returns an empty optional instead of throwing.
        QVERIFY(!f.year(2));
        // Bytes 0x92, 0x96 and 0xC9 come back as the Unicode right single quote, en dash and
        // capital E with acute.
        QCOMPARE(f.text(3), QStringLiteral("DRIVER\u2019S SIDE \u2013 CAF\u00C9"));
        QVERIFY(f.next()); // the blank line is skipped
        // line() counts physical lines, including the skipped blank one, so the second record
        // reports 3.
        QCOMPARE(f.line(), 3);
        // An empty DATE field gives an empty string, not an error.
        QCOMPARE(f.date(1), QString());
        QCOMPARE(*f.year(2), 2015);
        // Once the last record has been read, next() returns false.
        QVERIFY(!f.next());

        // A layout grown at the end reads a later one with more fields.
        FlatFile later(write(dir, "G.txt", "1\t\t2001\tX\tY\n"), {"ID", "DATE", "YEAR", "NOTE"}, {3, 4});
        QVERIFY(later.next());
        QCOMPARE(later.text(4), QStringLiteral("Y"));
    }

    // Each row pairs raw file bytes with a fragment that the error message must contain.
    void badInputNamesFileLineAndField_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // 30 February does not exist, so a well-formed eight-digit date can still be refused.
        QTest::newRow("impossible date") << QByteArray("1\t20230230\t2001\n") << "F.txt, line 1, field 2 (DATE): \"20230230\" is not a date";
        QTest::newRow("year") << QByteArray("1\t\t2001\n2\t\t20X5\n") << "F.txt, line 2, field 3 (YEAR): \"20X5\" is not a model year";
        // Two fields match neither published count, so the message lists the counts 3, 4 that are
        // allowed.
        QTest::newRow("unpublished layout") << QByteArray("1\t2\n") << "F.txt, line 1: 2 fields; the published layouts of this file have 3, 4";
        // Both 3 and 4 are published counts, but the first record fixes the count for the file, so
        // a later 4-field record is refused.
        QTest::newRow("field count") << QByteArray("1\t\t2001\n2\t\t2001\tX\n") << "F.txt, line 2: 4 fields, where the file's other records have 3";
        // The first record's trailing tab makes an empty NOTE, a complete 4-field record. It is
        // the second record, without a line end, that counts as truncated.
        QTest::newRow("truncated") << QByteArray("1\t\t2001\t\n2\t200") << "F.txt, line 2: truncated last record";
        QTest::newRow("cut inside a field") << QByteArray("1\t\t2001\r\n2\t\t20") << "F.txt, line 2: truncated last record";
        QTest::newRow("empty") << QByteArray() << "F.txt, line 1: no records";
        QTest::newRow("blank lines") << QByteArray("\r\n\n") << "F.txt, line 2: no records";
        // The explicit length of 9 keeps the embedded NUL bytes in the QByteArray; without it the
        // literal would end at the first NUL.
        QTest::newRow("binary") << QByteArray("PK\x03\x04\0\0\t\t\n", 9) << "F.txt, line 1: a NUL byte";
    }
    void badInputNamesFileLineAndField()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString message = readAll(write(dir, "F.txt", bytes));
        // A fragment match lets the message carry more than the file name, such as the folder part
        // of the path.
        QVERIFY2(message.contains(error), qPrintable(message));
    }

    void matchesAgencyNamesToLines()
    {
        Model m;
        Vehicle f150;
        f150.id = 7;
        f150.make = QStringLiteral("FORD");
        f150.model = QStringLiteral("F-150");
        f150.years = {2014, 2015};
        Vehicle navigator;
        navigator.id = 1118;
        navigator.make = QStringLiteral("LINCOLN");
        navigator.model = QStringLiteral("Navigator");
        navigator.years = {2002};
        m.vehicles = {f150, navigator};
        // match() compares make, model name and year. The cases show that hyphens and trailing
        // trim words in the agency's model do not prevent a match, while a different make or year
        // does.
        VehicleMatcher matcher(m);
        // Turns a match into the vehicle id, or 0 when match() returns null, so every outcome
        // compares as a plain number.
        const auto id = [&](const char *make, const char *model, int year) {
            const Vehicle *v = matcher.match(QLatin1String(make), QLatin1String(model), year);
            return v ? v->id : 0;
        };
        QCOMPARE(id("FORD", "F150", 2015), 7);
        // Trim and drive words after the line's own name are allowed.
        QCOMPARE(id("FORD", "F-150 SUPERCREW 4X4", 2014), 7);
        QCOMPARE(id("LINCOLN", "NAVIGATOR", 2002), 1118);
        QCOMPARE(id("LINCOLN", "NAVIGATOR", 2003), 0); // no such model year
        // The same model name under another make gives no match, because the make is compared too.
        QCOMPARE(id("MERCURY", "NAVIGATOR", 2002), 0);
        QCOMPARE(id("FORD", "F", 2015), 0); // a word is matched whole
    }

    // The reviewed table of NHTSA's names, on the names it was written for.
    void matchesNamesThroughTheAliasTable()
    {
        // Reads the shipped alias table from the content folder; a missing file fails at the
        // QVERIFY below rather than inside fromJson.
        QFile file(QStringLiteral(FV_SOURCE_DIR "/tools/vorelgen/content/agency_names.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the "aliases" array of the document's top-level object is passed to
        // NameAliases::fromJson.
        const NameAliases aliases = NameAliases::fromJson(QJsonDocument::fromJson(file.readAll()).object().value("aliases").toArray());
        Model m;
        // Appends a vehicle line whose id is its position plus one (1, 2, 3 and so on). catalog
        // fills catalogName and stays empty unless a line's catalogue name differs from its model.
        const auto line = [&](const char *make, const char *model, QList<int> years, const char *catalog = "") {
            Vehicle v;
            v.id = m.vehicles.size() + 1;
            v.make = QLatin1String(make);
            v.model = QLatin1String(model);
            v.catalogName = QLatin1String(catalog);
            v.years = years;
            m.vehicles.append(v);
        };
        line("OLDSMOBILE", "Ninety Eight (98)", {1990});
        line("OLDSMOBILE", "Delta 88", {1990});
        line("BMW", "525i", {1990});
        line("BMW", "750iL", {1990});
        line("BMW", "750i", {2010});
        line("VOLVO", "760 Series", {1988});
        line("VOLVO", "240", {1988}, "240 Series");
        for (const char *e : {"E-150", "E-250", "E-350"})
            line("FORD", e, {1990});
        line("FORD", "F-150", {1990, 2005});
        line("FORD", "F-250 Super Duty", {2005}, "F-250");
        line("DODGE", "D-Series", {1990});
        line("DODGE", "Ram Van", {1990});
        line("DODGE", "Colt", {1990});
        line("DODGE", "Ram 1500", {2005}, "Ram");
        line("MERCEDES-BENZ", "M-Class", {2000});
        line("CHEVROLET", "Lumina", {1992});
        line("CHEVROLET", "Lumina APV", {1992});
        line("CHEVROLET", "Silverado 1500", {2005}, "Silverado");
        // Built with the aliases, unlike the matcher of the previous test, which takes the model
        // alone.
        VehicleMatcher matcher(m, aliases);
        // Joins the model names of every line that matchAll() returns with commas, in the order
        // returned; an empty string means no line matched.
        const auto lines = [&](const char *make, const char *model, int year) {
            QStringList out;
            for (const Vehicle *v : matcher.matchAll(QLatin1String(make), QLatin1String(model), year))
                out << v->model;
            return out.join(QLatin1Char(','));
        };
        QCOMPARE(lines("OLDSMOBILE", "98", 1990), QStringLiteral("Ninety Eight (98)"));
        QCOMPARE(lines("OLDSMOBILE", "88 ROYALE", 1990), QStringLiteral("Delta 88"));
        QCOMPARE(lines("BMW", "525", 1990), QStringLiteral("525i"));
        // The same three-digit agency name resolves by year: in 1990 to the line that exists only
        // then, and in 2010 to the other line.
        QCOMPARE(lines("BMW", "750", 1990), QStringLiteral("750iL"));
        QCOMPARE(lines("BMW", "750", 2010), QStringLiteral("750i"));
        QCOMPARE(lines("VOLVO", "760", 1988), QStringLiteral("760 Series"));
        // Two different agency names, 244 and 245, both reach the single 240 line.
        QCOMPARE(lines("VOLVO", "244", 1988), QStringLiteral("240"));
        QCOMPARE(lines("VOLVO", "245", 1988), QStringLiteral("240"));
        // A family name returns all three member lines, in the order they were added to the model.
        QCOMPARE(lines("FORD", "ECONOLINE", 1990), QStringLiteral("E-150,E-250,E-350"));
        // A name that carries one member's number narrows the result to that line alone.
        QCOMPARE(lines("FORD", "ECONOLINE E250", 1990), QStringLiteral("E-250"));
        QCOMPARE(lines("FORD", "F SERIES (LIGHT)", 1990), QStringLiteral("F-150"));
        // The series alias gives the one light line in both years, while the 2005 heavy-duty line
        // stays out.
        QCOMPARE(lines("FORD", "F SERIES (LIGHT)", 2005), QStringLiteral("F-150"));
        QCOMPARE(lines("DODGE", "B350", 1990), QStringLiteral("Ram Van"));
        QCOMPARE(lines("DODGE", "D250", 1990), QStringLiteral("D-Series"));
        // The make written with a space instead of a hyphen still matches the hyphenated make.
        QCOMPARE(lines("MERCEDES BENZ", "ML320", 2000), QStringLiteral("M-Class"));
        QCOMPARE(lines("CHEVROLET", "LUMINA MINIVAN", 1992), QStringLiteral("Lumina APV"));
        // Siblings kept apart.
        QCOMPARE(lines("DODGE", "COLT VISTA", 1990), QString());
        QCOMPARE(lines("DODGE", "COLT", 1990), QStringLiteral("Colt"));
        QCOMPARE(lines("CHEVROLET", "LUMINA", 1992), QStringLiteral("Lumina"));
        // A heavier series number finds nothing, even though a 2005 line with the same first word
        // exists.
        QCOMPARE(lines("CHEVROLET", "SILVERADO 2500", 2005), QString());
        QCOMPARE(lines("DODGE", "RAM 2500", 2005), QString());
        // Cab words after the full line name are allowed.
        QCOMPARE(lines("DODGE", "RAM 1500 QUAD CAB", 2005), QStringLiteral("Ram 1500"));
        // One complaint names one vehicle-year: a name for several lines matches none.
        QVERIFY(!matcher.match(QStringLiteral("FORD"), QStringLiteral("ECONOLINE"), 1990));
    }

    // Every older layout, and each NHTSA file alone in a folder: the kinds
    // without a file stay generated and the build says so.
    void buildsFromOlderLayoutsAndFromEachFileAlone_data()
    {
        // An empty file column selects the older-layouts build; otherwise the row names the one
        // fixture copied alone and the meta key that must read "real".
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("provenance");
        QTest::newRow("older layouts") << QString() << QString();
        QTest::newRow("recalls alone") << "FLAT_RCL_PRE_2010.txt"
                                       << "provenance.recalls";
        QTest::newRow("investigations alone") << "FLAT_INV.txt"
                                              << "provenance.investigations";
        QTest::newRow("complaints alone") << "FLAT_CMPL.txt"
                                          << "provenance.complaints";
        QTest::newRow("bulletins alone") << "FLAT_TSBS.txt"
                                         << "provenance.bulletins";
    }
    void buildsFromOlderLayoutsAndFromEachFileAlone()
    {
        QFETCH(QString, file);
        QFETCH(QString, provenance);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("older.db"));
        // Older-layout branch: builds from kOlder, with the catalogue when present, and checks
        // records read through the older field counts.
        if (file.isEmpty()) {
            const Run run = build(kOlder, out);
            QVERIFY2(run.status == 0, qPrintable(run.err));
            // kOlder holds no vehicles.csv, and the build reports that the engine listings stay
            // generated.
            QVERIFY(run.out.contains(QLatin1String("holds no vehicles.csv: the engine listings stay generated")));
            QVERIFY(run.out.contains(QLatin1String("FLAT_CMPL.txt: 60 records, 60 linked")));
            SQLDB db(out, true);
            // group_concat runs over an ordered subquery, so the string does not depend on the
            // order of insertion.
            QCOMPARE(db.string("SELECT group_concat(campaign, ' ') FROM (SELECT campaign FROM recalls ORDER BY 1)"),
                     QStringLiteral("05V388000 08T011000 09V388000"));
            // The older bulletin layout gives the component as a numeric code; the database stores
            // it as the component's name.
            QCOMPARE(db.string("SELECT components FROM tsbs WHERE nhtsa_id = 10000101"), QStringLiteral("SERVICE BRAKES, HYDRAULIC"));
            QCOMPARE(db.scalar("SELECT SUM(complaints) FROM complaint_totals"), 60);
            QCOMPARE(db.string("SELECT value FROM meta WHERE key = 'provenance.complaints'"), QStringLiteral("real"));
            // Takes the recall note's text after "Generated: ", which must not mention recalls
            // since they were imported. When the note has no such part, section() returns an empty
            // string and the check passes.
            QVERIFY(!db.string("SELECT value FROM meta WHERE key = 'recall_note'").section("Generated: ", 1).contains("recalls"));
            return;
        }
        // Each file goes into its own folder, named after the file plus ".d", so the build sees
        // exactly one agency file.
        const QString folder = dir.filePath(file + QStringLiteral(".d"));
        QDir().mkpath(folder);
        QFile::copy(kFixtures + QLatin1Char('/') + file, folder + QLatin1Char('/') + file);
        // Catalogue off: the test only checks whether each kind is real or generated.
        const Run run = build(folder, out, QString(), false);
        QVERIFY2(run.status == 0, qPrintable(file + QLatin1Char(' ') + run.err));
        // With a single agency file, the output says "stay generated" exactly four times.
        QCOMPARE(run.out.count(QLatin1String("stay generated")), 4);
        SQLDB db(out, true);
        // The engines are EPA's in every build.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM meta WHERE key LIKE 'provenance.%' AND value = 'real'"
                           " AND key <> 'provenance.engines'"),
                 1);
        // The key is bound as a query parameter rather than spliced into the SQL text.
        QCOMPARE(db.string("SELECT value FROM meta WHERE key = ?", {provenance}), QStringLiteral("real"));
    }

    void buildsTheDatabaseFromTheFixtures()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("vorel.db"));
        // Full build, with the catalogue when available and a research database next to the
        // output; both are queried below.
        const Run run = build(kFixtures, out, dir.filePath(QStringLiteral("research.db")));
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // The unmatched records, per file.
        QVERIFY(run.out.contains(QLatin1String("FLAT_CMPL.txt: 212 records, 210 linked to a vehicle-year, 1 naming no vehicle line of this build, "
                                               "1 of unknown model year; most often unmatched: ZEBRA QUUX 2015 (1)")));
        // The other unmatched record's name also appears in the summary.
        QVERIFY(run.out.contains(QLatin1String("FORD THUNDERBOLT XYZ 2015 (1)")));

        SQLDB db(out, true);
        // One campaign over many models and years, its duplicate line counted once.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM recalls"), 6);
        // That one campaign fans out to 40 vehicle-year links.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM recall_links WHERE campaign = '05V388000'"), 40);
        // The campaign's components are joined with "|" into one text.
        QCOMPARE(db.string("SELECT components FROM recalls WHERE campaign = '05V388000'"), QStringLiteral("VEHICLE SPEED CONTROL|ELECTRICAL SYSTEM:WIRING"));
        // The campaign's duplicated line for id 1118 in 2002 leaves one link, not two.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM recall_links WHERE campaign = '05V388000' AND vehicle_id = 1118 AND model_year = 2002"), 1);
        // Upper-case names with trims, the newer layout's advice flags, empty and long fields, Windows-1252 text.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM recall_links l JOIN vehicles v USING (vehicle_id) WHERE campaign = '24V200000' AND v.model = 'F-150'"), 2);
        // park_outside * 10 + do_not_drive packs both flags into one number: 10 means park-outside
        // is set and do-not-drive is clear.
        QCOMPARE(db.scalar("SELECT park_outside * 10 + do_not_drive FROM recalls WHERE campaign = '24V200000'"), 10);
        QCOMPARE(db.scalar("SELECT do_not_drive FROM recalls WHERE campaign = '24V300000'"), 1);
        // An empty potentially_affected field is stored as NULL, not as 0 or an empty string.
        QVERIFY(db.rows("SELECT potentially_affected FROM recalls WHERE campaign = '23V100000'").value(0).isNull(0));
        // A long summary keeps all 4049 of its characters.
        QCOMPARE(db.scalar("SELECT length(summary) FROM recalls WHERE campaign = '23V100000'"), 4049);
        // The Windows-1252 en dash and right quote arrive as their Unicode characters.
        QVERIFY(db.string("SELECT summary FROM recalls WHERE campaign = '24V200000'").contains(QStringLiteral("circuit \u2013 owners\u2019")));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM recall_links WHERE campaign = '08T011000'"), 0); // year 9999
        // An investigation's close date in ISO form and the recall campaign it names, joined with
        // "/".
        QCOMPARE(db.string("SELECT closed || '/' || recall_campaign FROM investigations WHERE action = 'EA05004'"), QStringLiteral("2005-10-21/05V388000"));
        // One investigation links to five vehicle-years.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM inv_links WHERE action = 'PE16005'"), 5);

        // Bulletins of both layouts, with their packed lists.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tsbs"), 8);
        // tsb_links holds one packed blob of bulletin ids per vehicle-year, and PackedIDs::decode
        // turns it back into the list compared here.
        QCOMPARE(PackedIDs::decode(db.rows("SELECT ids FROM tsb_links WHERE vehicle_id = 1118 AND model_year = 2002").value(0).data(0)),
                 (QList<qint64>{10000100, 10000101, 10000102, 10000103, 10000104, 10000200}));
        // A bulletin with two components stores them "|"-joined after its communication type.
        QCOMPARE(db.string("SELECT comm_type || '|' || components FROM tsbs WHERE nhtsa_id = 10200300"),
                 QStringLiteral("Service Bulletin/Repair Instructions|ELECTRICAL SYSTEM|POWER TRAIN"));

        // Complaints: a complaint naming two components counts once in the total.
        QCOMPARE(db.string("SELECT complaints || ',' || injuries FROM complaint_totals WHERE vehicle_id = 1118 AND model_year = 2002"), QStringLiteral("9,1"));
        // Subquery that finds the line by make and model; it is spliced into the queries below.
        const QString focus = QStringLiteral("(SELECT vehicle_id FROM vehicles WHERE make = 'FORD' AND model = 'Focus')");
        QCOMPARE(db.string("SELECT complaints || ',' || crashes FROM complaint_totals WHERE model_year = 2014 AND vehicle_id = " + focus), QStringLiteral("55,3"));
        // notably_high is a flag on each component row of complaints; this checks the power-train
        // row of that line's 2014 model year.
        QCOMPARE(db.scalar("SELECT notably_high FROM complaints JOIN components USING (component_id) WHERE name = 'POWER TRAIN' AND model_year = 2014 "
                           "AND vehicle_id = " + focus), 1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM complaints WHERE notably_high = 1"), 3); // also the Camry's brakes
        // A component name containing a colon stays one component and is stored once.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM components WHERE name = 'ENGINE AND ENGINE COOLING:ENGINE'"), 1);
        // Four complaints for that line's 2015 model year.
        QCOMPARE(db.scalar("SELECT complaints FROM complaint_totals t JOIN vehicles v USING (vehicle_id) WHERE v.model = 'F-150' AND t.model_year = 2015"), 4);

        // The given EPA file replaces the content's list for the vehicle-years it
        // lists (the 2002 Navigator's two rows, the 2015 F-150's one); the sources say EPA lists them.
        QCOMPARE(db.string("SELECT group_concat(variant, ',') FROM (SELECT variant FROM epa WHERE vehicle_id = 1118 AND model_year = 2002 ORDER BY 1)"),
                 QStringLiteral("Navigator 2WD,Navigator 4WD"));
        QCOMPARE(db.scalar("SELECT turbo FROM epa WHERE variant = 'F150 Pickup 2WD' AND model_year = 2015"), 1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM epa e JOIN vehicles v USING (vehicle_id) WHERE v.model = 'F-150' AND e.model_year = 2015"), 1);
        // sources is a string of letters; instr finding "e" in it is how the vehicle-year records
        // the EPA listing.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM vehicle_years y JOIN vehicles v USING (vehicle_id) WHERE v.model = 'Navigator' AND y.model_year = 2002 "
                           "AND instr(y.sources, 'e') > 0"), 1);

        // Every file credited with its date; only what was not imported is called generated.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM data_sources WHERE name LIKE 'NHTSA % file %' OR name LIKE 'EPA % file %'"), 8);
        // There is no generator credit for recalls, since recalls were imported.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM data_sources WHERE name LIKE 'vorelgen: recalls%'"), 0);

        // The research database holds the same records.
        SQLDB research(dir.filePath(QStringLiteral("research.db")), true);
        // The research database's recall_vehicles count must equal recall_links, and its complaint
        // totals must agree with the main database's.
        QCOMPARE(research.scalar("SELECT COUNT(*) FROM recall_vehicles"), db.scalar("SELECT COUNT(*) FROM recall_links"));
        QCOMPARE(research.scalar("SELECT SUM(complaints) FROM complaint_totals"), db.scalar("SELECT SUM(complaints) FROM complaint_totals"));
    }

    // EPA's published vehicles.csv, an older copy without baseModel, and the
    // packaged export with its own column names give the same row.
    void readsEpaListInEveryLayout_data()
    {
        // Three layouts: the published file with baseModel and extra engine columns, an older file
        // without baseModel and with CRLF line ends, and the quoted packaged export with its own
        // column names.
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("published") << QByteArray("year,make,model,baseModel,displ,cylinders,trany,drive,VClass,fuelType,eng_dscr,tCharger,sCharger,evMotor\n"
                                                 "2002,Lincoln,Navigator 2WD,Navigator,5.4,8,Automatic 4-spd,Rear-Wheel Drive,Standard Sport Utility Vehicle 2WD,Regular,,,,\n");
        QTest::newRow("without baseModel") << QByteArray("year,make,model,displ,cylinders,trany,drive,VClass,fuelType\r\n"
                                                         "2002,Lincoln,Navigator 2WD,5.4,8,Automatic 4-spd,Rear-Wheel Drive,Standard Sport Utility Vehicle 2WD,Regular\r\n");
        // The expected value is a single row, so the packaged export's second record, with NA for
        // transmission and displacement, adds no row of its own.
        QTest::newRow("packaged") << QByteArray("\"id\",\"make\",\"model\",\"year\",\"class\",\"trans\",\"drive\",\"cyl\",\"displ\",\"fuel\",\"hwy\",\"cty\"\n"
                                                "1,\"Lincoln\",\"Navigator 2WD\",2002,\"Standard Sport Utility Vehicle 2WD\",\"Automatic 4-spd\",\"Rear-Wheel Drive\",8,5.4,\"Regular\",17,12\n"
                                                "2,\"Lincoln\",\"Navigator 2WD\",2002,\"Standard Sport Utility Vehicle 2WD\",\"NA\",\"Rear-Wheel Drive\",8,NA,\"Regular\",17,12\n");
    }
    void readsEpaListInEveryLayout()
    {
        QFETCH(QByteArray, csv);
        QTemporaryDir dir;
        // The folder must exist first, because write() only opens the file.
        QDir().mkpath(dir.filePath(QStringLiteral("agency")));
        write(dir, QStringLiteral("agency/vehicles.csv"), csv);
        const QString out = dir.filePath(QStringLiteral("vorel.db"));
        // Only vehicles.csv is in the agency folder, and the catalogue is off.
        const Run run = build(dir.filePath(QStringLiteral("agency")), out, QString(), false);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        SQLDB db(out, true);
        // "Regular" in every layout comes out as "Regular Gasoline".
        QCOMPARE(db.string("SELECT group_concat(displacement_l || '|' || cylinders || '|' || transmission || '|' || drive || '|' || fuel_type || '|' || variant) "
                           "FROM epa WHERE vehicle_id = 1118 AND model_year = 2002"),
                 QStringLiteral("5.4|8|Automatic 4-spd|Rear-Wheel Drive|Regular Gasoline|Navigator 2WD"));
    }

    // The reviewed names table keeps sibling models apart and folds body,
    // drive and trim words into their line.
    void epaNamesKeepSiblingsApart()
    {
        // EpaNames::load takes the file path itself, while the alias table above is parsed here
        // before being passed in.
        const EpaNames names = EpaNames::load(QStringLiteral(FV_SOURCE_DIR "/tools/vorelgen/content/epa/names.json"));
        // Renders an answer as make|line pieces joined by " + " when Mapped, "left out" when
        // LeftOut, and an empty string for any other outcome. litres defaults to 0.0 for names
        // whose line does not depend on the engine's size.
        const auto line = [&](const char *make, const char *model, int year, double litres = 0.0) {
            const EpaNames::Answer a = names.look(QLatin1String(make), QLatin1String(model), year, litres);
            QStringList lines;
            for (const EpaNames::Line &l : a.lines)
                lines << l.make + QLatin1Char('|') + l.line;
            return a.outcome == EpaNames::Outcome::Mapped ? lines.join(QStringLiteral(" + "))
                   : a.outcome == EpaNames::Outcome::LeftOut ? QStringLiteral("left out") : QString();
        };
        // A longer name and its first word reach separate lines instead of sharing one.
        QCOMPARE(line("Plymouth", "Colt Vista", 1990), QStringLiteral("PLYMOUTH|Colt Vista"));
        QCOMPARE(line("Plymouth", "Colt", 1990), QStringLiteral("PLYMOUTH|Colt"));
        QCOMPARE(line("Chevrolet", "Silverado C15 2WD", 2010), QStringLiteral("CHEVROLET|Silverado 1500"));
        // Left out is its own outcome, distinct from an unknown name, which gives an empty string.
        QCOMPARE(line("Chevrolet", "Silverado 2500 2WD", 2001), QStringLiteral("left out"));
        QCOMPARE(line("Lexus", "IS 350", 2010), QStringLiteral("LEXUS|IS"));
        QCOMPARE(line("Lexus", "ES 300", 1995), QStringLiteral("LEXUS|ES"));
        QCOMPARE(line("Porsche", "911 Carrera 4/2", 1995), QStringLiteral("PORSCHE|911"));
        QCOMPARE(line("Ford", "F250 Pickup 2WD", 1990), QStringLiteral("FORD|F-250"));
        QCOMPARE(line("Scion", "tC", 2008), QStringLiteral("SCION|tC"));
        QCOMPARE(line("Roush Performance", "Stage 3 Mustang", 2008), QStringLiteral("left out"));
        // A name found in neither table gives neither outcome, so the lambda returns an empty
        // string.
        QCOMPARE(line("Ford", "No Such Model", 2008), QString());
        // One name for two lines; a series name split by the engine's size.
        QCOMPARE(line("Ferrari", "328 GTS/GTB", 1987), QStringLiteral("FERRARI|328 GTB + FERRARI|328 GTS"));
        // The series name is split by displacement: 2.7 and 3.4 litres give different lines, while
        // 3.0 is left out.
        QCOMPARE(line("BMW", "5 Series", 1986, 2.7), QStringLiteral("BMW|528e"));
        QCOMPARE(line("BMW", "5 Series", 1986, 3.4), QStringLiteral("BMW|535i"));
        QCOMPARE(line("BMW", "5 Series", 1986, 3.0), QStringLiteral("left out"));
        QCOMPARE(line("McLaren Automotive", "MP4-12C Coupe", 2012), QStringLiteral("MCLAREN|MP4-12C"));
        // A name left out needs its reason.
        bool refused = false;
        try {
            EpaNames::fromJson(QJsonDocument::fromJson(R"({"left_out": {"Ford": {"F350": ""}}})").object(), QStringLiteral("t"));
        } catch (const GenError &) {
            refused = true;
        }
        QVERIFY(refused);
        refused = false;
        try {
            // A names value ending in " + " leaves an empty line after the separator and must be
            // refused too.
            EpaNames::fromJson(QJsonDocument::fromJson(R"({"names": {"Ford": {"F150": "F-150 + "}}})").object(), QStringLiteral("t"));
        } catch (const GenError &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // Run without a runtime folder (as the build runs it), the generator
    // leaves nothing in the temporary folder, however it ends.
    void leavesNoRuntimeFolder()
    {
        // XDG_RUNTIME_DIR is removed and TMPDIR points at a fresh folder, so anything the
        // generator leaves in its temporary folder lands where it is counted.
        QTemporaryDir tmp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        QProcess p;
        p.setProcessEnvironment(env);
        // "--profile" without a value must end the run with exit code 1.
        p.start(QStringLiteral(FV_BIN_DIR "/vorelgen"), {QStringLiteral("--profile")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        // Hidden entries are listed too, so dot-files count; the list must be empty.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void aFailedImportLeavesTheOldDatabase()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("agency")));
        // Copies every fixture, so that apart from the appended record the build would succeed.
        for (const QString &f : QDir(kFixtures).entryList(QDir::Files))
            QFile::copy(kFixtures + QLatin1Char('/') + f, dir.filePath(QStringLiteral("agency/") + f));
        QFile inv(dir.filePath(QStringLiteral("agency/FLAT_INV.txt")));
        inv.open(QIODevice::Append);
        // Month 13 in the ODATE field makes an impossible date.
        inv.write("PE20001\tFORD\tFOCUS\t2014\tENGINE\tFord\t20201301\t\t\tStall\tStalls.\r\n");
        inv.close();
        const QString out = write(dir, "vorel.db", "the old database");
        const Run run = build(dir.filePath(QStringLiteral("agency")), out, QString(), false);
        // Status 1 is the generator's exit code for a failed import.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QLatin1String("FLAT_INV.txt, line 24, field 7 (ODATE): \"20201301\" is not a date")), qPrintable(run.err));
        QFile old(out);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old database"));
        // No ".part" file may remain next to the output after the failure.
        QVERIFY(!QFile::exists(out + QStringLiteral(".part")));
    }
};

// Runs the slots without a GUI application object; the moc include supplies the meta-object code
// for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestAgencyImport)
#include "test_agencyimport.moc"

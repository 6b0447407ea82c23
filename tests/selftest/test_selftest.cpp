/*
 * Runs the application binary as a separate process in its self-test and garage child modes, and
 * checks each report line by line: the banner, group titles, PASS/FAIL/SKIP lines and the closing
 * RESULT line, along with the exit status. It also calls several check helpers directly: garage
 * read-back, guide walking, ID packing, PDF scanning and the preferences guard. initTestCase
 * creates one temporary folder and cleanupTestCase removes it. run() points each child's TMPDIR
 * and XDG_CONFIG_HOME into that folder, so expectNoScratch can confirm that no fv-selftest-* entry
 * is left behind. Most tests shape a FixtureDb with prepareFixture and a few SQL statements before
 * starting a run.
 */
#include "data/pagechecksum.h"
#include "data/sqldb.h"
#include "platform/prefs.h"
#include "selftest/garagechecks.h"
#include "selftest/guidechecks.h"
#include "selftest/pdfscan.h"
#include "selftest/prefsguard.h"
#include "selftest/selftest.h"
#include "selftest/vehiclechecks.h"
#include "support/fixturedb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// The path is fixed at build time from the FV_BIN_DIR macro, so the test always starts the binary
// built alongside it.
const QString program = QStringLiteral(FV_BIN_DIR "/fenwhistle-vorel");

// Outcome of one child process. run() returns the defaults (status -1, no lines) when the child
// times out or does not exit normally, so any check on status 0 or 1 then fails.
struct Run
{
    int status = -1;
    // Standard output only, split at newlines with blank lines dropped; standard error is not
    // read.
    QStringList lines;
};

} // namespace

// QtTest runs each private slot as a test function; a slot ending in _data supplies the rows its
// namesake runs once per row.
class TestSelfTest : public QObject
{
    Q_OBJECT

    // The runs' temporary folder: nothing may be left in it. Made by
    // initTestCase, so that a run that only lists the functions (which ends
    // the process without destroying this object) leaves none.
    std::optional<QTemporaryDir> m_tmp;

    // Builds the child's environment from the current one, removing the variables it controls
    // first so a developer's own settings never leak into a run.
    Run run(const QStringList &args, const QString &db, const QString &mutation = QString(),
            const QString &seed = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VOREL_SEED_DB"));
        // The seed variable is set whenever the string is non-null, so an empty but non-null value
        // such as QStringLiteral("") reaches the child as an empty variable; wholeRunFormat's
        // "empty value" row relies on this.
        if (!seed.isNull())
            env.insert(QStringLiteral("VOREL_SEED_DB"), seed);
        env.remove(QStringLiteral("FV_SELFTEST_MUTATE"));
        // An empty mutation leaves FAIL_MUTATE unset entirely rather than set to an empty word.
        if (!mutation.isEmpty())
            env.insert(QStringLiteral("FV_SELFTEST_MUTATE"), mutation);
        env.insert(QStringLiteral("VOREL_DB"), db);
        // The photos folder sits beside the database: for a db of /t/x/vorel.db the child gets
        // /t/x/photos.
        env.insert(QStringLiteral("VOREL_PHOTOS"), QFileInfo(db).absolutePath() + QStringLiteral("/photos"));
        env.insert(QStringLiteral("TMPDIR"), m_tmp->path());
        // The runs' preferences: never the user's own.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_tmp->filePath(QStringLiteral("config")));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        // QProcess timeouts are in milliseconds, so a child gets one minute; a crash or a timeout
        // yields the empty default Run.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return {};
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // Because blank lines are skipped, the indices tests use (lines[0] the banner, back() the
        // RESULT line) count only non-empty lines.
        return {p.exitCode(), out.split(u'\n', Qt::SkipEmptyParts)};
    }

    // A plain self-test with no seed, so the research cross-check group is not run.
    Run selfTest(const QString &db, const QString &mutation = QString())
    {
        return run({QStringLiteral("--selftest")}, db, mutation);
    }

    void expectNoScratch()
    {
        // Hidden entries are included so that dot-named scratch files also count as leftovers.
        QVERIFY(QDir(m_tmp->path())
                    .entryList({QStringLiteral("fv-selftest-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
    }

    // Where the child's preferences file is expected, under the XDG_CONFIG_HOME that run() sets.
    QString prefsFile() const { return m_tmp->filePath(QStringLiteral("config/Brackenfold/Fenwhistle Vorel.ini")); }

    // The run's four-line answer when the reference database does not open.
    void expectOpenFailure(const Run &r, const QString &db)
    {
        // mid(1) skips the banner, whose timestamp changes from run to run.
        QCOMPARE(r.status, 1);
        QCOMPARE(r.lines.mid(1), (QStringList{"== App database", "FAIL  vorel.db opens from " + db,
                                              "RESULT: 1 FAILED, 0 passed"}));
        expectNoScratch();
    }

    // A fixture that holds both test vehicles and one complaint row whose
    // stored verdict agrees with the rule.
    static void prepareFixture(FixtureDb &db)
    {
        // QVERIFY returns only from this helper, so on failure the calling test still continues,
        // but it is already marked failed.
        QVERIFY2(db.ok(), qPrintable(db.error()));
        // Adds vehicle 20 and replaces every complaint row with a single one, so the
        // complaint-rule check sees exactly one row.
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO vehicles VALUES (20, 'FORD', 'Focus', 'Ford', 'Passenger Car', 2012, 2018, 2012, 2018, 0, 0, "
            "'high', 'vpic', '', NULL);"
            "DELETE FROM complaints;"
            "INSERT INTO complaints VALUES (1, 2002, 1, 9101, 5, 32, 0.1, 0.1, 1.0, 0.0, 0);")));
    }

    // Changes one byte of the row stored last in a table's first page (the
    // end of its cell area, just before the page's reserved bytes).
    static bool flipLastCellByte(const QString &path, const QString &table)
    {
        // Finds the table's root page and the page size through SQLite, then edits the file
        // directly without going through SQLite.
        qint64 root = 0, pageSize = 0;
        {
            // The connection is scoped so it closes before the raw write, leaving SQLite no chance
            // to rewrite or cache the page.
            SQLDB db(path, false);
            root = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = ?"), {table});
            pageSize = db.scalar(QStringLiteral("PRAGMA page_size"));
        }
        QFile file(path);
        // Pages are numbered from 1, so page N ends at byte N*pageSize; for root 3 and a 4096-byte
        // page this lands 4096*3 - reserveBytes - 1 bytes in, the last byte before the reserved
        // tail.
        const qint64 at = root * pageSize - PageChecksum::reserveBytes - 1;
        char byte = 0;
        // A root below 2 is refused, which excludes page 1, the schema's own page. The second seek
        // moves back because getChar advanced the position past the byte.
        if (root < 2 || !file.open(QIODevice::ReadWrite) || !file.seek(at) || !file.getChar(&byte) || !file.seek(at))
            return false;
        // XOR with 0x01 flips the lowest bit, so the written byte always differs from the one
        // read.
        return file.putChar(char(byte ^ 0x01));
    }

private slots:
    void initTestCase()
    {
        m_tmp.emplace();
        QVERIFY(m_tmp->isValid());
    }
    // Resetting the optional destroys the QTemporaryDir, which removes the folder with everything
    // in it.
    void cleanupTestCase() { m_tmp.reset(); }

    // Both rows give the same four-line failure; the mutation row also checks that a word the
    // program does not know still appears in the banner.
    void missingDatabaseEndsAtOnce_data()
    {
        QTest::addColumn<QString>("mutation");
        QTest::addColumn<QString>("tail");
        QTest::newRow("plain") << QString() << QString();
        QTest::newRow("mutation without a known word") << "Vin" << " — MUTATION \"Vin\": failures are EXPECTED";
    }

    void missingDatabaseEndsAtOnce()
    {
        QFETCH(QString, mutation);
        QFETCH(QString, tail);
        // The "absent" subfolder is never created, so the database cannot exist at this path.
        const QString db = m_tmp->path() + QStringLiteral("/absent/vorel.db");
        const Run r = selfTest(db, mutation);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.lines.size(), 4);
        // Anchored, so the whole first line must match: the title, a UTC timestamp, then the
        // escaped tail. An empty tail leaves the pattern ending at "Z".
        const QRegularExpression banner(QRegularExpression::anchoredPattern(
            QStringLiteral("KVRN Fenwhistle Vorel self-test — \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ") +
            QRegularExpression::escape(tail)));
        QVERIFY2(banner.match(r.lines[0]).hasMatch(), qPrintable(r.lines[0]));
        QCOMPARE(r.lines[1], "== App database");
        QCOMPARE(r.lines[2], "FAIL  vorel.db opens from " + db);
        QCOMPARE(r.lines[3], "RESULT: 1 FAILED, 0 passed");
        expectNoScratch();
    }

    // A file that is there but is no reference database ends the run at its
    // first check, as a missing one does.
    void unreadableDatabaseEndsAtOnce_data()
    {
        // A row with no SQL overwrites the fixture file with its bytes (nothing at all for "empty
        // file"); a row with SQL keeps a valid database and drops one table the run needs.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("sql");
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("not a database") << QByteArray("SQLite format 2\0 but really a note\n").repeated(200) << QString();
        QTest::newRow("no meta table") << QByteArray() << "DROP TABLE meta;";
        QTest::newRow("no components table") << QByteArray() << "DROP TABLE components;";
    }

    void unreadableDatabaseEndsAtOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, sql);
        FixtureDb db;
        QVERIFY(db.ok());
        if (sql.isEmpty()) {
            QFile file(db.path());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        } else {
            QVERIFY(db.exec(sql));
        }
        expectOpenFailure(selfTest(db.path()), db.path());
    }

    // A table that cannot be read or is gone fails its count, even where the
    // build's record says 0, and the run still ends with its result line.
    void unreadableTablesFailTheirCounts_data()
    {
        // The quick_check failure line, expected in every row where pages are damaged.
        const QString intact = "FAIL  every page of the file reads back intact (SQLite quick_check)";
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<bool>("sealed");
        QTest::addColumn<QStringList>("failures");
        // Sets the build record's counts for both tables to 0, so the dropped tables would agree
        // with a count-only comparison; the run must still fail them.
        const QString zero = "UPDATE meta SET value = json_set(value, '$.investigations', 0, '$.tsb_links', 0) "
                             "WHERE key = 'counts';";
        QTest::newRow("dropped, counted as none")
            << zero + "DROP TABLE investigations; DROP TABLE tsb_links;" << QString() << false
            << QStringList{"FAIL  investigations: 0 rows, same as the build report",
                           "FAIL  service-bulletin links decode to the counted total (0)"};
        QTest::newRow("damaged images") << QString() << "images" << false
                                        << QStringList{"FAIL  images: 0 rows, same as the build report", intact};
        QTest::newRow("damaged search index") << QString() << "search_data" << false
                                              << QStringList{"FAIL  FTS5 search index built (0 entries)", intact};
        // One byte of a recall changed: only the page checksum tells.
        QTest::newRow("sealed, one byte of recalls") << QString() << "recalls" << true << QStringList{intact};
    }

    void unreadableTablesFailTheirCounts()
    {
        QFETCH(QString, sql);
        QFETCH(QString, damaged);
        QFETCH(bool, sealed);
        QFETCH(QStringList, failures);
        FixtureDb db;
        prepareFixture(db);
        // Rows without SQL skip exec; a failed statement fails the test before the run.
        QVERIFY(sql.isEmpty() || db.exec(sql));
        // Sealed rows add page checksums first, then change one byte in place; other rows damage
        // the whole table through the fixture.
        if (sealed) {
            // seal reports success with an empty string, so any message fails the test and shows
            // the text.
            QCOMPARE(PageChecksum::seal(db.path()), QString());
            QVERIFY(flipLastCellByte(db.path(), damaged));
        } else {
            QVERIFY(damaged.isEmpty() || db.damageTable(damaged));
        }
        const Run r = selfTest(db.path());
        QCOMPARE(r.status, 1);
        const QString all = r.lines.join(u'\n');
        // Each expected failure must appear as a complete line; on a miss the full report is
        // printed.
        for (const QString &line : failures)
            QVERIFY2(r.lines.contains(line), qPrintable(all));
        // Whatever fails, the run must reach a RESULT line that counts failures.
        QVERIFY2(!r.lines.isEmpty() && r.lines.back().startsWith("RESULT: ") && r.lines.back().contains(" FAILED, "),
                 qPrintable(all));
        expectNoScratch();
    }

    // The 1970s check needs 1970s models: none at all is no pass.
    void earlyModelsCheckNeedsModels()
    {
        // Two separate fixtures: the first has no 1970s model and must fail, the second adds one
        // low-confidence 1975 model with its year row and must pass.
        const QString label = "1970s models come from NHTSA record mentions (marked low confidence)";
        FixtureDb db;
        prepareFixture(db);
        QVERIFY(selfTest(db.path()).lines.contains("FAIL  " + label));
        FixtureDb found;
        prepareFixture(found);
        QVERIFY(found.exec("INSERT INTO vehicles VALUES (21, 'CHEVROLET', 'Nova', 'Chevrolet', 'Passenger Car', 1975, "
                           "1975, NULL, NULL, 0, 0, 'low', 'nhtsa', '', NULL);"
                           "INSERT INTO vehicle_years (vehicle_id, model_year, sources) VALUES (21, 1975, 'o');"));
        QVERIFY(selfTest(found.path()).lines.contains("PASS  " + label));
    }

    // A copy without page checksums (a dump read back, an older build) is named.
    void uncheckedDataFails()
    {
        // The same fixture is run twice, first unsealed and then after sealing, so the checksum
        // line is the only intended difference.
        const QString unsealed = "FAIL  the reference data carries no page checksums; damage could go unseen";
        FixtureDb db;
        prepareFixture(db);
        QVERIFY(selfTest(db.path()).lines.contains(unsealed));
        QCOMPARE(PageChecksum::seal(db.path()), QString());
        const QStringList lines = selfTest(db.path()).lines;
        QVERIFY(lines.contains("PASS  the reference data carries page checksums") && !lines.contains(unsealed));
    }

    // Whether the run ends early or goes through every group, the user's
    // preferences are as they were, an absent theme staying absent and an
    // absent preferences file too.
    void prefsSurviveTheRun_data()
    {
        // whole picks the fixture or an absent database, themed adds a theme key, and stored
        // decides whether a preferences file exists at all.
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("themed");
        QTest::addColumn<bool>("stored");
        QTest::newRow("whole run, theme chosen") << true << true << true;
        QTest::newRow("whole run, no theme") << true << false << true;
        QTest::newRow("ends at the database") << false << true << true;
        QTest::newRow("whole run, no preferences file") << true << false << false;
    }

    void prefsSurviveTheRun()
    {
        QFETCH(bool, whole);
        QFETCH(bool, themed);
        QFETCH(bool, stored);
        // The config folder is shared by every row, so the previous row's file is removed first.
        QFile::remove(prefsFile());
        if (stored) {
            QSettings prefs(prefsFile(), QSettings::IniFormat);
            if (themed)
                prefs.setValue("kvrn.theme", "rose-gold");
            prefs.setValue("fv.lastVehicle", "1:2002");
            prefs.setValue("kvrn.zoom", 1.25);
            prefs.setValue("garage/sort", "nickname");
        }
        // Reads every key back as key=value, so values and key sets are compared together.
        const auto readBack = [this] {
            const QSettings prefs(prefsFile(), QSettings::IniFormat);
            QStringList out;
            for (const QString &key : prefs.allKeys())
                out.append(key + '=' + prefs.value(key).toString());
            return out;
        };
        const QStringList before = stored ? readBack() : QStringList();
        // Four keys with a theme, three without, and none when no file was written.
        QCOMPARE(before.size(), stored ? (themed ? 4 : 3) : 0);

        FixtureDb db;
        prepareFixture(db);
        // A missing database makes the run stop after its first group; the preferences must
        // survive either way.
        const Run r = selfTest(whole ? db.path() : m_tmp->filePath("absent.db"));
        QVERIFY(!r.lines.isEmpty() && r.lines.back().startsWith("RESULT: "));
        // The "Look, help and wording" group appears only when the run goes through every group.
        QCOMPARE(r.lines.contains("== Look, help and wording"), whole);
        QCOMPARE(readBack(), before);
        // Neither the file nor its folder may be created by a run that found none.
        QCOMPARE(QFileInfo::exists(prefsFile()), stored);
        QCOMPARE(QFileInfo::exists(QFileInfo(prefsFile()).path()), stored);
    }

    void missingVehiclesEndTheRun()
    {
        // prepareFixture is not called here, so the vehicle check finds too few vehicles.
        FixtureDb db; // has no Focus
        const Run r = selfTest(db.path());
        QCOMPARE(r.status, 1);
        QVERIFY(r.lines.size() > 4);
        // The two lines just before RESULT must be the vehicle group's title and its failure,
        // showing the run stopped there.
        QCOMPARE(r.lines.mid(r.lines.size() - 3, 2),
                 (QStringList{"== Vehicle page: 2002 Lincoln Navigator, 2013-2016 Ford Focus", "FAIL  test vehicles found"}));
        QVERIFY(r.lines.back().startsWith("RESULT: "));
        expectNoScratch();
    }

    // A research database that does not open, is no database or is named by
    // an empty value only brings the note.
    void wholeRunFormat_data()
    {
        // A null bytes value means no file is written; QByteArray("") is empty but not null, so
        // the "empty file" row creates a zero-length file.
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QByteArray>("bytes");
        // The "missing" row names a file that is never written.
        QTest::newRow("missing") << m_tmp->filePath(QStringLiteral("none.db")) << QByteArray();
        QTest::newRow("empty value") << QStringLiteral("") << QByteArray();
        QTest::newRow("empty file") << m_tmp->filePath(QStringLiteral("empty.db")) << QByteArray("");
        QTest::newRow("not a database") << m_tmp->filePath(QStringLiteral("text.db"))
                                        << QByteArray("no database here, only some text\n").repeated(200);
    }

    void wholeRunFormat()
    {
        QFETCH(QString, seed);
        QFETCH(QByteArray, bytes);
        // isNull, not isEmpty, separates "write nothing" from "write an empty file".
        if (!bytes.isNull()) {
            QFile file(seed);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        FixtureDb db;
        prepareFixture(db);
        const Run r = run({QStringLiteral("--selftest")}, db.path(), QString(), seed);
        QCOMPARE(r.status, 1); // the fixture is far too small for the size checks
        QStringList titles;
        qsizetype passed = 0;
        qsizetype failed = 0;
        // mid(1, size - 3) skips the banner and the last two lines: with 20 lines it scans indices
        // 1 to 17, leaving out the seed note and RESULT.
        for (const QString &line : r.lines.mid(1, r.lines.size() - 3)) {
            if (line.startsWith("== "))
                titles.append(line.mid(3));
            else if (line.startsWith("PASS  "))
                ++passed;
            else if (line.startsWith("FAIL  "))
                ++failed;
            else if (!line.startsWith("SKIP  "))
                QFAIL(qPrintable("stray line: " + line));
        }
        // Twelve groups in fixed order; no cross-check group appears because every row's seed is
        // unusable.
        QCOMPARE(titles, (QStringList{"App database", "Year → Make → Model picker",
                                      "Vehicle page: 2002 Lincoln Navigator, 2013-2016 Ford Focus", "Photos and credits",
                                      "Search (SQLite FTS5)", "Trouble codes", "Troubleshooting guides",
                                      "OBD-I and older vehicles", "VIN: model year and check digit (offline)",
                                      "My Garage: survives a relaunch", "Trouble Code Report (PDF)",
                                      "Look, help and wording"}));
        QCOMPARE(r.lines[r.lines.size() - 2], "(Set VOREL_SEED_DB to cross-check against the research database.)");
        // The totals must equal the tallies made here; SKIP lines count as neither passed nor
        // failed.
        QCOMPARE(r.lines.back(), QStringLiteral("RESULT: %1 FAILED, %2 passed").arg(failed).arg(passed));
        QVERIFY(passed > 0);
        expectNoScratch();
    }

    void complaintRowsCheckNeedsTheWholeTable_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("line");
        // Sets the build record's complaint row count to 1, matching the single row prepareFixture
        // leaves.
        const QString counted = "UPDATE meta SET value = json_set(value, '$.complaint_rows', 1) WHERE key = 'counts';";
        const QString label = "the app's \"notably high\" rule gives the same answer as the research database on all ";
        // Counted and readable passes; left as it is, the line reports 0 rows and fails; with the
        // table renamed it still claims 1 row but fails.
        QTest::newRow("counted") << counted << "PASS  " + label + "1 rows (0 differ, 0 flagged)";
        QTest::newRow("not counted") << QString() << "FAIL  " + label + "0 rows (0 differ, 0 flagged)";
        QTest::newRow("unreadable") << counted + "ALTER TABLE complaints RENAME TO gone;"
                                    << "FAIL  " + label + "1 rows (0 differ, 0 flagged)";
    }

    void complaintRowsCheckNeedsTheWholeTable()
    {
        QFETCH(QString, sql);
        QFETCH(QString, line);
        FixtureDb db;
        prepareFixture(db);
        QVERIFY(sql.isEmpty() || db.exec(sql));
        const Run r = selfTest(db.path());
        QVERIFY2(r.lines.contains(line), qPrintable(r.lines.join(u'\n')));
    }

    // With no mutation, the stored verdict and the rule agree. Under "xflagx" the same row must
    // come out as one difference and one flag, and the banner must mark failures as expected.
    void mutationFlagFailsTheComplaintRule()
    {
        FixtureDb db;
        prepareFixture(db);
        // Stored "not notably high", but the lowered bound of 2.0 says yes.
        QVERIFY(db.exec("UPDATE meta SET value = json_set(value, '$.complaint_rows', 1) WHERE key = 'counts';"
                        "UPDATE complaints SET complaints = 30, vehicle_year_complaints = 60, share_index = 2.5, "
                        "z_score = 5.0;"));
        const QString label = "the app's \"notably high\" rule gives the same answer as the research database on all "
                              "1 rows (";
        // The same fixture is run twice; only the mutation variable changes between the two runs.
        QVERIFY(selfTest(db.path()).lines.contains("PASS  " + label + "0 differ, 0 flagged)"));
        const Run r = selfTest(db.path(), "xflagx");
        QVERIFY(r.lines.front().endsWith(" — MUTATION \"xflagx\": failures are EXPECTED"));
        QVERIFY(r.lines.contains("FAIL  " + label + "1 differ, 1 flagged)"));
        QCOMPARE(r.status, 1);
    }

    void garageChildren()
    {
        // The garage folder does not exist yet and the name contains a space; the child must
        // create the folder.
        const QString file = m_tmp->path() + QStringLiteral("/garage/My Garage.sqlite");
        // The child modes run against a database path that does not exist.
        const QString db = m_tmp->path() + QStringLiteral("/absent.db");
        // Two writes to the same file; the read below shows that each one added one garage line
        // and one service line.
        QCOMPARE(run({"--fv-child-garage-write", file}, db).status, 0);
        QCOMPARE(run({"--fv-child-garage-write", file}, db).status, 0);
        // The write option without a path counts as absent.
        const Run read = run({"--fv-child-garage-read", file, "--fv-child-garage-write"}, db);
        QCOMPARE(read.status, 0);
        const QString garage = "GARAGE|2002 Lincoln Navigator|Big Blue|181900|Air ride sags overnight";
        const QString service = "SERVICE|2026-10-01|Oil change|$64";
        QCOMPARE(read.lines, (QStringList{garage, garage, service, service}));

        // A path under /proc/none cannot be created, so both child modes must exit with 3, and the
        // reader prints nothing.
        const Run broken = run({"--fv-child-garage-read", "/proc/none/garage.sqlite"}, db);
        QCOMPARE(broken.status, 3);
        QVERIFY(broken.lines.isEmpty());
        QCOMPARE(run({"--fv-child-garage-write", "/proc/none/garage.sqlite"}, db).status, 3);

        // A last option has no path: neither child mode, so the self-test runs.
        const Run next = run({"--selftest", "--fv-child-garage-write"}, db);
        QCOMPARE(next.status, 1);
        QCOMPARE(next.lines.size(), 4);
    }

    // A research database without the vehicles' figures fails the cross-check
    // line by line instead of passing on empty answers.
    void crossCheckOnAnEmptyResearchDatabase()
    {
        FixtureDb db;
        prepareFixture(db);
        // The seed has every table and column the cross-check queries but no rows, so each
        // comparison gets empty answers.
        const QString seedPath = m_tmp->filePath(QStringLiteral("seed.db"));
        {
            // Scoped so the seed connection closes before the child opens the file.
            SQLDB seed(seedPath, false);
            seed.exec(QStringLiteral(
                "CREATE TABLE recalls(id); CREATE TABLE vehicles(id);"
                "CREATE TABLE vehicle_complaint_summary(component, complaints, vehicle_id, model_year, level);"
                "CREATE TABLE complaint_totals(complaints, vehicle_id, model_year);"
                "CREATE TABLE tsb_vehicles(nhtsa_id, vehicle_id, model_year);"
                "CREATE TABLE recall_vehicles(vehicle_id, model_year, campaign_number);"));
        }
        const Run r = run({QStringLiteral("--selftest")}, db.path(), QString(), seedPath);
        const qsizetype at = r.lines.indexOf(QStringLiteral("== Cross-check against the research database (read-only)"));
        // at > 0 because index 0 is always the banner.
        QVERIFY2(at > 0, qPrintable(r.lines.join(u'\n')));
        // The six lines after the group title: indices 1 to 3 are the three vehicle comparisons
        // and 5 is the bulletin link; 0 and 4 are not checked.
        const QStringList group = r.lines.mid(at + 1, 6);
        QCOMPARE(group[1], QStringLiteral("FAIL  2002 Lincoln Navigator: every chart bar and the total equal the research "
                                          "database (0 complaints)"));
        QVERIFY(group[2].startsWith(QStringLiteral("FAIL  2014 Ford Focus: ")));
        QVERIFY(group[3].startsWith(QStringLiteral("FAIL  2015 Ford F-150: ")));
        QCOMPARE(group[5], QStringLiteral("FAIL  05V388 is linked to the 2002 Navigator in the research database too"));
        QVERIFY(r.lines.back().startsWith(QStringLiteral("RESULT: ")));
        expectNoScratch();
    }

    // On the full generated database with its research database every one of
    // the thirteen groups runs and passes.
    void fullRunPasses()
    {
        // Both paths come from build macros; the test is skipped when either generated file is
        // absent.
        const QString full = QStringLiteral(FV_RESOURCE_DIR "/vorel.db");
        const QString seed = QStringLiteral(FV_TESTDATA_DIR "/research-full.db");
        if (!QFileInfo::exists(full) || !QFileInfo::exists(seed))
            QSKIP("the full databases have not been generated");
        const Run r = run({QStringLiteral("--selftest")}, full, QString(), seed);
        // On failure, only the FAIL lines are shown.
        QVERIFY2(r.status == 0, qPrintable(r.lines.filter(QStringLiteral("FAIL  ")).join(u'\n')));
        // Thirteen groups: the twelve of wholeRunFormat plus the research cross-check.
        QCOMPARE(r.lines.filter(QRegularExpression(QStringLiteral("^== "))).size(), 13);
        QVERIFY(r.lines.back().startsWith(QStringLiteral("RESULT: ALL ")));
        expectNoScratch();
    }

    // The relaunch check needs both lines of the read child and two clean exits.
    void garageReadBack()
    {
        const QString garage = QStringLiteral("GARAGE|2002 Lincoln Navigator|Big Blue|181900|Air ride sags overnight\n");
        const QString service = QStringLiteral("SERVICE|2026-10-01|Oil change|$64\n");
        // Both lines exactly, with zero in the first two arguments, are accepted; a missing
        // service line, a 4 in place of a zero, or a garage line with extra text is rejected.
        QVERIFY(GarageChecks::readBack(0, 0, garage + service));
        QVERIFY(!GarageChecks::readBack(0, 0, garage));
        QVERIFY(!GarageChecks::readBack(4, 0, garage + service));
        QVERIFY(!GarageChecks::readBack(0, 0, garage.chopped(1) + QStringLiteral(" and more\n") + service));
    }

    // runChild starts the current executable, which here is the test binary: "-functions" makes
    // QtTest list its test functions and exit 0, and an unknown function name makes it exit 1.
    void childRunnerStartsThisProgram()
    {
        // Here "this program" is the test itself: it lists its functions,
        // leaving nothing in its temporary folder.
        const QString tmp = m_tmp->filePath(QStringLiteral("child"));
        QVERIFY(QDir().mkpath(tmp));
        const QByteArray tmpBefore = qgetenv("TMPDIR");
        // The child inherits TMPDIR, so its temporary files land in a dedicated empty folder that
        // can be checked afterwards.
        qputenv("TMPDIR", QFile::encodeName(tmp));
        const FVSelfTest::ChildResult listed = FVSelfTest::runChild({"-functions"});
        const int unknown = FVSelfTest::runChild({"noSuchFunction"}).status;
        // TMPDIR is restored before any comparison, because a failing QCOMPARE returns at once and
        // would leave it changed. If it was unset before, it is unset again.
        if (tmpBefore.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpBefore);
        QCOMPARE(listed.status, 0);
        QVERIFY(listed.output.contains("childRunnerStartsThisProgram()"));
        QCOMPARE(unknown, 1);
        QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void guideWalk_data()
    {
        QTest::addColumn<QList<GuideNode>>("nodes");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("problems");
        // q builds a question step with yes and no targets; end builds a step with a closing
        // instruction and no branches.
        const auto q = [](const char *id, const char *yes, const char *no) {
            return GuideNode{id, "q", "?", "", QString(yes), QString(no)};
        };
        const auto end = [](const char *id) { return GuideNode{id, "end", "", "Stop.", std::nullopt, std::nullopt}; };
        // Both branches rejoin at d without a cycle, so no problems are reported.
        QTest::newRow("diamond") << QList<GuideNode>{q("a", "b", "c"), q("b", "d", "d"), q("c", "d", "d"), end("d")}
                                 << "https://x.org" << QStringList{};
        // b's yes goes back to a, so one loop at a is reported.
        QTest::newRow("loop to the start") << QList<GuideNode>{q("a", "b", "c"), q("b", "a", "c"), end("c")}
                                           << "https://x.org" << QStringList{"g: loop at a"};
        // An end step that still has a yes branch: it is reported for not stopping, and it creates
        // a loop back to a. z is never reached, and the plain http scheme is reported as a sources
        // problem.
        GuideNode leaky = end("c");
        leaky.yes = "a";
        QTest::newRow("end goes on, unreachable step, plain http source")
            << QList<GuideNode>{q("a", "c", "c"), leaky, end("z")} << "http://x.org"
            << QStringList{"g/c: end must stop and say what to do", "g: loop at a", "g: loop at a",
                           "g: 1 unreachable step(s)", "g: sources"}; // each path to c loops once
    }

    void guideWalk()
    {
        QFETCH(QList<GuideNode>, nodes);
        QFETCH(QString, source);
        QFETCH(QStringList, problems);
        // The guide's safety note and source keys match the two hashes, so only the nodes and the
        // source's scheme vary between rows.
        const Guide g{"g", "", "", "", {"jack"}, {"pro"}, {"s"}, nodes};
        const QHash<QString, SafetyNote> notes{{"jack", SafetyNote{"jack", "", "", std::nullopt}}};
        const QHash<QString, SourceRef> sources{{"s", SourceRef{"s", "", "", source}}};
        QCOMPARE(GuideChecks::problems({g}, notes, sources), problems);
        // A guide with no steps gives the single problem "e: empty".
        QCOMPARE(GuideChecks::problems({Guide{"e", "", "", "", {}, {}, {}, {}}}, notes, sources), QStringList{"e: empty"});
    }

    void bulletinPacking()
    {
        // Pins the exact packed bytes for one ascending list; for a list with a large gap, only
        // the packed length is checked.
        QCOMPARE(VehicleChecks::packIDs({3, 10, 200, 201}), QByteArray("\x03\x07\xBE\x01\x01"));
        QCOMPARE(VehicleChecks::packIDs({0, 9000000}).size(), 5);
    }

    void pdfScan()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("a/b"));
        // Only the extension counts, in any case: Manual.PDF is found and notes.pdf.txt is not.
        // All three files are created empty.
        for (const char *name : {"a/b/Manual.PDF", "a/notes.pdf.txt", "top.pdf"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        PdfScan::Result r = PdfScan::find(dir.path(), 3);
        QVERIFY(r.listed);
        r.found.sort();
        QCOMPARE(r.found, (QStringList{"a/b/Manual.PDF", "top.pdf"}));
        // With 1 as the second argument, only one of the two files is found.
        QCOMPARE(PdfScan::find(dir.path(), 1).found.size(), 1);
        // A folder that cannot be listed is not a clean one.
        QVERIFY(!PdfScan::find(dir.filePath("missing"), 3).listed);
        // A missing folder and a plain file both report listed as false, not an empty result.
        QVERIFY(!PdfScan::find(dir.filePath("top.pdf"), 3).listed);
    }

    void prefsComeBack()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("prefs.ini");
        // The shared Prefs instance is pointed at a temporary file so the real preferences are
        // never touched.
        Prefs &prefs = Prefs::shared();
        prefs.useFile(file);
        prefs.setValue("kvrn.theme", "rose-gold");
        prefs.setValue("fv.lastVehicle", "1:2002");
        prefs.sync();
        {
            // Every change made while the guard exists (a new value, a removed key, an added key)
            // must be undone on disk once it is destroyed.
            PrefsGuard guard;
            prefs.setValue("kvrn.theme", "midnight-black");
            prefs.remove("fv.lastVehicle");
            prefs.setValue("kvrn.zoom", 1.5);
        }
        const QSettings disk(file, QSettings::IniFormat);
        QCOMPARE(disk.allKeys().size(), 2);
        QCOMPARE(disk.value("kvrn.theme").toString(), "rose-gold");
        QCOMPARE(disk.value("fv.lastVehicle").toString(), "1:2002");
        // A store left empty keeps no file.
        prefs.remove("kvrn.theme");
        prefs.remove("fv.lastVehicle");
        QVERIFY(!QFileInfo::exists(file));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSelfTest)
#include "test_selftest.moc"

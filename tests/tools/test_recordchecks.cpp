// The generator's checks of the records' makers and numbers on a small
// hand-made database: a clean one passes, and each seeded misfit stops the
// build naming the record and the vehicle-year.

#include "checkfixture.h"
#include "data/packedids.h"
#include "data/sqldb.h"
#include "model.h"
#include "support/fixturedb.h"
#include "recordchecks.h"

#include <QJsonDocument>
#include <QtTest>
#include <memory>

namespace {

// Ford and Mercury under one maker; the Hummer made by AM General to 1999 and
// by GM after; a lamp maker that makes only lamps.
const char *kAgency = R"({
  "groups": [
    {"makes": ["FORD", "MERCURY"], "names": [[1970, "Ford Motor Company"]]},
    {"makes": [{"make": "HUMMER", "from": 2000}], "names": [[1970, "General Motors Corporation"]]},
    {"makes": [{"make": "HUMMER", "to": 1999}], "names": [[1970, "AM General Corporation"]], "units": 2000},
    {"makes": ["YUGO"], "names": [[1970, "Yugo America, Inc."]]}
  ],
  "units": {"line": [30000, 100000], "heavy_line": [8000, 20000]},
  "equipment_makers": {"E": [{"name": "Quillby Lighting Products", "parts": ["EQUIPMENT:ELECTRICAL:LIGHTING"]}]}
})";

} // namespace

// Runs checkRecordMakers over a small fixture database and expects the clean fixture to pass and
// each seeded misfit to fail. fill() builds a new fixture, Model and agency JSON for every slot
// and data row, so no change from one row reaches the next. failure() turns the check's outcome
// into a string that is empty on a pass. In kAgency two makes share one maker group, one make is
// split between two groups by model year at 1999/2000, and an equipment maker has a single trade.
class TestRecordChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> m_fixture;
    // Declared after m_fixture, so it is destroyed before the fixture whose file it opened.
    std::unique_ptr<SQLDB> m_db;
    Model m_model;

    // Every slot calls this first, so each data row starts from the same consistent records.
    void fill()
    {
        // Closes the old connection before the assignment below drops the old fixture and its
        // file.
        m_db.reset();
        m_fixture = std::make_unique<FixtureDb>(QStringList());
        QVERIFY2(m_fixture->ok(), qPrintable(m_fixture->error()));
        m_db = std::make_unique<SQLDB>(m_fixture->path(), false);
        // A new Model clears flags such as imported.recalls, which cleanDatabasePasses sets.
        m_model = Model();
        // The checks read the maker groups, unit spans and equipment trades from this JSON.
        m_model.agencyContent = QJsonDocument::fromJson(kAgency).object();
        // Each entry gives an id, make, shown make, model, first year and last year. Vehicle 3
        // runs from 1998 to 2001, across its make's change of group between 1999 and 2000.
        addFixtureLines(m_model, *m_db,
                        {{1, "FORD", "Ford", "Testcar", 2001, 2003},
                         {2, "MERCURY", "Mercury", "Sable", 2001, 2003},
                         {3, "HUMMER", "Hummer", "H1", 1998, 2001},
                         {4, "YUGO", "Yugo", "Yugo 45", 1985, 1985}});
        // All records start out consistent. 01V001000 is linked to 2001 and 2002, the years its
        // summary names. 99V002000 sits in 1998 and 1999, under the group that ends in 1999.
        // PE01001 closes on 2002-01-15, after that recall's report of 2001-11-02. PE01002 is on
        // vehicle 3's 2000, under the later group.
        m_db->exec(QStringLiteral(
            "INSERT INTO recalls (campaign, recall_type, manufacturer, components, report_date, potentially_affected, "
            "initiated_by, summary, consequence, remedy, notes) VALUES "
            "('01V001000', 'V', 'Ford Motor Company', 'ENGINE', '2001-11-02', 40000, 'MFR', "
            " 'FORD MOTOR COMPANY IS RECALLING CERTAIN MODEL YEAR 2001-2002 FORD TESTCAR VEHICLES.', '', '', ''),"
            "('99V002000', 'V', 'AM General Corporation', 'ENGINE', '1999-05-01', 1500, 'MFR', '', '', '', ''),"
            "('01E003000', 'E', 'Quillby Lighting Products', 'EQUIPMENT:ELECTRICAL:LIGHTING', '2001-03-01', 900, "
            "'MFR', '', '', '', ''),"
            "('86V004000', 'V', 'Yugo America, Inc.', 'ENGINE', '1986-02-01', 800, 'MFR', "
            " 'YUGO AMERICA, INC. IS RECALLING CERTAIN MODEL YEAR 1985 YUGO 45 VEHICLES.', '', '', '');"
            "INSERT INTO recall_links VALUES (1, 2001, '01V001000'), (1, 2002, '01V001000'), (3, 1998, '99V002000'), "
            "(3, 1999, '99V002000'), (1, 2001, '01E003000'), (4, 1985, '86V004000');"
            "INSERT INTO investigations VALUES "
            "('PE01001', 'Ford Motor Company', 'ENGINE', '2001-06-01', '2002-01-15', '01V001000', 'STALLING', ''),"
            "('PE01002', 'General Motors Corporation', 'ENGINE', '2001-03-01', '', '', 'STALLING', '');"
            "INSERT INTO inv_links VALUES (1, 2001, 'PE01001'), (3, 2000, 'PE01002');"
            "INSERT INTO tsbs VALUES (7, '01-1-1', '2001-05-01', '2001-05-09', 'Service bulletin', 'ENGINE', '');"));
        // Bulletin 7 is linked only to vehicles 1 and 2, two makes of one group, which the clean
        // run accepts. The packed id list is bound as a parameter rather than written into the
        // SQL.
        for (const qint64 vid : {1, 2})
            m_db->run(QStringLiteral("INSERT INTO tsb_links VALUES (?, 2001, ?, 1)"), {vid, PackedIDs::encode({7})});
    }

    // Returns the rule message the check stops with, or an empty string when it passes, as the
    // clean test expects.
    QString failure()
    {
        return checkFailure([&] { checkRecordMakers(*m_db, m_model); });
    }

private slots:
    void cleanDatabasePasses()
    {
        fill();
        QCOMPARE(failure(), QString());
        // The agencies' own records are taken as they are.
        m_db->exec(QStringLiteral("UPDATE recalls SET manufacturer = 'Someone Else'"));
        // With the flag set, the maker name no group lists must stop being a misfit.
        m_model.imported.recalls = true;
        QCOMPARE(failure(), QString());
    }

    // Each row's sql is applied to a fresh fixture. Its rule is a piece of the message, which must
    // name the record and the vehicle-year.
    void seededMisfitsFail_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rule");
        // 99V002000 stays linked to 1998 and 1999, but the named group starts only in 2000.
        QTest::newRow("recall under the brand's later owner")
            << "UPDATE recalls SET manufacturer = 'General Motors Corporation' WHERE campaign = '99V002000'"
            << "recall 99V002000 names General Motors Corporation, but the 1998 Hummer H1 (vehicle 3) was made by AM "
               "General";
        // PE01002 is linked to 2000, a year after the named group ends.
        QTest::newRow("investigation under the brand's earlier owner")
            << "UPDATE investigations SET manufacturer = 'AM General Corporation' WHERE action = 'PE01002'"
            << "the 2000 Hummer H1 (vehicle 3) was made by General Motors";
        // Adds a link row for vehicle 3 in 2000, a make of a separate group, beside vehicles 1 and
        // 2.
        QTest::newRow("bulletin over separate companies") << "INSERT INTO tsb_links VALUES (3, 2000, X'07', 1)"
                                                          << "of makers that were separate companies";
        // Vehicle 2 then has the same model word as vehicle 1, and bulletin 7 covers both.
        QTest::newRow("one model twice") << "UPDATE vehicles SET model = 'TESTCAR' WHERE vehicle_id = 2"
                                         << "bulletin 7 names the model TESTCAR twice";
        // The firm's only trade is lighting, so a trailer hitch lies outside it.
        QTest::newRow("equipment from another trade")
            << "UPDATE recalls SET components = 'EQUIPMENT:OTHER:TRAILER HITCH' WHERE campaign = '01E003000'"
            << "a firm that makes no EQUIPMENT:OTHER:TRAILER HITCH";
        // Only the summary changes. The make and model stay as vehicle 4 lists them.
        QTest::newRow("make twice before its model")
            << "UPDATE recalls SET summary = 'RECALLING 1985 YUGO YUGO 45 VEHICLES.' WHERE campaign = '86V004000'"
            << "writes the make twice before the model of the 1985 Yugo Yugo 45";
        // Raises the earlier-owner recall's count above what the check accepts for vehicle 3 in
        // 1998.
        QTest::newRow("more units than the line sold")
            << "UPDATE recalls SET potentially_affected = 816288 WHERE campaign = '99V002000'"
            << "more than the 1998 Hummer H1";
        // 2001-10-01 is earlier than 01V001000's report date of 2001-11-02.
        QTest::newRow("closed before its recall")
            << "UPDATE investigations SET closed = '2001-10-01' WHERE action = 'PE01001'"
            << "closes (2001-10-01) before recall 01V001000";
        // The new subject differs from PE01001's STALLING only in case. The rule still counts it
        // as the same subject on vehicle 1's 2001.
        QTest::newRow("subject twice on a vehicle-year")
            << "INSERT INTO investigations VALUES ('PE02003', 'Ford Motor Company', 'ENGINE', '2002-02-01', '', '', "
               "'Stalling', ''); INSERT INTO inv_links VALUES (1, 2001, 'PE02003')"
            << "repeats the subject \"Stalling\" of PE01001 on the 2001 Ford Testcar";
    }
    void seededMisfitsFail()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rule);
        fill();
        // One exec can carry several statements, as the last row's pair of inserts shows.
        m_db->exec(sql);
        const QString message = failure();
        QVERIFY2(message.startsWith(QStringLiteral("broken rule: ")) && message.contains(rule), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestRecordChecks)
#include "test_recordchecks.moc"

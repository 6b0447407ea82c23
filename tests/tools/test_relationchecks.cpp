// The generator's checks that records agree with each other and with the
// agencies' conventions, on a small hand-made database: a clean one passes and
// each seeded disagreement stops the build naming the record; and the content
// the records are drawn from holds to the same rules.

#include "agency.h"
#include "checkfixture.h"
#include "data/nhtsatext.h"
#include "data/packedids.h"
#include "data/sqldb.h"
#include "model.h"
#include "recordrelations.h"
#include "relationchecks.h"
#include "support/fixturedb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

namespace {

// Runs checkRecordRelations over a four-vehicle fixture whose records agree with each other and
// with kAgency, then seeds one disagreement per data row. It uses the same fill()/failure()
// pattern and the "broken rule: " prefix. Two more slots call numbersInOrder directly and read the
// shipped agency.json. They hold its templates to remedyMisfit, makerGroups, groupOf and
// directService. This kAgency has three groups, one of them naming its own service, and one
// investigation subject tied to a recall component. It also has one bulletin template with {YEARS}
// and {MODELS} slots.
const char *kAgency = R"({
  "groups": [
    {"makes": ["FORD", "MERCURY"], "names": [[1970, "Ford Motor Company"]]},
    {"makes": ["TESLA"], "names": [[1970, "Tesla Motors, Inc."]], "service": "Tesla Service"},
    {"makes": ["FREIGHTLINER"], "names": [[1970, "Freightliner Corporation"]]}
  ],
  "investigations": [{"component": "ENGINE:GASOLINE", "subject": "Stalling", "recalls": ["ENGINE:GASOLINE"]}],
  "bulletins": [{"component": "ENGINE", "text": "Some {YEARS} {MODELS} vehicles may stall."}]
})";

// Reads the shipped agency.json from the source tree. An unreadable file gives an empty object,
// over which contentAgrees's loops run zero times.
QJsonObject realAgency()
{
    QFile file(QStringLiteral(FV_TEST_SOURCE_DIR "/../../tools/vorelgen/content/agency.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

} // namespace

class TestRelationChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> m_fixture;
    std::unique_ptr<SQLDB> m_db;
    Model m_model;

    // Rebuilds everything in the same order as the maker checks' fill(): the connection is closed,
    // the fixture replaced and the database reopened.
    void fill()
    {
        m_db.reset();
        m_fixture = std::make_unique<FixtureDb>(QStringList());
        QVERIFY2(m_fixture->ok(), qPrintable(m_fixture->error()));
        m_db = std::make_unique<SQLDB>(m_fixture->path(), false);
        // A new Model drops imported.recalls, which cleanDatabasePasses sets.
        m_model = Model();
        m_model.agencyContent = QJsonDocument::fromJson(kAgency).object();
        // Vehicles 1 and 2 are two makes of one group. Vehicle 3 is the group with its own
        // service. Vehicle 4 has a single year, 1989.
        addFixtureLines(m_model, *m_db,
                        {{1, "FORD", "Ford", "Testcar", 2001, 2003},
                         {2, "MERCURY", "Mercury", "Sable", 2001, 2003},
                         {3, "TESLA", "Tesla", "Model S", 2013, 2014},
                         {4, "FREIGHTLINER", "Freightliner", "Med. Conv.", 1989, 1989}});
        // Registers vehicle 4's model, with its abbreviating full stops, as a proper name of its
        // make. The last data row depends on it.
        NHTSAText::setProperNames({{QStringLiteral("Freightliner"), QStringLiteral("Med. Conv.")}}, {});
        // The records agree. Numbers rise with dates: 01V001000 (2001-05-01) comes before
        // 01V004000 (2001-06-01), and PE01001 (2001-01-05) before PE01002 (2001-02-01). RQ02001
        // opens on 2002-01-05, after the recall it names. Vehicle 3's remedy names the group's
        // service. Bulletin 7's text is the kAgency template filled with 2001 and TESTCAR, and its
        // number carries section 06. The EPA rows give vehicle 1 a 2.0 L engine and vehicle 2 a
        // 3.0 L one.
        m_db->exec(QStringLiteral(
            "INSERT INTO epa (vehicle_id, model_year, variant, displacement_l, cylinders, transmission, drive, "
            "vehicle_class, fuel_type, engine_desc) VALUES (1, 2001, '', 2.0, 4, '', '', '', 'Regular', ''), "
            "(1, 2002, '', 2.0, 4, '', '', '', 'Regular', ''), (2, 2001, '', 3.0, 6, '', '', '', 'Regular', '');"
            "INSERT INTO recalls (campaign, recall_type, manufacturer, components, report_date, potentially_affected, "
            "initiated_by, summary, consequence, remedy, notes) VALUES "
            "('01V001000', 'V', 'Ford Motor Company', 'ENGINE:GASOLINE', '2001-05-01', 40000, 'MFR', "
            " 'THE ENGINE CONNECTING ROD BEARINGS MAY WEAR PREMATURELY AND FAIL.', '', "
            " 'DEALERS WILL INSPECT THE ENGINE AND REPLACE IT AS NECESSARY, FREE OF CHARGE.', ''),"
            "('01V004000', 'V', 'Ford Motor Company', 'EXTERIOR LIGHTING:HEADLIGHTS', '2001-06-01', 500, 'MFR', "
            " 'THE HEADLAMP SWITCH CONTACTS MAY OVERHEAT.', '', 'DEALERS WILL REPLACE THE HEADLAMP SWITCH.', ''),"
            "('14V002000', 'V', 'Tesla Motors, Inc.', 'ELECTRICAL SYSTEM:WIRING', '2014-02-01', 900, 'MFR', "
            " 'A wiring harness may chafe.', '', 'Tesla Service will repair the harness, free of charge.', ''),"
            "('89V003000', 'V', 'Freightliner Corporation', 'WHEELS', '1989-05-01', 800, 'MFR', "
            " 'RECALLING CERTAIN MODEL YEAR 1989 FREIGHTLINER MED. CONV. VEHICLES. THE STUDS MAY FRACTURE.', '', '', "
            "'');"
            "INSERT INTO recall_links VALUES (1, 2001, '01V001000'), (1, 2002, '01V001000'), (2, 2001, '01V004000'), "
            "(3, 2013, '14V002000'), (4, 1989, '89V003000');"
            "INSERT INTO investigations VALUES "
            "('PE01001', 'Ford Motor Company', 'ENGINE:GASOLINE', '2001-01-05', '2001-06-01', '01V001000', 'Stalling', "
            "''),"
            "('PE01002', 'Ford Motor Company', 'ENGINE:GASOLINE', '2001-02-01', '', '', 'Stalling', ''),"
            "('RQ02001', 'Ford Motor Company', 'ENGINE:GASOLINE', '2002-01-05', '', '01V001000', 'Stalling', '');"
            "INSERT INTO inv_links VALUES (1, 2001, 'PE01001'), (2, 2002, 'PE01002'), (1, 2002, 'RQ02001');"
            "INSERT INTO tsbs VALUES (7, '01-06-01-001', '2001-05-01', '2001-05-09', 'Service bulletin', 'ENGINE', "
            " 'SOME 2001 TESTCAR VEHICLES MAY STALL.');"));
        // Bulletin 7 sits only on vehicle 1's 2001, which matches the year and model in its text.
        m_db->run(QStringLiteral("INSERT INTO tsb_links VALUES (1, 2001, ?, 1)"), {PackedIDs::encode({7})});
    }

    QString failure()
    {
        // Empty on a pass and the rule message otherwise, as the clean test expects.
        return checkFailure([&] { checkRecordRelations(*m_db, m_model); });
    }

private slots:
    void cleanDatabasePasses()
    {
        fill();
        QCOMPARE(failure(), QString());
        // The agencies' own records are taken as they are.
        m_db->exec(QStringLiteral("UPDATE recalls SET report_date = '2001-12-01' WHERE campaign = '01V001000'"));
        // Without this flag, the date moved above would break campaign order, as the first data
        // row shows.
        m_model.imported.recalls = true;
        QCOMPARE(failure(), QString());
    }

    void seededDisagreementsFail_data()
    {
        // Each row's rule is a piece of the message, and the message must begin with the rule
        // prefix.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rule");
        // Moving 01V001000 to 2001-08-01 puts it after 01V004000's 2001-06-01 while it keeps the
        // lower number.
        QTest::newRow("campaign numbers against dates")
            << "UPDATE recalls SET report_date = '2001-08-01' WHERE campaign = '01V001000'"
            << "recall 01V004000 (2001-06-01) is numbered after 01V001000 (2001-08-01)";
        // PE01001 then opens on 2001-03-01, after the higher-numbered PE01002's 2001-02-01.
        QTest::newRow("action numbers against dates")
            << "UPDATE investigations SET opened = '2001-03-01' WHERE action = 'PE01001'"
            << "investigation PE01002 (2001-02-01) is numbered after PE01001";
        // In kAgency, PE01001's subject leads only to ENGINE:GASOLINE recalls, and the recall it
        // names no longer is one.
        QTest::newRow("recall about another defect")
            << "UPDATE recalls SET components = 'ENGINE AND ENGINE COOLING:COOLING SYSTEM' WHERE campaign = '01V001000'"
            << "PE01001 (\"Stalling\") names recall 01V001000 about another defect";
        // PE01001's recall is linked only to 2001 and 2002. A 2003 link therefore names a recall
        // that year's page lacks.
        QTest::newRow("recall not on the page") << "INSERT INTO inv_links VALUES (1, 2003, 'PE01001')"
                                                << "which the 2003 Ford Testcar (vehicle 1)'s page does not list";
        // An RQ action must carry recall_campaign, and clearing it breaks that rule.
        QTest::newRow("recall query without its recall")
            << "UPDATE investigations SET recall_campaign = '' WHERE action = 'RQ02001'"
            << "recall query RQ02001 names the recall it re-examines";
        // 2001-02-15 is earlier than 01V001000's report date of 2001-05-01.
        QTest::newRow("recall query before its recall")
            << "UPDATE investigations SET opened = '2001-02-15' WHERE action = 'RQ02001'"
            << "re-examines recall 01V001000, filed before it opened";
        // The defect is in the headlamp switch, but the new remedy repairs other parts.
        QTest::newRow("remedy of another part")
            << "UPDATE recalls SET remedy = 'DEALERS WILL REPLACE THE HEADLIGHT CONNECTOR AND WIRING.' "
               "WHERE campaign = '01V004000'"
            << "recall 01V004000: its remedy does not repair the switch";
        // Vehicle 4's only year is 1989, and a 1988 report comes before it.
        QTest::newRow("dated before the vehicles")
            << "UPDATE recalls SET report_date = '1988-05-01' WHERE campaign = '89V003000'"
            << "recall 89V003000 is dated 1988-05-01, before its vehicles";
        // 01V001000 links two model years, 2001 and 2002, so a count of one vehicle cannot cover
        // them.
        QTest::newRow("fewer vehicles than years")
            << "UPDATE recalls SET potentially_affected = 1 WHERE campaign = '01V001000'"
            << "recall 01V001000 counts 1 vehicles over 2 model years";
        // Vehicle 2's 2001 EPA row is 3.0 L while vehicle 1's rows are 2.0 L, so the engine recall
        // would span two sizes.
        QTest::newRow("engine recall over two engines") << "INSERT INTO recall_links VALUES (2, 2001, '01V001000')"
                                                        << "share no engine size";
        // The tag is set with no consequence text to back it.
        QTest::newRow("tag without its words") << "UPDATE recalls SET do_not_drive = 1 WHERE campaign = '01V004000'"
                                               << "recall 01V004000's DO NOT DRIVE tag";
        // The consequence describes a fire while parked, but park_outside stays unset.
        QTest::newRow("words without their tag")
            << "UPDATE recalls SET consequence = 'A FIRE MAY START, EVEN WHILE THE VEHICLE IS PARKED.' "
               "WHERE campaign = '01V004000'"
            << "recall 01V004000's PARK OUTSIDE tag";
        // kAgency names a service of its own for vehicle 3's group, so a dealer remedy does not
        // fit.
        QTest::newRow("dealers of a direct seller")
            << "UPDATE recalls SET remedy = 'Dealers will repair the harness.' WHERE campaign = '14V002000'"
            << "recall 14V002000 sends owners to dealers, but Tesla Service";
        // Changing the second field of bulletin 7's number from 06 to 02 makes it disagree with
        // the ENGINE system.
        QTest::newRow("GM number of another section")
            << "UPDATE tsbs SET document_id = '01-02-01-001'"
            << "bulletin 7's number 01-02-01-001 carries section 02, not its system's 06";
        // Builds vehicles 10 to 48, 39 in all, each with its own bulletin carrying the same
        // template text. With vehicle 1's bulletin 7, that makes 40 makes, and the message lists
        // the fixture's make first. Each link's ids blob is built from i, the same number as its
        // bulletin.
        QTest::newRow("bulletin text of 40 makes")
            << "CREATE TEMP TABLE n AS WITH RECURSIVE c(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM c WHERE i < 48) "
               "SELECT i FROM c; INSERT INTO vehicles (vehicle_id, make, model, make_display, vehicle_types, "
               "first_year, "
               "last_year) SELECT i, 'MAKE' || i, 'Car' || i, 'Make' || i, 'Passenger Car', 2001, 2001 FROM n; "
               "INSERT INTO tsbs SELECT i, 'SB-' || i, '2001-05-01', '2001-05-09', 'Service bulletin', 'ENGINE', "
               "'SOME 2001 CAR' || i || ' VEHICLES MAY STALL.' FROM n; "
               "INSERT INTO tsb_links SELECT i, 2001, CAST(char(i) AS BLOB), 1 FROM n"
            << "the bulletin text \"vehicles may stall.\" is issued under 40 makes (FORD, MAKE10";
        // Two complaint rows on vehicle 1's 2002, under component ids 2 and 3, put both kinds of
        // assist on one chart.
        QTest::newRow("both kinds of steering assist")
            << "INSERT INTO components VALUES (2, 'STEERING:ELECTRIC POWER ASSIST'), "
               "(3, 'STEERING:HYDRAULIC POWER ASSIST'); INSERT INTO complaints VALUES "
               "(1, 2002, 2, 2, 5, 9, 0, 0, 0, 0, 0), (1, 2002, 2, 3, 2, 9, 0, 0, 0, 0, 0)"
            << "the complaint chart of the 2002 Ford Testcar (vehicle 1) names both";
        // Only the word after the model changes, so the model's final full stop now sits
        // mid-sentence.
        QTest::newRow("model's full stop ends the sentence")
            << "UPDATE recalls SET summary = replace(summary, 'CONV. VEHICLES', 'CONV. CHASSIS') WHERE campaign = "
               "'89V003000'"
            << "recall 89V003000 reads \"Med. Conv. Chassis\"";
    }
    void seededDisagreementsFail()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rule);
        fill();
        m_db->exec(sql);
        const QString message = failure();
        QVERIFY2(message.startsWith(QStringLiteral("broken rule: ")) && message.contains(rule), qPrintable(message));
    }

    // Numbers rise with the dates around a kept one, and a series without room fails.
    void numbersFollowDates()
    {
        // The arguments are dates, proposed numbers, kept flags, a prefix and a final 1. The third
        // entry is kept at 3. The two entries dated before it, 2005-01-01 and then 2005-03-01,
        // must come out below 3 in date order, and the 2005-10-01 entry above 3.
        const QList<int> out = numbersInOrder({"2005-03-01", "2005-01-01", "2005-09-07", "2005-10-01"}, {9, 1, 3, 2},
                                              {false, false, true, false}, QStringLiteral("05V"), 1);
        // On failure, the message shows the first entry's number.
        QVERIFY2(out[1] < out[0] && out[0] < 3 && out[2] == 3 && out[3] > 3, qPrintable(QString::number(out[0])));
        // The kept entry holds 2, and two earlier dates need rising numbers beneath it, leaving no
        // room.
        QVERIFY_THROWS_EXCEPTION(GenError, numbersInOrder({"2016-01-01", "2016-02-01", "2016-03-01"}, {1, 2, 2},
                                                          {false, false, true}, QStringLiteral("PE16"), 1));
    }

    // The content the records come from: remedies repair their defects,
    // investigations lead only to recalls of their defect, Renault's early
    // cars are Renault's own, and Tesla services its cars itself.
    void contentAgrees()
    {
        const QJsonObject agency = realAgency();
        QSet<QString> components;
        // The first pass collects every recall template's component for the investigation pass
        // below. It also checks each defect against its remedy.
        for (const QJsonValue &v : agency.value(QStringLiteral("recalls")).toArray()) {
            const QJsonObject t = v.toObject();
            components.insert(t.value(QStringLiteral("component")).toString());
            const QJsonArray defects = t.value(QStringLiteral("defect")).toArray();
            const QJsonArray remedies = t.value(QStringLiteral("remedies")).toArray();
            for (qsizetype i = 0; i < defects.size(); ++i) {
                // A template gives either one remedy per defect in remedies or one remedy for all.
                // In the first case, defect i uses remedies[i].
                const QString remedy =
                    remedies.isEmpty() ? t.value(QStringLiteral("remedy")).toString() : remedies.at(i).toString();
                QVERIFY2(remedyMisfit(defects.at(i).toString(), remedy).isEmpty(),
                         qPrintable(defects.at(i).toString()));
            }
        }
        // Each investigation template must list recalls, and each listed component must be one the
        // first pass collected. The two loops therefore cannot swap order.
        for (const QJsonValue &v : agency.value(QStringLiteral("investigations")).toArray()) {
            const QJsonObject t = v.toObject();
            QVERIFY2(t.contains(QStringLiteral("recalls")), qPrintable(t.value(QStringLiteral("subject")).toString()));
            for (const QJsonValue &c : t.value(QStringLiteral("recalls")).toArray())
                QVERIFY2(components.contains(c.toString()), qPrintable(c.toString()));
        }
        const QList<MakerGroup> groups = makerGroups(agency.value(QStringLiteral("groups")).toArray(), {});
        // The make must resolve to a group index for 1977.
        const int renault = groupOf(groups, QStringLiteral("RENAULT"), 1977);
        QVERIFY(renault >= 0);
        // The group's legal name on a 1977 date must not be the other maker's name that the check
        // excludes.
        QVERIFY(!groups[renault].nameFor(QStringLiteral("1977-07-07")).contains(QLatin1String("American Motors")));
        // That make's group in 2024 must name a service of its own, as the dealer row of the
        // relation checks expects.
        QVERIFY(!directService(agency, groupOf(groups, QStringLiteral("TESLA"), 2024)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRelationChecks)
#include "test_relationchecks.moc"

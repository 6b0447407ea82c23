// The rules behind the vehicle page's complaint, recall, investigation and
// bulletin sections, the recall sheet and the credits screen, and the
// bulletin copy finder against a fake HTTP layer.
#include "data/vorel.h"
#include "platform/opener.h"
#include "screens/vehicle/complaintchartrules.h"
#include "screens/credits/creditsrules.h"
#include "screens/vehicle/investigationrules.h"
#include "screens/vehicle/recallrules.h"
#include "screens/search/searchresultsrules.h"
#include "screens/vehicle/tsblistrules.h"
#include "screens/vehicle/tsbopener.h"
#include "support/fakehttp.h"
#include "support/fixturedb.h"

#include <QTest>

namespace {

// Builds a level-1 complaint row for the frontal air-bag area. Only the complaint count is
// required. The share index and z score feed the "notably high" rules, and their defaults of 1 and
// 0 leave the row untagged unless a test raises them.
ComplaintRow area(qint64 complaints, double index = 1, double z = 0, qint64 vehicleYear = 1000)
{
    ComplaintRow r;
    r.level = 1;
    r.component = QStringLiteral("AIR BAGS:FRONTAL");
    r.complaints = complaints;
    r.vehicleYearComplaints = vehicleYear;
    r.shareIndex = index;
    r.zScore = z;
    return r;
}

// Builds a bulletin whose document id is "DOC-" plus the numeric id, so filter tests can match
// either one. The type is always the plain service-bulletin text, which showsType hides.
TSB bulletin(qint64 id, const QString &added, const QString &summary = {}, const QStringList &components = {})
{
    TSB t;
    t.nhtsaID = id;
    t.documentID = QStringLiteral("DOC-") + QString::number(id);
    t.addedDate = added;
    t.type = QStringLiteral("Service bulletin");
    t.summary = summary;
    t.components = components;
    return t;
}

} // namespace

// Runs the vehicle-page rules as pure functions, except the bulletin finder, which runs against
// FakeHttp with the event loop turning.
class TestScreensAgency : public QObject
{
    Q_OBJECT

private:
    // Every URL handed to Opener, in order. Tests clear it before acting, then compare it to see
    // exactly what would have opened, and when.
    QList<QUrl> m_opened;

private slots:
    void initTestCase()
    {
        // Routing Opener into this list keeps every test from starting a real browser.
        // finderTellsWhetherABrowserTookIt replaces the hook and puts this one back at its end.
        Opener::setOpen([this](const QUrl &url) { m_opened << url; });
    }

    void chartTextsAndBars()
    {
        using R = ComplaintChartRules;
        // Only a count of exactly one takes the singular. Counts get thousands separators, so 1234
        // reads "1,234".
        QCOMPARE(R::countLine(0), QStringLiteral("0 complaints"));
        QCOMPARE(R::countLine(1), QStringLiteral("1 complaint"));
        QCOMPARE(R::countLine(1234), QStringLiteral("1,234 complaints"));
        // The caption only has its first letter raised, and an empty caption stays empty, so
        // callers can hide the label on empty text.
        QCOMPARE(R::caption(QStringLiteral("generated sample counts standing in")),
                 QStringLiteral("Generated sample counts standing in"));
        QCOMPARE(R::caption(QString()), QString());

        // scaleCount is 1 for an empty list and for an all-zero list, so it never divides a bar by
        // zero. With fifteen rows led by 40, the scale is 40.
        QCOMPARE(R::scaleCount({}), 1);
        QCOMPARE(R::scaleCount({area(0)}), 1);
        QList<ComplaintRow> fifteen(15, area(3));
        fifteen.first().complaints = 40;
        QCOMPARE(R::scaleCount(fifteen), 40);
        // shownAreas keeps the first 12 of 15 areas, and shownSubAreas keeps the first 8 of 11.
        QCOMPARE(R::shownAreas(fifteen).size(), 12);
        QCOMPARE(R::shownSubAreas(fifteen.mid(0, 11)).size(), 8);

        // Linear against the first area, at least 6, never past the track.
        QCOMPARE(R::barWidth(40, 40, 300), 300.0);
        // Worked case: 20 of a scale of 40 on a 300-pixel track gives 20/40·300 = 150.
        QCOMPARE(R::barWidth(20, 40, 300), 150.0);
        // A zero count still gets the 6-pixel minimum, but the track length caps that minimum, so
        // a 4-pixel track gives 4. A count past the scale stops at the track end.
        QCOMPARE(R::barWidth(0, 40, 300), 6.0);
        QCOMPARE(R::barWidth(0, 40, 4), 4.0);
        QCOMPARE(R::barWidth(50, 40, 300), 300.0);
        QCOMPARE(R::barWidth(5, 1, 0), 0.0);

        // The share index is rounded to one decimal, so 3.46 shows as 3.5, followed by a
        // multiplication sign.
        QCOMPARE(R::tagText(3.46), QStringLiteral("NOTABLY HIGH 3.5\u00d7"));
        ComplaintRow row = area(120, 4.0);
        row.shareOfVehicle = 0.124;
        row.peerShare = 0.031;
        // The shares print as whole percents (0.124 gives 12%, 0.031 gives 3%). The model year
        // names the peer group, and the index keeps one decimal even when it is whole (4.0).
        QCOMPARE(R::comparisonLine(row, 2002),
                 QStringLiteral("12% of this vehicle's complaints vs 3% for all 2002 vehicles (4.0\u00d7 the usual share)."));
        // Only the last part of the component ("FRONTAL") is named, with its first letter raised.
        // With index 3.46 and z 4, the row gets the lower-case tag in parentheses.
        QCOMPARE(R::subAreaLine(area(1200, 3.46, 4)), QStringLiteral("\u2022 Frontal: 1,200  (notably high, 3.5\u00d7)"));
        // The rule decides, never the stored flag.
        ComplaintRow flaggedInDb = area(1200, 2.9, 9);
        // Index 2.9 with a z score of 9 gives no tag even with dbFlag set, so a large z score
        // alone does not raise the tag.
        flaggedInDb.dbFlag = true;
        QCOMPARE(R::subAreaLine(flaggedInDb), QStringLiteral("\u2022 Frontal: 1,200"));

        ComplaintSummary s;
        // A default summary yields no totals line at all (an empty optional), and the chart hides
        // the line.
        QVERIFY(!R::totalsLine(s));
        s.injuries = 1;
        s.total = 1234;
        // Each kind keeps the singular word and the "report(s)" wording whatever its count. Unlike
        // countLine, these counts get no separators, as the 1234 crashes below show.
        QCOMPARE(*R::totalsLine(s), QStringLiteral("Reports with these complaints: 0 crash, 0 fire, 1 injury and 0 death "
                                                   "report(s), as filed by owners."));
        s.crashes = 1234;
        QVERIFY(R::totalsLine(s)->contains(QStringLiteral(": 1234 crash")));

        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        // toggled is the open/close rule for area rows. From nothing it opens the given key, the
        // same key again closes it, and a different key moves the open row there.
        QCOMPARE(*R::toggled(std::nullopt, a), a);
        QVERIFY(!R::toggled(a, a));
        QCOMPARE(*R::toggled(a, b), b);
    }

    void investigationAndRecallTexts()
    {
        Investigation inv;
        inv.opened = QStringLiteral("2003-02-01");
        // With no closed date, the range ends in "open" after the arrow. Once a closed date is
        // set, it takes that place.
        QCOMPARE(InvestigationRules::dates(inv), QStringLiteral("2003-02-01 \u2192 open"));
        inv.closed = QStringLiteral("2003-09-01");
        QCOMPARE(InvestigationRules::dates(inv), QStringLiteral("2003-02-01 \u2192 2003-09-01"));
        // recallLine is empty until a campaign is set. The campaign id is printed as stored.
        QVERIFY(!InvestigationRules::recallLine(inv));
        inv.recallCampaign = QStringLiteral("91V002000");
        QCOMPARE(*InvestigationRules::recallLine(inv), QStringLiteral("Led to recall 91V002000"));
        // A recall query re-examines the recall it names.
        inv.action = QStringLiteral("RQ93001");
        // With this action set, the verb changes from "Led to" to "Re-examines" for the same
        // campaign.
        QCOMPARE(*InvestigationRules::recallLine(inv), QStringLiteral("Re-examines recall 91V002000"));

        // Reduces the tags to their texts, so whole tag lists compare as string lists.
        const auto tagTexts = [](const Recall &r) {
            QStringList out;
            for (const auto &t : RecallRules::tags(r))
                out << t.text;
            return out;
        };
        Recall r;
        r.type = QStringLiteral("V");
        // A vehicle recall ("V") carries no tag, while "E" and "T" each carry one kind tag. An
        // empty type falls back to the generic "Recall" tag, followed by the two warnings in this
        // order.
        QVERIFY(tagTexts(r).isEmpty());
        r.type = QStringLiteral("E");
        QCOMPARE(tagTexts(r), QStringList{QStringLiteral("Equipment")});
        r.type = QStringLiteral("T");
        QCOMPARE(tagTexts(r), QStringList{QStringLiteral("Tire recall")});
        r.type = QString();
        r.doNotDrive = r.parkOutside = true;
        QCOMPARE(tagTexts(r), (QStringList{"Recall", "DO NOT DRIVE", "PARK OUTSIDE"}));
        // component is empty with no components. Otherwise it takes the last colon part of the
        // first component only ("HOSES" gives "Hoses"), and the second component is ignored.
        QCOMPARE(RecallRules::component(r), QString());
        r.components = {QStringLiteral("FUEL SYSTEM, GASOLINE:DELIVERY:HOSES"), QStringLiteral("TIRES")};
        QCOMPARE(RecallRules::component(r), QStringLiteral("Hoses"));
    }

    void recallSheetTexts()
    {
        Recall r;
        r.type = QStringLiteral("V");
        r.manufacturer = QStringLiteral("Alder Motor Company");
        r.reportDate = QStringLiteral("2004-03-01");
        // facts joins the kind, maker and report date with middle dots. The affected count is
        // appended only once set, with separators and the plural noun even for 1.
        QCOMPARE(RecallRules::facts(r), QStringLiteral("Vehicle recall \u00b7 Alder Motor Company \u00b7 reported 2004-03-01"));
        r.affected = 12345;
        QVERIFY(RecallRules::facts(r).endsWith(QStringLiteral(" \u00b7 about 12,345 vehicles")));
        r.affected = 1;
        QVERIFY(RecallRules::facts(r).endsWith(QStringLiteral("about 1 vehicles")));

        // No components gives an empty string, and body turns empty text into an em dash, so the
        // sheet never shows a blank field.
        QCOMPARE(RecallRules::components(r), QString());
        QCOMPARE(RecallRules::body(RecallRules::components(r)), QStringLiteral("\u2014"));
        r.components = {QStringLiteral("AIR BAGS:FRONTAL"), QStringLiteral("SEAT BELTS")};
        // Each component gets its own line, its colon parts joined by "›", with only the first
        // letter of the line raised.
        QCOMPARE(RecallRules::components(r), QStringLiteral("Air bags \u203a frontal\nSeat belts"));
        r.notes = QStringLiteral("  ");
        // Notes of only spaces still count as present, so showsNotes does not trim.
        QVERIFY(RecallRules::showsNotes(r));

        // Grouped by exact name, names by code point, years ascending, 80 names at most.
        QList<RecallVehicle> rows{{1, 2003, "Ford Explorer"}, {2, 2001, "Ford Explorer"}, {3, 2002, "ford Ka"},
                                  {4, 2001, "Ford Explorer"}, {5, 1999, "Acme Z"}};
        // The lower-case name sorts after both capitalized ones, because code-point order puts
        // capitals first. A year repeated for one name is listed twice, and years run ascending
        // within a name.
        QCOMPARE(RecallRules::coveredText(rows),
                 QStringLiteral("Acme Z: 1999\nFord Explorer: 2001, 2001, 2003\nford Ka: 2002"));
        // 81 distinct names, zero-padded so that code-point order matches number order. The text
        // keeps only the first 80, ending at "Make 079", while the heading still counts all 81
        // rows.
        QList<RecallVehicle> many;
        for (int i = 0; i < 81; ++i)
            many.append({i, 2000, QStringLiteral("Make %1").arg(i, 3, 10, QLatin1Char('0'))});
        const QStringList lines = RecallRules::coveredText(many).split(u'\n');
        QCOMPARE(lines.size(), 80);
        QCOMPARE(lines.last(), QStringLiteral("Make 079: 2000"));
        QCOMPARE(RecallRules::coveredHeading(many.size()), QStringLiteral("Vehicles in this vorel covered (81)"));
        QCOMPARE(RecallRules::note(), QStringLiteral("Recall data from NHTSA. Always confirm open recalls for a "
                                                     "specific VIN at www.nhtsa.gov/recalls."));
    }

    void sampleRecordsSaySo()
    {
        // Marks the recalls as generated and the photos as drawn, and keeps one campaign as a real
        // record. The checks below set kept and sample rows against it.
        Provenance made;
        made.setGenerated(Provenance::Kind::Recalls, true);
        made.setDrawnPhotos(true);
        made.keep(QStringLiteral("05V388000"));
        Recall kept, sample;
        kept.campaign = QStringLiteral("05V388000");
        sample.campaign = QStringLiteral("12V001000");
        // anySample is true when a listed recall is not kept. It is also true for an empty list,
        // because the recalls are marked generated. A default Provenance never reports samples.
        QVERIFY(RecallRules::anySample(made, {kept, sample}));
        QVERIFY(!RecallRules::anySample(made, {kept}));
        QVERIFY(RecallRules::anySample(made, {}));
        QVERIFY(!RecallRules::anySample(Provenance(), {sample}));
        // A list of both kinds says so and labels each row; a list of one kind labels none.
        QVERIFY(RecallRules::sampleNote(made, {kept, sample})->contains(QStringLiteral("each row says which")));
        // A list of only sample rows gets the plain sample-data note, and a list of only kept rows
        // gets no note.
        QCOMPARE(RecallRules::sampleNote(made, {sample}), Provenance::sampleData());
        QVERIFY(!RecallRules::sampleNote(made, {kept}));
        // Origin tags appear only in a mixed list. The kept row reads as the agency record, the
        // sample row as a sample, and an all-sample list tags none.
        QCOMPARE(RecallRules::originTag(made, {kept, sample}, kept)->text, QStringLiteral("NHTSA record"));
        QCOMPARE(RecallRules::originTag(made, {kept, sample}, sample)->text, QStringLiteral("Sample record"));
        QVERIFY(!RecallRules::originTag(made, {sample}, sample));
        // note(true) replaces the plain source line with sample wording, and keeps the advice to
        // confirm by VIN.
        QCOMPARE(RecallRules::note(true),
                 QStringLiteral("Sample record: NHTSA holds no record of this recall. Always confirm "
                                "open recalls for a specific VIN at www.nhtsa.gov/recalls."));

        SearchHit hit;
        hit.kind = SearchKind::Recall;
        hit.ref = sample.campaign;
        hit.title = QStringLiteral("12V001000 Air bags: 2012 Ford Focus");
        // The sample marker is added only when a Provenance is given and the hit's ref is not a
        // kept campaign. Without provenance, or for the kept campaign, the title stays unchanged.
        QCOMPARE(SearchResultsRules::titleLine(hit, made), hit.title + QStringLiteral(" \u00b7 sample record"));
        QCOMPARE(SearchResultsRules::titleLine(hit), hit.title);
        hit.ref = kept.campaign;
        QCOMPARE(SearchResultsRules::titleLine(hit, made), hit.title);

        // The credits name what is generated and call drawings drawings; real data reads as before.
        // A record kept real among them is named, not left under "numbers made up".
        QVERIFY(CreditsRules::statement(made).contains(
            QStringLiteral("The recalls are generated sample data, apart from 1 record that NHTSA published.")));
        // The kept record is named by its campaign id, so it is not counted among the generated
        // ones.
        QVERIFY(
            CreditsRules::statement(made).contains(QStringLiteral("05V388000 is NHTSA's own record, not a sample.")));
        // Generated data drops the usual opening sentence, which starts the statement for a
        // default Provenance.
        QVERIFY(!CreditsRules::statement(made).contains(QStringLiteral("Recall, complaint")));
        // Drawn photos are described as drawings. With no Provenance given, the intro names the
        // real photo source.
        QVERIFY(CreditsRules::photosIntro(made).contains(QStringLiteral("drawings")));
        QVERIFY(CreditsRules::photosIntro().contains(QStringLiteral("Wikimedia Commons")));
        QVERIFY(CreditsRules::statement().startsWith(QStringLiteral("Recall, complaint")));
    }

    void bulletinFilterAndCut()
    {
        // 57 bulletins all share the "POWER TRAIN" component. Ids 0–11 carry the "4R100 SHIFT"
        // summary, and the other 45 carry "STALL".
        QList<TSB> all;
        for (int i = 0; i < 57; ++i)
            all << bulletin(i, QStringLiteral("2003-01-01"), i < 12 ? QStringLiteral("4R100 SHIFT") : QStringLiteral("STALL"),
                            {QStringLiteral("POWER TRAIN")});
        QCOMPARE(TSBListRules::matching(all, QString()).size(), 57);
        // Matching ignores case, so either spelling finds the 12 shift bulletins.
        QCOMPARE(TSBListRules::matching(all, QStringLiteral("4r100")).size(), 12);
        QCOMPARE(TSBListRules::matching(all, QStringLiteral("4R100")).size(), 12);
        // Each word must match somewhere in the bulletin. "TRAIN" is found in the component, and
        // "doc-5" in the document ids DOC-5 and DOC-50 through DOC-56, which gives 8.
        QCOMPARE(TSBListRules::matching(all, QStringLiteral("TRAIN doc-5")).size(), 8); // spans the parts
        // A query of only blanks matches everything, and blanks around a word are ignored.
        QCOMPARE(TSBListRules::matching(all, QStringLiteral(" ")).size(), 57);
        QCOMPARE(TSBListRules::matching(all, QStringLiteral("stall ")).size(), 45);
        QCOMPARE(TSBListRules::matching(all, QStringLiteral("shift ")).size(), 12);
        // A word is matched as a substring of the text, so "shifts" finds nothing in "SHIFT".
        QCOMPARE(TSBListRules::matching(all, QStringLiteral("shifts")).size(), 0);

        // Without show-all the list is cut to 40 rows, and with it all 57 show.
        QCOMPARE(TSBListRules::shown(all, false).size(), 40);
        QCOMPARE(TSBListRules::shown(all, true).size(), 57);
        // countLine only formats the two numbers. It does not clamp a shown count larger than the
        // total.
        QCOMPARE(TSBListRules::countLine(1200, 57), QStringLiteral("1200 of 57"));

        TSB t = bulletin(910001, QStringLiteral("2019-05-02"), QString(),
                         {QStringLiteral("POWER TRAIN:AUTOMATIC TRANSMISSION"), QStringLiteral("ENGINE"), QStringLiteral("TIRES")});
        // Components are named by their last colon part with the first letter raised. TIRES does
        // not appear in the joined text.
        QCOMPARE(TSBListRules::components(t), QStringLiteral("Automatic transmission, Engine"));
        // An empty summary is replaced by a fixed placeholder.
        QCOMPARE(TSBListRules::summary(t), QStringLiteral("(No summary provided)"));
        // The service-bulletin type gets no tag, while any other type, such as "Recall", is shown.
        QVERIFY(!TSBListRules::showsType(t));
        t.type = QStringLiteral("Recall");
        QVERIFY(TSBListRules::showsType(t));
        QCOMPARE(TSBListRules::buttonText(false), QStringLiteral("Needs internet"));
        // The not-hosted text ends by naming the numeric agency id, not the document id.
        QVERIFY(TSBListRules::notHosted(t).endsWith(QStringLiteral("for NHTSA ID 910001.")));
        QVERIFY(TSBListRules::unreachable(t).contains(QStringLiteral("could not be reached")));
    }

    void finderAsksInOrderAndOpensOnce_data()
    {
        // Each row scripts the replies to the finder's requests, the request count expected, which
        // address opens, and the outcome passed to done.
        QTest::addColumn<QList<int>>("statuses"); // the answers to the requests, in order
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("opened"); // 0 or 1: the candidate opened; -1 the lookup page
        QTest::addColumn<int>("outcome");
        using O = TSBOpener::Outcome;
        // Of these statuses only 200 counts as found. Any real answer without a 200 ends as
        // NotHosted, and Unreachable needs every request unanswered. Status 0 stands for no
        // answer.
        QTest::newRow("first 200") << QList<int>{200} << 1 << 0 << int(O::Opened);
        QTest::newRow("404 then 200") << QList<int>{404, 200} << 2 << 1 << int(O::Opened);
        QTest::newRow("204 and 500") << QList<int>{204, 500} << 2 << -1 << int(O::NotHosted);
        QTest::newRow("no answer twice") << QList<int>{0, 0} << 2 << -1 << int(O::Unreachable);
        QTest::newRow("no answer, then 403") << QList<int>{0, 403} << 2 << -1 << int(O::NotHosted);
    }

    void finderAsksInOrderAndOpensOnce()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(int, requests);
        QFETCH(int, opened);
        QFETCH(int, outcome);
        FakeHttp http;
        // The fake records a request before asking for its answer, so size()-1 indexes the reply
        // for this request. value() gives 0, meaning no answer, past the end of the list.
        http.answer = [&http, statuses](HttpClient::Method, const QUrl &) {
            return HttpReply{statuses.value(http.requests.size() - 1), {}, {}, false};
        };
        // Clears URLs left over from earlier rows, so the comparison below sees only this run's
        // single open.
        m_opened.clear();
        const TSB t = bulletin(910001, QStringLiteral("2019-05-02"));
        QList<int> done;
        QList<QUrl> openedAtDone;
        // Snapshots m_opened inside done, to prove the page opened before done ran.
        TSBOpener::open(http, t, nullptr, [&](TSBOpener::Outcome o) {
            done << int(o);
            openedAtDone = m_opened;
        });
        // The first request is sent inside open(), but done only runs later from the event loop.
        QCOMPARE(http.requests.size(), 1); // the first request starts at once
        QVERIFY(done.isEmpty());
        QTRY_COMPARE(done.size(), 1);
        // Waits after the first done, so a second call to done would show up in the comparison.
        QTest::qWait(20);
        QCOMPARE(done, QList<int>{outcome});
        QCOMPARE(http.requests.size(), requests);
        // The requests must walk the candidate list in order, each as a HEAD with a 12-second
        // timeout and no redirect following.
        const QList<QUrl> candidates = t.nhtsaPDFCandidates();
        for (int i = 0; i < requests; ++i) {
            QCOMPARE(http.requests[i].url, candidates[i]);
            QCOMPARE(http.requests[i].method, HttpClient::Method::Head);
            QCOMPARE(http.requests[i].timeout, std::chrono::milliseconds(12000));
            // A redirect is "not this address": it is never followed.
            QVERIFY(http.requests[i].options.redirects == HttpOptions::Redirects::None);
        }
        // -1 in the data means the fallback lookup page opens. Otherwise it is the candidate at
        // that index.
        const QUrl expected = opened < 0 ? TSB::fallbackURL() : candidates[opened];
        QCOMPARE(m_opened, QList<QUrl>{expected});
        QCOMPARE(openedAtDone, QList<QUrl>{expected}); // opened before done
    }

    void finderWithoutAddressOrReceiver()
    {
        FakeHttp http;
        m_opened.clear();
        int calls = 0;
        // With this added date no request is made. The finder goes straight to NotHosted and the
        // lookup page.
        TSBOpener::open(http, bulletin(5, QStringLiteral("20x9-01-01")), nullptr, [&](TSBOpener::Outcome o) {
            ++calls;
            QCOMPARE(o, TSBOpener::Outcome::NotHosted);
        });
        // done is deferred even when there is nothing to ask, so callers never see it run inside
        // open().
        QCOMPARE(calls, 0); // never inside open()
        QTRY_COMPARE(calls, 1);
        QVERIFY(http.requests.isEmpty());
        QCOMPARE(m_opened, QList<QUrl>{TSB::fallbackURL()});

        // A receiver gone before the answer: the page still opens, done does not run.
        http.answer = [](HttpClient::Method, const QUrl &) { return HttpReply{200, {}, {}, false}; };
        // hold queues the replies until release(), leaving room to delete the receiver while the
        // request is still pending.
        http.hold = true;
        m_opened.clear();
        // Deleting the receiver drops the callback, so calls stays at 1 from the first part, but
        // the found page still opens.
        auto *receiver = new QObject;
        TSBOpener::open(http, bulletin(6, QStringLiteral("2019-01-01")), receiver, [&](TSBOpener::Outcome) { ++calls; });
        delete receiver;
        http.release();
        QTRY_COMPARE(m_opened.size(), 1);
        QTest::qWait(20);
        QCOMPARE(calls, 1);
    }

    void finderTellsWhetherABrowserTookIt()
    {
        using O = TSBOpener::Outcome;
        const TSB t = bulletin(910001, QStringLiteral("2019-05-02"));
        // A handler that reports failure stands for a machine without a browser. With no answer
        // set, FakeHttp gives no reply, so the result is Unreachable.
        Opener::setHandler([](const QUrl &, const Opener::Done &done) { done(false); }); // no browser
        FakeHttp http; // no route
        QList<TSBOpener::Result> found;
        // find reports the outcome, the address it settled on and whether a browser took it, where
        // open reports only the outcome.
        TSBOpener::find(http, t, nullptr, [&found](const TSBOpener::Result &r) { found << r; });
        QTRY_COMPARE(found.size(), 1);
        QCOMPARE(found[0].outcome, O::Unreachable);
        QCOMPARE(found[0].address, TSB::fallbackURL());
        QVERIFY(!found[0].opened);

        // What the line beside the bulletin says in each case.
        const auto status = [&t](O o, bool opened) { return TSBListRules::status(t, {o, TSB::fallbackURL(), opened}); };
        // An opened page needs no line. Not-hosted and unreachable each show their text, and a
        // not-hosted line offers no address while a browser exists.
        QVERIFY(status(O::Opened, true).text.isEmpty());
        QCOMPARE(status(O::NotHosted, true).text, TSBListRules::notHosted(t));
        QVERIFY(status(O::NotHosted, true).address.isEmpty());
        QCOMPARE(status(O::Unreachable, true).text, TSBListRules::unreachable(t));
        // Whenever no browser opened, every outcome says so and gives the fallback address as text
        // to copy. The wording never says a page is open.
        for (O o : {O::Opened, O::NotHosted, O::Unreachable}) {
            const TSBListRules::Status s = status(o, false);
            QVERIFY2(s.text.contains(QStringLiteral("no web browser could be opened")), qPrintable(s.text));
            QVERIFY(!s.text.contains(QStringLiteral(" is open"))); // never claims a page opened
            QCOMPARE(s.address, TSB::fallbackURL().toString());
        }
        QVERIFY(status(O::NotHosted, false).text.endsWith(QStringLiteral("for NHTSA ID 910001.")));
        // Restores the recording hook that initTestCase installed, replacing the no-browser
        // handler.
        Opener::setOpen([this](const QUrl &url) { m_opened << url; });
    }

    void creditsRows()
    {
        FixtureDb fx;
        // The fixture database must load before any credits rule is read from it.
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        const auto data = fx.open();
        QVERIFY(!CreditsRules::webLink(QString()));
        QVERIFY(!CreditsRules::webLink(QStringLiteral("not a link")));
        QVERIFY(!CreditsRules::webLink(QStringLiteral("javascript:alert(1)")));
        QVERIFY(!CreditsRules::webLink(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!CreditsRules::webLink(QStringLiteral("https://")));
        QVERIFY(CreditsRules::webLink(QStringLiteral("https://example.org/x")));

        const QList<DataSource> sources = data->dataSources();
        // The fixture holds exactly two data sources, and the first carries a usable link.
        QCOMPARE(sources.size(), 2);
        const auto first = CreditsRules::sourceRow(sources.first());
        QCOMPARE(first.name, QStringLiteral("EPA fuel economy"));
        QVERIFY(first.link);
        // The retrieved line keeps only the part before "T". A bare year is kept as it is, and an
        // empty date gives no line.
        QCOMPARE(CreditsRules::sourceRow({QStringLiteral("X"), QString(), QStringLiteral("2025-01-10T08:00")}).retrieved,
                 QStringLiteral("Retrieved 2025-01-10"));
        QCOMPARE(CreditsRules::sourceRow({QStringLiteral("X"), QString(), QStringLiteral("2025")}).retrieved,
                 QStringLiteral("Retrieved 2025"));
        QVERIFY(CreditsRules::sourceRow({QStringLiteral("Generated"), QString(), QString()}).retrieved.isEmpty());

        PhotoCredit p;
        // The make's letters are lowered after the first. A missing license leaves "License: "
        // with nothing after it, and no license or source link.
        p.make = QStringLiteral("LINCOLN");
        p.model = QStringLiteral("Navigator");
        const auto row = CreditsRules::photoRow(p);
        QCOMPARE(row.title, QStringLiteral("Lincoln Navigator"));
        QCOMPARE(row.licenseText, QStringLiteral("License: "));
        QVERIFY(!row.licenseLink && !row.sourcePage);

        // refRow gives no row for a non-https link. Otherwise the text is the title, an em dash,
        // and the publisher.
        QVERIFY(!CreditsRules::refRow({1, "T", "ftp://x.org/", "P", {}, {}}));
        QCOMPARE(CreditsRules::refRow({1, "T", "https://x.org/", "P", {}, {}})->text, QStringLiteral("T \u2014 P"));
        QCOMPARE(CreditsRules::websiteText(QUrl(QStringLiteral("https://www.example.com/"))), QStringLiteral("example.com"));
    }
};

// QTEST_MAIN supplies main() and runs the private slots in declaration order.
QTEST_MAIN(TestScreensAgency)
#include "test_screens_agency.moc"

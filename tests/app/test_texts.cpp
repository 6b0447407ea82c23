/*
 * Tests the help texts and screen identifiers. Screen raw values must map back exactly. FVHelp
 * must give fourteen topics in a fixed order, with bodies that parse into clean blocks. Shared
 * constants and data provenance must be spliced into the right topics, and photo credits must be
 * listed one per line. The kit's help search must find topics by keyword and credit text, ignoring
 * case and accents. The helpers collect topic ids, look up one topic by id, and build photo
 * credits that share one license.
 */
#include "shell/fvhelp.h"
#include "platform/fvinfo.h"
#include "app/screen.h"
#include "kit/kvrnhelp.h"
#include "kit/kvrnhelptext.h"
#include "kit/kvrnkit.h"

#include <QtTest>

namespace {

// Collects topic ids in order, so whole topic lists can be compared against order.
QStringList ids(const KVRNHelpTopics &topics)
{
    QStringList out;
    for (const KVRNHelpTopic &t : topics)
        out.append(t.id);
    return out;
}

// A missing id ends the whole test run through qFatal instead of returning, so every id asked for
// must exist.
const KVRNHelpTopic &byID(const KVRNHelpTopics &topics, const QString &id)
{
    for (const KVRNHelpTopic &t : topics) {
        if (t.id == id)
            return t;
    }
    qFatal("no topic");
}

// Only make, model and attribution vary; the license text and link are the same for every credit
// built here.
PhotoCredit credit(const QString &make, const QString &model, const QString &attribution)
{
    PhotoCredit c;
    c.make = make;
    c.model = model;
    c.attribution = attribution;
    c.license = QStringLiteral("CC BY-SA 4.0");
    c.licenseURL = QStringLiteral("https://creativecommons.org/licenses/by-sa/4.0/");
    return c;
}

// The fourteen topic ids that FVHelp must return, in this order, whatever credits are passed.
const QStringList order = {"start", "find", "vehicle", "complaints", "codes", "guides", "obd1",
                           "vin", "garage", "report", "search", "data", "photos", "screens"};

} // namespace

class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void screenRawValues()
    {
        QCOMPARE(Screen::fromRawValue(QStringLiteral("home")), std::optional<Screen>(Screen::Home));
        QCOMPARE(Screen::fromRawValue(QStringLiteral("obd1")), std::optional<Screen>(Screen::Obd1));
        // Raw values match exactly: other case, a leading space, the empty string and unknown
        // names all give no screen.
        for (const char *bad : {"Home", " home", "", "settings", "OBD1"})
            QVERIFY2(!Screen::fromRawValue(QString::fromLatin1(bad)), bad);
        // Every screen maps back to itself through its raw value.
        for (Screen s : Screen::allCases())
            QCOMPARE(Screen::fromRawValue(s.rawValue()), std::optional<Screen>(s));
        // The sidebar lists eight screens ending with Credits, while allCases ends with Search, so
        // the two lists differ.
        QCOMPARE(Screen::sidebar().size(), 8);
        QCOMPARE(Screen::sidebar().last(), Screen(Screen::Credits));
        QCOMPARE(Screen::allCases().back(), Screen(Screen::Search));
        QCOMPARE(Screen(Screen::Vehicle).icon().size(), 32);
        QCOMPARE(Screen(Screen::Obd1).title(), QStringLiteral("OBD-I & Older Vehicles"));
    }

    void fourteenTopicsInOrder()
    {
        // Neither an empty list nor a forty-credit list changes the topic set or its order.
        QCOMPARE(ids(FVHelp::topics({})), order);
        const QList<PhotoCredit> many(40, credit(QStringLiteral("FORD"), QStringLiteral("F-150"), QStringLiteral("x")));
        QCOMPARE(ids(FVHelp::topics(many)), order);
        const KVRNHelpTopics topics = FVHelp::topics({});
        QCOMPARE(byID(topics, QStringLiteral("complaints")).title,
                 QStringLiteral("Most-reported problem areas and \"notably high\""));
        QCOMPARE(byID(topics, QStringLiteral("photos")).keywords.last(), QStringLiteral("cc by"));
        QVERIFY(byID(topics, QStringLiteral("start")).body.contains(QStringLiteral("Step 8")));
    }

    void everyBodyReadsAsHelpText()
    {
        // With one credit passed, every topic needs a non-empty body that splits into at least one
        // block, and every keyword must already be lower case.
        for (const KVRNHelpTopic &t : FVHelp::topics({credit(QStringLiteral("FORD"), QStringLiteral("F-150"),
                                                              QStringLiteral("B. Author"))})) {
            QVERIFY2(!t.body.isEmpty(), qPrintable(t.id));
            const QList<KVRNHelpBlock> blocks = KVRNHelpText::blocks(t.body);
            QVERIFY2(!blocks.isEmpty(), qPrintable(t.id));
            for (const KVRNHelpBlock &b : blocks) {
                // A block that still shows a marker means a malformed line.
                QVERIFY2(!b.text.startsWith(QStringLiteral("##")) && !b.text.startsWith(QStringLiteral("\u2022")),
                         qPrintable(t.id + QStringLiteral(": ") + b.text));
            }
            for (const QString &k : t.keywords)
                QCOMPARE(k, k.toLower());
        }
    }

    void splicedConstantsAreExact()
    {
        // Shared strings must appear verbatim where they are spliced. The complaints body opens
        // with the complaints label. The data body starts with the data credit and a blank line
        // and ends with a blank line and the disclaimer. The report footer runs from the app name
        // to the website.
        const KVRNHelpTopics topics = FVHelp::topics({});
        QVERIFY(byID(topics, QStringLiteral("complaints"))
                    .body.startsWith(QStringLiteral("The chart counts ") + FVInfo::complaintsLabel() + u'.'));
        QVERIFY(byID(topics, QStringLiteral("codes"))
                    .body.contains(QStringLiteral("Every code is marked \"Draft \u2014 under technician review\".")));
        const QString data = byID(topics, QStringLiteral("data")).body;
        QVERIFY(data.startsWith(FVInfo::dataCredit() + QStringLiteral("\n\n")));
        QVERIFY(data.endsWith(QStringLiteral("\n\n") + FVInfo::disclaimer()));
        QVERIFY(FVInfo::reportFooter().endsWith(QStringLiteral(" \u2014 ") + FVInfo::website().toString()));
        QVERIFY(FVInfo::reportFooter().startsWith(FVInfo::appName() + QStringLiteral(" by Brackenfold")));
    }

    void topicsFollowProvenance()
    {
        // Marking every data kind generated, plus drawn photos, turns the data, complaints and
        // photos topics to their sample-data wording.
        Provenance made;
        for (const Provenance::Kind kind : Provenance::kinds())
            made.setGenerated(kind, true);
        made.setDrawnPhotos(true);
        const KVRNHelpTopics topics = FVHelp::topics({}, made);
        const QString data = byID(topics, QStringLiteral("data")).body;
        QVERIFY(data.startsWith(made.dataCredit() + QStringLiteral("\n\n")));
        QVERIFY(data.contains(QStringLiteral("\u2022 Recalls, owner-complaint counts, defect investigations and service-bulletin "
                                             "summaries: generated sample data")));
        QVERIFY(!data.contains(QStringLiteral("downloaded")) && !data.contains(QStringLiteral("Wikimedia")));
        QVERIFY(data.endsWith(FVInfo::disclaimer()));
        QVERIFY(byID(topics, QStringLiteral("complaints")).body.startsWith(QStringLiteral("The chart counts ") + made.complaintsLabel()));
        QVERIFY(byID(topics, QStringLiteral("photos")).body.startsWith(QStringLiteral("Every vehicle picture is a simple drawing")));
        // Where the data comes from, as true of the database in use: the
        // hand-compiled list before 1981, no agency copy of a sample bulletin,
        // and a real record kept among the samples named.
        made.keep(QStringLiteral("09V388000"));
        // The same provenance with one record kept; the vehicle topic must name that record as the
        // agency's own.
        const KVRNHelpTopics sample = FVHelp::topics({}, made);
        const QString vehicle = byID(sample, QStringLiteral("vehicle")).body;
        QVERIFY(byID(sample, QStringLiteral("find")).body.contains(QStringLiteral("compiled by hand")));
        QVERIFY(!byID(sample, QStringLiteral("find")).body.contains(QStringLiteral("NHTSA recall, complaint")));
        QVERIFY(!vehicle.contains(QStringLiteral("\"Open at NHTSA\""))
                && vehicle.contains(QStringLiteral("About this sample")));
        QVERIFY(vehicle.contains(QStringLiteral("09V388000 is NHTSA's own record, not a sample.")));
        QVERIFY(!vehicle.contains(QStringLiteral("Every recall that NHTSA links")));
        QVERIFY(!byID(sample, QStringLiteral("start")).body.contains(QStringLiteral("bulletins at NHTSA")));
        QVERIFY(!byID(sample, QStringLiteral("data")).body.contains(QStringLiteral("open a bulletin at NHTSA")));
        // With default provenance, the same topics keep their agency wording.
        const KVRNHelpTopics real = FVHelp::topics({});
        QVERIFY(byID(real, QStringLiteral("find"))
                    .body.contains(QStringLiteral("come only from NHTSA recall, complaint and "
                                                  "bulletin records")));
        QVERIFY(byID(real, QStringLiteral("vehicle"))
                    .body.contains(QStringLiteral("\"Open at NHTSA\" looks for the public copy")));
        // Real bulletins beside generated recalls: each kind credited for what it is.
        Provenance mixed;
        // Only recalls are generated, so the data topic credits recalls and the other kinds on
        // separate lines.
        mixed.setGenerated(Provenance::Kind::Recalls, true);
        const QString mixedData = byID(FVHelp::topics({}, mixed), QStringLiteral("data")).body;
        QVERIFY(mixedData.contains(QStringLiteral("\u2022 Owner-complaint counts, defect investigations and service-bulletin summaries: "
                                                  "the U.S. National Highway Traffic Safety Administration (NHTSA).")));
        QVERIFY(mixedData.contains(QStringLiteral("\u2022 Recalls: generated sample data")));
    }

    void photosBodyListsEveryCredit()
    {
        // The intro alone, with no credits, ends with a pointer to the credits menu and a blank
        // line; its length marks where the credit lines begin.
        const QString intro = FVHelp::photosBody({});
        QVERIFY(intro.endsWith(QStringLiteral("(Help \u2192 Photo Credits\u2026).\n\n")));

        const QString body = FVHelp::photosBody({
            credit(QStringLiteral("LINCOLN"), QStringLiteral("Navigator"), QStringLiteral("A. Author, CC BY-SA 4.0")),
            credit(QStringLiteral("FORD"), QStringLiteral("e-Class"), QStringLiteral("two\nlines")),
        });
        // Exactly two lines follow, so there is no trailing newline, and the newline inside an
        // attribution becomes a space.
        const QStringList lines = body.mid(intro.size()).split(u'\n');
        QCOMPARE(lines.size(), 2);
        // Make in readable case, model as stored.
        QCOMPARE(lines[0], QStringLiteral("\u2022 Lincoln Navigator: A. Author, CC BY-SA 4.0 License: CC BY-SA 4.0 "
                                          "https://creativecommons.org/licenses/by-sa/4.0/"));
        QVERIFY(lines[1].startsWith(QStringLiteral("\u2022 Ford e-Class: two lines License: ")));
    }

    void helpSearchFindsTheRightTopics()
    {
        // Installing the topics under the app name makes them searchable through KVRNHelp.
        KVRNKit::install(FVInfo::appName(), FVHelp::topics({credit(QStringLiteral("FORD"), QStringLiteral("Focus"),
                                                                   QStringLiteral("C. Author"))}));
        // True when the query's results include the topic with this id.
        const auto finds = [](const char *query, const char *id) {
            return ids(KVRNHelp::search(QString::fromUtf8(query))).contains(QString::fromLatin1(id));
        };
        QVERIFY(finds("cc by", "photos"));
        QVERIFY(finds("bigger", "screens"));
        QVERIFY(finds("mechanic", "report"));
        QVERIFY(finds("pdf", "report"));
        QVERIFY(finds("notably", "complaints"));
        QVERIFY(finds("check digit", "vin"));
        // Upper-case credit text still finds the photos topic.
        QVERIFY(finds("C. AUTHOR", "photos"));
        // Accents in the query are ignored.
        QVERIFY(finds("m\u00e9chanic", "report"));
        // After install, allTopics holds sixteen topics: the fourteen, then look and about at
        // indexes 14 and 15.
        QCOMPARE(KVRNHelp::allTopics().size(), 16);
        QCOMPARE(ids(KVRNHelp::allTopics()).mid(14), QStringList({"look", "about"}));
    }
};

QTEST_GUILESS_MAIN(TestTexts)
#include "test_texts.moc"

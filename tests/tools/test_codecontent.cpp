// Checks the trouble-code content (codes.json, code_blocks.json, structure.json)
// and its loader CodeContent::load.
#include "codecontent.h"
#include "support/contentrules.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// Loads the trouble-code content through CodeContent::load once, in initTestCase, and checks it
// three ways. The loader is tried on small files written to temporary folders, the shared
// ContentRules checks run over the shipped records, and many local checks cover wording, code
// ranges, circuit causes and safety advice. codes, byCode and records hold the same loaded list as
// JSON objects in load order, as JSON by code, and as OBDCode records. Every later slot reads
// them, so initTestCase must succeed first.
const QString kContentDir = ContentRules::contentDir();

// Returns the key's string value, or an empty string when the key is missing or not a string, so
// absent fields read as empty text.
QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// Joins the six prose fields with spaces so that one search covers them all; code, system, family,
// seriousness and review_status are left out.
QString allText(const QJsonObject &o)
{
    return text(o, "title") + ' ' + text(o, "meaning") + ' ' + text(o, "causes") + ' ' + text(o, "symptoms")
        + ' ' + text(o, "check_first") + ' ' + text(o, "note");
}

// Reads everything after the first two characters as hexadecimal, or -1 when that tail is not hex;
// for example, P0A1F gives 0xA1F = 2591.
int hexValue(const QString &code)
{
    bool ok = false;
    const int v = code.mid(2).toInt(&ok, 16);
    return ok ? v : -1;
}

// Accepts only five-character codes with the same first two characters as from, then compares the
// hex tails. P0A7F lies in P0A00..P0AFF because 0xA7F is between 0xA00 and 0xAFF. The prefix of to
// is never compared, so both ends of a range must share their first two characters.
bool inRange(const QString &code, const QString &from, const QString &to)
{
    return code.size() == 5 && code.left(2) == from.left(2) && hexValue(code) >= hexValue(from)
        && hexValue(code) <= hexValue(to);
}

// True only when the file opened and every byte of data was written.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// One hand-written code with all eleven keys. The broken-file rows derive their variants from it
// by string replacement, which replaces every occurrence, so each replaced text must appear in it
// just as written.
const QByteArray kOneWritten = R"([{"code":"P0001","system":"Powertrain","family":"engine","title":"Hand title",
 "meaning":"Hand meaning","causes":"One; two","symptoms":"Some","check_first":"Look","seriousness":"drive",
 "note":"","review_status":"Draft"}])";

// A block file with defaults, one template t and one group of three codes. In the template, {name}
// and {level} take the group's vars, {Name} gives the value with a capital first letter, and
// {code} gives the code itself. A code's own vars and keys override the group's, as P0003 shows.
// P0001 is also in kOneWritten, so the two files overlap on it.
const QByteArray kOneBlock = R"({"defaults":{"note":"","review_status":"Draft"},
 "templates":{"t":{"title":"{Name} circuit","meaning":"The {name} ({code}).","causes":"A; B","symptoms":"Some",
   "check_first":"Look","seriousness":"{level}"}},
 "groups":[{"system":"Powertrain","family":"sensor: xyz","vars":{"name":"xyz sensor","level":"drive"},
   "codes":{"P0002":"t","P0001":"t","P0003":{"template":"t","vars":{"name":"other sensor"},"note":"Own note"}}}]})";

} // namespace

class TestCodeContent : public QObject
{
    Q_OBJECT

    QList<QJsonObject> codes;
    // Keyed by code, so a repeated code would keep only one entry;
    // exactlyElevenStringKeysSortedNoDuplicates compares the key count with the list size.
    QMap<QString, QJsonObject> byCode;
    QList<OBDCode> records; // the same codes as records, for the shared content rules

private slots:
    void initTestCase()
    {
        // Starts non-empty, so the check below shows that load cleared it on success.
        QString error = QStringLiteral("unset");
        codes = CodeContent::load(kContentDir, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!codes.isEmpty());
        for (const QJsonObject &o : codes) {
            byCode.insert(text(o, "code"), o);
            // The same objects converted for the ContentRules checks, in the same order as codes.
            records.append(ContentRules::codeFromJson(o));
        }
    }

    // --- the loader itself -------------------------------------------------

    void loaderExpandsAndLetsHandWrittenWin()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath("codes.json"), kOneWritten));
        QVERIFY(writeFile(dir.filePath("code_blocks.json"), kOneBlock));
        QString error = QStringLiteral("unset");
        const auto got = CodeContent::load(dir.path(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Three codes: P0001, present in both files, counts once, plus the two generated from the
        // block alone.
        QCOMPARE(got.size(), 3);
        // Results come in code order here, although the block names P0002 before P0001.
        QCOMPARE(text(got[0], "code"), QStringLiteral("P0001"));
        QCOMPARE(text(got[0], "title"), QStringLiteral("Hand title")); // hand-written wins
        QCOMPARE(text(got[1], "code"), QStringLiteral("P0002"));
        // "{Name} circuit" with name "xyz sensor" gives "Xyz sensor circuit".
        QCOMPARE(text(got[1], "title"), QStringLiteral("Xyz sensor circuit"));
        // "{code}" is filled with the code of the generated row, P0002.
        QCOMPARE(text(got[1], "meaning"), QStringLiteral("The xyz sensor (P0002)."));
        QCOMPARE(text(got[1], "seriousness"), QStringLiteral("drive"));
        QCOMPARE(text(got[1], "family"), QStringLiteral("sensor: xyz"));
        // The note comes from the block's defaults, which set it empty.
        QCOMPARE(text(got[1], "note"), QString());
        QCOMPARE(text(got[2], "title"), QStringLiteral("Other sensor circuit"));
        // P0003 overrides both the name var and the note.
        QCOMPARE(text(got[2], "note"), QStringLiteral("Own note"));
        // Every result, generated ones included, has exactly the eleven keys.
        for (const QJsonObject &o : got)
            QCOMPARE(QStringList(o.keys()).size(), 11);
    }

    // Each row pairs a codes.json with a code_blocks.json, and one broken part must make load
    // return an empty list and an error.
    void loaderRejectsBrokenFiles_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("blocks");
        QTest::newRow("codes not JSON") << QByteArray("[{") << kOneBlock;
        QTest::newRow("blocks not JSON") << kOneWritten << QByteArray("{\"templates\":");
        QTest::newRow("codes not an array") << QByteArray("{}") << kOneBlock;
        // Drops the note key from the hand-written code.
        QTest::newRow("missing key") << QByteArray(kOneWritten).replace("\"note\":\"\",", "") << kOneBlock;
        QTest::newRow("extra key") << QByteArray(kOneWritten).replace("\"note\":\"\",", "\"note\":\"\",\"x\":\"y\",")
                                   << kOneBlock;
        // Puts a JSON number where seriousness must be a string.
        QTest::newRow("number field") << QByteArray(kOneWritten).replace("\"drive\"", "3") << kOneBlock;
        QTest::newRow("bad code") << QByteArray(kOneWritten).replace("P0001", "p0001") << kOneBlock;
        // Writes the hand-written object twice by joining "[", the inner object, "," and
        // kOneWritten without its "[", which gives "[{..},{..}]".
        QTest::newRow("duplicate written")
            << QByteArray("[") + kOneWritten.mid(1, kOneWritten.size() - 2) + "," + kOneWritten.mid(1) << kOneBlock;
        QTest::newRow("unknown template") << kOneWritten << QByteArray(kOneBlock).replace("\"P0002\":\"t\"", "\"P0002\":\"u\"");
        QTest::newRow("unknown placeholder") << kOneWritten << QByteArray(kOneBlock).replace("{code}", "{nope}");
        // A template key that is not one of the code keys.
        QTest::newRow("unknown template key") << kOneWritten << QByteArray(kOneBlock).replace("\"symptoms\":\"Some\"", "\"symptom\":\"Some\"");
        // A template that lacks a field which no default supplies, since the defaults fill only
        // note and review_status.
        QTest::newRow("missing field") << kOneWritten << QByteArray(kOneBlock).replace("\"check_first\":\"Look\",", "");
        // The rules every finished code obeys.
        QTest::newRow("unknown family") << QByteArray(kOneWritten).replace("\"engine\"", "\"engines\"") << kOneBlock;
        // Symptoms given as a single space.
        QTest::newRow("thin text") << QByteArray(kOneWritten).replace("\"Some\"", "\" \"") << kOneBlock;
        QTest::newRow("one cause") << QByteArray(kOneWritten).replace("One; two", "One") << kOneBlock;
        QTest::newRow("empty cause") << QByteArray(kOneWritten).replace("One; two", "One; ") << kOneBlock;
        QTest::newRow("seriousness") << QByteArray(kOneWritten).replace("\"drive\"", "\"soon\"") << kOneBlock;
        // A Chassis system on a P code.
        QTest::newRow("system") << QByteArray(kOneWritten).replace("Powertrain", "Chassis") << kOneBlock;
        QTest::newRow("unfinished word") << QByteArray(kOneWritten).replace("Hand meaning", "TODO meaning") << kOneBlock;
        // What a technician checks in a code text.
        const QByteArray chassis = QByteArray(kOneWritten).replace("P0001", "C0001").replace("Powertrain", "Chassis")
                                       .replace("Hand meaning", "Makers differ");
        // A chassis text that claims the same meaning on every make is refused.
        QTest::newRow("chassis claims every make") << QByteArray(chassis).replace("Look", "Means the same on every make")
                                                   << kOneBlock;
        // A chassis meaning that says nothing about makers is refused.
        QTest::newRow("chassis silent on makers") << QByteArray(chassis).replace("Makers differ", "Wheel sensor") << kOneBlock;
        QTest::newRow("engine computer in a transmission text")
            << QByteArray(kOneWritten).replace("\"engine\"", "\"transmission\"")
                   .replace("Hand meaning", "The transmission computer uses it. The engine computer sees a low signal.")
            << kOneBlock;
        // A knock-sensor family blamed on a 5-volt supply.
        QTest::newRow("5-volt supply on a knock sensor")
            << QByteArray(kOneWritten).replace("\"engine\"", "\"knock sensor\"").replace("One; two", "Wiring; 5-volt supply")
            << kOneBlock;
        // An open said to read high on a sensor with a shared 5-volt supply.
        QTest::newRow("open reads high on a 5-volt sensor")
            << QByteArray(kOneWritten).replace("Hand title", "Pressure sensor circuit high")
                   .replace("One; two", "Open wire (an open reads high); shared 5-volt supply")
            << kOneBlock;
        // Body and network codes name the makers too (B0020, B0081 and U0 rows gave only the standard's meaning).
        QTest::newRow("body silent on makers") << QByteArray(chassis)
                                                      .replace("C0001", "B0020")
                                                      .replace("Chassis", "Body")
                                                      .replace("Makers differ", "Left side airbag")
                                               << kOneBlock;
        QTest::newRow("network silent on makers") << QByteArray(chassis)
                                                         .replace("C0001", "U0100")
                                                         .replace("Chassis", "Network")
                                                         .replace("Makers differ", "Lost communication")
                                                  << kOneBlock;
        // A look into the throttle body without ignition off and fingers out (21 rows did).
        QTest::newRow("throttle body with the ignition on")
            << QByteArray(kOneWritten).replace("\"Look\"", "\"Check the throttle body for heavy carbon build-up\"")
            << kOneBlock;
        // "stop" only in some cases (every misfire code: stop only when the light flashes).
        QTest::newRow("stop only when it flashes")
            << QByteArray(kOneWritten)
                   .replace("\"drive\"", "\"stop\"")
                   .replace("\"note\":\"\"",
                            "\"note\":\"If the check-engine light flashes, stop driving as soon as it is safe.\"")
            << kOneBlock;
        // A stop code whose note lets the owner drive on (U0131).
        QTest::newRow("stop, or drive slowly")
            << QByteArray(kOneWritten)
                   .replace("\"drive\"", "\"stop\"")
                   .replace("\"note\":\"\"", "\"note\":\"Do not drive until it is checked, or drive only a short "
                                             "distance very slowly.\"")
            << kOneBlock;
        // A code the generic list leaves unassigned, given as the list's meaning (B0015).
        QTest::newRow("unassigned code as the list's")
            << QByteArray(chassis)
                   .replace("C0001", "B0015")
                   .replace("Chassis", "Body")
                   .replace("Makers differ",
                            "This is the meaning the industry-wide code list gives; makers do not all follow it.")
            << kOneBlock;
        // A second group, inserted before the first, also generates P0002, so the code comes out
        // of two groups.
        QTest::newRow("duplicate across groups")
            << kOneWritten
            << QByteArray(kOneBlock).replace("\"groups\":[", "\"groups\":[{\"system\":\"Powertrain\",\"family\":\"engine\","
                                                             "\"vars\":{\"name\":\"n\",\"level\":\"drive\"},\"codes\":{\"P0002\":\"t\"}},");
    }
    void loaderRejectsBrokenFiles()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, blocks);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath("codes.json"), written));
        QVERIFY(writeFile(dir.filePath("code_blocks.json"), blocks));
        QString error;
        // On any failure, load returns an empty list rather than a partial one.
        QVERIFY(CodeContent::load(dir.path(), &error).isEmpty());
        QVERIFY(!error.isEmpty());
        QVERIFY(CodeContent::load(dir.path(), nullptr).isEmpty()); // a null error pointer is allowed
    }

    void loaderKeepsAChassisCodeThatNamesTheMakers()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath("codes.json"), QByteArray(kOneWritten).replace("P0001", "C0001")
                                                          .replace("Powertrain", "Chassis")
                                                          .replace("Hand meaning", "On GM vehicles makers differ")));
        QVERIFY(writeFile(dir.filePath("code_blocks.json"), kOneBlock));
        QString error;
        // Four codes: the hand-written C0001 plus the three generated P codes. C0001 is not P0001,
        // so nothing is overridden.
        QCOMPARE(CodeContent::load(dir.path(), &error).size(), 4);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Builds a one-row structure array with the given prefix, kind "group" and meaning.
        const auto row = [](const char *prefix, const char *meaning) {
            return QJsonArray{QJsonObject{{"prefix", prefix}, {"kind", "group"}, {"meaning", meaning}}};
        };
        // structureProblem returns non-empty text when a row is refused.
        QVERIFY(!CodeContent::structureProblem(row("C0", "Generic chassis code: means the same on every make.")).isEmpty());
        // Today's B0 and U0 rows: every-make claim, and silent on makers.
        QVERIFY(!CodeContent::structureProblem(
                     row("B0", "Generic body code: set by the standard and means the same on every make."))
                     .isEmpty());
        QVERIFY(!CodeContent::structureProblem(row("U0", "Generic network code: set by the industry-wide standard."))
                     .isEmpty());
        // The bare letter B is refused for the same every-make claim.
        QVERIFY(!CodeContent::structureProblem(row("B", "Body: means the same on every make.")).isEmpty());
        QVERIFY(CodeContent::structureProblem(row("B1", "Defined by the vehicle maker.")).isEmpty());
        QVERIFY(CodeContent::structureProblem(row("C0", "Makers do not all follow it.")).isEmpty());
        // The every-make claim passes on the P0 prefix, unlike the B, C0 and U0 rows above.
        QVERIFY(CodeContent::structureProblem(row("P0", "Generic code: means the same on every make.")).isEmpty());
    }

    void loaderReportsMissingFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        QVERIFY(CodeContent::load(dir.path(), &error).isEmpty());
        QVERIFY(!error.isEmpty());
        // With only the block file present, load still fails.
        QVERIFY(writeFile(dir.filePath("code_blocks.json"), kOneBlock));
        error.clear();
        QVERIFY(CodeContent::load(dir.path(), &error).isEmpty()); // codes.json still missing
        QVERIFY(!error.isEmpty());
    }

    // --- shape of the shipped content ----------------------------------------

    void exactlyElevenStringKeysSortedNoDuplicates()
    {
        // keys() lists the eleven keys in this fixed order; the loop then checks that each loaded
        // object has exactly these keys, all strings.
        const QStringList keys = CodeContent::keys();
        QCOMPARE(keys, QStringList({"code", "system", "family", "title", "meaning", "causes", "symptoms",
                                    "check_first", "seriousness", "note", "review_status"}));
        QString previous;
        for (const QJsonObject &o : codes) {
            QCOMPARE(o.size(), 11);
            for (const QString &k : keys)
                QVERIFY2(o.value(k).isString(), qPrintable(text(o, "code") + " " + k));
            const QString code = text(o, "code");
            // Each code must be strictly greater than the one before it, which rules out both
            // disorder and repeats.
            QVERIFY2(code > previous, qPrintable("not sorted or duplicate: " + code));
            previous = code;
        }
        // The set of byCode's keys is as large as the list only when no code repeats.
        QCOMPARE(QSet<QString>(byCode.keyBegin(), byCode.keyEnd()).size(), codes.size());
    }

    // The generator's family list is the one the content rules know.
    void generatorFamiliesMatchTheContentRules()
    {
        QCOMPARE(CodeContent::families(), ContentRules::familyKeys());
        QVERIFY(CodeContent::isKnownFamily(QStringLiteral("sensor: fuel composition")));
        // A family prefix with nothing after the colon is not a known family, while a complete one
        // is.
        QVERIFY(!CodeContent::isKnownFamily(QStringLiteral("sensor: ")));
    }

    // Structure, system, family, no thin field, seriousness and review status.
    void everyCodeFollowsTheRecordRules()
    {
        // codeProblems returns one text per problem, and describe joins them for the failure
        // message.
        const QStringList problems = ContentRules::codeProblems(records);
        QVERIFY2(problems.isEmpty(), qPrintable(ContentRules::describe(problems)));
    }

    // Counts per group, no duplicates, only generic groups.
    void theListIsCompleteAndGeneric()
    {
        const QStringList problems = ContentRules::codeListProblems(records);
        QVERIFY2(problems.isEmpty(), qPrintable(ContentRules::describe(problems)));
    }

    void codeNumbersAreRealAssignments()
    {
        // Generic codes in these ranges are decimal-numbered; a letter in the last
        // two places almost always means a code was computed with hex arithmetic.
        const QSet<QString> hexTail = {"P0A0F", "P0A7F", "P0AA1", "P0AA6", "P203F", "P20E8", "P20EE", "P2BAD", "C003A"};
        const QRegularExpression letterTail(QStringLiteral("[A-F]"));
        for (const QJsonObject &o : codes) {
            const QString code = text(o, "code");
            // mid(3) is the last two characters of a five-character code.
            if (letterTail.match(code.mid(3)).hasMatch())
                QVERIFY2(hexTail.contains(code), qPrintable(code));
        }
    }

    void manyCommonCodesAreWrittenByHand()
    {
        // Reads codes.json directly, outside the loader, to tell hand-written codes from generated
        // ones.
        QFile f(kContentDir + "/codes.json");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonArray written = QJsonDocument::fromJson(f.readAll()).array();
        QVERIFY2(written.size() >= 100, qPrintable(QString::number(written.size())));
        QSet<QString> hand;
        for (const QJsonValue &v : written)
            hand.insert(v.toObject().value("code").toString());
        for (const char *c : {"P0300", "P0301", "P0302", "P0303", "P0304", "P0305", "P0306", "P0307", "P0308",
                              "P0171", "P0172", "P0174", "P0175", "P0420", "P0430", "P0440", "P0442", "P0455",
                              "P0456", "P0457", "P0101", "P0128", "P0135", "P0141", "P0325", "P0335", "P0340",
                              "P0011", "P0401", "P0700", "P0121", "P2135", "U0100", "U0121", "B0001", "C0035"})
            QVERIFY2(hand.contains(c), c);
        // What the loader returns for a hand-written code is the hand-written text.
        for (const QJsonValue &v : written) {
            const QJsonObject o = v.toObject();
            // The loaded object for each hand-written code must equal the file's object exactly,
            // so no default or template value changes it.
            QCOMPARE(byCode.value(o.value("code").toString()), o);
        }
    }

    void sensibleLengths()
    {
        for (const QJsonObject &o : codes) {
            const QString code = text(o, "code");
            for (const char *k : {"title", "meaning", "causes", "symptoms", "check_first", "seriousness"})
                QVERIFY2(!text(o, k).contains('\n'), qPrintable(code + " line break in " + k));
            const QString note = text(o, "note");
            // A note is either empty or longer than two characters with no leading or trailing
            // whitespace.
            QVERIFY2(note.isEmpty() || (note.trimmed().size() > 2 && note == note.trimmed()), qPrintable(code + " note"));
            // Bounds: titles up to 100 characters without a closing full stop, text fields up to
            // 900, meanings at least 40.
            QVERIFY2(text(o, "title").size() <= 100, qPrintable(code + " title too long"));
            QVERIFY2(!text(o, "title").endsWith('.'), qPrintable(code + " title ends with a full stop"));
            for (const char *k : {"meaning", "causes", "symptoms", "check_first", "note"})
                QVERIFY2(text(o, k).size() <= 900, qPrintable(code + " too long " + k));
            QVERIFY2(text(o, "meaning").size() >= 40, qPrintable(code + " meaning too short to explain"));
        }
    }

    void listsAndParagraphsDisplayCleanly()
    {
        // The screens split a text at ";" into bullet points, so a ";" inside
        // parentheses would break a sentence apart; a paragraph ends with a full stop.
        const QRegularExpression doubled(QStringLiteral("\\b(\\w+) \\1\\b"), QRegularExpression::CaseInsensitiveOption);
        for (const QJsonObject &o : codes) {
            const QString code = text(o, "code");
            for (const char *k : {"title", "meaning", "causes", "symptoms", "check_first", "note"}) {
                const QString v = text(o, k);
                // Depth of open parentheses during the scan; below zero means a ")" came before
                // its "(".
                int depth = 0;
                for (const QChar c : v) {
                    if (c == '(')
                        ++depth;
                    else if (c == ')')
                        --depth;
                    QVERIFY2(depth >= 0, qPrintable(code + " unbalanced ) in " + k));
                    QVERIFY2(!(c == ';' && depth > 0), qPrintable(code + " ; inside parentheses in " + k));
                }
                QVERIFY2(depth == 0, qPrintable(code + " unbalanced ( in " + k));
                // The number of double quotes must be even.
                QVERIFY2(v.count('"') % 2 == 0, qPrintable(code + " unbalanced quote in " + k));
                QVERIFY2(!doubled.match(v).hasMatch(), qPrintable(code + " doubled word in " + k + ": " + doubled.match(v).captured(0)));
            }
            const QString check = text(o, "check_first");
            // A check_first without ";" is a single paragraph and must end with a full stop; a
            // list has no such rule.
            if (!check.contains(';'))
                QVERIFY2(check.endsWith('.'), qPrintable(code + " check_first paragraph without full stop"));
            if (!text(o, "note").isEmpty())
                QVERIFY2(text(o, "note").endsWith('.'), qPrintable(code + " note without full stop"));
        }
    }

    void causesAreAListOfSeveral()
    {
        for (const QJsonObject &o : codes) {
            // split keeps empty parts, so a trailing ";" yields an empty cause that the length
            // check below catches.
            const QStringList causes = text(o, "causes").split(';');
            QVERIFY2(causes.size() >= 2, qPrintable(text(o, "code") + " needs at least two causes"));
            for (const QString &c : causes)
                QVERIFY2(c.trimmed().size() > 2, qPrintable(text(o, "code") + " empty cause"));
        }
    }

    // --- pinned codes --------------------------------------------------------

    void pinnedCodes()
    {
        // Hands ContentRules the loaded record for a code, or nullopt when the code is not in the
        // content.
        const QStringList problems = ContentRules::pinnedCodeProblems([this](const QString &c) -> std::optional<OBDCode> {
            if (!byCode.contains(c))
                return std::nullopt;
            return ContentRules::codeFromJson(byCode.value(c));
        });
        QVERIFY2(problems.isEmpty(), qPrintable(ContentRules::describe(problems)));
    }

    // Chassis and body codes carry the standard's current generic meaning, not an
    // older maker's numbering (C0035-C0050 as the four wheel speed sensors),
    // which a row names only as that maker's.
    void chassisAndBodyTitlesAreTheStandards()
    {
        // The exact title expected for each code.
        const QList<std::pair<const char *, const char *>> titles = {
            {"C0031", "Left front wheel speed sensor"},  {"C0034", "Right front wheel speed sensor"},
            {"C0035", "Right front wheel speed sensor supply"}, {"C0037", "Left rear wheel speed sensor"},
            {"C003A", "Right rear wheel speed sensor"}, {"C0040", "Brake pedal switch A"},
            {"C0045", "Brake pressure sensor B"}, {"C0055", "Steering wheel position sensor signal D"},
            {"B0081", "First row center seatbelt load limiter deployment control"},
        };
        for (const auto &[code, title] : titles)
            QCOMPARE(text(byCode.value(code), "title"), QString::fromUtf8(title));
        for (const char *c : {"C0035", "C0040", "C0045", "C0055", "B0081"}) {
            // The standard's meaning comes first; GM's own follows it, named as GM's.
            const QString standard = text(byCode.value(c), "meaning").section(QLatin1String("GM"), 0, 0);
            QVERIFY2(!standard.contains("passenger presence", Qt::CaseInsensitive)
                         && !standard.contains(QLatin1String("left front")),
                     c);
        }
        // Every transmission fluid pressure sensor/switch series is complete.
        for (const QString letter : {"A", "B", "C", "D"})
            for (const QString kind : {"", " range/performance", " low", " high", " intermittent"}) {
                const QString title = "Transmission fluid pressure sensor/switch " + letter + " circuit" + kind;
                QVERIFY2(std::any_of(codes.cbegin(), codes.cend(), [&](const QJsonObject &o) { return text(o, "title") == title; }),
                         qPrintable(title));
            }
    }

    // Where GM's chassis numbering differs from the standard's, the row gives the
    // standard's meaning and names GM's; C0050, which the standard leaves
    // unassigned, is GM's own.
    void chassisCodesNameWhereMakersDiffer()
    {
        // Each code's meaning must name the maker's vehicles and the wheel part that maker uses it
        // for.
        const QList<std::pair<const char *, const char *>> gm = {
            {"C0035", "left front wheel speed sensor"}, {"C0040", "right front wheel speed sensor"},
            {"C0045", "left rear wheel speed sensor"}, {"C0050", "right rear wheel speed sensor"}};
        for (const auto &[code, part] : gm) {
            const QString meaning = text(byCode.value(code), "meaning");
            QVERIFY2(meaning.contains("GM vehicles") && meaning.contains(QLatin1String(part)), code);
        }
        // The code that the standard leaves unassigned must say so.
        QVERIFY(text(byCode.value("C0050"), "meaning").contains("unassigned"));
        QVERIFY(text(byCode.value("C0035"), "check_first").contains("left front wheel"));
    }

    // Each circuit type gets the causes that can produce its code: an open reads
    // low on a three-wire 5-volt sensor and high on a two-wire sensor fed
    // through a resistor; a part without a 5-volt supply is never blamed on one.
    void causesFitTheCircuitType()
    {
        // The low codes of these 5-volt sensors must blame an unplugged connector or a broken
        // signal or 5-volt wire.
        for (const char *c : {"P0107", "P0122", "P0192", "P0237", "P0452", "P2228"})
            QVERIFY2(text(byCode.value(c), "causes").contains(QRegularExpression("unplugged|broken (signal|5-volt)", QRegularExpression::CaseInsensitiveOption)), c);
        // Their high partners blame a ground wire and never an unplugged connector.
        for (const char *c : {"P0108", "P0123", "P0193", "P0238", "P0453", "P2229"}) {
            const QString causes = text(byCode.value(c), "causes");
            QVERIFY2(!causes.contains("unplugged", Qt::CaseInsensitive) && causes.contains("ground wire"), c);
        }
        // High and low code pairs of two-wire sensors: the high code's causes begin with an
        // unplugged connector or broken wire.
        const QList<std::pair<const char *, const char *>> twoWire = {
            {"P0073", "P0072"}, {"P0113", "P0112"}, {"P0183", "P0182"}, {"P0198", "P0197"}, {"P0713", "P0712"}};
        for (const auto &[high, low] : twoWire) {
            QVERIFY2(text(byCode.value(high), "causes").startsWith("Unplugged connector or broken wire"), high);
            // "nplugged" catches the word whether or not its first letter is capitalised.
            QVERIFY2(!text(byCode.value(low), "causes").contains("nplugged"), low);
        }
        for (const char *c : {"P0414", "P0417", "P0445", "P0448"}) // an open sets the "circuit open" code
            QVERIFY2(!text(byCode.value(c), "causes").contains(QRegularExpression("unplugged|broken", QRegularExpression::CaseInsensitiveOption)), c);
        // Parts without a 5-volt supply: no prose field may mention one.
        for (const char *c : {"P0330", "P0840", "P0845", "P0870", "P0875"})
            QVERIFY2(!allText(byCode.value(c)).contains("5-volt"), c);
        // Transmission-side codes whose meaning must not name the engine computer.
        for (const char *c : {"P0710", "P0791", "P0840", "P0880", "P0961", "P0972"})
            QVERIFY2(!text(byCode.value(c), "meaning").contains("engine computer"), c);
    }

    // One glow plug's code names that plug's circuit, not the shared supply;
    // rows a technician found wrong stay mended.
    void singleRowsReadRight()
    {
        // Cylinders 1 to 12 map to P0671..P0682: arg(670 + cyl, 4, 10, '0') gives "0671" for
        // cylinder 1, with "P" added in front.
        for (int cyl = 1; cyl <= 12; ++cyl) {
            const QJsonObject o = byCode.value(QStringLiteral("P%1").arg(670 + cyl, 4, 10, QLatin1Char('0')));
            // The causes must name that cylinder and not blame a fuse.
            QVERIFY2(text(o, "causes").contains(QStringLiteral("cylinder %1").arg(cyl)) && !text(o, "causes").contains("fuse"),
                     qPrintable(text(o, "code")));
        }
        QVERIFY(!text(byCode.value("P0297"), "causes").contains("larger"));
        QVERIFY(!text(byCode.value("P0177"), "causes").contains("fuel just added"));
        QVERIFY(text(byCode.value("P0532"), "causes").contains("refrigerant"));
    }

    // --- the right family and seriousness for well-known code ranges ------------

    void rangesHaveTheirFamilies()
    {
        // A code range, inclusive at both ends, and the families any code inside it may have.
        struct Range
        {
            const char *from, *to;
            QStringList families;
        };
        const QList<Range> ranges = {
            {"P0300", "P0312", {"misfire"}},
            {"P0130", "P0167", {"oxygen sensor", "oxygen sensor heater"}},
            {"P0030", "P0032", {"oxygen sensor heater"}},
            {"P0036", "P0038", {"oxygen sensor heater"}},
            {"P0033", "P0035", {"turbo / supercharger"}},
            {"P0050", "P0058", {"oxygen sensor heater"}},
            {"P0201", "P0212", {"injector"}},
            {"P0230", "P0232", {"fuel pump"}},
            {"P0325", "P0334", {"knock sensor"}},
            {"P0335", "P0349", {"crank / cam sensor"}},
            {"P0351", "P0362", {"ignition coil"}},
            {"P0400", "P0409", {"EGR"}},
            {"P0410", "P0419", {"secondary air"}},
            {"P0420", "P0439", {"catalyst"}},
            {"P0440", "P0457", {"EVAP"}},
            {"P0171", "P0175", {"fuel trim"}},
            {"P0010", "P0025", {"variable valve timing"}},
            {"P0016", "P0019", {"timing"}},
            {"P0101", "P0104", {"air metering"}},
            {"P0116", "P0119", {"cooling"}},
            {"P0125", "P0126", {"cooling"}},
            {"P0128", "P0128", {"cooling"}},
            {"P0217", "P0217", {"cooling"}},
            {"P0480", "P0485", {"cooling fan"}},
            {"P0520", "P0524", {"oil pressure"}},
            {"P0560", "P0563", {"charging"}},
            {"P0600", "P0610", {"engine computer"}},
            {"P0700", "P0700", {"transmission", "transmission computer"}},
            {"P0705", "P0718", {"transmission", "transmission computer"}},
            {"P0720", "P0723", {"transmission", "transmission computer"}},
            {"P0725", "P0799", {"transmission", "transmission computer"}},
            {"P0571", "P0573", {"brake switch"}},
            {"P0719", "P0719", {"brake switch"}},
            {"P0724", "P0724", {"brake switch"}},
            {"P0A00", "P0AFF", {"hybrid / EV"}},
            {"P2135", "P2138", {"electronic throttle"}},
            {"P2195", "P2198", {"oxygen sensor"}},
            {"P2096", "P2099", {"fuel trim"}},
            {"U0001", "U0FFF", {"network"}},
            {"B0001", "B00FF", {"airbag (SRS)"}},
        };
        // Every range is checked against every code, so a code covered by two ranges must satisfy
        // both unless skipped below. The transmission ranges leave out P0719 and P0724, which have
        // their own brake-switch rows.
        for (const Range &r : ranges) {
            for (const QJsonObject &o : codes) {
                const QString code = text(o, "code");
                if (!inRange(code, r.from, r.to))
                    continue;
                // P0016..P0019 lie inside P0010..P0025 but belong to the separate timing range.
                if (QString(r.from) == "P0010" && inRange(code, "P0016", "P0019"))
                    continue; // cam/crank correlation is a timing code
                // P0148 and P0149 lie inside the oxygen sensor range and are exempt from it.
                if (QString(r.from) == "P0130" && inRange(code, "P0148", "P0149"))
                    continue; // fuel delivery and fuel timing errors sit among the oxygen sensor codes
                QVERIFY2(r.families.contains(text(o, "family")),
                         qPrintable(code + " has family " + text(o, "family")));
            }
        }
    }

    void seriousnessFitsTheRisk()
    {
        for (const QJsonObject &o : codes) {
            const QString code = text(o, "code");
            const QString level = text(o, "seriousness");
            const QString f = text(o, "family");
            const QString t = text(o, "title").toLower();
            // Misfires: rated for a steady light, with the flashing light's stop and
            // tow in the note; misfires across cylinders or with the fuel cut are "stop".
            if (f == "misfire" && t.contains("misfire detected"))
                QVERIFY2(level == "stop"
                             || (level == "drive soon" && text(o, "note").contains("flashes")
                                 && text(o, "note").contains("towed")),
                         qPrintable(code));
            // These two codes must be "stop" whatever their family or title.
            if (code == "P0300" || code == "P0363")
                QVERIFY2(level == "stop", qPrintable(code));
            // Overheating and low oil pressure destroy an engine.
            if (t.contains("overtemperature") || t.contains("overheat"))
                QVERIFY2(level == "stop", qPrintable(code));
            if (f == "oil pressure" && t.contains("too low"))
                QVERIFY2(level == "stop", qPrintable(code));
            // Brakes, steering and airbags are never "just drive".
            if (f == "ABS / chassis" || f == "steering" || f == "airbag (SRS)")
                QVERIFY2(level != "drive", qPrintable(code));
            // Every seriousness "stop" explains why in a note and tells the owner to stop or tow.
            if (level == "stop") {
                // Static, so the pattern is built once for all codes.
                static const QRegularExpression stopWords(
                    QStringLiteral("stop driving|do not drive|don't drive|towed|pull over|stop the engine"),
                    QRegularExpression::CaseInsensitiveOption);
                QVERIFY2(stopWords.match(text(o, "note")).hasMatch(), qPrintable(code + " is stop but its note doesn't say stop or tow"));
            }
        }
        // One pinned level that must stay "drive".
        QCOMPARE(text(byCode["P0455"], "seriousness"), QStringLiteral("drive"));
    }

    // A switched (ground-side) control circuit reads high on a short to power;
    // an open circuit sets the open or low code, so a "high" code never blames one.
    void controlCircuitHighMeansShortToPower()
    {
        // A title with control, injector or actuator somewhere before "circuit high".
        const QRegularExpression high(QStringLiteral("(control|injector|actuator).*circuit high"),
                                      QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression open(QStringLiteral("\\b(open|broken|unplugged)\\b"), QRegularExpression::CaseInsensitiveOption);
        int seen = 0;
        for (const QJsonObject &o : codes) {
            const QString title = text(o, "title");
            // A switch input may be pulled up, so an open reads high on it.
            if (!high.match(title).hasMatch() || title.contains(QLatin1String("sensor"))
                || title.contains(QLatin1String("input")))
                continue;
            // seen counts the codes actually checked; requiring at least 40 makes the test fail if
            // the filter stops matching codes.
            ++seen;
            QVERIFY2(!open.match(text(o, "causes")).hasMatch(), qPrintable(text(o, "code") + " blames an open circuit"));
            QVERIFY2(text(o, "meaning").contains(QLatin1String("short")), qPrintable(text(o, "code") + " meaning"));
        }
        QVERIFY(seen >= 40);
    }

    // --- wording -----------------------------------------------------------------

    void wordingRules()
    {
        for (const QJsonObject &o : codes) {
            const QString code = text(o, "code");
            const QString all = allText(o);
            const QString lower = all.toLower();
            // Checked on lower-cased text, so any word containing these stems fails, in any case.
            QVERIFY2(!lower.contains("fail"), qPrintable(code + ": fail"));
            QVERIFY2(!lower.contains("reliab"), qPrintable(code + ": reliab"));
            QStringList problems;
            for (const char *k : {"title", "meaning", "causes", "symptoms", "check_first", "seriousness", "note"})
                problems << ContentRules::wordingProblems(code + ' ' + k, text(o, k));
            QVERIFY2(problems.isEmpty(), qPrintable(ContentRules::describe(problems)));
            // Plain words: no leftover placeholder or markup.
            QVERIFY2(!all.contains('{') && !all.contains('}') && !all.contains('<') && !all.contains('_'),
                     qPrintable(code));
            QVERIFY2(!all.contains("--") && !all.contains("..") && !all.contains(" ,") && !all.contains(" ."),
                     qPrintable(code + " punctuation"));
            // Owners read this: the meaning is written as sentences.
            QVERIFY2(text(o, "meaning").endsWith('.'), qPrintable(code + " meaning must end with a full stop"));
            for (const char *k : {"title", "meaning", "causes", "symptoms", "check_first", "note"}) {
                const QString v = text(o, k);
                // Each prose field must start with an upper-case letter, a digit or an apostrophe;
                // empty fields pass.
                QVERIFY2(v.isEmpty() || v.at(0).isUpper() || v.at(0).isDigit() || v.at(0) == '\'',
                         qPrintable(code + " " + k + " starts in lower case"));
            }
        }
    }

    void safetyWarningsGoWithRiskyAdvice()
    {
        for (const QJsonObject &o : codes) {
            const QString code = text(o, "code");
            // Only check_first and note count as advice, while the triggers below may also look at
            // all the prose.
            const QString advice = (text(o, "check_first") + ' ' + text(o, "note")).toLower();
            const QString all = allText(o).toLower();
            const QString f = text(o, "family");
            // Hybrid high voltage.
            if (f == "hybrid / EV" || all.contains("high-voltage") || all.contains("hybrid"))
                QVERIFY2(advice.contains("orange") && advice.contains("trained"), qPrintable(code + ": high voltage"));
            // Airbags.
            if (f == "airbag (SRS)")
                QVERIFY2(advice.contains("professional") && advice.contains("do not"), qPrintable(code + ": airbag"));
            // Hot coolant.
            if (advice.contains("coolant level") || advice.contains("radiator cap") || advice.contains("coolant reservoir"))
                QVERIFY2(advice.contains("cold") || advice.contains("cool down") || advice.contains("cooled"),
                         qPrintable(code + ": hot coolant"));
            // Fuel.
            static const QStringList fuel = {"fuel leak", "fuel smell", "smell of fuel", "fuel line", "raw fuel",
                                             "fuel dripping", "wet fuel", "measure the fuel pressure",
                                             "fuel pressure test", "smell fuel"};
            // Becomes true as soon as any of the fuel phrases appears in the advice.
            bool fuelRisk = false;
            for (const QString &w : fuel)
                fuelRisk = fuelRisk || advice.contains(w);
            if (fuelRisk)
                QVERIFY2(advice.contains("spark") || advice.contains("flame") || advice.contains("smok"),
                         qPrintable(code + ": fuel"));
            // Working under the car.
            static const QStringList lifting = {"jack", "raise the car", "raise the vehicle", "lift the car",
                                                "lift the vehicle", "lifting", "get under", "crawl under", "lifted"};
            bool lifts = false;
            for (const QString &w : lifting)
                lifts = lifts || advice.contains(w);
            if (lifts)
                QVERIFY2(advice.contains("jack stands") || advice.contains("ramps") || advice.contains("shop"),
                         qPrintable(code + ": lifting"));
        }
    }

    // --- obd_structure rows --------------------------------------------------------

    void structureRows()
    {
        QFile f(kContentDir + "/structure.json");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Receives the parse result, so a malformed file fails on its error code.
        QJsonParseError pe{};
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
        QCOMPARE(pe.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        QVERIFY2(CodeContent::structureProblem(doc.array()).isEmpty(), qPrintable(CodeContent::structureProblem(doc.array())));
        QMap<QString, QString> rows; // first row per prefix wins, as in the look-up
        QSet<QString> seen;
        for (const QJsonValue &v : doc.array()) {
            QVERIFY(v.isObject());
            const QJsonObject o = v.toObject();
            // Each row has exactly three keys.
            QCOMPARE(o.size(), 3);
            for (const char *k : {"prefix", "kind", "meaning"})
                QVERIFY(o.value(QLatin1String(k)).isString());
            QVERIFY(!text(o, "prefix").isEmpty());
            QVERIFY(text(o, "kind").size() > 2 && text(o, "meaning").size() > 20);
            const QString p = text(o, "prefix");
            // A prefix may appear only once, so the map holds its only row.
            QVERIFY2(!seen.contains(p), qPrintable("duplicate prefix " + p));
            seen.insert(p);
            rows.insert(p, text(o, "meaning"));
            const QStringList problems = ContentRules::wordingProblems("structure " + p, text(o, "meaning"));
            QVERIFY2(problems.isEmpty(), qPrintable(ContentRules::describe(problems)));
        }
        // Every letter, and every letter followed by 0–3, must have a row: 4 + 16 prefixes.
        for (const QString l : {"P", "B", "C", "U"}) {
            QVERIFY2(rows.contains(l), qPrintable(l));
            for (const QString d : {"0", "1", "2", "3"})
                QVERIFY2(rows.contains(l + d), qPrintable(l + d));
        }
        // Third-character rows for 0–9 and A, each keyed as "P0x/P2x".
        for (const QChar c : QStringLiteral("0123456789A"))
            QVERIFY2(rows.contains(QStringLiteral("P0%1/P2%1").arg(c)), qPrintable(QString(c)));

        // The look-up: letter, letter and digit, then third character of a P code.
        auto explain = [&](const QString &code) {
            QStringList lines;
            if (rows.contains(code.left(1)))
                lines << code.left(1) + ": " + rows[code.left(1)];
            if (rows.contains(code.left(2)))
                lines << code.left(2) + ": " + rows[code.left(2)];
            // The third-character key is built for every code but used only for P codes.
            const QString third = QStringLiteral("P0%1/P2%1").arg(code.at(2));
            if (code.startsWith('P') && rows.contains(third))
                lines << "Third character " + code.mid(2, 1) + ": " + rows[third];
            return lines;
        };
        QVERIFY(explain("P1234").join(QString()).contains("vehicle maker"));
        QCOMPARE(explain("P1234").size(), 3);
        QCOMPARE(explain("P0A1F").size(), 3);
        for (const char *maker : {"B1234", "C1234", "U1234", "B2234", "C2234", "U2234", "P3000"})
            QVERIFY2(explain(maker).join(QString()).contains("vehicle maker"), maker);
        QVERIFY(!explain("P0300").join(QString()).contains("vehicle maker"));
        // U0100 gets two lines, because the third-character rows apply only to P codes.
        QCOMPARE(explain("U0100").size(), 2);
    }
};

// Runs the slots without a GUI application object; the moc include supplies the meta-object code
// for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestCodeContent)
#include "test_codecontent.moc"

// The rules of the trouble-code, guide and OBD-I screens, without a display:
// filtering and selecting codes, the detail's blocks and tags, guide groups
// and walks, source links and OBD-I cards; and the kit's monospaced font and
// window root.
#include "kit/kvfont.h"
#include "kit/kvmono.h"
#include "kit/kvscale.h"
#include "screens/codes/codedetailrules.h"
#include "screens/codes/codelistrules.h"
#include "screens/guides/guidelistrules.h"
#include "screens/guides/guidewalk.h"
#include "screens/obd1/obd1rules.h"
#include "screens/shared/sourcelinks.h"

#include <QFontInfo>
#include <QTest>
#include <QWidget>

namespace {

// Builds a code record from only the four fields the list rules read; every other OBDCode field
// keeps its default.
OBDCode code(const QString &c, const QString &title, const QString &family, const QString &level)
{
    OBDCode o;
    o.code = c;
    o.title = title;
    o.family = family;
    o.seriousness = level;
    return o;
}

// Reduces a code list to its code strings, so a filter result compares against a plain
// QStringList.
QStringList codes(const QList<OBDCode> &list)
{
    QStringList out;
    for (const OBDCode &c : list)
        out << c.code;
    return out;
}

// The fifth field is always an empty string here; yes and no are optional targets, so a node can
// carry both, one or neither.
GuideNode node(const QString &id, const QString &kind, const QString &text, std::optional<QString> yes = {},
               std::optional<QString> no = {})
{
    return GuideNode{id, kind, text, QString(), yes, no};
}

// Node a asks a question whose yes goes to b and whose no goes to c; b is a step leading to d; c
// has only a no branch; d is the end; s is reached from no other node, and both its answers lead
// to d.
Guide walkGuide()
{
    Guide g;
    g.id = QStringLiteral("heat");
    g.nodes = {node("a", "q", "Is the coolant low?", QStringLiteral("b"), QStringLiteral("c")),
               node("b", "do", "Top it up.", QStringLiteral("d")),
               node("c", "q", "Does the fan run?", std::nullopt, QStringLiteral("d")),
               node("d", "end", "Have it pressure-tested."),
               node("s", "q", "Same either way?", QStringLiteral("d"), QStringLiteral("d"))};
    return g;
}

} // namespace

class TestScreensReference : public QObject
{
    Q_OBJECT

private slots:
    // Each filter runs twice, once on the plain list and once with the folded list. differ counts
    // the filters where the two results disagree, and it must be zero at the end.
    void codeFilterMatchesPrefixTitleAndFamily()
    {
        const QList<OBDCode> all = {code("P0400", "EGR flow", "egr", "drive"),
                                    code("P0401", "EGR flow insufficient", "egr", "stop"),
                                    code("P0300", "Random misfire", "Misfire", "stop"),
                                    code("P0442", "EVAP leak (small)", "evap", "drive soon"),
                                    code("U0104", "Lost communication", "network", "stop")};
        // The folded list is built once here and reused by every match call below.
        const QList<CodeListRules::Folded> folded = CodeListRules::fold(all);
        int differ = 0; // the folded list filtering otherwise than the plain one
        // match normalizes the text with query, applies the optional seriousness, and returns the
        // plain result's codes after tallying any mismatch with the folded path.
        auto match = [&](const QString &filter, std::optional<Seriousness> level = {}) {
            const QString q = CodeListRules::query(filter);
            const QList<OBDCode> plain = CodeListRules::matching(all, level, q);
            differ += plain != CodeListRules::matching(all, folded, level, q);
            return codes(plain);
        };
        // query trims the spaces and tab and lowercases, so " \tP04 " becomes "p04". The next
        // check shows that a trailing newline is not trimmed.
        QCOMPARE(CodeListRules::query(QStringLiteral(" \tP04 ")), QStringLiteral("p04"));
        QCOMPARE(CodeListRules::query(QStringLiteral("p04\n")), QStringLiteral("p04\n"));
        // A code prefix match: P0400, P0401 and P0442 start with p04; U0104 holds 04 only inside
        // the code, not at its start.
        QCOMPARE(match(QStringLiteral("p04")), (QStringList{"P0400", "P0401", "P0442"}));
        // "04" is no code prefix; only U0104's code holds it, and codes match by prefix.
        QCOMPARE(match(QStringLiteral("04")), QStringList());
        // Matching ignores case; P0300 matches through its title or its family, both of which
        // contain misfire.
        QCOMPARE(match(QStringLiteral("MISFIRE")), QStringList{"P0300"});
        QCOMPARE(match(QStringLiteral("EVAP")), match(QStringLiteral("evap")));
        // An inner space is kept as part of the query, so "p0 300" matches nothing.
        QCOMPARE(match(QStringLiteral("p0 300")), QStringList());
        // A filter made only of spaces trims to empty and keeps every code.
        QCOMPARE(match(QStringLiteral("  ")).size(), all.size());
        // Text and level combine: of the three p04 codes, only P0401 has the level stop.
        QCOMPARE(match(QStringLiteral("p04"), Seriousness::Stop), QStringList{"P0401"});
        // Drive matches "drive" but not "drive soon", so P0442 is left out.
        QCOMPARE(match(QString(), Seriousness::Drive), QStringList{"P0400"});
        QCOMPARE(differ, 0);
        // The count line always says "codes", even for 1, and shows 1234 without digit grouping.
        QCOMPARE(CodeListRules::countLine(1, 1), QStringLiteral("1 of 1 codes"));
        QCOMPARE(CodeListRules::countLine(1234, 5000), QStringLiteral("1234 of 5000 codes"));
    }

    void returnShownCodeAndChips()
    {
        const QList<OBDCode> some = {code("P0171", "Lean", "fuel", "drive"), code("P0174", "Lean 2", "fuel", "drive")};
        // submit returns the first listed match; with no matches it returns the typed text in
        // upper case, and empty text gives no result.
        QCOMPARE(CodeListRules::submit(some, QStringLiteral("p017")), QStringLiteral("P0171"));
        QCOMPARE(CodeListRules::submit({}, QStringLiteral("hello")), QStringLiteral("HELLO"));
        QCOMPARE(CodeListRules::submit({}, QString()), std::nullopt);
        // shownCode prefers the chosen code even when the list lacks it, then the list's first
        // code, and P0300 when both are absent.
        QCOMPARE(CodeListRules::shownCode(QStringLiteral("P1234"), some), QStringLiteral("P1234"));
        QCOMPARE(CodeListRules::shownCode(std::nullopt, some), QStringLiteral("P0171"));
        QCOMPARE(CodeListRules::shownCode(std::nullopt, {}), QStringLiteral("P0300"));
        // A chip is active only when its level equals the current one, with no level on both sides
        // counting as equal.
        QVERIFY(CodeListRules::chipActive(std::nullopt, std::nullopt));
        QVERIFY(CodeListRules::chipActive(Seriousness::Stop, Seriousness::Stop));
        QVERIFY(!CodeListRules::chipActive(std::nullopt, Seriousness::Drive));
        QVERIFY(!CodeListRules::chipActive(Seriousness::Drive, std::nullopt));
        QCOMPARE(CodeListRules::chipTitle(Seriousness::Soon), QStringLiteral("Drive soon"));
    }

    void detailBlocksScopeAndContent()
    {
        using B = CodeDetailRules::Block;
        // Text with semicolons becomes a list: each item is capitalized and loses one trailing
        // full stop. A single sentence is not a list and keeps its full stop.
        QCOMPARE(CodeDetailRules::block(QStringLiteral("worn plugs; a bad coil.")), (B{true, {"Worn plugs", "A bad coil"}}));
        QCOMPARE(CodeDetailRules::block(QStringLiteral("one sentence.")), (B{false, {"One sentence."}}));
        // Pieces that are blank after trimming, such as " \t ", are dropped.
        QCOMPARE(CodeDetailRules::block(QStringLiteral("item; \t ;second")), (B{true, {"Item", "Second"}}));
        QCOMPARE(CodeDetailRules::block(QString()), (B{false, {}}));
        // Only one final full stop goes; inner ones stay.
        QCOMPARE(CodeDetailRules::block(QStringLiteral("e.g. this..; that")).lines,
                 (QStringList{"E.g. this.", "That"}));

        // From these cases, P0300 and U2100 get the all-makes tag, while P1234, C0035, B0020 and a
        // lone "P" all get "Generic range".
        QCOMPARE(CodeDetailRules::scopeTag(QStringLiteral("P0300")), QStringLiteral("Generic (all makes)"));
        QCOMPARE(CodeDetailRules::scopeTag(QStringLiteral("U2100")), QStringLiteral("Generic (all makes)"));
        QCOMPARE(CodeDetailRules::scopeTag(QStringLiteral("P1234")), QStringLiteral("Generic range"));
        QCOMPARE(CodeDetailRules::scopeTag(QStringLiteral("C0035")), QStringLiteral("Generic range"));
        QCOMPARE(CodeDetailRules::scopeTag(QStringLiteral("B0020")), QStringLiteral("Generic range"));
        QCOMPARE(CodeDetailRules::scopeTag(QStringLiteral("P")), QStringLiteral("Generic range"));

        using C = CodeDetailRules::Content;
        // content returns Explanation when the first flag is set, Structure when only the second
        // is set, and Prompt when neither is.
        QCOMPARE(CodeDetailRules::content(true, false), C::Explanation);
        QCOMPARE(CodeDetailRules::content(false, true), C::Structure);
        QCOMPARE(CodeDetailRules::content(false, false), C::Prompt);
        // The garage row shows for (false, true, true); clearing the second flag or the third
        // hides it in the cases tested.
        QVERIFY(CodeDetailRules::showsGarageRow(false, true, true));
        QVERIFY(!CodeDetailRules::showsGarageRow(false, false, true));
        QVERIFY(!CodeDetailRules::showsGarageRow(true, false, false));
        QVERIFY(CodeDetailRules::closingNote().startsWith(QStringLiteral("Draft \u2014 under technician review. Written")));
    }

    void guideGroupsByCodePointAndShownGuide()
    {
        // The second field is the system that guides are grouped by; "brakes" and "Brakes" differ
        // only in case and stay separate groups.
        Guide a{QStringLiteral("g1"), QStringLiteral("brakes"), QStringLiteral("A"), {}, {}, {}, {}, {}};
        Guide b{QStringLiteral("g2"), QStringLiteral("Engine"), QStringLiteral("B"), {}, {}, {}, {}, {}};
        Guide c{QStringLiteral("g3"), QStringLiteral("Brakes"), QStringLiteral("C"), {}, {}, {}, {}, {}};
        Guide d{QStringLiteral("g4"), QStringLiteral("Engine"), QStringLiteral("D"), {}, {}, {}, {}, {}};
        Guide e{QStringLiteral("g5"), QStringLiteral("\U0001F697 Cars"), QStringLiteral("E"), {}, {}, {}, {}, {}};
        Guide f{QStringLiteral("g6"), QStringLiteral("\uFF21 wide"), QStringLiteral("F"), {}, {}, {}, {}, {}};
        // Groups sort by Unicode code point, so upper case comes before lower case. Within a
        // group, guides keep their input order: Engine holds g2 and then g4.
        const auto groups = GuideListRules::groups({a, b, c, d, e, f});
        QStringList keys;
        for (const auto &g : groups)
            keys << g.system;
        // Code points: U+FF21 sorts before U+1F697, though its UTF-16 unit is larger.
        QCOMPARE(keys, (QStringList{"Brakes", "Engine", "brakes", "\uFF21 wide", "\U0001F697 Cars"}));
        QCOMPARE(groups[1].guides.size(), 2);
        QCOMPARE(groups[1].guides[1].id, QStringLiteral("g4"));
        // A heading is the system name in upper case.
        QCOMPARE(GuideListRules::heading(QStringLiteral("brakes")), QStringLiteral("BRAKES"));

        // shown returns the guide with the given id, falls back to the first guide for an unknown
        // or absent id, and returns nothing for an empty list.
        QCOMPARE(GuideListRules::shown({a, b}, QStringLiteral("g2"))->id, QStringLiteral("g2"));
        QCOMPARE(GuideListRules::shown({a, b}, QStringLiteral("nope"))->id, QStringLiteral("g1"));
        QCOMPARE(GuideListRules::shown({a, b}, std::nullopt)->id, QStringLiteral("g1"));
        QVERIFY(!GuideListRules::shown({}, QStringLiteral("g1")));
    }

    void guideWalkPathCurrentNodeAndLabels()
    {
        const Guide g = walkGuide();
        // An empty path starts at the first node. A path whose first id is not that node is
        // replaced by the start alone. A guide with no nodes has the empty string as its start,
        // and current finds no node for it.
        QCOMPARE(GuideWalk::path(g, {}), QStringList{"a"});
        QCOMPARE(GuideWalk::path(g, {"x", "b"}), QStringList{"a"});
        // Only the first id is checked.
        QCOMPARE(GuideWalk::path(g, {"a", "zz"}), (QStringList{"a", "zz"}));
        QCOMPARE(GuideWalk::path(Guide{}, {"a"}), QStringList{""});
        QVERIFY(!GuideWalk::current(Guide{}, {""}));

        // A last id that names no node falls back to the start, numbered by the whole path.
        const QStringList lost = {"a", "zz"};
        // When the last id names no node, current falls back to the start. The step number still
        // counts the whole path: two ids give "Step 2".
        QCOMPARE(GuideWalk::current(g, lost)->nodeID, QStringLiteral("a"));
        QCOMPARE(GuideWalk::stepLabel(*GuideWalk::current(g, lost), lost), QStringLiteral("Step 2"));
        // An end node is labelled "Most likely" whatever the path, while a node of an unknown kind
        // is numbered like a step but answers as an end.
        QCOMPARE(GuideWalk::stepLabel(*g.node(QStringLiteral("d")), {"a", "b", "d"}), QStringLiteral("Most likely"));
        QCOMPARE(GuideWalk::stepLabel(node("u", "odd", "?"), {"a"}), QStringLiteral("Step 1"));
        QCOMPARE(GuideWalk::answerKind(node("u", "odd", "?")), GuideWalk::Answers::End);

        // go appends the chosen target, and a missing target gives no path; back drops the last
        // id, and a path holding only the start cannot go back.
        QCOMPARE(GuideWalk::go({"a"}, QStringLiteral("b")), (QStringList{"a", "b"}));
        QCOMPARE(GuideWalk::go({"a"}, std::nullopt), std::nullopt);
        QCOMPARE(GuideWalk::back({"a", "b"}), QStringList{"a"});
        QVERIFY(!GuideWalk::canGoBack({"a"}));
    }

    void guideAnswersLine()
    {
        const Guide g = walkGuide();
        // Every id except the last contributes "question → answer". From these cases, the answer
        // is Yes when the next id is the node's yes target and No otherwise. A do node ends in
        // Done, and a single-id path leaves only the prefix.
        QCOMPARE(GuideWalk::answers(g, {"a"}), QStringLiteral("Your answers: "));
        QCOMPARE(GuideWalk::answers(g, {"a", "b", "d"}),
                 QStringLiteral("Your answers: Is the coolant low? \u2192 Yes   \u203a   Top it up. \u2192 Done"));
        // A question without a yes is summed up as No; one whose yes and no agree as Yes;
        // an id that names no node gets no item.
        QCOMPARE(GuideWalk::answers(g, {"c", "d"}), QStringLiteral("Your answers: Does the fan run? \u2192 No"));
        QCOMPARE(GuideWalk::answers(g, {"s", "d"}), QStringLiteral("Your answers: Same either way? \u2192 Yes"));
        QCOMPARE(GuideWalk::answers(g, {"a", "zz", "d"}),
                 QStringLiteral("Your answers: Is the coolant low? \u2192 No"));

        // shortStep keeps 44 user-perceived characters. A 45th is replaced by an ellipsis, so 44 x
        // plus y becomes 44 x plus "…".
        const QString s44 = QString(44, u'x');
        QCOMPARE(GuideWalk::shortStep(s44), s44);
        QCOMPARE(GuideWalk::shortStep(s44 + u'y'), s44 + QStringLiteral("\u2026"));
        // User-perceived characters: an accent or a flag counts as one, never split.
        const QString accented = QString(43, u'a') + QStringLiteral("e\u0301");
        QCOMPARE(GuideWalk::shortStep(accented), accented);
        const QString flags = QString(43, u'a') + QStringLiteral("\U0001F1FA\U0001F1F8\U0001F1FA\U0001F1F8");
        QCOMPARE(GuideWalk::shortStep(flags), QString(43, u'a') + QStringLiteral("\U0001F1FA\U0001F1F8\u2026"));
    }

    void sourceLinksAndNotes()
    {
        // Each entry is an id, a title, a publisher and a URL.
        const QHash<QString, SourceRef> sources = {
            {"ok", SourceRef{"ok", "Cooling", "NHTSA", "https://www.nhtsa.gov/cooling"}},
            {"empty", SourceRef{"empty", "Nothing", "X", ""}},
            {"script", SourceRef{"script", "Bad", "X", "javascript:alert(1)"}},
            {"file", SourceRef{"file", "Local", "X", "file:///etc/passwd"}},
            {"nohost", SourceRef{"nohost", "No host", "X", "https://"}}};
        // Of these six ids, only "ok" gives a link; the others name no entry, have an empty URL,
        // use a scheme other than https, or have a URL without a host. A link's text is
        // "publisher: title".
        const auto links = SourceLinks::listed({"missing", "empty", "ok", "script", "file", "nohost"}, sources);
        QCOMPARE(links.size(), 1);
        QCOMPARE(links[0].text, QStringLiteral("NHTSA: Cooling"));
        QCOMPARE(links[0].url, QUrl(QStringLiteral("https://www.nhtsa.gov/cooling")));

        const QHash<QString, SafetyNote> safety = {{"hot", SafetyNote{"hot", "Hot", "Wait.", QStringLiteral("ok")}},
                                                   {"bad", SafetyNote{"bad", "Bad", "x", QStringLiteral("script")}}};
        // Notes keep the listed order and skip unknown ids, so notes[0] is "bad" and notes[1] is
        // "hot".
        const auto notes = SourceLinks::notes({"bad", "gone", "hot"}, safety);
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes[1].id, QStringLiteral("hot"));
        // A note's source goes through the same link rules: hot points at "ok" and gets a source
        // line, while bad points at "script" and gets none.
        QCOMPARE(SourceLinks::noteSource(notes[1], sources)->text, QStringLiteral("Source: NHTSA \u2014 Cooling"));
        QVERIFY(!SourceLinks::noteSource(notes[0], sources));
        QVERIFY(SourceLinks::guideClosing().contains(QStringLiteral("any model. General information")));
    }

    void obd1Cards()
    {
        OBD1Section s;
        s.id = QStringLiteral("not-covered");
        s.makes = QStringLiteral("Others");
        s.system = QStringLiteral("Various");
        // The "not-covered" id gets a fixed title, hides its system, uses the accent tone and has
        // no reading heading.
        QCOMPARE(OBD1Rules::title(s), QStringLiteral("What we don't cover yet"));
        QVERIFY(!OBD1Rules::showsSystem(s));
        QCOMPARE(OBD1Rules::tagTone(s), Tone::Accent);
        QCOMPARE(OBD1Rules::readingTitle(s), QString());
        s.id = QStringLiteral("pre-computer");
        s.steps = {QStringLiteral("Look")};
        // After the id changes and a step is added, the makes text becomes the title, the system
        // shows, the tone turns grey and the reading heading appears.
        QCOMPARE(OBD1Rules::title(s), QStringLiteral("Others"));
        QVERIFY(OBD1Rules::showsSystem(s));
        QCOMPARE(OBD1Rules::tagTone(s), Tone::Grey);
        QCOMPARE(OBD1Rules::readingTitle(s), QStringLiteral("Reading the codes"));
        // Steps are numbered from a zero-based index, so index 0 prints as "1.".
        QCOMPARE(OBD1Rules::stepLine(0, QStringLiteral("Look")), QStringLiteral("1. Look"));
        QVERIFY(OBD1Rules::footer().contains(QStringLiteral("when you're done. General information")));
    }

    void kitMonoFont()
    {
        // The font is made at scale 1.5, so a size of 10 becomes 15 pixels. The factor is reset
        // before the checks, so a failing check cannot leave the shared scale changed. The Black
        // weight is capped at Bold.
        KVScale::shared().setFactor(1.5);
        const QFont f = KVMono::font(10, QFont::Black);
        KVScale::shared().setFactor(1.0);
        QVERIFY(QFontInfo(f).fixedPitch());
        QCOMPARE(f.weight(), QFont::Bold);
        QCOMPARE(qRound(KVFont::pixelSizeOf(f)), 15);
    }
};

QTEST_MAIN(TestScreensReference)
#include "test_screens_reference.moc"

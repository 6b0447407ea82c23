// Checks the hand-written guide content read straight from its JSON files:
// guides.json, safety.json, sources.json, obd1.json, eras.json and refs.json.
// Every check collects all the problems it finds, so one run lists them all.
// The content rules themselves are shared with the test of the generated
// database (support/contentrules.h); this test adds the file format and the
// finer wording of the files.
#include "codecontent.h"
#include "dangersigns.h"
#include "guidecontent.h"
#include "support/contentrules.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <utility>

// A change to a small guide's steps.
using TreeChange = std::function<void(QJsonArray &nodes)>;
// Registering TreeChange lets it be a QTest data column, which generatorRefusesBrokenTrees_data
// relies on.
Q_DECLARE_METATYPE(TreeChange)

namespace {

// A guide whose text mentions one of these must cite the matching safety note.
const QList<std::pair<QString, QString>> kHazardWords = {
    {QStringLiteral("\\b(hybrids?|electric vehicles?|high[- ]voltage)\\b"), QStringLiteral("hv")},
    {QStringLiteral("\\bairbags?\\b"), QStringLiteral("airbag")},
    {QStringLiteral("\\b(coolant(?! temperature)|antifreeze|radiator cap)\\b"), QStringLiteral("coolant")},
    {QStringLiteral("\\b(jack|jacks|jack stands?|jacking)\\b"), QStringLiteral("jack")},
    {QStringLiteral("\\b(gasoline|fuel leaks?|fuel lines?|carburetor cleaner|starting fluid)\\b"),
     QStringLiteral("fuel")},
    {QStringLiteral("\\b(battery clamps?|battery posts?|battery terminals?|jump-start|jumper cables?)\\b"),
     QStringLiteral("battery")},
    {QStringLiteral("\\b(carbon monoxide|exhaust inside)\\b"), QStringLiteral("co")},
    {QStringLiteral("\\b(refrigerant)\\b"), QStringLiteral("refrigerant")},
    {QStringLiteral("\\b(spark tester|ignition voltage|plug wires?)\\b"), QStringLiteral("ignition")},
};

// Every check joins its problems through the shared ContentRules description, so both content
// tests print failures the same way.
QString fail(const QStringList &problems) { return ContentRules::describe(problems); }

// A JSON list of non-empty strings, or a problem text.
QStringList stringList(const QJsonValue &v, const QString &where, QStringList &problems) {
    QStringList out;
    // A value that is not a list gives one problem and an empty result; the caller goes on
    // checking the rest.
    if (!v.isArray()) {
        problems << where + QStringLiteral(": not a list");
        return out;
    }
    for (const QJsonValue &item : v.toArray()) {
        // An entry of only whitespace counts as empty; each bad entry adds its own problem and is
        // left out of the result.
        if (!item.isString() || item.toString().trimmed().isEmpty())
            problems << where + QStringLiteral(": holds an empty or non-text entry");
        else
            out << item.toString();
    }
    return out;
}

// Keys of an object compared with the expected column list.
void checkKeys(const QJsonObject &o, const QStringList &keys, const QString &where, QStringList &problems) {
    QStringList have = o.keys();
    QStringList want = keys;
    // Both sides are sorted, so key order in the file and in the expected list does not matter,
    // while a missing and an extra key both show in the message with the full lists.
    have.sort();
    want.sort();
    if (have != want)
        problems << where + QStringLiteral(": keys are [") + have.join(',') + QStringLiteral("], expected [") +
                        want.join(',') + ']';
}

// The steps reached from `from`; at a question `gate` accepts, only its Yes is followed.
QSet<QString> reach(const Guide &g, const QString &from, const std::function<bool(const GuideNode &)> &gate = {}) {
    QSet<QString> seen;
    QStringList todo{from};
    while (!todo.isEmpty()) {
        const std::optional<GuideNode> n = g.node(todo.takeLast());
        // The start step itself is in the result when it exists; an unknown start gives an empty
        // set.
        if (!n || seen.contains(n->nodeID)) continue;
        seen.insert(n->nodeID);
        if (n->yes) todo << *n->yes;
        // Yes is always followed; a question's No is dropped only when a gate is given and accepts
        // it. In smallGuide, a gate accepting start yields start, a and b but not c.
        if (n->no && !(gate && n->kind == "q" && gate(*n))) todo << *n->no;
    }
    return seen;
}

bool has(const GuideNode &n, const QString &pattern) {
    // Text and detail are joined with a space and searched case-insensitively; the pattern is
    // compiled again on every call.
    return (n.text + ' ' + n.detail).contains(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
}

// A small sound tree for the generator's check: start -> a (do) -> b or c.
QJsonArray smallGuide(const TreeChange &change) {
    // Every step has the same text and detail, so the changes in the data rows alone decide which
    // problem is found.
    auto step = [](const char *id, const char *kind, const QJsonValue &yes, const QJsonValue &no) {
        return QJsonObject{{"node_id", id}, {"kind", kind}, {"text", "Step"}, {"detail", "Do this."},
                           {"yes_node", yes}, {"no_node", no}};
    };
    // Positions 0 to 3 are start, a, b and c; the set() helper of the data rows edits them by
    // these indexes.
    QJsonArray nodes{step("start", "q", "a", "c"), step("a", "do", "b", QJsonValue()),
                     step("b", "end", QJsonValue(), QJsonValue()), step("c", "end", QJsonValue(), QJsonValue())};
    change(nodes);
    return {QJsonObject{{"id", "g"}, {"safety", QJsonArray{"s"}}, {"sources", QJsonArray{"r"}}, {"nodes", nodes}}};
}

}  // namespace

class TestGuideContent : public QObject {
    Q_OBJECT

    QJsonArray guides_, safety_, sources_, obd1_, eras_, refs_;
    // Lookup by id for the raw JSON; a repeated id keeps the last entry, so repeats are found by
    // scanning the arrays.
    QHash<QString, QJsonObject> safetyById_, sourceById_;
    // The same content as records, for the shared content rules.
    QList<Guide> guideRecords_;
    // Keyed by note id for the shared rules; as with the JSON maps, a repeated id keeps only its
    // last note.
    QHash<QString, SafetyNote> safetyRecords_;
    QHash<QString, SourceRef> sourceRecords_;
    QList<OBD1Section> obd1Records_;
    QList<EraNote> eraRecords_;

    static QJsonObject dangerSigns()
    {
        // A missing or unreadable file gives an empty object, and dangerSignTableFaults shows that
        // the danger-sign check refuses an empty table.
        QFile f(ContentRules::contentDir() + QStringLiteral("/danger_signs.json"));
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }

    static QJsonArray load(const QString &name) {
        QString error;
        const QJsonArray array = ContentRules::readArray(name, &error);
        // A read error is only a warning here; initTestCase turns an empty result into the
        // failure.
        if (!error.isEmpty()) qWarning("%s", qPrintable(error));
        return array;
    }

    // Every text an owner can read, one entry per field, with where it is.
    QList<std::pair<QString, QString>> ownerTexts() const {
        // Each label names the file part and field, such as a guide id, a slash, the step id and
        // .text, so a wording problem points at its field.
        QList<std::pair<QString, QString>> out;
        for (const QJsonValue &gv : guides_) {
            const QJsonObject g = gv.toObject();
            const QString id = g.value("id").toString();
            for (const char *k : {"system", "title", "summary"})
                out.append({id + '.' + k, g.value(k).toString()});
            for (const QJsonValue &p : g.value("pro_when").toArray()) out.append({id + ".pro_when", p.toString()});
            for (const QJsonValue &nv : g.value("nodes").toArray()) {
                const QJsonObject n = nv.toObject();
                const QString where = id + '/' + n.value("node_id").toString();
                out.append({where + ".text", n.value("text").toString()});
                out.append({where + ".detail", n.value("detail").toString()});
            }
        }
        for (const QJsonValue &v : safety_) {
            const QJsonObject s = v.toObject();
            out.append({"safety " + s.value("id").toString() + ".title", s.value("title").toString()});
            out.append({"safety " + s.value("id").toString() + ".text", s.value("text").toString()});
        }
        for (const QJsonValue &v : sources_) {
            const QJsonObject s = v.toObject();
            out.append({"source " + s.value("source_id").toString() + ".title", s.value("title").toString()});
            out.append({"source " + s.value("source_id").toString() + ".publisher", s.value("publisher").toString()});
        }
        for (const QJsonValue &v : obd1_) {
            const QJsonObject s = v.toObject();
            const QString id = "obd1 " + s.value("id").toString();
            for (const char *k : {"makes", "years", "system", "connector", "reading", "clearing", "notes"})
                out.append({id + '.' + k, s.value(k).toString()});
            for (const QJsonValue &st : s.value("steps").toArray()) out.append({id + ".steps", st.toString()});
        }
        for (const QJsonValue &v : eras_) {
            const QJsonObject e = v.toObject();
            // Eras have no id, so each is labelled by its years text.
            out.append({"era " + e.value("years").toString(), e.value("note").toString()});
        }
        for (const QJsonValue &v : refs_) {
            const QJsonObject r = v.toObject();
            // ref_id is read as a number; a non-number shows up as ref 0 in the labels.
            const QString id = "ref " + QString::number(r.value("ref_id").toInt());
            for (const char *k : {"title", "publisher", "use_for", "allowed_use"})
                out.append({id + '.' + k, r.value(k).toString()});
        }
        return out;
    }

private slots:
    // Runs once before every other slot; each file must parse to a non-empty array, and the record
    // forms are built from the same arrays.
    void initTestCase() {
        guides_ = load("guides.json");
        safety_ = load("safety.json");
        sources_ = load("sources.json");
        obd1_ = load("obd1.json");
        eras_ = load("eras.json");
        refs_ = load("refs.json");
        QVERIFY2(!guides_.isEmpty(), "guides.json missing, broken or empty");
        QVERIFY2(!safety_.isEmpty(), "safety.json missing, broken or empty");
        QVERIFY2(!sources_.isEmpty(), "sources.json missing, broken or empty");
        QVERIFY2(!obd1_.isEmpty(), "obd1.json missing, broken or empty");
        QVERIFY2(!eras_.isEmpty(), "eras.json missing, broken or empty");
        QVERIFY2(!refs_.isEmpty(), "refs.json missing, broken or empty");
        for (const QJsonValue &v : safety_) safetyById_.insert(v.toObject().value("id").toString(), v.toObject());
        for (const QJsonValue &v : sources_)
            sourceById_.insert(v.toObject().value("source_id").toString(), v.toObject());
        // Records are built even from malformed objects; rowShapes reports the shape faults on the
        // raw JSON.
        for (const QJsonValue &v : guides_) guideRecords_ << ContentRules::guideFromJson(v.toObject());
        for (const QJsonValue &v : safety_) {
            const SafetyNote note = ContentRules::safetyFromJson(v.toObject());
            safetyRecords_.insert(note.id, note);
        }
        for (const QJsonValue &v : sources_) {
            const SourceRef source = ContentRules::sourceFromJson(v.toObject());
            sourceRecords_.insert(source.id, source);
        }
        for (const QJsonValue &v : obd1_) obd1Records_ << ContentRules::obd1FromJson(v.toObject());
        for (const QJsonValue &v : eras_) eraRecords_ << ContentRules::eraFromJson(v.toObject());
    }

    // The rows carry exactly the columns of their tables, with the right JSON types.
    void rowShapes() {
        QStringList problems;
        for (int i = 0; i < guides_.size(); ++i) {
            const QJsonObject g = guides_.at(i).toObject();
            const QString where = "guide #" + QString::number(i);
            // Exactly these eight keys; a missing key gives an undefined value, which the type
            // checks below also report.
            checkKeys(g, {"id", "system", "title", "summary", "safety", "pro_when", "sources", "nodes"}, where,
                      problems);
            for (const char *k : {"id", "system", "title", "summary"})
                if (!g.value(k).isString()) problems << where + ": " + k + " is not text";
            for (const char *k : {"safety", "pro_when", "sources", "nodes"})
                if (!g.value(k).isArray()) problems << where + ": " + k + " is not a list";
            // The converted list is thrown away; the call is made for the problems it adds.
            for (const char *k : {"safety", "pro_when", "sources"}) stringList(g.value(k), where + '.' + k, problems);
            for (const QJsonValue &nv : g.value("nodes").toArray()) {
                const QJsonObject n = nv.toObject();
                const QString nw = where + '/' + n.value("node_id").toString();
                checkKeys(n, {"node_id", "kind", "text", "detail", "yes_node", "no_node"}, nw, problems);
                for (const char *k : {"node_id", "kind", "text", "detail"})
                    if (!n.value(k).isString()) problems << nw + ": " + k + " is not text";
                // Next-step fields may be text or null; a missing key is undefined, which is
                // neither, and is reported as well.
                for (const char *k : {"yes_node", "no_node"})
                    if (!n.value(k).isString() && !n.value(k).isNull())
                        problems << nw + ": " + k + " is neither text nor null";
            }
        }
        for (const QJsonValue &v : safety_) {
            const QJsonObject s = v.toObject();
            // Only the key set is checked here; safetyNotes checks the values.
            checkKeys(s, {"id", "title", "text", "source_id"}, "safety " + s.value("id").toString(), problems);
        }
        for (const QJsonValue &v : sources_) {
            const QJsonObject s = v.toObject();
            checkKeys(s, {"source_id", "title", "publisher", "url"}, "source " + s.value("source_id").toString(),
                      problems);
        }
        for (const QJsonValue &v : obd1_) {
            const QJsonObject s = v.toObject();
            checkKeys(s,
                      {"id", "makes", "years", "system", "connector", "steps", "reading", "clearing", "notes",
                       "sources"},
                      "obd1 " + s.value("id").toString(), problems);
            for (const char *k : {"steps", "sources"})
                stringList(s.value(k), "obd1 " + s.value("id").toString() + '.' + k, problems);
        }
        // All eras share the label "era", since they have no id.
        for (const QJsonValue &v : eras_) checkKeys(v.toObject(), {"years", "note"}, "era", problems);
        for (const QJsonValue &v : refs_)
            checkKeys(v.toObject(), {"ref_id", "title", "url", "publisher", "use_for", "allowed_use"}, "ref",
                      problems);
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // The expected guides once each, enough steps, the overheating walk, owner-style titles.
    void guideList() {
        // The shared rules decide the guide list; this test adds the wording of one known title.
        QStringList problems = ContentRules::guideListProblems(guideRecords_);
        for (const Guide &g : std::as_const(guideRecords_))
            if (g.id == "rough-idle" && !g.title.startsWith("Rough idle"))
                problems << "rough-idle title should start with \"Rough idle\": " + g.title;
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // Every guide is a sound Yes/No tree: step rules and every path walked from the start.
    void guideTrees() {
        QStringList problems;
        // Problems of all guides are gathered before the one verdict, so one run lists every
        // broken tree.
        for (const Guide &g : std::as_const(guideRecords_)) problems << ContentRules::guideTreeProblems(g);
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // Each guide cites safety notes, see-a-professional points and https sources that exist.
    void guideCitations() {
        const QStringList problems = ContentRules::citationProblems(guideRecords_, safetyRecords_, sourceRecords_);
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // Safety notes: unique ids, real text, and a source that exists when one is named.
    void safetyNotes() {
        QStringList problems;
        QSet<QString> ids;
        for (const QJsonValue &v : safety_) {
            const QJsonObject s = v.toObject();
            const QString id = s.value("id").toString();
            // An empty id is reported each time, and each repeat of an id is reported once more.
            if (id.isEmpty() || ids.contains(id)) problems << "safety id empty or repeated: " + id;
            ids.insert(id);
            if (s.value("title").toString().trimmed().size() < 4) problems << id + ": title";
            // A title must have at least 4 characters and a text at least 80, both after trimming.
            if (s.value("text").toString().trimmed().size() < 80) problems << id + ": text too short to be useful";
            const QJsonValue src = s.value("source_id");
            // A null source_id is allowed; a missing key is undefined, not null, so it is reported
            // like an unknown source.
            if (!src.isNull() && !(src.isString() && sourceById_.contains(src.toString())))
                problems << id + ": source_id must be null or a known source";
        }
        problems << ContentRules::safetyAndSourceProblems(safetyRecords_, sourceRecords_);
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // Sources: unique ids, addresses of public (.gov) bodies, each one used
    // (https addresses: safetyNotes).
    void sourceList() {
        QStringList problems;
        QSet<QString> ids, urls, used;
        for (const QJsonValue &v : sources_) {
            const QJsonObject s = v.toObject();
            const QString id = s.value("source_id").toString();
            const QString url = s.value("url").toString();
            if (id.isEmpty() || ids.contains(id)) problems << "source id empty or repeated: " + id;
            ids.insert(id);
            // Two sources with the same address are reported at the second one.
            if (urls.contains(url)) problems << id + ": same address as another source";
            urls.insert(url);
            if (s.value("title").toString().trimmed().size() < 4) problems << id + ": title";
            if (s.value("publisher").toString().trimmed().size() < 3) problems << id + ": publisher";
            // The host must end in .gov, so a subdomain such as www passes, while an empty or
            // unparsable address has no host and fails.
            if (!QUrl(url).host().endsWith(".gov")) problems << id + ": not a public (.gov) body: " + url;
        }
        // Citations are gathered from guides, safety notes and OBD-I sections only; a reference
        // link does not make a source used.
        for (const QJsonValue &gv : guides_)
            for (const QJsonValue &s : gv.toObject().value("sources").toArray()) used.insert(s.toString());
        for (const QJsonValue &v : safety_)
            if (v.toObject().value("source_id").isString()) used.insert(v.toObject().value("source_id").toString());
        for (const QJsonValue &v : obd1_)
            for (const QJsonValue &s : v.toObject().value("sources").toArray()) used.insert(s.toString());
        // Every source id must appear in at least one of the three lists gathered above.
        for (const QString &id : std::as_const(ids))
            if (!used.contains(id)) problems << id + ": source is never cited";
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // OBD-I: every promised section, complete, with sources and the real procedures.
    void obd1Sections() {
        // The shared rules run first; the checks below add the finer procedure wording of this
        // file.
        QStringList problems = ContentRules::obd1Problems(obd1Records_, sourceRecords_);
        QHash<QString, QJsonObject> byId;
        for (const QJsonValue &v : obd1_) {
            const QString id = v.toObject().value("id").toString();
            // With a repeated id the later section replaces the earlier one, so the checks below
            // see the last of them.
            if (byId.contains(id)) problems << "obd1 id repeated: " + id;
            byId.insert(id, v.toObject());
        }
        for (auto it = byId.constBegin(); it != byId.constEnd(); ++it) {
            const QString id = it.key();
            const QJsonObject s = it.value();
            for (const char *k : {"makes", "years", "system", "connector", "reading", "clearing", "notes"})
                if (s.value(k).toString().trimmed().size() < 3) problems << id + ": empty " + k;
            if (s.value("steps").toArray().size() < 3) problems << id + ": fewer than 3 numbered steps";
            const QString years = s.value("years").toString();
            // Both years lie in 1970-2029 and are joined by an en dash: a span with an en dash
            // between 1981 and 1995 matches, one with a hyphen does not.
            static const QRegularExpression yearsRe(QStringLiteral("^(19[789]\\d|20[0-2]\\d)\u2013(19[789]\\d|20[0-2]\\d)$"));
            if (!yearsRe.match(years).hasMatch()) problems << id + ": years should read like 1981\u20131995: " + years;
        }
        // The pre-computer section must give the same years text as the first era.
        if (byId.contains("pre-computer") &&
            byId.value("pre-computer").value("years").toString() != ContentRules::eraYears().at(0))
            problems << "pre-computer: years must be 1970\u20131980";

        // The real procedures of each system, by their key terms.
        const QList<std::pair<QString, QStringList>> terms = {
            {"gm", {"ALDL", "terminal A", "B", "code 12", "Check Engine", "fuse", "climate control"}},
            {"ford", {"EEC-IV", "self-test", "STAR", "voltmeter", "STI", "signal-return", "11", "Mazda"}},
            {"chrysler", {"ON, OFF, ON, OFF, ON", "55", "don't start the engine"}},
            {"toyota", {"TE1", "T and E1", "DIAGNOSIS", "EFI fuse"}},
            {"honda", {"LED", "service check connector", "BACK UP", "long flashes"}},
            {"nissan", {"mode selector", "Mode II", "Mode III", "red", "green", "55", "clockwise", "counterclockwise"}},
            {"general", {"16-pin", "OBD-II", "flashes"}},
            {"pre-computer", {"timing light", "choke", "vacuum", "emissions label"}},
        };
        // Terms are matched case-sensitively over the text fields and every step, with years left
        // out; a section that is absent is skipped here.
        for (const auto &[id, words] : terms) {
            if (!byId.contains(id)) continue;
            const QJsonObject s = byId.value(id);
            QString all;
            for (const char *k : {"makes", "system", "connector", "reading", "clearing", "notes"})
                all += s.value(k).toString() + '\n';
            for (const QJsonValue &st : s.value("steps").toArray()) all += st.toString() + '\n';
            for (const QString &w : words)
                if (!all.contains(w)) problems << id + ": procedure text lacks \"" + w + '"';
        }
        // Sections that use a jumper must say not to bridge other terminals, and to remove it.
        for (const QString &id : {QStringLiteral("gm"), QStringLiteral("toyota")}) {
            // The steps are turned into one JSON text, so a phrase may sit in any step; a missing
            // section gives an empty array and is reported.
            const QString steps = QJsonDocument(byId.value(id).value("steps").toArray()).toJson();
            if (!steps.contains("Don't connect any other terminals") || !steps.contains("remove the jumper"))
                problems << id + ": jumper steps must warn about other terminals and removing the jumper";
        }
        // Sections that open panels near the computer must warn about airbag wiring.
        for (const QString &id : {QStringLiteral("honda"), QStringLiteral("nissan")}) {
            // Same search as above: the word airbag must appear in one of the steps.
            const QString steps = QJsonDocument(byId.value(id).value("steps").toArray()).toJson();
            if (!steps.contains("airbag")) problems << id + ": steps must warn about airbag connectors";
        }
        // Every light-duty make of 1981-1995 in the vehicle list is named by a section.
        QFile vf(ContentRules::contentDir() + QStringLiteral("/vehicles.json"));
        QVERIFY(vf.open(QIODevice::ReadOnly));
        const QJsonObject vehicles = QJsonDocument::fromJson(vf.readAll()).object();
        // All sections as one JSON text, searched case-insensitively for each make's display name.
        QString obd1Text = QJsonDocument(obd1_).toJson();
        static const QRegularExpression year(QStringLiteral("\\d{4}"));
        for (const QJsonValue &v : vehicles.value("vehicles").toArray()) {
            const QJsonObject line = v.toObject();
            bool obd1Era = false;
            // The years text is split at commas; each span's first and last four-digit numbers
            // bound it, so a lone year is both ends.
            for (const QString &span : line.value("years").toString().split(',')) {
                QList<int> y;
                for (auto it = year.globalMatch(span); it.hasNext();)
                    y << it.next().captured().toInt();
                // A span counts when it overlaps 1981-1995: a span from 1979 to 1983 does, one
                // from 1996 to 2004 does not.
                obd1Era = obd1Era || (!y.isEmpty() && y.first() <= 1995 && y.last() >= 1981);
            }
            // The line's make code is looked up in the top-level makes object to get the name the
            // sections use.
            const QString make = vehicles.value("makes").toObject().value(line.value("make").toString()).toString();
            if (obd1Era && !line.value("heavy").toBool() && !obd1Text.contains(make, Qt::CaseInsensitive))
                problems << "obd1: no section names " + make;
        }
        // Many lines share a make, so one missing section would otherwise repeat once per line.
        problems.removeDuplicates();
        // The engine-running Ford test must carry its moving-parts caution.
        if (!byId.value("ford").value("reading").toString().contains("clear of the fan"))
            problems << "ford: engine-running test needs its fan and belt caution";
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // Exactly the three diagnostic eras, in order, with en dashes.
    void eras() {
        const QStringList problems = ContentRules::eraProblems(eraRecords_);
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // Public reference links: integer ids, unique, https, every field filled.
    void refs() {
        QStringList problems;
        QSet<int> ids;
        QVERIFY2(refs_.size() >= 3, "want a handful of public reference links");
        for (const QJsonValue &v : refs_) {
            const QJsonObject r = v.toObject();
            const QJsonValue idv = r.value("ref_id");
            const int id = idv.toInt(-1);
            if (!idv.isDouble() || idv.toDouble() != id || id <= 0) problems << "ref_id must be a positive integer";
            // Invalid ids all become -1, so two bad ids also report a repeat of -1.
            if (ids.contains(id)) problems << "ref_id repeated: " + QString::number(id);
            ids.insert(id);
            for (const char *k : {"title", "url", "publisher", "use_for", "allowed_use"})
                if (r.value(k).toString().trimmed().size() < 3) problems << QString::number(id) + ": empty " + k;
            const QUrl u(r.value("url").toString(), QUrl::StrictMode);
            if (!r.value("url").toString().startsWith("https://") || !u.isValid() || !u.host().endsWith(".gov"))
                problems << QString::number(id) + ": not a public https address";
        }
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // Wording over every owner-facing text.
    void wording() {
        QStringList problems;
        // Each field is checked on its own, so a problem names the field it came from.
        for (const auto &[where, text] : ownerTexts()) problems << ContentRules::wordingProblems(where, text);
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // A “…” guide reference names the start of a real guide title.
    void guideCrossReferences() {
        QStringList titles, problems;
        for (const QJsonValue &gv : guides_) titles << gv.toObject().value("title").toString();
        // The name is the text between curly quotes followed by a space and the word guide.
        static const QRegularExpression ref(QStringLiteral("\u201C([^\u201D]+)\u201D guide"));
        int found = 0;
        for (const auto &[where, text] : ownerTexts()) {
            auto it = ref.globalMatch(text);
            while (it.hasNext()) {
                const QString name = it.next().captured(1);
                ++found;
                bool ok = false;
                // A reference only has to be the start of some title: a quoted name Brakes fits
                // any title that begins with Brakes.
                for (const QString &t : std::as_const(titles))
                    if (t.startsWith(name)) ok = true;
                if (!ok) problems << where + ": refers to a guide \"" + name + "\" that does not exist";
            }
        }
        // At least one reference must be found, so a broken pattern cannot pass by matching
        // nothing.
        QVERIFY2(found > 0, "expected guides to point to each other");
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // The generator refuses a guide whose answers lead nowhere, loop or skip a step.
    // The danger-sign table: today's guides and codes follow every rule.
    void dangerSignsHold()
    {
        QString error;
        const QList<QJsonObject> codes = CodeContent::load(ContentRules::contentDir(), &error);
        // An empty code list fails with the loader's error text.
        QVERIFY2(!codes.isEmpty(), qPrintable(error));
        const QStringList bad = DangerSigns::problems(dangerSigns(), codes, guides_, safety_);
        QVERIFY2(bad.isEmpty(), qPrintable(fail(bad)));
    }

    // Each kind of advice the table refuses, as the texts stood before it. A
    // guide text is "text\ndetail"; a question's second line is the step its
    // Yes leads to; a code's text fills every field of a "drive soon" code.
    void dangerSignsRefuseOtherAdvice_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // Each row gives the sign id it should break, the kind of text it poses as, and the text
        // in UTF-8.
        const auto row = [](const char *name, const char *sign, const char *kind, const char *text) {
            QTest::newRow(name) << QString::fromUtf8(sign) << QString::fromUtf8(kind) << QString::fromUtf8(text);
        };
        row("oil light out after topping up", "oil-pressure", "end",
            "Low oil: stop and add oil.\nIf the red oil pressure light is on, turn the engine off at once. If the "
            "light "
            "doesn't go away, don't drive: have it towed.");
        row("oil light, stop driving", "oil-pressure", "code",
            "If the engine rattles, runs very rough or the oil light comes on, stop driving to avoid engine damage.");
        row("red brake light, drive a short way", "red-brake-light", "end",
            "Brake system warning with the fluid level OK.\nIf the pedal feels normal, drive only gently and a short "
            "way "
            "to a shop.");
        row("red brake light, low fluid means don't drive", "red-brake-light", "end",
            "Brake system warning: follow the Brakes guide.\nFirst make sure the parking brake is fully released. If "
            "the "
            "light stays on, check the brake fluid level; low fluid or a soft pedal means don't drive.");
        row("grinding, stop driving soon", "brakes-grind-pull", "end",
            "Brake noise.\nGrinding metal when braking means stop driving soon.");
        row("burning plastic, look under the hood", "fire", "end",
            "Smoke.\nLight smoke with a burning-plastic smell: turn the engine off and look for oil under the hood.");
        row("burning smell asked, checked soon", "fire", "q",
            "Does the vehicle drive differently: odd noises, a burning smell or a high temperature gauge?\nProblem you "
            "can "
            "feel: read the code and get it checked soon.");
        row("burning rubber as hot brakes", "fire", "q",
            "Is it like burning rubber or hot brakes, after braking or coming from one wheel?\nAfter a long downhill "
            "stretch, hot brakes can smell; use a lower gear next time.");
        row("slipping without a tow", "slipping", "code", "Harsh, late or no shifts; slipping");
        row("slipping, tow optional", "slipping", "code",
            "Low pressure can make the clutches slip. Drive only as far as needed to get off the road, or have "
            "the car towed.");
        row("slipping rated drive soon", "slipping", "code",
            "In first gear the ratio is not what it should be, which means the transmission is slipping. Stop and "
            "have it towed.");
        row("drive on once it stops flashing", "flashing-check-engine", "end",
            "Flashing light: severe misfire.\nIf it has stopped flashing, drive gently to a shop; if it flashes again, "
            "stop and have it towed.");
        row("flashing, codes cleared", "flashing-check-engine", "code",
            "If the check-engine light flashes, ease off, get safely off the road and stop. If it still flashes after "
            "a "
            "restart, have the vehicle towed.");
        row("overheating, keep driving", "overheating", "end",
            "Fan.\nThe engine can overheat in slow traffic: keep driving and watch the gauge.");
        row("running hot, no action", "overheating", "code",
            "Engine running hot in traffic or when towing; watch the temperature gauge until it is fixed");
        row("switched off, cap and tow left out", "overheating", "code",
            "Watch the gauge. If it climbs toward hot, pull over and switch off the engine.");
        row("deep knock checked soon", "deep-knock", "end", "Tapping.\nA deep knock: have it checked soon.");
        row("ticks or knocks, no tow", "deep-knock", "code",
            "If the engine ticks or knocks, do not drive it until the real oil pressure has been measured with a "
            "gauge");
        row("hiss at idle on a hybrid", "hybrid-ready", "code",
            "Listen for a hiss at idle and look for cracked vacuum hoses");
        row("fluid checked running on a hybrid", "hybrid-ready", "code",
            "Check the transmission fluid level (follow the owner's manual: usually engine warm and running, in park, "
            "keeping hands and loose clothing away from the fan and belts)");
        row("fan checked running on a hybrid", "hybrid-ready", "code",
            "Start the engine with the A/C on: the fan (or fans) should run.");
        row("dragging brake repaired soon", "dragging-brake", "end",
            "A brake is dragging.\nA sticking caliper holds the vehicle back. Follow the Brakes guide and have it "
            "repaired soon.");
        row("fuel smell checked soon", "fuel-smell", "end",
            "Small fuel or fuel vapor leak.\nHave it checked soon: even a small fuel leak near a hot engine is a fire "
            "risk.");
        row("fuel smell, drive a little", "fuel-smell", "code",
            "If you smell raw fuel, keep sparks and flames away and have it checked before driving far.");
        row("fire note without fuel leaks", "fuel-smell", "safety",
            "Smoke, flames and fuel leaks\nIf you see flames or thick smoke, get everyone out and call 911. Don't open "
            "the hood.");
        row("every Stop code a short drive", "stop-code", "end",
            "Stop-level code: don't keep driving.\nHave the vehicle towed, or drive only a very short, gentle distance "
            "to a shop.");
        row("normal braking, red lamp unsaid", "normal-braking", "code",
            "Normal braking still works, but the wheels can lock up in a hard stop.");
        row("hands at the belt", "moving-parts", "code",
            "Check the alternator belt and the battery terminals; have the charging system tested");
        row("start tried in gear", "start-in-gear", "code",
            "Try starting in neutral as well as park. If the engine can crank in drive or reverse, do not use the "
            "car.");
        row("hot turbo actuator", "hot-exhaust", "code",
            "Check that the sensor connector is plugged in (on the turbocharger's actuator).");
        row("coil connector, engine running", "coil-connector", "code",
            "Check the coil's connector for water or corrosion.");
        row("helper behind the car", "brake-light-helper", "code",
            "Have someone watch the brake lights while you press and release the pedal");
        row("airbag module connectors", "airbag-connector", "code",
            "Check the fuses for the restraints control module, and look for water in connectors.");
    }
    void dangerSignsRefuseOtherAdvice()
    {
        QFETCH(QString, sign);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QList<QJsonObject> codes;
        QJsonArray guides, safety;
        // The first line and everything after the first newline; a text without a newline leaves
        // rest empty.
        const QString first = text.section('\n', 0, 0), rest = text.section('\n', 1);
        if (kind == "code") {
            // A code rated drive soon with the same text in every field, so the table sees it
            // wherever it looks.
            QJsonObject c{{"code", "P0999"}, {"seriousness", "drive soon"}};
            for (const char *k : {"title", "meaning", "symptoms", "check_first", "note"})
                c.insert(k, text);
            codes << c;
        } else if (kind == "safety") {
            safety << QJsonObject{{"id", "e"}, {"title", first}, {"text", rest}};
        } else {
            // A question keeps no detail and gets a Yes to step y, whose text is the second line;
            // other kinds keep both lines and have an empty Yes.
            QJsonArray nodes{QJsonObject{{"node_id", "e"},
                                         {"kind", kind},
                                         {"text", first},
                                         {"detail", kind == "q" ? "" : rest},
                                         {"yes_node", kind == "q" ? "y" : ""}}};
            if (kind == "q")
                nodes << QJsonObject{{"node_id", "y"}, {"kind", "end"}, {"text", rest}, {"detail", ""}};
            // The test guide holds only an id and its steps.
            guides << QJsonObject{{"id", "t"}, {"nodes", nodes}};
        }
        const QString name = kind == "code" ? QStringLiteral("P0999") : kind == "safety" ? "safety/e" : "t/e";
        // Only problems about the made-up item are kept, by its name P0999, safety/e or t/e,
        // between a colon and space and a further colon.
        const QStringList bad = DangerSigns::problems(dangerSigns(), codes, guides, safety).filter(": " + name + ": ");
        // The sign ids contain only letters and hyphens, so they can stand in the pattern as they
        // are; the problem must begin with the sign id and a colon.
        QVERIFY2(!bad.filter(QRegularExpression("^" + sign + ":")).isEmpty(), qPrintable(fail(bad)));
    }

    // A broken pattern or a step the table names that no guide has.
    void dangerSignTableFaults()
    {
        // One sign whose pattern does not compile and whose step names a guide step that does not
        // exist.
        const QJsonObject table{
            {"signs", QJsonArray{QJsonObject{
                          {"id", "x"}, {"rule", "R"}, {"meets", "(unclosed"}, {"steps", QJsonArray{"no/such"}}}}}};
        // No codes, and no safety notes passed; exactly two problems must come back, one for each
        // fault.
        const QStringList bad = DangerSigns::problems(table, {}, guides_);
        QVERIFY2(bad.size() == 2 && bad.filter("broken pattern").size() == 1 && bad.filter("no/such").size() == 1,
                 qPrintable(fail(bad)));
        // An empty table is refused as a whole.
        QVERIFY(!DangerSigns::problems(QJsonObject(), {}, guides_).isEmpty());
    }

    void generatorRefusesBrokenTrees_data() {
        using Change = TreeChange;
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("problem");
        // A QJsonArray element cannot be edited in place, so the step is copied out, changed and
        // written back.
        auto set = [](int i, const char *key, const QJsonValue &v) {
            return Change([=](QJsonArray &n) { QJsonObject o = n[i].toObject(); o[key] = v; n[i] = o; });
        };
        QTest::newRow("sound") << Change([](QJsonArray &) {}) << QString();
        // Step a's Yes back to start closes a loop.
        QTest::newRow("loop") << set(1, "yes_node", "start") << "g/a: leads back to start (a loop)";
        QTest::newRow("missing step") << set(1, "yes_node", "z") << "g/a: leads to the missing step z";
        QTest::newRow("question without No") << set(0, "no_node", QJsonValue()) << "g/start: a question needs both";
        QTest::newRow("same answers") << set(0, "no_node", "a") << "g/start: Yes and No lead to the same step";
        QTest::newRow("action that branches") << set(1, "no_node", "c") << "g/a: an action needs one next step";
        QTest::newRow("end that goes on") << set(2, "yes_node", "c") << "g/b: an end leads on";
        QTest::newRow("end without advice") << set(3, "detail", " ") << "g/c: an end must say what to do";
        QTest::newRow("unknown kind") << set(3, "kind", "stop") << "g/c: unknown kind";
        QTest::newRow("empty next") << set(1, "yes_node", "") << "g/a: a next step is neither";
        // start's No now goes to b, so nothing leads to c.
        QTest::newRow("unreached") << set(0, "no_node", "b") << "g/c: no answer leads to it";
        // Step c renamed b gives two steps the same id.
        QTest::newRow("twice") << set(3, "node_id", "b") << "g: a step has no id of its own";
    }
    void generatorRefusesBrokenTrees() {
        QFETCH(TreeChange, change);
        QFETCH(QString, problem);
        const QJsonArray safety{QJsonObject{{"id", "s"}}}, sources{QJsonObject{{"source_id", "r"}}};
        const QStringList found = GuideContent::problems(smallGuide(change), safety, sources);
        if (problem.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(fail(found)));
        else
            QVERIFY2(found.size() >= 1 && found.first().startsWith(problem), qPrintable(fail(found)));
        // The sound small guide with no safety notes given: its citation of s must be refused.
        QVERIFY(!GuideContent::problems(smallGuide([](QJsonArray &) {}), {}, sources).isEmpty());
        // The real files must also pass the generator's own check.
        QVERIFY2(GuideContent::problems(guides_, safety_, sources_).isEmpty(),
                 qPrintable(fail(GuideContent::problems(guides_, safety_, sources_))));
    }

    // The owner's checklist over every guide: one rule for one symptom, steps
    // that agree with the safety notes, no question an owner can't answer.
    void ownerChecklist() {
        QStringList problems;
        // A question about engine speed flaring or rising is taken as the slipping question.
        const auto isSlip = [](const GuideNode &n) { return n.kind == "q" && has(n, "engine speed (also )?(flare|rise)"); };
        for (const Guide &g : std::as_const(guideRecords_)) {
            for (const GuideNode &n : g.nodes) {
                const QString at = g.id + '/' + n.nodeID;
                // Both orders are caught: answering first and then the condition, or the condition
                // first and then the answer.
                if (has(n, "answer (No|Yes) if you (can't|cannot|are not sure|aren't sure|don't know)|"
                           "if you (can't|cannot|are not sure|aren't sure|don't know)[^.;:]*, answer (No|Yes)"))
                    problems << at + ": tells the owner to guess an answer";
                // A flashing check engine light: never a test drive, always a tow if it keeps flashing.
                if (n.kind == "q" && has(n, "\\bflashing\\b") && has(n, "check engine light")) {
                    // From the flashing question's Yes, the No of any question asking whether it
                    // is still flashing is not followed, so only steps where the light may still
                    // flash are checked.
                    for (const QString &id : reach(g, *n.yes, [](const GuideNode &q) { return has(q, "still flashing"); })) {
                        const GuideNode r = *g.node(id);
                        if (has(r, "clear the codes and drive")) problems << at + ": a test drive while it flashes at " + id;
                        // Every end on those paths must restate the flashing condition and say
                        // towed.
                        if (r.kind == "end" && !has(r, "keeps flashing|still flashing|flashes") ) problems << at + ": " + id + " drops the flashing rule";
                        if (r.kind == "end" && !has(r, "towed")) problems << at + ": " + id + " never says tow";
                    }
                }
                if (n.kind == "end" && has(n, "knock") && has(n, "under load") && !has(n, "towed"))
                    problems << at + ": a knock that grows under load must mean stop and tow";
                // The slipping question's Yes step must mention towed.
                if (n.kind == "q" && isSlip(n) && !has(*g.node(n.yes), "towed"))
                    problems << at + ": slipping must lead to a tow";
                // Sentences are split after a period, colon or semicolon followed by whitespace; a
                // sentence naming a garage and a running engine, Ready mode or regeneration must
                // say even with the door open.
                for (const QString &sentence : (n.text + ' ' + n.detail).split(QRegularExpression("(?<=[.:;])\\s")))
                    if (sentence.contains("garage") && sentence.contains(QRegularExpression("\\b(run|Ready|engine|regeneration)")) &&
                        !sentence.contains("even with the door open"))
                        problems << at + ": an engine near a garage, against the exhaust note";
            }
            // Until slipping is ruled out, no end lets the owner drive on without a word about towing.
            if (std::ranges::any_of(g.nodes, isSlip))
                for (const QString &id : reach(g, "start", isSlip))
                    if (g.node(id)->kind == "end" && has(*g.node(id), "drive gently") && !has(*g.node(id), "tow"))
                        problems << g.id + '/' + id + ": drives gently on before slipping is asked about";
            // Hybrids never run with the hood open: a hybrid question's Yes leads elsewhere.
            if (g.safety.contains("hv"))
                for (const QString &id : reach(g, "start", [](const GuideNode &q) { return q.text.contains("hybrid"); })) {
                    const GuideNode n = *g.node(id);
                    // Such a step fails if it has the engine running with the hood open, unless it
                    // states the hybrid is fully off.
                    if (has(n, "hood open|open the hood") && has(n, "running|idling|restarted|A/C on") && !has(n, "hybrid.*fully off"))
                        problems << g.id + '/' + id + ": runs the engine with the hood open on a hybrid";
                }
            // The battery light: the belt is looked at before any driving.
            for (const QString &id : reach(g, "start", [](const GuideNode &q) { return has(q, "\\bbelt\\b"); })) {
                const GuideNode n = *g.node(id);
                if (has(n, "battery") && has(n, "drive straight") && !has(n, "\\bbelt\\b"))
                    problems << g.id + '/' + id + ": drives on with the battery light before the belt is checked";
            }
            // No timing light on an engine that won't run.
            for (const GuideNode &q : g.nodes)
                if (q.kind == "q" && has(q, "crank but not start|won't start"))
                    for (const QString &id : reach(g, *q.yes))
                        if (has(*g.node(id), "timing light") && !has(*g.node(id), "only on a running engine"))
                            problems << g.id + '/' + id + ": a timing light on an engine that won't run";
        }
        // Leaks: where the spot is comes first; at a wheel the brakes are checked before anything else.
        const auto leaks = std::find_if(guideRecords_.cbegin(), guideRecords_.cend(), [](const Guide &g) { return g.id == "leaks"; });
        QVERIFY(leaks != guideRecords_.cend());
        // The step the start's Yes leads to, then that step's own Yes; either is empty when the
        // link is missing.
        const std::optional<GuideNode> where = leaks->node(leaks->start()->yes);
        const std::optional<GuideNode> brakes = where ? leaks->node(where->yes) : std::nullopt;
        // The first step must be about a wheel, its Yes a brake fluid and pedal question, and that
        // question's No must say don't drive.
        if (!where || !has(*where, "near a wheel") || !brakes || brakes->kind != "q" || !has(*brakes, "brake fluid.*pedal") ||
            !has(*leaks->node(brakes->no), "don't drive"))
            problems << "leaks: the first question is not a wheel, whose Yes checks the brake fluid and pedal";
        for (const GuideNode &n : leaks->nodes)
            if (n.kind == "end" && has(n, "power steering") && !has(n, "transmission fluid"))
                problems << "leaks/" + n.nodeID + ": red fluid at the front named power steering fluid alone";
        // Light-brown brake fluid meets the brake fluid question before the brown oil one.
        for (const QString &id :
             reach(*leaks, "start", [](const GuideNode &q) { return q.text.contains("brake fluid"); }))
            if (has(*leaks->node(id), "like oil"))
                problems << "leaks/" + id + ": brown oil is asked before brake fluid";
        // Returns a copy of the guide with the given id.
        const auto guide = [&](const char *id) {
            return *std::find_if(guideRecords_.cbegin(), guideRecords_.cend(),
                                 [&](const Guide &g) { return g.id == id; });
        };
        // Codes about the computer itself are not the whole P06 range; lost coolant is no stuck thermostat.
        for (const GuideNode &n : guide("computers").nodes)
            if (has(n, "computer itself") && has(n, "P0600 to P0699"))
                problems << "computers/" + n.nodeID + ": every P06 code taken for the computer itself";
        const Guide hot = guide("overheating");
        // Below the Yes of a question on coolant that drops again, no end may name a thermostat
        // stuck closed.
        for (const GuideNode &q : hot.nodes)
            if (q.kind == "q" && has(q, "drop again"))
                for (const QString &id : reach(hot, *q.yes))
                    if (hot.node(id)->kind == "end" && has(*hot.node(id), "thermostat stuck closed"))
                        problems << "overheating/" + id + ": coolant that keeps disappearing ends at a thermostat";
        // An electric car's owner is asked about its own car before engine parts.
        const Guide smoke = guide("smoke");
        // At an electric-vehicle question only the Yes is followed; an end reached that names
        // condensation is reported.
        for (const QString &id : reach(smoke, "start", [](const GuideNode &q) { return has(q, "electric vehicle"); }))
            if (has(*smoke.node(id), "condensation") && smoke.node(id)->kind == "end")
                problems << "smoke/" + id + ": smoke under an electric car can end at condensation";
        // Each of these six guides must say electric vehicle in some step.
        for (const char *id : {"overheating", "trans", "limp-mode", "smoke", "leaks", "brakes"})
            if (std::ranges::none_of(guide(id).nodes, [](const GuideNode &n) { return has(n, "electric vehicle"); }))
                problems << QString(id) + ": no word for electric vehicles";
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }

    // A guide that talks about a hazard must cite the matching safety note.
    void hazardsHaveWarnings() {
        QStringList problems;
        QList<std::pair<QRegularExpression, QString>> rules;
        for (const auto &[pattern, note] : kHazardWords)
            rules.append({QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption), note});
        for (const QJsonValue &gv : guides_) {
            const QJsonObject g = gv.toObject();
            const QString id = g.value("id").toString();
            // Title, summary, every pro_when point and every step's text and detail form one text
            // per guide.
            QString all = g.value("title").toString() + '\n' + g.value("summary").toString() + '\n';
            for (const QJsonValue &p : g.value("pro_when").toArray()) all += p.toString() + '\n';
            for (const QJsonValue &nv : g.value("nodes").toArray())
                all += nv.toObject().value("text").toString() + '\n' + nv.toObject().value("detail").toString() + '\n';
            QStringList safety;
            for (const QJsonValue &s : g.value("safety").toArray()) safety << s.toString();
            for (const auto &[re, note] : rules) {
                const auto m = re.match(all);
                // Only the first match of each rule is reported; the note must be in the guide's
                // own safety list, such as jack for a step that mentions jack stands.
                if (m.hasMatch() && !safety.contains(note))
                    problems << id + ": mentions \"" + m.captured(0) + "\" but doesn't cite the " + note + " note";
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(fail(problems)));
    }
};

// No application object is created, since nothing in the test needs one.
QTEST_APPLESS_MAIN(TestGuideContent)
#include "test_guidecontent.moc"

/*
 * Builds the list of diagnostic code rows from two JSON files in a content directory and rejects
 * the whole set on the first problem found. load reads code_blocks.json, where each row is
 * assembled from defaults, templates, group fields and per-code overrides and then has its {name}
 * placeholders expanded. It then reads codes.json, whose rows replace generated rows with the same
 * code. Every merged row then passes through checkRow, which applies the format, circuit-wording
 * and seriousness rules. Every loader and check throws Failure, and only load catches it, turning
 * it into an error string and an empty result.
 */
#include "codecontent.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The eleven fields of a row, in a fixed order. loadWritten requires exactly these keys, and
// loadBlocks takes mid(1) as the text fields, so "code" must stay first.
const QStringList kKeys = {
    QStringLiteral("code"),     QStringLiteral("system"),      QStringLiteral("family"),
    QStringLiteral("title"),    QStringLiteral("meaning"),     QStringLiteral("causes"),
    QStringLiteral("symptoms"), QStringLiteral("check_first"), QStringLiteral("seriousness"),
    QStringLiteral("note"),     QStringLiteral("review_status"),
};

// A letter P, B, C or U, one digit, then three upper-case hex digits. "P0301" matches, while
// "p0301" and "P030G" do not. The static is built once, on the first call.
const QRegularExpression &codePattern()
{
    static const QRegularExpression re(QStringLiteral("^[PBCU][0-9][0-9A-F]{3}$"));
    return re;
}

// Carries the message of the first problem found; it is thrown anywhere below and caught only in
// load.
struct Failure
{
    QString text;
};

// The fixed family names; isKnownFamily also accepts names of the form "sensor: ..." and
// "actuator: ...".
const QStringList kFamilies = {
    QStringLiteral("A/C"), QStringLiteral("ABS / chassis"), QStringLiteral("EGR"), QStringLiteral("EVAP"),
    QStringLiteral("air metering"), QStringLiteral("airbag (SRS)"), QStringLiteral("brake switch"), QStringLiteral("catalyst"),
    QStringLiteral("charging"), QStringLiteral("cooling"), QStringLiteral("cooling fan"), QStringLiteral("crank / cam sensor"),
    QStringLiteral("diesel"), QStringLiteral("electronic throttle"), QStringLiteral("engine"), QStringLiteral("engine computer"),
    QStringLiteral("fuel level"), QStringLiteral("fuel pressure"), QStringLiteral("fuel pump"), QStringLiteral("fuel trim"),
    QStringLiteral("glow plug"), QStringLiteral("hybrid / EV"), QStringLiteral("idle"), QStringLiteral("ignition coil"),
    QStringLiteral("injector"), QStringLiteral("intake"), QStringLiteral("knock sensor"), QStringLiteral("misfire"),
    QStringLiteral("network"), QStringLiteral("oil pressure"), QStringLiteral("oxygen sensor"), QStringLiteral("oxygen sensor heater"),
    QStringLiteral("secondary air"), QStringLiteral("security"), QStringLiteral("starting"), QStringLiteral("steering"),
    QStringLiteral("timing"), QStringLiteral("transmission"), QStringLiteral("transmission computer"),
    QStringLiteral("turbo / supercharger"), QStringLiteral("variable valve timing"), QStringLiteral("vehicle speed"),
    QStringLiteral("cruise control"),
};

// Shared by checkCircuitWording, on whole rows, and by structureProblem, on group meanings.
const QRegularExpression &everyMakeClaim()
{
    static const QRegularExpression re(QStringLiteral("every make|all makes|same on every|same for every"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// What a technician checks first in a code text: a body, chassis or network
// code never claims one meaning on every make (makers number them their own
// way) and says where they differ;
// a text about the transmission computer does not have the engine computer
// doing its work; a part with no 5-volt supply is not blamed on one; and the
// "circuit high" of a pressure or position sensor (three wires, 5 volts) does
// not blame an open circuit, which reads low on them.
template <typename Fail>
void checkCircuitWording(const QJsonObject &row, const Fail &fail)
{
    // A missing or non-string key yields an empty string, so later tests read absent fields as
    // empty text.
    auto text = [&](const char *key) { return row.value(QLatin1String(key)).toString(); };
    const QString code = text("code");
    // Only generic body, chassis and network codes are held to the maker rules; codes such as
    // "B1xxx" skip them.
    if (code.startsWith(QLatin1String("B0")) || code.startsWith(QLatin1String("C0"))
        || code.startsWith(QLatin1String("U0"))) {
        // Every field is scanned, the code itself included, and the message names the first field
        // that matches.
        for (const QString &key : kKeys)
            if (everyMakeClaim().match(row.value(key).toString()).hasMatch())
                fail(QStringLiteral("a body, chassis or network code claims one meaning on every make in \"%1\"")
                         .arg(key));
        // This is a plain substring test, so "makers" or "manufacturer-specific, maker" both pass.
        if (!text("meaning").contains(QLatin1String("maker"), Qt::CaseInsensitive))
            fail(QStringLiteral("a body, chassis or network code's meaning must say where makers differ"));
    }
    // Codes the industry-wide list leaves unassigned: a row gives a maker's
    // meaning and never passes it off as the list's.
    static const QStringList unassigned = {QStringLiteral("B0015"), QStringLiteral("C0050")};
    static const QRegularExpression listMeaning(QStringLiteral("\\bmeaning the industry-wide code list gives\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    // These codes fail either by using the list-meaning phrase or by not containing the lower-case
    // word "unassigned".
    if (unassigned.contains(code)
        && (listMeaning.match(text("meaning")).hasMatch() || !text("meaning").contains(QLatin1String("unassigned"))))
        fail(QStringLiteral("a code the industry-wide list leaves unassigned is given as the list's meaning"));
    static const QRegularExpression engineDoes(QStringLiteral("\\bengine computer (sees|checks|commands|found)\\b"));
    // All three must hold: a transmission family, a meaning that names the transmission computer,
    // and the engine computer given one of the listed verbs.
    if (text("family").startsWith(QLatin1String("transmission")) && text("meaning").contains(QLatin1String("transmission computer"))
        && engineDoes.match(text("meaning")).hasMatch())
        fail(QStringLiteral("a transmission computer text says the engine computer does its work"));
    const QString title = text("title");
    // The "switch" test on the title is case-sensitive, so a title with "Switch" only does not
    // count as a part without supply.
    const bool noSupply = text("family") == QLatin1String("knock sensor")
        || (text("family").startsWith(QLatin1String("transmission")) && title.contains(QLatin1String("switch")));
    if (noSupply && text("causes").contains(QLatin1String("5-volt")))
        fail(QStringLiteral("a part without a 5-volt supply is blamed on one"));
    // "pressure" or "position" may appear anywhere before "circuit high". For example, "Fuel rail
    // pressure sensor circuit high" matches, and the row then fails if its causes contain "reads
    // high".
    static const QRegularExpression threeWire(QStringLiteral("\\b(pressure|position)\\b.*circuit high"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (threeWire.match(title).hasMatch() && text("causes").contains(QLatin1String("reads high")))
        fail(QStringLiteral("a pressure or position sensor's high signal is blamed on an open circuit"));
    // An electronic throttle can snap shut on a finger while the ignition is on.
    static const QRegularExpression throttleLook(
        QStringLiteral("(throttle body|throttle bore)[^.;]*\\bcarbon|carbon[^.;]*throttle body"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern needs "carbon" in the same clause as the throttle body or bore, with no "." or
    // ";" in between.
    const QString check = text("check_first");
    // "ignition off" is matched in any case, but "fingers" only in lower case.
    if (throttleLook.match(check).hasMatch()
        && !(check.contains(QLatin1String("ignition off"), Qt::CaseInsensitive)
             && check.contains(QLatin1String("fingers"))))
        fail(QStringLiteral("a look into the throttle body must say ignition off and fingers out"));
}

// A code rated "stop" says so for the common case, not only under a condition
// ("If the light flashes, stop"): a code that stops only in some cases is
// rated for the common case and keeps the stop case in its note.
template <typename Fail>
void checkSeriousness(const QJsonObject &row, const Fail &fail)
{
    // Rows rated "drive" or "drive soon" pass untouched.
    if (row.value(QStringLiteral("seriousness")).toString() != QLatin1String("stop"))
        return;
    // The lookbehind splits after the punctuation and keeps it on the earlier sentence. For
    // example, "If it flashes, stop driving. Tow it." becomes "If it flashes, stop driving." and
    // "Tow it.".
    static const QRegularExpression split(QStringLiteral("(?<=[.!?;:])\\s+"));
    static const QRegularExpression conditional(QStringLiteral("^(if|when|once|until|unless)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stopAdvice(
        QStringLiteral("\\b(stop (driving|the engine|as soon)|(don't|do not) (drive|start|keep "
                       "driving)|tow(ed|ing)?\\b|very short, gentle distance)"),
        QRegularExpression::CaseInsensitiveOption);
    // Driving on is the scale's stop only as "a very short, gentle distance".
    static const QRegularExpression driveOn(
        QStringLiteral(",\\s*or drive\\b|\\bdrive (only )?(a short (distance|way)|slowly|gently)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // This is tested on the note alone and before the stop search, so a drive-on phrase fails the
    // row even when a stop sentence exists.
    if (driveOn.match(row.value(QStringLiteral("note")).toString()).hasMatch())
        fail(QStringLiteral("rated \"stop\" but its note lets the owner drive on"));
    // The first sentence in note or check_first that gives stop advice without opening on a
    // condition passes the row. In the example above, "Tow it." passes, while "If it flashes, stop
    // driving." alone would not.
    for (const char *key : {"note", "check_first"})
        for (const QString &sentence : row.value(QLatin1String(key)).toString().split(split, Qt::SkipEmptyParts))
            if (!conditional.match(sentence).hasMatch() && stopAdvice.match(sentence).hasMatch())
                return;
    fail(QStringLiteral("rated \"stop\" but its note says to stop only in some cases"));
}

// The rules every finished code obeys, written by hand or from a template:
// the system of its letter, a known family, no thin text, a stored
// seriousness, a list of at least two causes and no word of unfinished text.
void checkRow(const QJsonObject &row)
{
    // The code is read first so that every message from this row starts with it.
    const QString code = row.value(QStringLiteral("code")).toString();
    auto text = [&](const char *key) { return row.value(QLatin1String(key)).toString(); };
    // Throwing means each row reports only its first problem; the helper checks receive this same
    // lambda.
    auto fail = [&](const QString &why) { throw Failure{code + QStringLiteral(": ") + why}; };
    static const QHash<QChar, QString> systems = {{QLatin1Char('P'), QStringLiteral("Powertrain")},
                                                  {QLatin1Char('B'), QStringLiteral("Body")},
                                                  {QLatin1Char('C'), QStringLiteral("Chassis")},
                                                  {QLatin1Char('U'), QStringLiteral("Network")}};
    // Both loaders run checkCode before this, so the code is never empty here. A letter missing
    // from the table would give an empty system.
    if (text("system") != systems.value(code.at(0)))
        fail(QStringLiteral("system \"%1\" does not match the code's letter").arg(text("system")));
    if (!CodeContent::isKnownFamily(text("family")))
        fail(QStringLiteral("unknown family \"%1\"").arg(text("family")));
    // Text of two characters or fewer after trimming fails: "ok" fails, while "abc" passes.
    for (const char *key : {"title", "meaning", "causes", "symptoms", "check_first", "seriousness"})
        if (text(key).trimmed().size() <= 2)
            fail(QStringLiteral("\"%1\" is empty or too thin").arg(QLatin1String(key)));
    static const QStringList levels = {QStringLiteral("drive"), QStringLiteral("drive soon"), QStringLiteral("stop")};
    if (!levels.contains(text("seriousness")))
        fail(QStringLiteral("seriousness \"%1\" is not drive, drive soon or stop").arg(text("seriousness")));
    // "a; b" gives two causes and passes. "a" alone gives one, and "a;" leaves an empty second
    // part, so both fail.
    const QStringList causes = text("causes").split(QLatin1Char(';'));
    if (causes.size() < 2 || std::any_of(causes.cbegin(), causes.cend(), [](const QString &c) { return c.trimmed().isEmpty(); }))
        fail(QStringLiteral("the causes are not a list of at least two, separated by \";\""));
    // The order decides which message a row with several problems reports: basic fields, then
    // wording, then seriousness, then unfinished text.
    checkCircuitWording(row, fail);
    checkSeriousness(row, fail);
    // The word boundaries keep words that merely contain these letters, such as "mastodon", from
    // matching.
    static const QRegularExpression unfinished(QStringLiteral("\\b(todo|fixme|tbd|lorem|xxx|placeholder)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QString &key : kKeys)
        if (unfinished.match(row.value(key).toString()).hasMatch())
            fail(QStringLiteral("\"%1\" holds unfinished text").arg(key));
}

// Throws when the file cannot be opened or parsed. The reported offset is a position in the file's
// bytes.
QJsonDocument readJson(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Failure{QStringLiteral("cannot open %1: %2").arg(path, f.errorString())};
    QJsonParseError pe{};
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError)
        throw Failure{QStringLiteral("%1: JSON error at offset %2: %3").arg(path).arg(pe.offset).arg(pe.errorString())};
    return doc;
}

// A map of plain strings, e.g. "vars" or the fields of a template.
QHash<QString, QString> stringMap(const QJsonValue &v, const QString &where)
{
    QHash<QString, QString> out;
    // A missing or null value is an empty map, which makes "vars" and "defaults" optional.
    if (v.isUndefined() || v.isNull())
        return out;
    if (!v.isObject())
        throw Failure{where + QStringLiteral(" must be an object of strings")};
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            throw Failure{where + QStringLiteral(": \"") + it.key() + QStringLiteral("\" is not a string")};
        out.insert(it.key(), it.value().toString());
    }
    return out;
}

// Every code from either file passes through here before it is used as a map key.
void checkCode(const QString &code, const QString &where)
{
    if (!codePattern().match(code).hasMatch())
        throw Failure{where + QStringLiteral(": \"") + code + QStringLiteral("\" is not a well-formed code")};
}

// codes.json: an array of objects with exactly the eleven string keys.
QMap<QString, QJsonObject> loadWritten(const QString &path)
{
    // Rows are keyed by code, so QMap returns them in code order.
    const QJsonDocument doc = readJson(path);
    if (!doc.isArray())
        throw Failure{path + QStringLiteral(": the top level must be an array")};
    QMap<QString, QJsonObject> out;
    const QJsonArray arr = doc.array();
    for (qsizetype i = 0; i < arr.size(); ++i) {
        const QString where = path + QStringLiteral(" [%1]").arg(i);
        if (!arr.at(i).isObject())
            throw Failure{where + QStringLiteral(" is not an object")};
        const QJsonObject o = arr.at(i).toObject();
        for (const QString &k : kKeys) {
            if (!o.value(k).isString())
                throw Failure{where + QStringLiteral(": \"") + k + QStringLiteral("\" missing or not a string")};
        }
        // All eleven keys are known to be present, so any other size means extra keys.
        if (o.size() != kKeys.size())
            throw Failure{where + QStringLiteral(": unexpected keys")};
        const QString code = o.value(QStringLiteral("code")).toString();
        checkCode(code, where);
        if (out.contains(code))
            throw Failure{where + QStringLiteral(": duplicate code ") + code};
        out.insert(code, o);
    }
    return out;
}

// Replaces {name} with vars[name]; {Name} (first letter upper case) gives the
// value of {name} with its first letter upper-cased.
QString expand(const QString &text, const QHash<QString, QString> &vars, const QString &where)
{
    // A name starts with a letter or underscore. For example, with vars {side: "left"}, "{Side}
    // bank, {side}" gives "Left bank, left". A var literally named "Side" is used as it stands.
    static const QRegularExpression ph(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = ph.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // This copies the literal text between the previous match and this one.
        out += text.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QString value;
        if (vars.contains(name)) {
            value = vars.value(name);
        } else {
            const QString lower = name.left(1).toLower() + name.mid(1);
            // A name already in lower case, or one starting with "_" or a digit-free non-letter,
            // has no other form to fall back on, so it is unknown.
            if (lower == name || !vars.contains(lower))
                throw Failure{where + QStringLiteral(": unknown placeholder {") + name + QStringLiteral("}")};
            value = vars.value(lower);
            // An empty value stays empty rather than being indexed.
            if (!value.isEmpty())
                value[0] = value.at(0).toUpper();
        }
        out += value;
        last = m.capturedEnd();
    }
    out += text.mid(last);
    // Expansion is a single pass. A brace left in the template text, or one carried in a value,
    // makes the row fail.
    if (out.contains(QLatin1Char('{')) || out.contains(QLatin1Char('}')))
        throw Failure{where + QStringLiteral(": stray brace after expansion")};
    return out;
}

// code_blocks.json (format in content/README.md).
QMap<QString, QJsonObject> loadBlocks(const QString &path)
{
    const QJsonDocument doc = readJson(path);
    if (!doc.isObject())
        throw Failure{path + QStringLiteral(": the top level must be an object")};
    const QJsonObject root = doc.object();
    // This relies on "code" being first in kKeys.
    const QStringList textKeys = kKeys.mid(1); // every key but "code"
    // Returns the map unchanged, so it can wrap stringMap directly and reject field names that are
    // not text keys.
    auto onlyTextKeys = [&](const QHash<QString, QString> &map, const QString &where) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (!textKeys.contains(it.key()))
                throw Failure{where + QStringLiteral(": unknown key \"") + it.key() + QStringLiteral("\"")};
        }
        return map;
    };
    // "defaults" is optional; when it is missing, no field has a fallback below the template.
    const QHash<QString, QString> defaults =
        onlyTextKeys(stringMap(root.value(QStringLiteral("defaults")), path + QStringLiteral(" defaults")),
                     path + QStringLiteral(" defaults"));

    QHash<QString, QHash<QString, QString>> templates;
    const QJsonValue tv = root.value(QStringLiteral("templates"));
    // "templates" is required, though it may be empty.
    if (!tv.isObject())
        throw Failure{path + QStringLiteral(": \"templates\" must be an object")};
    const QJsonObject tobj = tv.toObject();
    for (auto it = tobj.begin(); it != tobj.end(); ++it) {
        const QString where = path + QStringLiteral(" template ") + it.key();
        templates.insert(it.key(), onlyTextKeys(stringMap(it.value(), where), where));
    }

    const QJsonValue gv = root.value(QStringLiteral("groups"));
    if (!gv.isArray())
        throw Failure{path + QStringLiteral(": \"groups\" must be an array")};
    const QJsonArray groups = gv.toArray();

    QMap<QString, QJsonObject> out;
    for (qsizetype gi = 0; gi < groups.size(); ++gi) {
        const QString gwhere = path + QStringLiteral(" group %1").arg(gi);
        if (!groups.at(gi).isObject())
            throw Failure{gwhere + QStringLiteral(" is not an object")};
        const QJsonObject g = groups.at(gi).toObject();
        for (auto it = g.begin(); it != g.end(); ++it) {
            // A group may hold only "vars", "codes" and text fields, and each of those text fields
            // must be a string.
            if (it.key() != QLatin1String("vars") && it.key() != QLatin1String("codes") && !textKeys.contains(it.key()))
                throw Failure{gwhere + QStringLiteral(": unknown key \"") + it.key() + QStringLiteral("\"")};
            if (textKeys.contains(it.key()) && !it.value().isString())
                throw Failure{gwhere + QStringLiteral(": \"") + it.key() + QStringLiteral("\" is not a string")};
        }
        const QHash<QString, QString> gvars = stringMap(g.value(QStringLiteral("vars")), gwhere + QStringLiteral(" vars"));
        const QJsonValue cv = g.value(QStringLiteral("codes"));
        // An empty "codes" object is rejected, so every group yields at least one row.
        if (!cv.isObject() || cv.toObject().isEmpty())
            throw Failure{gwhere + QStringLiteral(": \"codes\" must be a non-empty object")};
        const QJsonObject codes = cv.toObject();
        for (auto ci = codes.begin(); ci != codes.end(); ++ci) {
            const QString code = ci.key();
            const QString where = gwhere + QStringLiteral(" code ") + code;
            checkCode(code, where);
            // Codes are unique across all groups in this file. A clash with codes.json is allowed
            // and settled in load.
            if (out.contains(code))
                throw Failure{where + QStringLiteral(": duplicate code")};

            // A code entry is a template name, or an object with "template",
            // optional "vars" and optional field overrides.
            QString tname;
            QHash<QString, QString> cvars;
            QJsonObject cfields;
            // The short form names only a template, with no vars or overrides.
            if (ci.value().isString()) {
                tname = ci.value().toString();
            } else if (ci.value().isObject()) {
                const QJsonObject co = ci.value().toObject();
                for (auto it = co.begin(); it != co.end(); ++it) {
                    if (it.key() == QLatin1String("template")) {
                        if (!it.value().isString())
                            throw Failure{where + QStringLiteral(": \"template\" is not a string")};
                        tname = it.value().toString();
                    } else if (it.key() == QLatin1String("vars")) {
                        cvars = stringMap(it.value(), where + QStringLiteral(" vars"));
                    } else if (textKeys.contains(it.key()) && it.value().isString()) {
                        cfields.insert(it.key(), it.value());
                    } else {
                        throw Failure{where + QStringLiteral(": bad key \"") + it.key() + QStringLiteral("\"")};
                    }
                }
            } else {
                throw Failure{where + QStringLiteral(": must be a template name or an object")};
            }
            if (!templates.contains(tname))
                throw Failure{where + QStringLiteral(": unknown template \"") + tname + QStringLiteral("\"")};
            const QHash<QString, QString> &tpl = templates[tname];

            // Code vars override group vars, and "code" is set last, so {code} always expands to
            // the entry's own code.
            QHash<QString, QString> vars = gvars;
            for (auto it = cvars.begin(); it != cvars.end(); ++it)
                vars.insert(it.key(), it.value());
            vars.insert(QStringLiteral("code"), code);

            QJsonObject row;
            row.insert(QStringLiteral("code"), code);
            // Each text field takes the first of these it finds: the code override, the group
            // field, the template, then the defaults. For example, a template "drive soon" loses
            // to a group "stop" unless the code sets its own.
            for (const QString &k : textKeys) {
                QString raw;
                bool found = true;
                if (cfields.contains(k))
                    raw = cfields.value(k).toString();
                else if (g.contains(k))
                    raw = g.value(k).toString();
                else if (tpl.contains(k))
                    raw = tpl.value(k);
                else if (defaults.contains(k))
                    raw = defaults.value(k);
                else
                    found = false;
                if (!found)
                    throw Failure{where + QStringLiteral(": no text for \"") + k + QStringLiteral("\"")};
                // The key is added to the location so that placeholder errors name the field.
                row.insert(k, expand(raw, vars, where + QStringLiteral(" ") + k));
            }
            out.insert(code, row);
        }
    }
    return out;
}

} // namespace

namespace CodeContent {

// Returns the field names by value.
QStringList keys()
{
    return kKeys;
}

// Returns a reference to the fixed list, which lives for the whole program.
const QStringList &families()
{
    return kFamilies;
}

// The pattern needs at least three characters after the colon and space, starting with a
// lower-case letter or digit. "sensor: map" passes, while "sensor: Map" and "sensor: o2" fail.
bool isKnownFamily(const QString &family)
{
    static const QRegularExpression part(QStringLiteral("^(sensor|actuator): [a-z0-9][a-zA-Z0-9 /()-]+[a-zA-Z0-9)]$"));
    return kFamilies.contains(family) || part.match(family).hasMatch();
}

// Looks at rows holding "prefix" and "meaning" and returns the first problem, or an empty string.
// A one-letter prefix such as "B" gets only the every-make test. A two-character prefix ending in
// '0', such as "B0", must also mention makers. A non-object value reads as an empty prefix and is
// skipped.
QString structureProblem(const QJsonArray &rows)
{
    for (const QJsonValue &v : rows) {
        const QJsonObject o = v.toObject();
        const QString prefix = o.value(QStringLiteral("prefix")).toString();
        const QString meaning = o.value(QStringLiteral("meaning")).toString();
        const bool bcu = prefix.size() <= 2 && !prefix.isEmpty() && QStringLiteral("BCU").contains(prefix.at(0));
        if (bcu && everyMakeClaim().match(meaning).hasMatch())
            return prefix + QStringLiteral(": body, chassis and network codes do not mean the same on every make");
        if (bcu && prefix.endsWith(QLatin1Char('0')) && !meaning.contains(QLatin1String("maker"), Qt::CaseInsensitive))
            return prefix + QStringLiteral(": the generic group must say where makers differ");
    }
    return {};
}

// error may be null. On success it is cleared, and on failure it gets the message while an empty
// list is returned.
QList<QJsonObject> load(const QString &contentDir, QString *error)
{
    try {
        const QDir dir(contentDir);
        // Blocks are loaded first so that the hand-written rows inserted below replace generated
        // rows with the same code.
        QMap<QString, QJsonObject> all = loadBlocks(dir.filePath(QStringLiteral("code_blocks.json")));
        const QMap<QString, QJsonObject> written = loadWritten(dir.filePath(QStringLiteral("codes.json")));
        for (auto it = written.begin(); it != written.end(); ++it)
            all.insert(it.key(), it.value()); // written by hand wins
        // Checks run on the merged set, so a generated row replaced by a hand-written one is never
        // checked.
        for (const QJsonObject &row : std::as_const(all))
            checkRow(row);
        if (error)
            error->clear();
        // The values come back in ascending code order.
        return all.values(); // QMap keeps the codes sorted
    } catch (const Failure &f) {
        if (error)
            *error = f.text;
        return {};
    }
}

} // namespace CodeContent

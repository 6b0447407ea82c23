/*
 * Checks every code, guide step and safety note against a table of danger signs. texts gathers
 * these into Text records. For each sign, problems then picks the texts with a sentence that
 * matches "meets" and not "except", plus the texts the sign names. It checks those texts against
 * the sign's "requires", "mentions" and "forbids" patterns, and checks codes against its "rated"
 * seriousness. The result is one message per broken rule; an empty list means that every text
 * passed.
 */
#include "dangersigns.h"

#include <QHash>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>

namespace DangerSigns {

namespace {

struct Text
{
    QString name;   // a code, "<guide>/<step>" or "safety/<note>"
    QString kind;   // "code", "safety", or the step's kind
    QString body;   // a step's or note's text; a code's fields are read per sign
    QString answer; // a question's: the step its Yes leads to
    // The whole code object, set only for code texts, so that each sign can read its own choice of
    // fields.
    QJsonObject code;
};

// The fields of a code that are read when a sign names none.
const QStringList kCodeFields = {QStringLiteral("title"), QStringLiteral("meaning"), QStringLiteral("symptoms"),
                                 QStringLiteral("check_first"), QStringLiteral("note")};

// Joins the chosen fields with newlines; a missing field becomes an empty line.
QString codeBody(const QJsonObject &code, const QStringList &fields)
{
    QStringList parts;
    for (const QString &key : fields)
        parts << code.value(key).toString();
    return parts.join(QLatin1Char('\n'));
}

QStringList sentences(const QString &text)
{
    // Splits after '.', '!', '?' or ';' followed by whitespace, and at every newline: "Stop. Tow
    // it\nCall" gives "Stop.", "Tow it" and "Call".
    static const QRegularExpression split(QStringLiteral("(?<=[.!?;])\\s+|\\n"));
    QStringList out = text.split(split, Qt::SkipEmptyParts);
    out.removeIf([](const QString &s) { return s.trimmed().isEmpty(); });
    return out;
}

QList<Text> texts(const QList<QJsonObject> &codes, const QJsonArray &guides, const QJsonArray &safety)
{
    QList<Text> out;
    for (const QJsonObject &c : codes)
        out.append({c.value(QStringLiteral("code")).toString(), QStringLiteral("code"), {}, {}, c});
    auto stepText = [](const QJsonObject &n) {
        return n.value(QStringLiteral("text")).toString() + QLatin1Char('\n')
               + n.value(QStringLiteral("detail")).toString();
    };
    for (const QJsonValue &gv : guides) {
        const QJsonObject g = gv.toObject();
        const QString id = g.value(QStringLiteral("id")).toString();
        // Every step is indexed first, so that a question's Yes can lead to a step listed after
        // it.
        QHash<QString, QJsonObject> steps;
        for (const QJsonValue &nv : g.value(QStringLiteral("nodes")).toArray())
            steps.insert(nv.toObject().value(QStringLiteral("node_id")).toString(), nv.toObject());
        for (const QJsonValue &nv : g.value(QStringLiteral("nodes")).toArray()) {
            const QJsonObject n = nv.toObject();
            const QString kind = n.value(QStringLiteral("kind")).toString();
            const QString yes = n.value(QStringLiteral("yes_node")).toString();
            out.append({id + QLatin1Char('/') + n.value(QStringLiteral("node_id")).toString(),
                        kind,
                        stepText(n),
                        kind == QLatin1String("q") && steps.contains(yes) ? stepText(steps.value(yes)) : QString(),
                        {}});
        }
    }
    for (const QJsonValue &sv : safety) {
        const QJsonObject s = sv.toObject();
        out.append({QStringLiteral("safety/") + s.value(QStringLiteral("id")).toString(),
                    QStringLiteral("safety"),
                    s.value(QStringLiteral("title")).toString() + QLatin1Char('\n')
                        + s.value(QStringLiteral("text")).toString(),
                    {},
                    {}});
    }
    return out;
}

// A condition put before the rule's words ("low fluid or a soft pedal means
// don't drive"), or the rule offered as one choice ("..., or have it
// towed"), keeps them from counting, unless the condition is the sign.
bool saysUnconditionally(const QRegularExpression &words, const QString &text, const QRegularExpression &meets)
{
    // Flags if/when/whenever/once/unless (but not "even if"), "mean"/"means", and a trailing "or"
    // or "or have it/the car/the vehicle". "If the pedal is soft, stop driving" is conditional,
    // while "Even if it seems fine, stop driving" is not.
    static const QRegularExpression condition(
        QStringLiteral(
            "(?<!even )\\b(if|when|whenever|once|unless)\\b|\\bmeans?\\b|\\bor (have (it|the car|the vehicle) )?$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : sentences(text)) {
        auto it = words.globalMatch(line);
        while (it.hasNext()) {
            // Only the text before this occurrence, within the same sentence, decides whether it
            // is conditional.
            QString before = line.left(it.next().capturedStart());
            // Words in parentheses answer to what the parentheses open with.
            if (const qsizetype open = before.lastIndexOf(QLatin1Char('('));
                open > before.lastIndexOf(QLatin1Char(')')))
                before = before.mid(open + 1);
            // One unconditional occurrence anywhere is enough.
            if (!condition.match(before).hasMatch() || meets.match(before).hasMatch())
                return true;
        }
    }
    return false;
}

QStringList strings(const QJsonValue &v)
{
    // Elements that are not strings become empty strings.
    QStringList out;
    for (const QJsonValue &s : v.toArray())
        out << s.toString();
    return out;
}

} // namespace

QStringList problems(const QJsonObject &table, const QList<QJsonObject> &codes, const QJsonArray &guides,
                     const QJsonArray &safety)
{
    QStringList problems;
    const QList<Text> all = texts(codes, guides, safety);
    // All text names, against which the names a sign declares or exempts are checked.
    QSet<QString> names;
    for (const Text &t : all)
        names.insert(t.name);
    const QJsonArray signs = table.value(QStringLiteral("signs")).toArray();
    // An empty table is a problem in itself.
    if (signs.isEmpty())
        problems << QStringLiteral("the table has no signs");
    for (const QJsonValue &sv : signs) {
        const QJsonObject s = sv.toObject();
        const QString id = s.value(QStringLiteral("id")).toString();
        auto pattern = [&](const QString &p) {
            // Patterns are case-insensitive. A broken pattern is reported and still returned, and
            // every later check skips invalid ones.
            QRegularExpression re(p, QRegularExpression::CaseInsensitiveOption);
            if (!re.isValid())
                problems << id + QStringLiteral(": broken pattern \"") + p + QStringLiteral("\": ") + re.errorString();
            return re;
        };
        auto patterns = [&](const char *key) {
            QList<QRegularExpression> out;
            for (const QString &p : strings(s.value(QLatin1String(key))))
                out << pattern(p);
            return out;
        };
        // A missing id, rule or meets pattern is reported, but the sign is still checked.
        if (id.isEmpty() || s.value(QStringLiteral("rule")).toString().trimmed().isEmpty()
            || s.value(QStringLiteral("meets")).toString().isEmpty())
            problems << QStringLiteral("a sign needs an id, a rule and a \"meets\" pattern: \"%1\"").arg(id);
        const QRegularExpression meets = pattern(s.value(QStringLiteral("meets")).toString());
        const QString exceptText = s.value(QStringLiteral("except")).toString();
        const QRegularExpression except = pattern(exceptText);
        const QList<QRegularExpression> requires_ = patterns("requires"), mentions = patterns("mentions"),
                                        forbids = patterns("forbids");
        const QStringList declaredList =
            strings(s.value(QStringLiteral("steps"))) + strings(s.value(QStringLiteral("codes")));
        const QStringList exemptList = strings(s.value(QStringLiteral("exempt")));
        for (const QString &name : declaredList + exemptList)
            if (!names.contains(name))
                problems << id + QStringLiteral(": names the unknown step or code \"") + name + QLatin1Char('"');
        const QSet<QString> declared(declaredList.cbegin(), declaredList.cend()),
            exempt(exemptList.cbegin(), exemptList.cend());
        QStringList kinds = strings(s.value(QStringLiteral("kinds")));
        if (kinds.isEmpty())
            kinds = {QStringLiteral("q"), QStringLiteral("do"), QStringLiteral("end"), QStringLiteral("safety"),
                     QStringLiteral("code")};
        QStringList fields = strings(s.value(QStringLiteral("fields")));
        if (fields.isEmpty())
            fields = kCodeFields;
        const QString rated = s.value(QStringLiteral("rated")).toString();
        // When meets or except is broken, no text can be selected, so the sign is skipped after
        // its errors are reported.
        if (!meets.isValid() || !except.isValid())
            continue;

        for (const Text &t : all) {
            // Exempt names, and kinds the sign does not cover, are never checked.
            if (exempt.contains(t.name) || !kinds.contains(t.kind))
                continue;
            const bool isCode = t.kind == QLatin1String("code");
            const QString body = isCode ? codeBody(t.code, fields) : t.body;
            QStringList meeting;
            const QStringList lines = sentences(body);
            for (const QString &line : lines)
                if (meets.match(line).hasMatch() && (exceptText.isEmpty() || !except.match(line).hasMatch()))
                    meeting << line;
            // A text is checked only if a sentence meets the sign or the table names it.
            if (meeting.isEmpty() && !declared.contains(t.name))
                continue;
            if (meeting.isEmpty())
                meeting = lines; // named by the table: every sentence counts
            const QString where = id + QStringLiteral(": ") + t.name + QStringLiteral(": ");
            // A question meets the rule in its own words or in the step its Yes leads to.
            const QString advice = t.answer.isEmpty() ? body : body + QLatin1Char('\n') + t.answer;
            for (const QRegularExpression &re : requires_)
                if (re.isValid() && !saysUnconditionally(re, advice, meets))
                    problems << where + QStringLiteral("does not follow the rule (needs \"") + re.pattern()
                                    + QStringLiteral("\" without a condition before it)");
            // Mentions may appear anywhere in the advice, with or without a condition.
            for (const QRegularExpression &re : mentions)
                if (re.isValid() && !re.match(advice).hasMatch())
                    problems << where + QStringLiteral("does not follow the rule (needs \"") + re.pattern()
                                    + QStringLiteral("\")");
            // Forbidden advice counts only in the sentences that meet the sign, with one message
            // per sentence.
            for (const QRegularExpression &re : forbids)
                for (const QString &line : std::as_const(meeting))
                    if (re.isValid() && re.match(line).hasMatch())
                        problems << where + QStringLiteral("gives other advice: \"") + line + QLatin1Char('"');
            // A code whose title or meaning states the sign is rated by the sign.
            if (isCode && !rated.isEmpty() && t.code.value(QStringLiteral("seriousness")).toString() != rated) {
                // Hedge words before the match ("can", "may", "if") mean that the title or meaning
                // does not state the sign, so it need not be rated. The break keeps to one message
                // per code and sign.
                static const QRegularExpression hedge(QStringLiteral("\\b(if|when|can|may|might|could)\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
                for (const QString &line :
                     sentences(codeBody(t.code, {QStringLiteral("title"), QStringLiteral("meaning")}))) {
                    const auto m = meets.match(line);
                    if (m.hasMatch() && (exceptText.isEmpty() || !except.match(line).hasMatch())
                        && !hedge.match(line.left(m.capturedStart())).hasMatch()) {
                        problems << where + QStringLiteral("states the sign but is not rated \"") + rated
                                        + QStringLiteral("\": \"") + line + QLatin1Char('"');
                        break;
                    }
                }
            }
        }
    }
    return problems;
}

} // namespace DangerSigns

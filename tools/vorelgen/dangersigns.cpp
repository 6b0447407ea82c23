#include "dangersigns.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>

namespace DangerSigns {

namespace {

struct Text
{
    QString name; // a code, or "<guide>/<step>"
    QString kind; // "code", or the step's kind
    QString body;
};

QStringList sentences(const QString &text)
{
    static const QRegularExpression split(QStringLiteral("(?<=[.!?;])\\s+|\\n"));
    QStringList out = text.split(split, Qt::SkipEmptyParts);
    out.removeIf([](const QString &s) { return s.trimmed().isEmpty(); });
    return out;
}

QList<Text> texts(const QList<QJsonObject> &codes, const QJsonArray &guides)
{
    QList<Text> out;
    for (const QJsonObject &c : codes) {
        QStringList parts;
        for (const char *key : {"title", "meaning", "symptoms", "check_first", "note"})
            parts << c.value(QLatin1String(key)).toString();
        out.append({c.value(QStringLiteral("code")).toString(), QStringLiteral("code"), parts.join(QLatin1Char('\n'))});
    }
    for (const QJsonValue &gv : guides) {
        const QJsonObject g = gv.toObject();
        const QString id = g.value(QStringLiteral("id")).toString();
        for (const QJsonValue &nv : g.value(QStringLiteral("nodes")).toArray()) {
            const QJsonObject n = nv.toObject();
            out.append({id + QLatin1Char('/') + n.value(QStringLiteral("node_id")).toString(),
                        n.value(QStringLiteral("kind")).toString(),
                        n.value(QStringLiteral("text")).toString() + QLatin1Char('\n')
                            + n.value(QStringLiteral("detail")).toString()});
        }
    }
    return out;
}

QStringList strings(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &s : v.toArray())
        out << s.toString();
    return out;
}

} // namespace

QStringList problems(const QJsonObject &table, const QList<QJsonObject> &codes, const QJsonArray &guides)
{
    QStringList problems;
    const QList<Text> all = texts(codes, guides);
    QSet<QString> names;
    for (const Text &t : all)
        names.insert(t.name);
    const QJsonArray signs = table.value(QStringLiteral("signs")).toArray();
    if (signs.isEmpty())
        problems << QStringLiteral("the table has no signs");
    for (const QJsonValue &sv : signs) {
        const QJsonObject s = sv.toObject();
        const QString id = s.value(QStringLiteral("id")).toString();
        auto pattern = [&](const QString &p) {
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
        if (id.isEmpty() || s.value(QStringLiteral("rule")).toString().trimmed().isEmpty()
            || s.value(QStringLiteral("meets")).toString().isEmpty())
            problems << QStringLiteral("a sign needs an id, a rule and a \"meets\" pattern: \"%1\"").arg(id);
        const QRegularExpression meets = pattern(s.value(QStringLiteral("meets")).toString());
        const QString exceptText = s.value(QStringLiteral("except")).toString();
        const QRegularExpression except = pattern(exceptText);
        const QList<QRegularExpression> requires_ = patterns("requires"), forbids = patterns("forbids");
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
            kinds = {QStringLiteral("do"), QStringLiteral("end")};
        kinds << QStringLiteral("code");
        if (!meets.isValid() || !except.isValid())
            continue;

        for (const Text &t : all) {
            if (exempt.contains(t.name) || !kinds.contains(t.kind))
                continue;
            QStringList meeting;
            const QStringList lines = sentences(t.body);
            for (const QString &line : lines)
                if (meets.match(line).hasMatch() && (exceptText.isEmpty() || !except.match(line).hasMatch()))
                    meeting << line;
            if (meeting.isEmpty() && !declared.contains(t.name))
                continue;
            if (meeting.isEmpty())
                meeting = lines; // named by the table: every sentence counts
            const QString where = id + QStringLiteral(": ") + t.name + QStringLiteral(": ");
            for (const QRegularExpression &re : requires_)
                if (re.isValid() && !re.match(t.body).hasMatch())
                    problems << where + QStringLiteral("does not follow the rule (needs \"") + re.pattern()
                                    + QStringLiteral("\")");
            for (const QRegularExpression &re : forbids)
                for (const QString &line : std::as_const(meeting))
                    if (re.isValid() && re.match(line).hasMatch())
                        problems << where + QStringLiteral("gives other advice: \"") + line + QLatin1Char('"');
        }
    }
    return problems;
}

} // namespace DangerSigns

/*
 * Builds the parts table from a parsed JSON object and answers questions about it: which parts a
 * record's components or text name, whether a vehicle-year may have a part, and why a record may
 * not name one. fromJson reads the parts, each with regex patterns, component names, per-class
 * years and trait bitmasks built from traitOfWord, and the make/model lines whose lacked traits
 * lineTraits clears. declared checks a template's declared parts against what named finds in its
 * lower-cased text and component, so the words patterns are written for lower-case text.
 */
#include "parts.h"

#include "agency.h"

#include <QJsonArray>

namespace {

// Indexed by the Class value (Car 0, Truck 1, Heavy 2), so the order must match the enum; years()
// reads per-class objects by these keys.
const char *const kClassKeys[] = {"car", "truck", "heavy"};

// ORs the bit of each word of a JSON array into one mask; a value that is not an array gives an
// empty array and so a mask of 0. A word that traitOfWord rejects with a negative value stops the
// load with a GenError naming `where`.
int traitsOf(const QJsonValue &words, const QString &where)
{
    int t = 0;
    for (const QJsonValue &w : words.toArray()) {
        const int bit = traitOfWord(w.toString());
        if (bit < 0)
            throw GenError{QStringLiteral("parts.json: %1 names the unknown fact \"%2\"").arg(where, w.toString())};
        t |= bit;
    }
    return t;
}

QRegularExpression pattern(const QString &text, const QString &where)
{
    // An empty text becomes (?!), a lookahead that never matches, so a part without words or
    // equipped wording matches no text instead of matching every text as an empty pattern would.
    QRegularExpression re(text.isEmpty() ? QStringLiteral("(?!)") : text);
    if (!re.isValid())
        throw GenError{QStringLiteral("parts.json: %1 has a bad pattern: %2").arg(where, re.errorString())};
    re.optimize();
    return re;
}

// {"car": 1998, "truck": 1999}, or one year for every class; classes left
// out get `missing`.
void years(const QJsonValue &v, int out[3], int missing)
{
    // A plain number applies to all three classes; otherwise each class key is looked up, and an
    // absent key or a non-object value gives `missing`. E.g. {"car": 1998} with missing 0 yields
    // {1998, 0, 0}.
    for (int k = 0; k < 3; ++k)
        out[k] = v.isDouble() ? v.toInt() : v.toObject().value(QLatin1String(kClassKeys[k])).toInt(missing);
}

bool componentNames(const QString &component, const QString &name)
{
    // The record component must equal the part's component name or be a sub-area of it: with name
    // "BRAKES", both "BRAKES" and "BRAKES:HYDRAULIC" match, but "BRAKESET" does not.
    return component == name || component.startsWith(name + u':');
}

// The record text with its placeholders and the template's own words.
QString templateText(const QJsonObject &t)
{
    // Joins the text fields and the defect, which may be one string or an array of ways, then
    // lower-cases the whole so the words patterns can match it.
    QStringList parts;
    for (const char *key : {"text", "consequence", "remedy", "subject", "summary"})
        parts << t.value(QLatin1String(key)).toString();
    const QJsonValue defect = t.value(QStringLiteral("defect"));
    parts << (defect.isArray() ? defect.toVariant().toStringList().join(u' ') : defect.toString());
    return parts.join(u' ').toLower();
}

} // namespace

PartsTable PartsTable::fromJson(const QJsonObject &o)
{
    PartsTable table;
    for (const QJsonValue &v : o.value(QStringLiteral("parts")).toArray()) {
        const QJsonObject p = v.toObject();
        Part part;
        part.name = p.value(QStringLiteral("part")).toString();
        // A repeated name is found by looking it up among the parts already appended, so the
        // second entry with that name is the one rejected.
        if (part.name.isEmpty() || table.find(part.name))
            throw GenError{QStringLiteral("parts.json: a part needs a name of its own (\"%1\")").arg(part.name)};
        part.words = pattern(p.value(QStringLiteral("words")).toString(), part.name);
        part.equipped = pattern(p.value(QStringLiteral("equipped")).toString(), part.name);
        for (const QJsonValue &c : p.value(QStringLiteral("components")).toArray())
            part.components << c.toString();
        // Without "from" the era keeps the default 1970 for every class; "every" always goes
        // through years with 0, so without it no class had the part on every vehicle.
        if (p.contains(QStringLiteral("from")))
            years(p.value(QStringLiteral("from")), part.from, 0);
        years(p.value(QStringLiteral("every")), part.every, 0);
        part.needs = traitsOf(p.value(QStringLiteral("needs")), part.name);
        part.proof = traitsOf(p.value(QStringLiteral("proof")), part.name);
        table.m_parts.append(part);
    }
    for (const QJsonValue &v : o.value(QStringLiteral("lines")).toArray()) {
        const QJsonObject l = v.toObject();
        Line line;
        line.make = l.value(QStringLiteral("make")).toString();
        // The model text is wrapped in ^(?:...)$ so it must match the whole model name; the make
        // serves as the error location.
        line.model = pattern(QStringLiteral("^(?:%1)$").arg(l.value(QStringLiteral("model")).toString()), line.make);
        line.model.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
        line.from = l.value(QStringLiteral("from")).toInt(0);
        // Absent bounds leave the line open from 0 to 9999, so it applies to every year.
        line.to = l.value(QStringLiteral("to")).toInt(9999);
        // A line names one lacked trait; wrapping it in an array lets traitsOf check the word.
        line.lacks = traitsOf(QJsonArray{l.value(QStringLiteral("lacks"))}, line.make);
        // Gathers every trait some line lacks; lineTraits starts from this mask, so a vehicle
        // keeps such a trait unless a matching line takes it away.
        table.m_lineTraits |= line.lacks;
        table.m_lines.append(line);
    }
    return table;
}

const PartsTable::Part *PartsTable::find(const QString &name) const
{
    // Linear search returning a pointer into m_parts; the pointer stays valid only while m_parts
    // is unchanged.
    for (const Part &p : m_parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

QList<const PartsTable::Part *> PartsTable::named(const QString &components, const QString &text) const
{
    // A part is named when its words match the text or any "|"-separated record component is one
    // of its components or a sub-area of one. E.g. "BRAKES:HYDRAULIC|TIRES" hits a part listing
    // "BRAKES". Each part is visited once, so results keep table order without duplicates.
    const QStringList names = components.split(u'|', Qt::SkipEmptyParts);
    QList<const Part *> out;
    for (const Part &p : m_parts) {
        bool hit = p.words.match(text).hasMatch();
        for (const QString &c : names)
            for (const QString &pc : p.components)
                hit = hit || componentNames(c, pc);
        if (hit)
            out.append(&p);
    }
    return out;
}

bool PartsTable::allows(const Part &p, const Vehicle &v) const
{
    // An era of 0 for the class rules the part out; otherwise the year must reach it and every
    // needed bit must be among the vehicle's traits.
    const int from = p.from[v.kind];
    return from > 0 && v.year >= from && (p.needs & ~v.traits) == 0;
}

QString PartsTable::misfit(const Part &p, const Vehicle &v, const QString &text) const
{
    // Runs the checks of allows in the same order and returns the first failure. Past them, the
    // part is fine when all its proof traits are stated by every version, when every vehicle of
    // the class had it by this year, or when the text names it as a condition.
    const int from = p.from[v.kind];
    if (from <= 0)
        return QStringLiteral("%1, which no %2 had").arg(p.name, className(v.kind));
    if (v.year < from)
        return QStringLiteral("%1, which no %2 had before %3").arg(p.name, className(v.kind)).arg(from);
    if (const int lacking = p.needs & ~v.traits)
        return QStringLiteral("%1, which needs %2").arg(p.name, traitNames(lacking));
    const int every = p.every[v.kind];
    // A proof of 0 proves nothing because it is tested first; e.g. proof 0b011 with every 0b111
    // leaves no missing bit and proves the part.
    if ((p.proof && (p.proof & ~v.every) == 0) || (every > 0 && v.year >= every) || p.equipped.match(text).hasMatch())
        return QString();
    return QStringLiteral("%1 as if every version had it, which neither its page nor every %2 of the year proves")
        .arg(p.name, className(v.kind));
}

QList<const PartsTable::Part *> PartsTable::declared(const QJsonObject &t, const QString &what) const
{
    // Each declared name must exist in the table; then every part named() finds in the template's
    // text and component must be among those declared. Each undeclared hit is reported with the
    // words that matched, or with the component string when only the component matched.
    QList<const Part *> out;
    for (const QJsonValue &v : t.value(QStringLiteral("parts")).toArray()) {
        const Part *p = find(v.toString());
        if (!p)
            throw GenError{QStringLiteral("broken rule: %1 declares \"%2\", which parts.json does not list")
                               .arg(what, v.toString())};
        out.append(p);
    }
    const QString text = templateText(t);
    QStringList undeclared;
    for (const Part *p : named(t.value(QStringLiteral("component")).toString(), text))
        if (!out.contains(p)) {
            const QRegularExpressionMatch m = p->words.match(text);
            undeclared << QStringLiteral("%1 (\"%2\")")
                              .arg(p->name,
                                   m.hasMatch() ? m.captured() : t.value(QStringLiteral("component")).toString());
        }
    if (!undeclared.isEmpty())
        throw GenError{QStringLiteral("broken rule: %1 names parts it does not declare: %2")
                           .arg(what, undeclared.join(QStringLiteral(", ")))};
    return out;
}

int PartsTable::lineTraits(const QString &make, const QString &model, int year) const
{
    // Starts from every trait some line can lack and clears the lacked trait of each line whose
    // make matches exactly, whose years include `year` and whose model pattern matches. E.g. if
    // lines lack traits A and B and only an A line matches, the result holds B alone; traits no
    // line lacks are never set here.
    int t = m_lineTraits;
    for (const Line &l : m_lines)
        if (l.make == make && year >= l.from && year <= l.to && l.model.match(model).hasMatch())
            t &= ~l.lacks;
    return t;
}

PartsTable::Class PartsTable::classOf(bool heavy, const QString &types)
{
    // Heavy wins; otherwise a types string that mentions passenger car in any case gives Car, and
    // anything else gives Truck.
    if (heavy)
        return Heavy;
    return types.contains(QLatin1String("passenger car"), Qt::CaseInsensitive) ? Car : Truck;
}

QString PartsTable::className(Class c)
{
    switch (c) {
    case Car: return QStringLiteral("car");
    case Truck: return QStringLiteral("light truck, SUV or van");
    // Heavy leaves the switch so that the function ends in a return for every value.
    case Heavy: break;
    }
    return QStringLiteral("heavy truck");
}

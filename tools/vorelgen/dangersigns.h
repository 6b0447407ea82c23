#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

// The table of danger signs (danger_signs.json): one rule for each sign that
// every guide end and trouble code meeting it must follow.
namespace DangerSigns {

// Every problem, one text each, "<sign>: <guide/step or code>: what" (empty
// when there are none). A text meets a sign when one of its sentences matches
// the sign's "meets" pattern and not its "except" pattern, or when the sign
// names it ("steps", "codes"); "exempt" names texts a sign leaves to another
// rule. A text that meets a sign matches each "requires" pattern, and none of
// its sentences that meet the sign matches a "forbids" pattern. A code's text
// is its title, meaning, symptoms, what to check first and note; a guide
// step's its text and detail, for the step kinds of the sign's "kinds" ("do"
// and "end" unless given). A broken pattern, or a named step or code that does
// not exist, is a problem of the table itself.
QStringList problems(const QJsonObject &table, const QList<QJsonObject> &codes, const QJsonArray &guides);

} // namespace DangerSigns

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

// The table of danger signs (danger_signs.json): one rule for each sign that
// every guide end and trouble code meeting it must follow.
namespace DangerSigns {

// Every problem, one text each, "<sign>: <guide/step, safety/note or code>:
// what" (empty when there are none). A text meets a sign when one of its
// sentences matches the sign's "meets" pattern and not its "except" pattern,
// or when the sign names it ("steps", "codes"); "exempt" names texts a sign
// leaves to another rule. A text that meets a sign matches each "requires"
// pattern with no condition before it in its sentence ("low fluid means
// don't drive"), unless that condition is the sign itself; a question may
// give the rule in the step its Yes leads to. It matches each "mentions"
// pattern anywhere. None of the sentences that meet
// the sign matches a "forbids" pattern. A code whose title or meaning states
// the sign without a hedge ("can", "if") is rated as "rated" says. A code's
// text is its "fields" (title, meaning, symptoms, what to check first and
// note unless given); a guide step's its text and detail; a safety note's its
// title and text; "kinds" limits the texts judged (every kind unless given).
// A broken pattern, or a named step or code that does not exist, is a
// problem of the table itself.
QStringList problems(const QJsonObject &table, const QList<QJsonObject> &codes, const QJsonArray &guides,
                     const QJsonArray &safety = {});

} // namespace DangerSigns

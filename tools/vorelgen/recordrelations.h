#pragma once

#include "model.h"

#include <QJsonObject>

// How generated records relate to each other and follow the agencies' own
// conventions: numbers in order of receipt, dates after the vehicles could be
// built, remedies that repair the stated defect, engine-internal recalls of
// one engine, a direct-selling maker's own service. The generator draws the
// records with these and the checks hold the finished file to them.

// The section of a GM-style bulletin number ("02" steering, "06" engine) for
// a bulletin's component and text.
QString gmSection(const QString &component, const QString &text);

// Why a recall's remedy does not repair the defect its text states ("the
// remedy names no switch"); empty when it does.
QString remedyMisfit(const QString &defect, const QString &remedy);

// A bulletin text (years, models, engine and gearbox names aside) is a
// maker's own: fewer makes than this issue it.
constexpr int kBulletinMakes = 40;

// The fixed run of words by which a bulletin template's text is known
// whatever fills it: its longest stretch between the years, models, engine
// and gearbox it names, and the engine phrase that may be dropped.
QString bulletinAnchor(const QString &templateText);

// Whether a recall's text is about the inside of an engine (its bearings,
// crankshaft, pistons), so that the lines it joins must share an engine.
bool engineInternal(const QString &text);

// The engine sizes ("2.4") a vehicle-year's engine table lists.
QSet<QString> engineSizes(const Model &m, const Link &l);

// The links whose vehicle-year lists an engine size that every kept line
// shares: the size of the first link that lists one. Links without an engine
// table are left out.
QList<Link> sharingEngine(const Model &m, const QList<Link> &links);

// Whether a maker of agency.json's "groups" (by index) sells and services its
// vehicles itself; its service's name ("Tesla Service") or empty.
QString directService(const QJsonObject &agency, int group);

// A remedy as the maker's own service gives it: "Dealers will" becomes
// "<service> will".
QString directRemedy(const QString &remedy, const QString &service);

// The recall components an investigation of that subject may lead to
// (agency.json's investigation "recalls"); empty for a subject with no template.
QStringList recallsFor(const QJsonObject &agency, const QString &subject);

// Numbers given in order of receipt: `dates` and `numbers` (0-999) of the
// records of one series (a year and type, or a prefix and year), with
// `fixed` marking numbers that stay. Returns numbers that rise with the date
// and keep the fixed ones; throws GenError when the series cannot fit.
QList<int> numbersInOrder(const QStringList &dates, const QList<int> &numbers, const QList<bool> &fixed,
                          const QString &series, quint64 seed);

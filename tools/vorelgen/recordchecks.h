#pragma once

#include "model.h"

#include <QHash>

class SQLDB;

// A vehicle line of the finished database, as the record checks name it.
struct RecordLine
{
    QString make, display, model;
    bool heavy = false;
};

// Every line of the finished database by its vehicle id.
QHash<qint64, RecordLine> recordLines(SQLDB &db);

// The vehicle-years a link table ties to each record: `key` of `table`.
QHash<QString, QList<Link>> linksOf(SQLDB &db, const char *table, const char *key);

// Checks the makers and numbers of the finished database's generated agency
// records against agency.json (Model::agencyContent): each recall and
// investigation names the company that made its vehicle-years, a bulletin
// concerns one company's vehicles, no record names one model twice or a make
// twice before its model, an equipment recall comes from a firm of that
// trade, no recall counts more vehicles than its lines could have sold, an
// investigation that led to a recall closes no earlier than it, and a
// vehicle-year carries an investigation subject once. The agencies' own
// records are taken as they are. Throws GenError naming the record and the
// vehicle-year; prints one line of what it checked.
void checkRecordMakers(SQLDB &db, const Model &m);

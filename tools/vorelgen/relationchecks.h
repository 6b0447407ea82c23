#pragma once

#include "model.h"

class SQLDB;

// Checks that the finished database's generated records agree with each
// other and with the agencies' conventions: campaign and action numbers rise
// with their dates within a year and type; an investigation's recall is about
// the same defect and covers every vehicle-year the investigation does, and a
// recall query names the earlier recall it re-examines; a remedy repairs the
// stated defect; no recall counts fewer vehicles than model years; an
// engine-internal recall joins lines of one engine size; the do-not-drive and
// park-outside tags say what the text says; a maker that services its own
// vehicles sends no one to dealers; GM-style bulletin numbers carry their
// system's section; a bulletin text (years, models, engine and gearbox
// names aside) is issued under fewer than kBulletinMakes makes; a model
// name's own full stop ends no sentence; a
// complaint chart names one kind of power steering assist. The
// agencies' own records are taken as they are. Throws GenError naming the
// record; prints one line of what it checked.
void checkRecordRelations(SQLDB &db, const Model &m);

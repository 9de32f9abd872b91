#pragma once

#include <string>

#include "rt/core/date.h"

namespace tables {

// Deletes the cash-book entries dated before a day asked for (default 90 days
// ago) and packs the cash book.
void LOEBUCH();
// Deletes the normal appointments dated before a day asked for (default
// today), of one adviser or of all ("9"), and packs the appointments.
void LOETERM();
// Its work once confirmed, in the current work area: false, with the table
// untouched, when no appointment matched.
bool purgeAppointments(rt::Date before, const std::string& adviser);
// Packs best, vv, auftr and vers and rebuilds their index files.
void REORG();

}  // namespace tables

#pragma once

#include <string>
#include <string_view>

#include "rt/db/workarea.h"

namespace exchange {

// TTSerSat: applies the tracking tables received in `cServer` (default the
// data directory) to the station's tables in `cClient` (default C:\QIRA\),
// triple by triple in record order: cases, pre-need contracts, addresses,
// order lines, insurance lines. Nothing is renumbered, asked or recorded. A
// triple marked deleted does not travel, and one left incomplete at the end
// is not applied; the run says so. Each triple is on disk before the next is
// begun, and applying a table again from its start ends as applying it once,
// so that a run broken off is simply run again. A table that cannot be held
// ends the run with an Error.
void TTSerSat(std::string cServer = {}, std::string cClient = {});

// The appliers: the triple from `nRecS` of the received tracking table (area
// 3) into the station's table (area 2) of base table `cDatei`; each returns
// the first record of the last triple it applied.

// Cases ("best") and pre-need contracts ("vbest"), by number; addresses
// ("vers"), by code: a record the station lacks is appended whole, one it has
// takes the changed fields.
rt::db::RecNo TTSerSat_Best(rt::db::RecNo nRecS, std::string_view cDatei);
rt::db::RecNo TTSerSat_Vers(rt::db::RecNo nRecS, std::string_view cDatei);
// Order lines: the order-line block replaces the station's lines of its case
// and section.
rt::db::RecNo TTSerSat_Auftr(rt::db::RecNo nRecS, std::string_view cDatei);
// Insurance lines, by case and slot taken as a number.
rt::db::RecNo TTSerSat_VV(rt::db::RecNo nRecS, std::string_view cDatei);

}  // namespace exchange

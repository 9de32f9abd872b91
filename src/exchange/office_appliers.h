#pragma once

#include "rt/db/workarea.h"

namespace exchange {

// The office-to-laptop appliers: the triple at `nRecS` of the office's
// tracking table (area 3, current at the call and again on return) into the
// laptop's base table (area 2), replacing the laptop's record whole; the
// laptop's tracking table (area 1) loses its first sent triple of the record
// (order lines: every record of the case and section). A triple taken over is
// marked "2", received, at the own position of all three records. One
// received before is left as it is. Each returns the first record of the last
// triple it handled. Nothing calls them.

// Cases, by number.
rt::db::RecNo TTSzuC(rt::db::RecNo nRecS);
// Addresses, by code.
rt::db::RecNo TTSzuCv(rt::db::RecNo nRecS);
// Order lines: the whole order-line block replaces the laptop's lines of its
// case and section.
rt::db::RecNo TTSzuCa(rt::db::RecNo nRecS);
// Insurance lines, by case and slot.
rt::db::RecNo TTSzuCvv(rt::db::RecNo nRecS);

}  // namespace exchange

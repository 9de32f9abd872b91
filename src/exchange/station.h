#pragma once

#include <string>
#include <string_view>

#include "rt/db/workarea.h"

namespace exchange {

// This workstation as the tracking sees it.

// The system number cSystem, written into TTUSER.
std::string systemNumber();
// Its numeric value: this workstation's position in TTFLAG, from 1.
int ownPosition();
// The character at the own position of a TTFLAG text; blank when outside it.
char ownFlag(std::string_view flag);

// A TTFLAG text with `flag` at the own position, the other positions kept.
std::string withOwnFlag(std::string flags, char flag);

// Stamps the current record of `area`: TTDATUM today, TTZEIT the time of day,
// TTUSER the system number and `flag` at the own position of TTFLAG, the
// other positions kept.
void stamp(rt::db::WorkArea& area, char flag);

// The change-log name fields of the current record of `area`: the Windows
// user, the computer and the drive letter of the data directory.
void signChangeLog(rt::db::WorkArea& area);

}  // namespace exchange

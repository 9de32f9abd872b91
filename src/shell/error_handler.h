#pragma once

#include <string>
#include <string_view>

#include "rt/core/error.h"

namespace shell {

inline constexpr std::string_view kErrorBoxTitle = "Ein Fehler ist aufgetreten!";

// What went wrong: kind, operation, thread, file and the routines that led to
// it, each line ended by CR LF.
std::string errorDescription(const rt::Error& error);

// The report of an error as the error handler shows and logs it: the
// description, the two answers and the support telephone (the head office's,
// else the firm's own, the line left out without one); lines joined by CR LF.
std::string errorReport(const rt::Error& error);

// A report as it is logged: date and time before it, the data directory and
// the thread after it.
std::string errorLogText(const std::string& report);

// The handler of the windowed forms. Notices pass silently. Otherwise it asks:
// Yes lets the error take its course; No ("Datenretten + Ende") closes every
// table, writes the report into AK_F_LOG and ends the program. When the log
// cannot be written the report is shown instead, and the program ends all
// the same, without asking again.
rt::ErrorAnswer FehlerBehandlung(const rt::Error& error);

// Makes FehlerBehandlung the handler of run-time errors for the rest of the
// run; the case form calls it whenever it opens.
void installFehlerBehandlung();

}  // namespace shell

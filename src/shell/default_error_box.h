#pragma once

#include "rt/core/error.h"

namespace shell {

// The error box in charge from start-up until the case form installs its own
// handler. Notices pass silently. Otherwise it shows what went wrong and asks
// whether to write it into the next free error log file FEHLER01.LOG ...
// FEHLER99.LOG of the default directory; it says where the log went, or that
// it could not be written. The error then takes its course.
rt::ErrorAnswer defaultErrorBox(const rt::Error& error);

}  // namespace shell

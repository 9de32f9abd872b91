#include "forms/internal/town_titles.h"

#include "forms/internal/working_values.h"

#include "rt/core/codepage.h"
#include "shell/firm.h"

namespace forms {

using namespace rt::literals;

// Whole: a town cut short names another office or none. The menu's box grows for it.
std::string officesTown() { return withoutPostcode(shell::firmTown()); }

std::string deathNoticeTitle() { return "Sterbefallanzeige " + officesTown(); }
std::string burialNoticeTitle() { return "Friedhofsamt " + officesTown(); }
std::string cremationTitle() { return std::string("Einäscherung "_cp850) + officesTown(); }
std::string hospitalDeathTitle() { return "Anzeige " + officesTown() + " KH"; }
std::string homeDeathTitle() { return officesTown() + " Haussterbefall"; }

}  // namespace forms

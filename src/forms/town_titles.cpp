#include "forms/internal/town_titles.h"

#include "forms/internal/working_values.h"

#include "rt/core/codepage.h"
#include "shell/firm.h"

namespace forms {

namespace {

using namespace rt::literals;

// The menu's box keeps its width: a long town is cut.
constexpr std::size_t kTownWidth = 16;

std::string town() { return withoutPostcode(shell::firmTown()).substr(0, kTownWidth); }

}  // namespace

std::string deathNoticeTitle() { return "Sterbefallanzeige " + town(); }
std::string burialNoticeTitle() { return "Friedhofsamt " + town(); }
std::string cremationTitle() { return std::string("Einäscherung "_cp850) + town(); }
std::string hospitalDeathTitle() { return "Anzeige " + town() + " KH"; }
std::string homeDeathTitle() { return town() + " Haussterbefall"; }

}  // namespace forms

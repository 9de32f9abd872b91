#include "forms/internal/town_titles.h"

#include "forms/internal/working_values.h"

#include "rt/console/word_cut.h"
#include "rt/core/codepage.h"
#include "rt/core/value.h"
#include "shell/firm.h"

namespace forms {

namespace {

using namespace rt::literals;

// The menu's box keeps its width: a long town is cut, after a word where it
// has more than one.
constexpr std::size_t kTownWidth = 16;

std::string town() { return rt::trimRight(rt::console::cutAtWord(withoutPostcode(shell::firmTown()), kTownWidth)); }

}  // namespace

std::string deathNoticeTitle() { return "Sterbefallanzeige " + town(); }
std::string burialNoticeTitle() { return "Friedhofsamt " + town(); }
std::string cremationTitle() { return std::string("Einäscherung "_cp850) + town(); }
std::string hospitalDeathTitle() { return "Anzeige " + town() + " KH"; }
std::string homeDeathTitle() { return town() + " Haussterbefall"; }

}  // namespace forms

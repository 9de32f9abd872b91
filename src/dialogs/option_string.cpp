/*
 * Replaces one character of the option string held in cF09 and stores the result in the settings
 * table before the named value, so memory takes the new string only once the table has been
 * written. If the exclusive open is refused, the function throws before either has changed.
 */
#include "dialogs/option_string.h"

#include <algorithm>

#include "dialogs/value_names.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"

namespace dialogs {

using namespace rt::literals;

namespace {

constexpr std::string_view kSettingsTable = "C:\\QIRA\\MWSTDAT";

}  // namespace

std::string TypSetzen(std::string_view character, int position) {
  std::string options = rt::memvars().text(var::cF09);
  // Position 2 in "ABC" gives cut 1: "A", the new character, then "C" from cut + 1. Positions
  // below 1 count as 1.
  std::size_t cut = std::min<std::size_t>(static_cast<std::size_t>(std::max(position - 1, 0)), options.size());
  std::string updated = options.substr(0, cut) + std::string(character) +
                        (cut < options.size() ? options.substr(cut + 1) : std::string());
  {
    int number = rt::db::freeArea();
    rt::db::SelectScope scope(number);
    rt::db::WorkArea& settings = rt::db::area(number);
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    if (!settings.use(kSettingsTable, exclusive))
      throw rt::Error(rt::Error::Kind::Lock, "USE",
                      std::string("Die Einstellungen sind an einem anderen Arbeitsplatz geöffnet"_cp850),
                      std::string(kSettingsTable));
    settings.goTop();
    settings.put("F09", rt::Value(updated));
    settings.close();
  }
  rt::memvars().set(var::cF09, updated);
  return updated;
}

}  // namespace dialogs

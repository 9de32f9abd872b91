/*
 * Finds this workstation's place in the tracking flags and writes its marks into a record. It all
 * rests on cSystem, whose number is the 1-based position in TTFLAG; outside the text, reading
 * gives a blank and writing changes nothing.
 */
#include "exchange/station.h"

#include "rt/core/clock.h"
#include "rt/core/memvars.h"
#include "rt/expr/conversions.h"
#include "shell/settings.h"
#include "tables/opener.h"

namespace exchange {

namespace {

// Set once at start from the registry, run-wide.
constexpr std::string_view kUserName = "cUserName";
constexpr std::string_view kComputerName = "cPCName";

// A variable that is missing or holds no text reads as empty text instead of raising an error.
std::string textValue(std::string_view name) {
  const rt::Value* value = rt::memvars().find(name);
  return value != nullptr && value->isText() ? value->text() : std::string();
}

}  // namespace

std::string systemNumber() { return textValue(shell::var::cSystem); }

int ownPosition() { return rt::expr::toInt(rt::expr::val(systemNumber()).value); }

char ownFlag(std::string_view flag) {
  const int position = ownPosition();
  return position >= 1 && position <= static_cast<int>(flag.size()) ? flag[static_cast<std::size_t>(position - 1)]
                                                                    : ' ';
}

// With system number 2 and flag '1', "0000" becomes "0100".
std::string withOwnFlag(std::string flags, char flag) {
  const int position = ownPosition();
  if (position >= 1 && position <= static_cast<int>(flags.size())) flags[static_cast<std::size_t>(position - 1)] = flag;
  return flags;
}

// Works on the record the area stands on, so the caller has to go there first.
void stamp(rt::db::WorkArea& area, char flag) {
  area.put("TTDATUM", rt::today());
  area.put("TTZEIT", rt::timeText());
  area.put("TTUSER", systemNumber());
  area.put("TTFLAG", withOwnFlag(area.get("TTFLAG").text(), flag));
}

void signChangeLog(rt::db::WorkArea& area) {
  area.put("USERNAME", textValue(kUserName));
  area.put("PCNAME", textValue(kComputerName));
  area.put("PCART", tables::dataDirectory().substr(0, 1));
}

}  // namespace exchange

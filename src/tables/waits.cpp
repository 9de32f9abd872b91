/*
 * Puts into words, and on the screen, what this station waits for while another one holds a record
 * or a table. The text functions ask rt::db for the holders and build German phrases that all rest
 * on heldAt() and stationDoing(), so an unknown station reads the same everywhere. waitTold()
 * repeats an attempt and meanwhile shows such a text through WaitNotice, which hands it to the
 * terminal or else draws a box over a saved piece of the screen.
 */
#include "tables/waits.h"

#include <algorithm>
#include <chrono>

#include "rt/console/alert.h"
#include "rt/console/text_console.h"
#include "rt/console/word_cut.h"
#include "rt/core/busy.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/record_lock.h"
#include "rt/expr/conversions.h"
#include "tables/internal/waits.h"

namespace tables {

using namespace rt::literals;

namespace {

constexpr int kTop = 9, kLeft = 10, kLowest = 16, kRight = 69;
// Text starts two columns inside the frame, at 12, and 69 - 10 - 3 = 56 characters end at 67,
// which leaves a blank before the frame at 69.
constexpr std::size_t kWidth = kRight - kLeft - 3;
constexpr std::size_t kRows = kLowest - kTop - 1;

void draw(rt::console::Console& console, const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines)
    for (std::string& row : rt::console::wordLines(line, kWidth, rows.size() < kRows ? kRows - rows.size() : 1))
      rows.push_back(std::move(row));
  // setColour() returns the colour in force, which is set again below so that later output keeps
  // it.
  const std::string colours = console.setColour("W+/B");
  // The box is as high as its text: two rows stand in 10 and 11, with the frame in 9 and 12.
  const int bottom = kTop + 1 + static_cast<int>(rows.size());
  console.box(kTop, kLeft, bottom, kRight, std::string(rt::console::kSingleFrame) + ' ');
  for (std::size_t row = 0; row < rows.size(); ++row)
    console.write(kTop + 1 + static_cast<int>(row), kLeft + 2, rows[row]);
  console.setColour(colours);
}

std::string numberText(const rt::Value& number) { return rt::trim(rt::expr::str(number.numberWithFormat())); }

// The current record as the clerk knows it, by its table's key fields, else
// by its place.
std::string recordNamed(const rt::db::WorkArea& area) {
  // From the most telling name to the least: case number, article, place with case number, bare
  // place. A case whose number is still 0 therefore falls through to "Satz 14".
  if (std::optional<std::string> named = caseNamed(area)) return *named;
  const std::string place = "Satz " + std::to_string(area.recNo());
  // hasField() is asked first, so that get() is never called for a field the table lacks.
  if (area.hasField("ART_LEI") && !rt::trim(area.get("ART_LEI").text()).empty())
    return "Artikel " + rt::trim(area.get("ART_LEI").text());
  if (area.hasField("AUFTRNR") && area.get("AUFTRNR").num() != 0)
    return place + " zu Auftrag " + numberText(area.get("AUFTRNR"));
  return place;
}

// "PC2 (1.8.1 Verwalten Lagerzugang)".
std::string stationDoing(const rt::db::RecordHolder& holder) {
  return holder.station + (holder.activity.empty() ? "" : " (" + holder.activity + ")");
}

// "an den Stationen PC2 (...) und LAGER (...)".
std::string heldAtAll(const std::vector<rt::db::RecordHolder>& holders) {
  // None or one goes through heldAt(), in the singular; no holder found gives "an einer anderen
  // Station".
  if (holders.size() < 2) return holders.empty() ? heldAt("", "") : heldAt(holders[0].station, holders[0].activity);
  std::string stations;
  // For three holders the separators are nothing, ", " and " und ", giving "A, B und C".
  for (std::size_t n = 0; n < holders.size(); ++n)
    stations += (n == 0 ? "" : n + 1 < holders.size() ? ", " : " und ") + stationDoing(holders[n]);
  return "an den Stationen " + stations;
}

}  // namespace

void WaitNotice::show(const std::vector<std::string>& lines) {
  rt::console::Console& console = rt::console::console();
  if (rt::console::Terminal* terminal = console.terminal(); terminal && terminal->notice(lines)) return;
  console.screen().together([&] {
    // Saved on the first drawing only, since a second save would catch the box itself. Later
    // drawings put the old screen back first, because the new box may be lower than the last one.
    if (*under_)
      console.screen().restore(**under_);
    else
      *under_ = console.screen().save(kTop, kLeft, kLowest, kRight);
    draw(console, lines);
  });
}

void WaitNotice::hide() {
  if (rt::console::Terminal* terminal = rt::console::console().terminal()) terminal->notice({});
  // Nothing is saved when the terminal took the notice or hide() ran before. The reset lets the
  // next show() save the screen afresh; copies of a notice share this one saved region.
  if (*under_) rt::console::console().screen().restore(**under_);
  under_->reset();
}

std::string shownFileName(const std::filesystem::path& file) {
  return rt::upper(rt::utf8ToCp850(file.filename().string()));
}

std::string heldAt(const std::string& station, const std::string& doing) {
  // Without a station `doing` is dropped.
  if (station.empty()) return "an einer anderen Station";
  return "an der Station " + stationDoing({station, doing});
}

std::optional<std::string> caseNamed(const rt::db::WorkArea& area) {
  if (area.alias() != "BEST" && area.alias() != "VBEST") return std::nullopt;
  const rt::Value number = area.get("AUFTRNR");
  if (number.num() == 0) return std::nullopt;
  return "Auftrag " + numberText(number);
}

std::string HeldRecord::at() const { return heldAt(station, ""); }

std::string HeldRecord::where() const { return heldAt(station, doing); }

std::string HeldRecord::sentence(std::string_view how) const {
  return record + " ist " + std::string(how) + where() + " gesperrt.";
}

HeldRecord heldRecord(const rt::db::WorkArea& area) {
  HeldRecord held{recordNamed(area) + " in " + shownFileName(area.path()), {}, {}};
  // The holder may not be found; both fields then stay empty and at() speaks of another station.
  if (const std::optional<rt::db::RecordHolder> holder = rt::db::recordHolder(area.path(), area.recNo())) {
    held.station = holder->station;
    held.doing = holder->activity;
  }
  return held;
}

std::string openHeld(const std::filesystem::path& table, bool alone) {
  // Whoever wants the table alone is kept out by anyone who has it open, otherwise only by a
  // station that has it alone; hence the reversed flag and the two sentences.
  const std::vector<rt::db::RecordHolder> holders = rt::db::openHolders(table, !alone);
  if (alone)
    return shownFileName(table) + " wird hier allein gebraucht und ist " + heldAtAll(holders) +
           std::string(" geöffnet."_cp850);
  return shownFileName(table) + " ist " + heldAtAll(holders) + std::string(" allein geöffnet."_cp850);
}

std::string appendHeld(const rt::db::WorkArea& area) {
  // A new record has no number yet, so 0 is asked for in its place.
  const std::optional<rt::db::RecordHolder> holder = rt::db::recordHolder(area.path(), 0);
  return "Ein neuer Satz in " + shownFileName(area.path()) + " wartet: die Datei ist " +
         heldAtAll(holder ? std::vector{*holder} : std::vector<rt::db::RecordHolder>{}) + " gesperrt.";
}

std::string waitedFor(int seconds) {
  return "Bitte warten ... seit " + std::to_string(seconds) + (seconds == 1 ? " Sekunde" : " Sekunden");
}

// Returns only when the clerk goes on. A refusal leaves as ProgramEnd, which storeWhole() catches
// to take its store back before passing it on.
void askOnHeld(const std::string& held) {
  if (!rt::console::confirm(rt::console::console(), "Datensatz ist schon gesperrt",
                            held + ";Weitermachen? (Nein beendet das Programm)", "W+/R,N/W"))
    throw rt::ProgramEnd{};
}

bool waitTold(const std::function<bool()>& attempt, const std::function<std::string()>& held, double seconds) {
  if (attempt()) return true;
  using Clock = std::chrono::steady_clock;
  constexpr auto kStep = std::chrono::milliseconds(500);
  const Clock::time_point began = Clock::now();
  // However the wait ends, the screen under the notice comes back.
  struct Shown {
    WaitNotice notice;
    // hide() also sends the terminal an empty notice, so it is called only if this wait has shown
    // one.
    bool on = false;
    ~Shown() {
      if (on) notice.hide();
    }
  } shown;
  // Two steps to a second: 3 seconds give six further attempts after the first, while 0.4 gives
  // none.
  for (int step = 1; seconds == 0 || step <= seconds * 2; ++step) {
    rt::standBy(kStep);
    if (attempt()) return true;
    // Taken from the clock, as the attempts need time of their own. Whole seconds are cut off, so
    // the first notice normally says 0.
    const auto waited = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - began).count();
    shown.notice.show({held(), waitedFor(static_cast<int>(waited))});
    shown.on = true;
  }
  return false;
}

}  // namespace tables

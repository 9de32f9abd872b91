#include "tables/opener.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rt/console/alert.h"
#include "rt/console/text_console.h"
#include "rt/console/word_cut.h"
#include "rt/core/busy.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/value_names.h"

namespace tables {

namespace {

using namespace rt::literals;

constexpr std::string_view kSettingsTable = "C:\\QIRA\\MWSTDAT";

bool hasDrive(std::string_view name) { return name.size() > 1 && name[1] == ':'; }

void clearError() { rt::memvars().set(var::upfehl, 0); }

// Only Yes goes on; every other answer ends the program.
void askToGoOn() {
  if (!rt::console::confirm(rt::console::console(), "Datensatz ist schon gesperrt", "Weitermachen?", "W+/R,N/W"))
    throw rt::ProgramEnd{};
}

// `attempt` until it succeeds, `step` seconds apart; the first attempt and,
// when `eager`, a second one come before the first wait.
bool retry(const std::function<bool()>& attempt, double wait, double step, bool eager) {
  if (eager && attempt()) return true;
  const bool forever = wait == 0;
  while (forever || wait > 0) {
    if (attempt()) return true;
    rt::wait(static_cast<int>(step * 100));
    wait -= step;
  }
  return false;
}

void untilDone(const std::function<bool()>& series) {
  while (!series()) askToGoOn();
}

// The records this station marked deleted through the helpers, by opening:
// such a mark is its own even when a step let the lock go meanwhile.
std::set<std::pair<std::uint64_t, rt::db::RecNo>>& ownMarks() {
  static std::set<std::pair<std::uint64_t, rt::db::RecNo>> marks;
  return marks;
}

void noteMark(const rt::db::WorkArea& area, bool marked) {
  const std::pair<std::uint64_t, rt::db::RecNo> record{area.openingId(), area.recNo()};
  if (marked)
    ownMarks().insert(record);
  else
    ownMarks().erase(record);
}

std::string shownFileName(const std::filesystem::path& file) {
  return rt::upper(rt::utf8ToCp850(file.filename().string()));
}

// A box that says what the station waits for, each line cut at its words
// into as many rows as it needs (the terminal's own over a dialog); the screen under it comes back when the
// wait ends and the run goes on. Drawn anew each second, it is shown only
// once drawn whole: never the screen under it for a moment.
class WaitNotice {
 public:
  void show(const std::vector<std::string>& lines) {
    rt::console::Console& console = rt::console::console();
    if (rt::console::Terminal* terminal = console.terminal(); terminal && terminal->notice(lines)) return;
    console.screen().together([&] { draw(console, lines); });
  }
  void hide() {
    if (rt::console::Terminal* terminal = rt::console::console().terminal()) terminal->notice({});
    if (*under_) rt::console::console().screen().restore(**under_);
    under_->reset();
  }

 private:
  static constexpr int kTop = 9, kLeft = 10, kLowest = 16, kRight = 69;
  static constexpr std::size_t kWidth = kRight - kLeft - 3;
  static constexpr std::size_t kRows = kLowest - kTop - 1;

  void draw(rt::console::Console& console, const std::vector<std::string>& lines) {
    if (*under_)
      console.screen().restore(**under_);
    else
      *under_ = console.screen().save(kTop, kLeft, kLowest, kRight);
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
      std::string rest = rt::trim(line);
      do {
        std::string row = rt::trimRight(rt::console::cutAtWord(rest, kWidth));
        rest = rt::trim(rest.substr(std::min(row.size(), rest.size())));
        rows.push_back(std::move(row));
      } while (!rest.empty() && rows.size() < kRows);
    }
    const std::string colours = console.setColour("W+/B");
    const int bottom = kTop + 1 + static_cast<int>(rows.size());
    console.box(kTop, kLeft, bottom, kRight, std::string(rt::console::kSingleFrame) + ' ');
    for (std::size_t row = 0; row < rows.size(); ++row)
      console.write(kTop + 1 + static_cast<int>(row), kLeft + 2, rows[row]);
    console.setColour(colours);
  }

  std::shared_ptr<std::optional<rt::console::Region>> under_ = std::make_shared<std::optional<rt::console::Region>>();
};

std::string seconds(int count) { return std::to_string(count) + (count == 1 ? " Sekunde" : " Sekunden"); }

std::string numberText(const rt::Value& number) { return rt::trim(rt::expr::str(number.numberWithFormat())); }

// A numbered case or contract by its number; none for any other record.
std::optional<std::string> caseNamed(const rt::db::WorkArea& area) {
  if (area.alias() != "BEST" && area.alias() != "VBEST") return std::nullopt;
  const rt::Value number = area.get("AUFTRNR");
  if (number.num() == 0) return std::nullopt;
  return "Auftrag " + numberText(number);
}

// The current record as the clerk knows it, by its table's key fields:
// "Auftrag 199", "Artikel 1020", "Satz 14 zu Auftrag 199", else by its place.
std::string recordNamed(const rt::db::WorkArea& area) {
  if (std::optional<std::string> named = caseNamed(area)) return *named;
  const std::string place = "Satz " + std::to_string(area.recNo());
  if (area.hasField("ART_LEI") && !rt::trim(area.get("ART_LEI").text()).empty())
    return "Artikel " + rt::trim(area.get("ART_LEI").text());
  if (area.hasField("AUFTRNR") && area.get("AUFTRNR").num() != 0)
    return place + " zu Auftrag " + numberText(area.get("AUFTRNR"));
  return place;
}

// "an der Station PC2 (1.8.1 Verwalten Lagerzugang)", or "an einer anderen
// Station" when no station names it.
std::string heldAt(const std::string& station, const std::string& doing) {
  if (station.empty()) return "an einer anderen Station";
  return "an der Station " + station + (doing.empty() ? "" : " (" + doing + ")");
}

// What holds the current record of an area: the record by its key and
// table, and the station by its own list of what it holds.
std::string heldRecord(const rt::db::WorkArea& area) {
  const std::optional<rt::db::RecordHolder> holder = rt::db::recordHolder(area.path(), area.recNo());
  return recordNamed(area) + " in " + shownFileName(area.path()) + " ist " +
         (holder ? heldAt(holder->station, holder->activity) : heldAt("", "")) + " gesperrt";
}

// A wait for a record another station holds, told from its first half second
// on: which record, where, and since when; the screen stands by meanwhile, so
// that what the clerk types answers nothing.
class RecordWait {
 public:
  explicit RecordWait(const rt::db::WorkArea& area) : area_(area) {}
  ~RecordWait() {
    if (shown_) notice_.hide();
  }
  RecordWait(const RecordWait&) = delete;
  RecordWait& operator=(const RecordWait&) = delete;

  void tell() {
    const auto waited = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - began_).count();
    notice_.show({heldRecord(area_) + ".", "Bitte warten ... seit " + seconds(static_cast<int>(waited))});
    shown_ = true;
  }

 private:
  using Clock = std::chrono::steady_clock;
  const rt::db::WorkArea& area_;
  const Clock::time_point began_ = Clock::now();
  WaitNotice notice_;
  bool shown_ = false;
};

// Yes tries the record again; every other answer ends the program, a store
// running taken back on the way.
void askOnHeldRecord(const rt::db::WorkArea& area) {
  if (!rt::console::confirm(rt::console::console(), "Datensatz ist schon gesperrt",
                            heldRecord(area) + ".;Weitermachen? (Nein beendet das Programm)", "W+/R,N/W"))
    throw rt::ProgramEnd{};
}

}  // namespace

void tellIndexRebuilds() {
  rt::db::setIndexRebuilt([](const std::filesystem::path& index) {
    static_cast<void>(rt::console::alert(
        rt::console::console(),
        "Die Indexdatei " + shownFileName(index) + " war beim Schreiben unterbrochen worden.;Sie ist jetzt neu aufgebaut.",
        {"OK"}, "W+/B,N/W"));
  });
  rt::db::setIndexRebuilding([notice = WaitNotice{}](const std::filesystem::path& index, bool done) mutable {
    if (done)
      notice.hide();
    else
      notice.show({"Die Indexdatei " + shownFileName(index) + " war beim Schreiben",
                   "unterbrochen worden. Sie wird jetzt neu aufgebaut.", "Bitte warten ..."});
  });
}

// The station whose store names the file, and the store.
std::string heldAt(const rt::db::LockWaiting& waiting) { return heldAt(waiting.station, waiting.store); }

void tellLockWaits() {
  rt::db::listHeldRecords();
  rt::db::LockWait wait;
  wait.told = [notice = WaitNotice{}](const rt::db::LockWaiting* waiting) mutable {
    if (!waiting) return notice.hide();
    notice.show({"Die Datei " + shownFileName(waiting->file) + " wird gerade " + heldAt(*waiting) +
                     std::string(" geändert."_cp850),
                 "Bitte warten ... seit " + seconds(waiting->seconds)});
  };
  wait.again = [](const rt::db::LockWaiting& waiting) {
    const std::string held = "Die Datei " + shownFileName(waiting.file) + " bleibt " + heldAt(waiting) + " gesperrt.";
    rt::console::Console& console = rt::console::console();
    if (rt::console::confirm(console, "Warten auf eine andere Station",
                             held + std::string(" Weiter warten? Nein bricht den Schritt ab; nichts davon wird "
                                                "gespeichert."),
                             "W+/R,N/W"))
      return true;
    static_cast<void>(
        rt::console::alert(console, held + ";Abgebrochen: nichts davon wurde gespeichert.", {"OK"}, "W+/R,N/W"));
    return false;
  };
  static_cast<void>(rt::db::setLockWait(std::move(wait)));
}

void hpar() {
  rt::memvars().set(var::upfehl, 0);
  rt::memvars().declare(var::vara, false);
}

std::string dataDirectory() {
  const rt::Value* directory = rt::memvars().find(var::cDatver);
  return directory && directory->isText() ? directory->text() : std::string("C:\\QIRA\\");
}

std::string tableName(std::string_view dat) {
  if (rt::upper(dat) == "MWSTDAT") return std::string(kSettingsTable);
  if (hasDrive(dat)) return std::string(dat);
  return dataDirectory() + std::string(dat);
}

std::string indexName(std::string_view ind) {
  if (hasDrive(ind)) return std::string(ind);
  return dataDirectory() + std::string(ind);
}

void DBaufmachen(std::string_view dat, std::string_view ind, std::string_view schalt, std::string_view alias) {
  const std::string name = tableName(dat);
  const bool exclusive = schalt.starts_with("E");
  rt::memvars().set(var::vara, exclusive);
  clearError();
  untilDone([&] { return Net_use(name, exclusive, 5, alias); });
  if (!ind.empty()) {
    rt::db::WorkArea& area = rt::db::current();
    area.clearIndexes();
    area.openIndex(indexName(ind));
  }
}

bool Net_use(std::string_view file, bool ex_use, double wait, std::string_view alias) {
  if (wait < 0) return false;
  rt::db::OpenOptions options;
  options.exclusive = ex_use;
  options.alias = std::string(alias);
  return retry([&] { return rt::db::current().use(file, options) && !rt::db::netErr(); }, wait, 1, false);
}

bool REC_LOCK(double wait) {
  rt::db::WorkArea& area = rt::db::current();
  if (area.lock()) return true;
  if (wait < 0) return false;
  constexpr auto kStep = std::chrono::milliseconds(500);
  RecordWait told(area);
  for (int step = 1; wait == 0 || step <= wait * 2; ++step) {
    rt::standBy(kStep);
    if (area.lock()) return true;
    told.tell();
  }
  return false;
}

bool ADD_REC(double wait, bool markedDeleted) {
  return retry([markedDeleted] { return rt::db::current().appendBlank(markedDeleted) && !rt::db::netErr(); }, wait, 0.5,
               true);
}

DeletionCheck::DeletionCheck(const rt::db::WorkArea& area)
    : area_(&area),
      heldBefore_(area.isExclusive() || area.isLocked(area.recNo())),
      ownMark_(ownMarks().contains({area.openingId(), area.recNo()})) {}

std::optional<std::string> DeletionCheck::deletedElsewhere() const {
  if (heldBefore_ || ownMark_ || !area_->deleted()) return std::nullopt;
  // The lines of a case carry its number too, but only a line is gone; a new
  // case has its number only once it is stored.
  return caseNamed(*area_).value_or("Datensatz " + std::to_string(area_->recNo())) +
         std::string(" wurde an einer anderen Station gelöscht."_cp850);
}

bool Satzsperren() {
  clearError();
  rt::db::WorkArea& area = rt::db::current();
  const DeletionCheck check(area);
  while (!REC_LOCK(5)) askOnHeldRecord(area);
  const std::optional<std::string> told = check.deletedElsewhere();
  if (!told) return true;
  area.unlock(area.recNo());
  static_cast<void>(rt::console::alert(rt::console::console(), *told, {"OK"}, "W+/R,N/W"));
  return false;
}

bool Satzentsperren() {
  rt::db::current().unlockAll();
  return true;
}

void Satzappend(bool markedDeleted) {
  clearError();
  untilDone([markedDeleted] { return ADD_REC(5, markedDeleted); });
  if (markedDeleted) noteMark(rt::db::current(), true);
}

std::optional<rt::db::RecordLock> lockedRecord() {
  rt::db::WorkArea& area = rt::db::current();
  const bool heldBefore = area.isExclusive() || area.isLocked(area.recNo());
  if (!Satzsperren()) return std::nullopt;
  // The guard takes over the lock Satzsperren left, as it does an append's.
  return heldBefore ? rt::db::RecordLock(area) : rt::db::RecordLock::appended(area);
}

rt::db::RecordLock appendedRecord() {
  Satzappend();
  return rt::db::RecordLock::appended(rt::db::current());
}

// At the end position there is no record to mark: nothing happens.
void Satzdelete() {
  clearError();
  rt::db::WorkArea& area = rt::db::current();
  if (area.eof() || !area.lock()) return;
  area.deleteRecord();
  noteMark(area, true);
}

void Satzrecall() {
  clearError();
  rt::db::WorkArea& area = rt::db::current();
  if (area.eof() || !area.lock()) return;
  area.recall();
  noteMark(area, false);
}

}  // namespace tables

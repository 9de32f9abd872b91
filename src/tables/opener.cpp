/*
 * Opens shared tables, locks, appends and marks records in them, and tells the clerk when another
 * station is in the way. Net_use, REC_LOCK and ADD_REC make the timed attempts and report failure;
 * DBaufmachen, Satzsperren and Satzappend repeat them until they succeed or askOnHeld ends the
 * program. They work on the current work area, so the caller has to select it first. The set of
 * own deletion marks links the helpers: Satzappend and Satzdelete enter records, Satzrecall
 * removes them, and DeletionCheck consults it to tell this station's deletions from another's.
 */
#include "tables/opener.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "rt/console/alert.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "tables/internal/waits.h"
#include "tables/value_names.h"
#include "tables/waits.h"

namespace tables {

namespace {

using namespace rt::literals;

constexpr std::string_view kSettingsTable = "C:\\QIRA\\MWSTDAT";

// True for names such as C:\QIRA\kunde, which tableName and indexName then take as they stand.
bool hasDrive(std::string_view name) { return name.size() > 1 && name[1] == ':'; }

void clearError() { rt::memvars().set(var::upfehl, 0); }

// What holds the table that an open, exclusive or by the setting, was refused.
std::string openRefused(std::string_view file, bool exclusive) {
  return openHeld(rt::db::tablePath(file), exclusive || rt::db::exclusiveUse());
}

// The records this station marked deleted through the helpers, by opening:
// such a mark is its own even when a step let the lock go meanwhile.
std::set<std::pair<std::uint64_t, rt::db::RecNo>>& ownMarks() {
  // Lives until the process ends. The opening's id is part of the key, so a mark noted under one
  // opening does not apply to the same record number under another.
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

}  // namespace

void tellIndexRebuilds() {
  rt::db::setIndexRebuilt([](const std::filesystem::path& index) {
    static_cast<void>(rt::console::alert(rt::console::console(),
                                         "Die Indexdatei " + shownFileName(index) +
                                             " war beim Schreiben unterbrochen worden.;Sie ist jetzt neu aufgebaut.",
                                         {"OK"}, "W+/B,N/W"));
  });
  // The lambda owns the notice, so that a call with done set hides what an earlier call showed;
  // changing it is what needs mutable.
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
    // A null pointer stands for a wait that is over.
    if (!waiting) return notice.hide();
    notice.show({"Die Datei " + shownFileName(waiting->file) + " wird gerade " + heldAt(*waiting) +
                     std::string(" geändert."_cp850),
                 waitedFor(waiting->seconds)});
  };
  wait.again = [](const rt::db::LockWaiting& waiting) {
    const std::string held = "Die Datei " + shownFileName(waiting.file) + " bleibt " + heldAt(waiting) + " gesperrt.";
    rt::console::Console& console = rt::console::console();
    // Only a store has something that the answer leaves unstored.
    const std::string no = storing() ? " Weiter warten? Nein bricht den Schritt ab, nichts davon wird gespeichert."
                                     : " Weiter warten? Nein bricht den Schritt ab.";
    if (rt::console::confirm(console, "Warten auf eine andere Station", held + no, "W+/R,N/W")) return true;
    // Within a store the store reports the failure itself; the alert is for a wait outside one, so
    // the clerk is told once.
    if (!toldWithStore(shownFileName(waiting.file), heldAt(waiting)))
      static_cast<void>(rt::console::alert(console, held + ";Der Schritt ist abgebrochen.", {"OK"}, "W+/R,N/W"));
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
  // A variable that is missing or holds no text falls back to the local directory.
  return directory && directory->isText() ? directory->text() : std::string("C:\\QIRA\\");
}

std::string tableName(std::string_view dat) {
  // The settings table stays local whatever the data directory is, and its name is recognised in
  // upper or lower case.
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
  while (!Net_use(name, exclusive, 5, alias)) askOnHeld(openRefused(name, exclusive));
  // Without an index name the area stays as Net_use left it; otherwise the one named index
  // replaces those open.
  if (!ind.empty()) {
    rt::db::WorkArea& area = rt::db::current();
    area.clearIndexes();
    area.openIndex(indexName(ind));
  }
}

bool Net_use(std::string_view file, bool ex_use, double wait, std::string_view alias) {
  // A negative wait fails here without an attempt, whereas in REC_LOCK and ADD_REC it means a
  // single attempt without waiting.
  if (wait < 0) return false;
  rt::db::OpenOptions options;
  options.exclusive = ex_use;
  options.alias = std::string(alias);
  return waitTold([&] { return rt::db::current().use(file, options) && !rt::db::netErr(); },
                  [&] { return openRefused(file, ex_use); }, wait);
}

bool REC_LOCK(double wait) {
  rt::db::WorkArea& area = rt::db::current();
  if (wait < 0) return area.lock();
  return waitTold([&area] { return area.lock(); }, [&area] { return heldRecord(area).sentence(); }, wait);
}

bool ADD_REC(double wait, bool markedDeleted) {
  rt::db::WorkArea& area = rt::db::current();
  const auto attempt = [&area, markedDeleted] { return area.appendBlank(markedDeleted) && !rt::db::netErr(); };
  if (wait < 0) return attempt();
  return waitTold(
      attempt, [&area] { return appendHeld(area); }, wait);
}

// To be built before the lock is tried: afterwards the record would count as held, and no deletion
// elsewhere could be reported. The area is kept by pointer, so it must outlive the check and still
// stand on the same record when asked.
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
  while (!REC_LOCK(5)) askOnHeld(heldRecord(area).sentence());
  const std::optional<std::string> told = check.deletedElsewhere();
  if (!told) return true;
  // A deletion is reported just for a record not held before, so this gives back the lock taken
  // here and none that the caller relied on.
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
  while (!ADD_REC(5, markedDeleted)) askOnHeld(appendHeld(rt::db::current()));
  // A record appended already marked is this station's own deletion; without the note a later
  // Satzsperren could report it as deleted elsewhere.
  if (markedDeleted) noteMark(rt::db::current(), true);
}

std::optional<rt::db::RecordLock> lockedRecord() {
  rt::db::WorkArea& area = rt::db::current();
  // Asked before Satzsperren, since after its success the record is locked in either case.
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
  // A single attempt at the lock without waiting; when it is refused, neither the record nor the
  // set of own marks changes.
  if (area.eof() || !area.lock()) return;
  area.deleteRecord();
  noteMark(area, true);
}

void Satzrecall() {
  clearError();
  rt::db::WorkArea& area = rt::db::current();
  if (area.eof() || !area.lock()) return;
  area.recall();
  // The own mark is forgotten, so that a later deletion by another station is reported again.
  noteMark(area, false);
}

}  // namespace tables

#include "exchange/distribution.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rt/console/console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "shell/head_office.h"
#include "shell/settings.h"
#include "shell/transfer_set.h"
#include "shell/workstations.h"
#include "tables/catalogue.h"
#include "tables/opener.h"

namespace exchange {

namespace {

using namespace rt::literals;
using rt::db::RecNo;

// Beside the head office's data: the transfer files taken, and the log of
// what went where, until every site has them.
constexpr std::string_view kTaken = "QZ_AUS\\";
constexpr std::string_view kLog = "verteil";
constexpr std::string_view kBackups = "T_SIC\\";
// A site's start-up holds its pick-up directory for a few seconds.
constexpr int kLockAttempts = 10;

constexpr char kBegun = 'B';
constexpr char kDone = 'F';

using Lines = std::vector<std::string>;

rt::console::Console& console() { return rt::console::console(); }

void say(const std::string& text) { console().write(6, 5, rt::padRight(text, 70)); }

void show(const Lines& lines) {
  console().clear();
  for (std::size_t i = 0; i < lines.size(); ++i) console().write(6 + static_cast<int>(i), 5, lines[i]);
  rt::console::pause(console(), "     Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
}

std::string network() { return shell::settingText(shell::var::cNetver); }

std::string pickUp(std::string_view site) { return network() + std::string(site) + "\\QZ\\"; }

// Records in a table file, deleted ones too; -1 when there is none.
double recordCount(const std::string& table) {
  if (!rt::os::fileExists(table)) return -1;
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  if (!area.use(table)) throw rt::Error(rt::Error::Kind::File, "USE", "von einem anderen Arbeitsplatz belegt", table);
  const double count = area.lastRec();
  area.close();
  return count;
}

bool sameRecord(rt::db::WorkArea& one, RecNo first, rt::db::WorkArea& other, RecNo second) {
  one.goTo(first);
  other.goTo(second);
  for (int n = 1; n <= one.fieldCount(); ++n)
    if (!rt::valuesEqual(one.get(n), other.get(n), true)) return false;
  return true;
}

// The head office's five tracking tables, held for exclusive use.
class HeldTables {
 public:
  explicit HeldTables(const std::string& directory) {
    for (std::size_t i = 0; i < shell::kTrackingTables; ++i) {
      areas_[i] = rt::db::freeArea();
      rt::db::SelectScope held(areas_[i]);
      tables::DBaufmachen(directory + shell::transferFiles()[i], "", "E");
    }
  }
  ~HeldTables() {
    for (int area : areas_) rt::db::area(area).close();
  }
  HeldTables(const HeldTables&) = delete;
  HeldTables& operator=(const HeldTables&) = delete;
  rt::db::WorkArea& operator[](std::size_t i) const { return rt::db::area(areas_[i]); }

 private:
  std::array<int, shell::kTrackingTables> areas_{};
};

// What a distribution took and where it went.
class DeliveryLog {
 public:
  struct Row {
    std::string site;  // blank for the head office's own tables
    std::string file;
    double target = 0;
    char state = ' ';
    RecNo record = 0;
  };

  // Whole before it has its name: a log there stands for a whole set taken.
  static void create(const std::string& folder, const HeldTables& held) {
    const std::string scratch = folder + std::string(kLog) + "_n";
    rt::db::createTable(scratch, tables::table(kLog).fields);
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    if (!area.use(scratch, {.exclusive = true})) throw rt::Error(rt::Error::Kind::File, "USE", "belegt", scratch);
    const auto add = [&area](std::string_view site, const std::string& file, double target) {
      if (!area.appendBlank()) throw rt::Error(rt::Error::Kind::File, "APPEND", "belegt", area.path().string());
      area.put("ORT", std::string(site));
      area.put("DATEI", file);
      area.put("ZIEL", target);
    };
    for (std::size_t i = 0; i < shell::kTrackingTables; ++i)
      add("", shell::transferFiles()[i], static_cast<double>(held[i].lastRec()));
    for (const std::string& site : shell::distributionSites())
      for (const std::string& file : shell::transferFiles()) add(site, file, 0);
    area.commit();
    area.close();
    if (rt::os::renameFile(scratch + ".dbf", folder + std::string(kLog) + ".dbf") != 0)
      throw rt::Error(rt::Error::Kind::File, "RENAME", std::string("nicht umbenannt"_cp850), scratch);
  }

  // The log of a distribution taken and not yet delivered everywhere.
  [[nodiscard]] bool open(const std::string& folder) {
    const std::string name = folder + std::string(kLog);
    if (!rt::os::fileExists(name + ".dbf")) return false;
    area_ = rt::db::freeArea();
    rt::db::WorkArea& area = rt::db::area(area_);
    if (!area.use(name, {.exclusive = true}))
      throw rt::Error(rt::Error::Kind::File, "USE", "Die Daten werden an einem anderen Arbeitsplatz verteilt", name);
    for (area.goTop(); !area.eof(); area.skip())
      rows_.push_back({rt::trim(area.get("ORT").text()), rt::trim(area.get("DATEI").text()), area.get("ZIEL").num(),
                       area.get("STAND").text().front(), area.recNo()});
    return true;
  }
  ~DeliveryLog() {
    if (area_ != 0) rt::db::area(area_).close();
  }
  DeliveryLog() = default;
  DeliveryLog(const DeliveryLog&) = delete;
  DeliveryLog& operator=(const DeliveryLog&) = delete;

  Row& row(std::string_view site, std::string_view file) {
    for (Row& row : rows_)
      if (row.site == site && row.file == file) return row;
    throw rt::Error(rt::Error::Kind::Data, "VERTEIL", "Zeile fehlt", std::string(site) + " " + std::string(file));
  }
  // On disk before it returns.
  void note(Row& row, char state, std::optional<double> target = std::nullopt) {
    rt::db::WorkArea& area = rt::db::area(area_);
    area.goTo(row.record);
    area.put("STAND", std::string(1, state));
    if (target) area.put("ZIEL", *target);
    area.commit();
    row.state = state;
    if (target) row.target = *target;
  }
  bool done(std::string_view site) const {
    for (const Row& row : rows_)
      if (row.site == site && row.state != kDone) return false;
    return true;
  }
  bool complete() const {
    for (const Row& row : rows_)
      if (row.state != kDone) return false;
    return true;
  }
  void close() {
    rt::db::area(area_).close();
    area_ = 0;
  }

 private:
  int area_ = 0;
  std::vector<Row> rows_;
};

void emptyTaken(DeliveryLog& log, const HeldTables& held, std::size_t i) {
  DeliveryLog::Row& row = log.row("", shell::transferFiles()[i]);
  if (row.state == kDone) return;
  held[i].zap();
  log.note(row, kDone);
}

// Takes the head office's transfer files aside, keeps the day's copy and
// empties the tracking tables, all while they are held. False, and nothing
// changed, when a copy fails.
bool take(const std::string& folder, const HeldTables& held, DeliveryLog& log) {
  say("Sichern der T-Dateien der Zentrale");
  static_cast<void>(rt::os::makeDirectory(folder));
  static_cast<void>(rt::os::eraseFiles(folder + "*.*"));
  const std::string backups = network() + std::string(kBackups) + std::to_string(rt::today().dayOfWeek());
  for (const std::string& file : shell::transferFiles()) {
    if (rt::os::copyFile(network() + file, folder + file) && rt::os::copyFile(folder + file, backups + file)) continue;
    static_cast<void>(rt::os::eraseFiles(folder + "*.*"));
    show({std::string("Die T-Dateien der Zentrale ließen sich nicht sichern: "_cp850) + file,
          "Es wurde nichts verteilt."});
    return false;
  }
  DeliveryLog::create(folder, held);
  static_cast<void>(log.open(folder));
  for (std::size_t i = 0; i < shell::kTrackingTables; ++i) emptyTaken(log, held, i);
  return true;
}

// A run broken off between taking and emptying: triples that other
// workstations recorded since, or merged into a triple taken, stay for the
// next distribution; those taken unchanged go.
void finishEmptying(const std::string& folder, const HeldTables& held, DeliveryLog& log) {
  // The records compared of a table: those it shares with the copy taken.
  const auto compared = [&](std::size_t i) {
    const DeliveryLog::Row& row = log.row("", shell::transferFiles()[i]);
    return row.state == kDone ? 0 : std::min(static_cast<RecNo>(row.target), held[i].lastRec());
  };
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < shell::kTrackingTables; ++i) total += compared(i);
  say(std::string("Prüfen der T-Dateien der Zentrale"_cp850));
  rt::console::Progress progress(total, shell::kTransferProgress);
  progress.show(0);
  for (std::size_t i = 0; i < shell::kTrackingTables; ++i) {
    DeliveryLog::Row& row = log.row("", shell::transferFiles()[i]);
    if (row.state == kDone) continue;
    rt::db::WorkArea& table = held[i];
    rt::db::WorkArea& taken = rt::db::area(rt::db::freeArea());
    // Beside the held table of the same name.
    if (!taken.use(folder + shell::transferFiles()[i], {.alias = "QZAUS"}))
      throw rt::Error(rt::Error::Kind::File, "USE", "belegt", folder + shell::transferFiles()[i]);
    const RecNo count = compared(i);
    std::vector<RecNo> sent;
    for (RecNo first = 1; first <= count; first += 3) {
      const RecNo last = std::min(first + 2, count);
      bool same = true;
      for (RecNo record = first; record <= last && same; ++record) same = sameRecord(table, record, taken, record);
      for (RecNo record = first; same && record <= last; ++record) sent.push_back(record);
      progress.add(last + 1 - first);
    }
    taken.close();
    if (sent.size() == table.lastRec()) {
      table.zap();
    } else {
      for (RecNo record : sent) {
        table.goTo(record);
        table.deleteRecord();
      }
      table.commit();
    }
    log.note(row, kDone);
  }
}

// The records of the set count on `progress` as they go.
std::optional<std::string> deliverTo(std::string_view site, const std::string& folder, DeliveryLog& log,
                                     rt::console::Progress& progress) {
  const std::string directory = pickUp(site);
  std::optional<shell::PickUpLock> lock;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    lock.emplace(directory);
    if (lock->held()) break;
    rt::wait(100);
  }
  if (!lock->held()) return directory + std::string(" wird gerade abgeholt."_cp850);
  lock->markDelivery(true);
  const std::vector<std::string>& files = shell::transferFiles();
  // A table the site took before counts as gone.
  auto taken = [&](std::size_t i) {
    if (i < shell::kTrackingTables)
      progress.add(static_cast<std::uint64_t>(std::max(0.0, recordCount(folder + files[i]))));
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    DeliveryLog::Row& row = log.row(site, files[i]);
    if (row.state == kDone) {
      taken(i);
      continue;
    }
    say("Verteilen nach " + directory + files[i]);
    const std::string target = directory + files[i];
    // Taken once only: a table that took the set before the run broke off
    // has other records now. A memo file is copied only where there is none.
    if (i < shell::kTrackingTables) {
      if (row.state == kBegun && (row.target < 0 ? rt::os::fileExists(target) : recordCount(target) != row.target)) {
        log.note(row, kDone);
        taken(i);
        continue;
      }
      if (row.state != kBegun) log.note(row, kBegun, recordCount(target));
    }
    if (!shell::addTransferFile(folder, directory, i, &progress))
      return target + std::string(" ließ sich nicht schreiben."_cp850);
    log.note(row, kDone);
  }
  lock->markDelivery(false);
  return std::nullopt;
}

// A run cut off after a site's last file, before its mark went, leaves the
// set marked incomplete: the site would never take it.
void endDelivery(std::string_view site) {
  shell::PickUpLock lock(pickUp(site));
  if (lock.held() && lock.deliveryPending()) lock.markDelivery(false);
}

bool foldersThere(const std::string& folder) {
  // Emptying the tracking tables with no site to hand them to would lose them.
  if (shell::distributionSites().empty()) {
    show({"Die Daten lassen sich nicht verteilen:", "die Installation nennt keine Filiale",
          "(Zeilen \"Filiale=\" in " + std::string(shell::kHeadOfficeFile) + ").", "", "Es wurde nichts verteilt."});
    return false;
  }
  Lines missing;
  for (const std::string& site : shell::distributionSites())
    if (!rt::os::directoryExists(pickUp(site))) missing.push_back(pickUp(site));
  if (!rt::os::directoryExists(network() + std::string(kBackups))) missing.push_back(network() + std::string(kBackups));
  // Without a broken-off run to finish, the head office's files must all be there.
  if (!rt::os::fileExists(folder + std::string(kLog) + ".dbf"))
    for (const std::string& file : shell::transferFiles())
      if (!rt::os::fileExists(network() + file)) missing.push_back(network() + file);
  if (missing.empty()) return true;
  Lines lines = {"Die Daten lassen sich nicht verteilen, es fehlt:", ""};
  lines.insert(lines.end(), missing.begin(), missing.end());
  lines.insert(lines.end(), {"", "Es wurde nichts verteilt."});
  show(lines);
  return false;
}

}  // namespace

void ZumAbholen() {
  const std::string folder = network() + std::string(kTaken);
  if (!foldersThere(folder)) return;
  DeliveryLog log;
  bool resumed = false;
  {
    const HeldTables held(network());
    resumed = log.open(folder);
    if (resumed)
      finishEmptying(folder, held, log);
    else if (!take(folder, held, log))
      return;
  }
  Lines problems;
  {
    std::uint64_t sites = 0;
    for (const std::string& site : shell::distributionSites()) sites += log.done(site) ? 0 : 1;
    rt::console::Progress progress(sites * shell::setRecords(folder), shell::kTransferProgress);
    for (const std::string& site : shell::distributionSites())
      if (log.done(site))
        endDelivery(site);
      else if (const std::optional<std::string> problem = deliverTo(site, folder, log, progress))
        problems.push_back(*problem);
  }
  if (log.complete()) {
    log.close();
    // The log last: a run broken off here finds nothing left to do but this.
    for (const std::string& file : shell::transferFiles()) static_cast<void>(rt::os::eraseFile(folder + file));
    static_cast<void>(rt::os::eraseFile(folder + std::string(kLog) + ".dbf"));
  }
  if (!problems.empty()) {
    problems.insert(problems.begin(), {"Nicht alle Filialen haben die Daten erhalten:", ""});
    problems.insert(problems.end(),
                    {"", std::string("Verteilen Sie später noch einmal; dann erhalten sie die fehlenden."_cp850)});
    show(problems);
  } else if (resumed) {
    show({std::string("Die unterbrochene Verteilung ist zu Ende geführt."_cp850),
          std::string("Was seither erfasst wurde, verteilt der nächste Aufruf."_cp850)});
  }
}

}  // namespace exchange

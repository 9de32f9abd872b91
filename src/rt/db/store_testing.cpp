#include "rt/db/store_testing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <list>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/ntx_file.h"
#include "rt/db/internal/scratch_files.h"
#include "rt/db/process_testing.h"
#include "rt/db/settings.h"
#include "rt/db/tablefiles.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "rt/os/file.h"
#include "rt/os/paths.h"

namespace rt::db::testing {

namespace {

std::string valueText(const Value& value) {
  if (value.isNumber()) return formatNumber(value.num(), 20, 6);
  if (value.isDate()) return value.date().dtos();
  if (value.isLogical()) return value.logical() ? "T" : "F";
  return value.text();
}

std::string recordText(const WorkArea& area) {
  std::string text;
  for (int field = 1; field <= area.fieldCount(); ++field) text += valueText(area.get(field)) + "|";
  return text;
}

// The records not marked deleted, in record order and then by each index file.
void readRows(WorkArea& area, std::vector<std::string>& rows) {
  const bool hidden = deletedHidden();
  setDeletedHidden(true);
  for (int order = 0; order <= area.indexCount(); ++order) {
    area.setOrder(order);
    rows.push_back(order == 0 ? "in record order:" : "by " + area.indexPath(order).filename().string() + ":");
    for (area.goTop(); !area.eof(); area.skip()) rows.push_back(recordText(area));
  }
  setDeletedHidden(hidden);
}

// The watched table opened with its index files in a free area.
WorkArea& opened(const Watched& watched, const std::string& alias) {
  WorkArea& area = rt::db::area(freeArea());
  OpenOptions options;
  options.alias = alias + std::to_string(area.number());
  options.indexes = watched.indexes;
  if (!area.use(watched.table, options)) throw Error(Error::Kind::Lock, "USE", "nicht geöffnet", watched.table);
  return area;
}

// A table not there (one the store makes) reads as missing.
void readTable(const Watched& watched, std::vector<std::string>& rows) {
  if (!os::present(tablePath(watched.table))) {
    rows.emplace_back("missing");
    return;
  }
  WorkArea& area = opened(watched, "_SNAPSHOT");
  readRows(area, rows);
  area.close();
}

// Another station with the tables named open by their index files, from
// before a store until let go: it then reads them by those openings.
class Holder {
 public:
  Holder(const std::vector<Watched>& tables, const std::vector<std::string>& named) : seen_(std::tmpfile()) {
    station_ = spawn(
        [this, &tables, &named] {
          std::vector<std::pair<std::string, WorkArea*>> held;
          char holding = 'h';
          try {
            for (const Watched& watched : tables)
              if (std::find(named.begin(), named.end(), watched.table) != named.end())
                held.emplace_back(watched.table, &opened(watched, "_HELD"));
          } catch (const Error&) {
            holding = 'x';
          }
          holding_.send(holding);
          if (holding != 'h') return 2;
          proceed_.receive();
          for (const auto& [table, area] : held) {
            std::vector<std::string> rows;
            readRows(*area, rows);
            for (std::string& row : rows) {
              std::replace(row.begin(), row.end(), '\n', '\r');
              std::fprintf(seen_, "%s\t%s\n", table.c_str(), row.c_str());
            }
          }
          std::fflush(seen_);
          return 0;
        },
        std::chrono::seconds(120));
    EXPECT_EQ(holding_.receive(), 'h') << "the station could not open the tables";
  }
  ~Holder() {
    if (station_ != 0) static_cast<void>(release());
    std::fclose(seen_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  // What the station read by its openings, table by table, as it ended.
  Snapshot release() {
    proceed_.send();
    EXPECT_EQ(exitCode(std::exchange(station_, 0)), 0) << "the station that held the tables failed";
    Snapshot seen;
    std::rewind(seen_);
    char* line = nullptr;
    std::size_t room = 0;
    for (ssize_t length; (length = ::getline(&line, &room, seen_)) > 0;) {
      const std::string text(line, static_cast<std::size_t>(length) - 1);
      const std::size_t tab = text.find('\t');
      std::string row = text.substr(tab + 1);
      std::replace(row.begin(), row.end(), '\r', '\n');
      seen[text.substr(0, tab)].push_back(std::move(row));
    }
    std::free(line);
    return seen;
  }

 private:
  std::FILE* seen_;
  Signal holding_, proceed_;
  pid_t station_ = 0;
};

// The index files of the tables that a writer cut off left marked as being changed.
std::vector<std::filesystem::path> markedIndexes(const std::vector<Watched>& tables) {
  std::vector<std::filesystem::path> marked;
  for (const Watched& watched : tables)
    for (const std::string& index : watched.indexes)
      if (const std::filesystem::path path = tablePath(index, ".NTX"); NtxFile::interruptedKey(path))
        marked.push_back(path);
  return marked;
}

bool toldRebuilt(const std::vector<StoreTakenBack>& told, const std::filesystem::path& index) {
  const std::string name = upper(index.filename().string());
  return std::any_of(told.begin(), told.end(), [&](const StoreTakenBack& back) {
    return std::any_of(back.indexesRebuilt.begin(), back.indexesRebuilt.end(), [&](const std::string& rebuilt) {
      const std::string shown = upper(rebuilt);
      return shown.ends_with("\\" + name) || shown.ends_with("/" + name);
    });
  });
}

// A station's lists of its scratch files and of its locks live beside the
// journals while it lives; a killed station's go at the next start.
bool stationList(const std::filesystem::path& file) {
  const std::string ending = file.extension().string();
  return ending == ".SCR" || ending == ".SPR";
}

// A journal, or one kept aside as damaged.
bool journalLeft() {
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(journalPlace().folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && !stationList(it->path())) return true;
  return false;
}

// The stores whose journals say which store they are, by description.
std::vector<std::string> headedJournals() {
  std::vector<std::string> stores;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(journalPlace().folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (upper(it->path().extension().string()) != ".JNL") continue;
    std::ifstream in(it->path(), std::ios::binary);
    const JournalContents contents =
        readJournal(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    if (contents.headed) stores.push_back(contents.description);
  }
  return stores;
}

using Files = std::set<std::filesystem::path>;

// The files in the folders of the watched tables and in the journal folder,
// the stations' lists too: a killed station's go with what they name.
Files filesBeside(const std::vector<Watched>& tables) {
  std::set<std::filesystem::path> folders{journalPlace().folder};
  for (const Watched& watched : tables) folders.insert(os::hostPath(watched.table).parent_path());
  Files files;
  std::error_code ec;
  for (const std::filesystem::path& folder : folders)
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
      if (it->is_regular_file()) files.insert(it->path());
  return files;
}

// A journal's name is new with each store.
std::string kindOf(const std::filesystem::path& file) {
  return file.parent_path() == journalPlace().folder ? "journal" : file.string();
}

// The child's exit code: 0 when the store got through, -1 when it was cut.
// `written`, when given, gets the file of each write of a store not cut;
// `holders` the `holding` stations that hold the tables meanwhile.
int runStore(const CutStore& run, std::size_t cutAt, std::vector<std::filesystem::path>* written = nullptr,
             std::list<Holder>* holders = nullptr, std::size_t holding = 0) {
  run.reset();
  for (std::size_t n = 0; n < holding; ++n) holders->emplace_back(run.tables, run.heldElsewhere);
  std::FILE* told = written ? std::tmpfile() : nullptr;
  const pid_t station = spawn(
      [&] {
        killBeforeChange(cutAt);
        run.store();
        closeAll();
        if (told) {
          for (const std::filesystem::path& file : changesNoted()) std::fprintf(told, "%s\n", file.c_str());
          std::fflush(told);
        }
        return 0;
      },
      std::chrono::seconds(60));
  const int code = exitCode(station);
  if (told) {
    std::rewind(told);
    char* line = nullptr;
    std::size_t room = 0;
    for (ssize_t length; (length = ::getline(&line, &room, told)) > 0;)
      written->emplace_back(std::string(line, static_cast<std::size_t>(length) - 1));
    std::free(line);
    std::fclose(told);
  }
  return code;
}

// What a station says of a store taken back or an index built anew is kept
// while the cuts run, not shown.
class QuietRecovery {
 public:
  QuietRecovery()
      : rebuilt_(setIndexRebuilt({})),
        takenBack_(setStoreTakenBack([this](const StoreTakenBack& back) { told.push_back(back); })) {}
  ~QuietRecovery() {
    setStoreTakenBack(std::move(takenBack_));
    setIndexRebuilt(std::move(rebuilt_));
  }
  QuietRecovery(const QuietRecovery&) = delete;
  QuietRecovery& operator=(const QuietRecovery&) = delete;

  std::vector<StoreTakenBack> told;

 private:
  IndexRebuilt rebuilt_;
  StoreTakenBackObserver takenBack_;
};

// The bytes of each watched table's file and its index files, in turn.
using Bytes = std::vector<std::pair<std::filesystem::path, std::string>>;

Bytes bytesOf(const std::vector<Watched>& tables) {
  Bytes files;
  const auto read = [&](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    files.emplace_back(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  };
  for (const Watched& watched : tables) {
    read(tablePath(watched.table));
    for (const std::string& index : watched.indexes) read(tablePath(index, ".NTX"));
  }
  return files;
}

// Whether a store cut off had written nothing of any table: every file as it
// was, but for deleted records it appended past the count, where a table's
// end mark stood.
bool nothingWritten(const Bytes& before, const Bytes& now) {
  for (std::size_t n = 0; n < before.size(); ++n) {
    const auto& file = before[n];
    const std::string& found = now[n].second;
    // Missing before: a table the store makes.
    if (file.second.empty()) {
      if (!found.empty()) return false;
      continue;
    }
    const bool table = upper(file.first.extension().string()) == ".DBF";
    const std::size_t kept = table ? file.second.size() - 1 : file.second.size();
    if (found.compare(0, kept, file.second, 0, kept) != 0 || (!table && found.size() != kept)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::size_t> writesToCut(const std::vector<std::filesystem::path>& written, std::size_t head,
                                     std::size_t stride) {
  std::vector<std::size_t> cuts;
  std::set<std::pair<std::string, std::string>> kinds;
  std::string before;
  for (std::size_t write = 1; write <= written.size(); ++write) {
    const std::string kind = kindOf(written[write - 1]);
    const bool first = kinds.emplace(before, kind).second;
    before = kind;
    const bool strided = write > head && (write - head) % std::max<std::size_t>(stride, 1) == 0;
    if (write <= head || strided || first || write == written.size()) cuts.push_back(write);
  }
  return cuts;
}

std::vector<std::size_t> partOf(const std::vector<std::size_t>& cuts, std::size_t part, std::size_t parts) {
  parts = std::max<std::size_t>(parts, 1);
  const auto from = cuts.begin() + static_cast<std::ptrdiff_t>(part * cuts.size() / parts);
  const auto to = cuts.begin() + static_cast<std::ptrdiff_t>((part + 1) * cuts.size() / parts);
  return {from, to};
}

Snapshot snapshot(const std::vector<Watched>& tables) {
  const NoSettling asLeft;
  Snapshot taken;
  for (const Watched& watched : tables) readTable(watched, taken[watched.table]);
  return taken;
}

std::size_t expectWholeAtEveryWrite(const CutStore& run) {
  QuietRecovery quiet;
  run.reset();
  const Snapshot before = snapshot(run.tables);
  const Bytes bytesBefore = bytesOf(run.tables);
  Files known = filesBeside(run.tables);
  std::vector<std::filesystem::path> written;
  EXPECT_EQ(runStore(run, 0, &written), 0) << "the store itself fails";
  const Snapshot after = snapshot(run.tables);
  known.merge(filesBeside(run.tables));
  EXPECT_NE(before, after) << "the store changes nothing";
  const std::vector<std::size_t> cuts = partOf(writesToCut(written, run.head, run.stride), run.part, run.parts);
  // The write cut at after the n-th; 0 past the last.
  const auto following = [&](std::size_t cutAt) -> std::size_t {
    if (run.next) return run.next(cutAt);
    const auto later = std::upper_bound(cuts.begin(), cuts.end(), cutAt);
    return later == cuts.end() ? 0 : *later;
  };
  const std::size_t mostHolding = run.heldElsewhere.empty() ? 0 : run.holders;
  for (std::size_t holding = 0; holding <= mostHolding; ++holding) {
    if (::testing::Test::HasFailure()) break;
    const bool held = holding > 0;
    SCOPED_TRACE(std::to_string(holding) + " other stations hold the tables");
    for (std::size_t cutAt = run.next ? 1 : following(0); cutAt != 0; cutAt = following(cutAt)) {
      std::list<Holder> holders;
      const int code = runStore(run, cutAt, nullptr, &holders, holding);
      // Cut at each of its writes, the store gets through only past its last.
      if (code == 0 && run.next) break;
      SCOPED_TRACE("cut before write " + std::to_string(cutAt) + " of " + std::to_string(written.size()));
      EXPECT_EQ(code, -1);
      const Bytes bytesCut = bytesOf(run.tables);
      const bool untouched = nothingWritten(bytesBefore, bytesCut);
      const std::vector<std::filesystem::path> marked = markedIndexes(run.tables);
      const std::vector<std::string> headed = headedJournals();
      quiet.told.clear();
      if (run.recover)
        run.recover();
      else
        settleStores();
      closeAll();
      // A store that said which it was is told, whatever it had written.
      for (const std::string& store : headed)
        EXPECT_TRUE(std::any_of(quiet.told.begin(), quiet.told.end(),
                                [&](const StoreTakenBack& back) { return back.description == store; }))
            << "\"" << store << "\" cut off and told to nobody";
      // The take-back of a store builds anew each index it left marked, and
      // tells it. (A write cut off before any store began leaves its mark to
      // the next opening, which builds the index anew and says so.)
      if (!headed.empty()) {
        for (const std::filesystem::path& index : marked)
          EXPECT_TRUE(toldRebuilt(quiet.told, index)) << index << " left marked, and not told as built anew";
        for (const std::filesystem::path& index : markedIndexes(run.tables))
          ADD_FAILURE() << index << " stays marked as being changed";
      }
      // Cut before it wrote a table, no record is told taken back, and every
      // file is as it was unless a replacement of files was finished, but
      // for the appends a station holding the table keeps from being cut off.
      if (untouched) {
        bool finished = false;
        for (const StoreTakenBack& back : quiet.told) {
          finished = finished || back.finished;
          if (back.finished) continue;
          for (const auto& [table, records] : back.records)
            EXPECT_EQ(records, 0u) << back.description << ": " << table << " told taken back, never written";
        }
        const Bytes now = bytesOf(run.tables);
        for (std::size_t n = 0; n < now.size() && !finished; ++n)
          EXPECT_TRUE(now[n].second == bytesBefore[n].second || (held && now[n].second == bytesCut[n].second))
              << now[n].first << " differs from before the store";
      }
      const Snapshot found = snapshot(run.tables);
      for (const Watched& watched : run.tables) {
        const std::vector<std::string>& now = found.at(watched.table);
        EXPECT_TRUE(now == before.at(watched.table) || now == after.at(watched.table))
            << watched.table << " is neither as before nor as after the store:\n"
            << ::testing::PrintToString(now);
      }
      const bool mixed = found != before && found != after;
      EXPECT_FALSE(mixed) << "some tables as before the store, some as after it";
      EXPECT_FALSE(journalLeft());
      for (const std::filesystem::path& file : filesBeside(run.tables))
        EXPECT_TRUE(known.contains(file)) << file << " is left, there neither before nor after the store";
      for (Holder& holder : holders) {
        for (const auto& [table, rows] : holder.release())
          EXPECT_EQ(rows, found.at(table)) << table << " reads otherwise by the openings of a station holding it";
      }
      if (::testing::Test::HasFailure()) break;
    }
  }
  // The tables are left as after the store, for the caller to look at.
  if (!run.next) {
    EXPECT_EQ(runStore(run, 0), 0) << "the store itself fails";
  }
  return written.size();
}

}  // namespace rt::db::testing

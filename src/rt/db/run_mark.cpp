#include <optional>

#include "rt/core/clock.h"
#include "rt/core/error.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/journal_file.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/settings.h"
#include "rt/db/tablefiles.h"
#include "rt/db/transaction.h"
#include "rt/os/paths.h"

namespace rt::db {

struct RunMark::File {
  os::File file;
  std::filesystem::path path;
  std::uint64_t end = 0;
  std::uint16_t tables = 0;
  RunMark* outer = nullptr;
};

namespace {

RunMark*& runningMark() {
  static RunMark* running = nullptr;
  return running;
}

}  // namespace

// Held while the run lives, as a store's journal is, so that no start takes a
// live run's mark for a dead one's; on the disk before the run changes a file.
RunMark::RunMark(const std::string& description) {
  const std::filesystem::path folder = journalPlace().folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw Error(Error::Kind::File, "JOURNAL", "Ordner nicht angelegt", folder.string());
  for (;;) {
    std::filesystem::path path = folder / journalFileName(kRunEnding);
    os::File file = os::File::create(path);
    if (!holdJournal(file) || !stillNamed(file)) continue;
    const std::string header = headerEntry(description, stationName(), today().text() + " " + timeText().substr(0, 5));
    file.writeAt(0, header.data(), header.size());
    file.flush();
    os::flushFolder(folder);
    mark_.reset(new File{std::move(file), std::move(path), header.size(), 0, runningMark()});
    runningMark() = this;
    return;
  }
}

RunMark::~RunMark() {
  runningMark() = mark_->outer;
  try {
    os::removeFile(mark_->path);
  } catch (const Error&) {
  }
}

// Named in the mark as a journal names a table with its index files.
void RunMark::beforeChangeWithout(const WorkArea& table, const std::vector<std::filesystem::path>& indexes) {
  JournalTable named{mark_->tables++, journalName(table.path()), {}, 0, 0};
  for (const std::filesystem::path& index : indexes) named.indexes.push_back(journalName(index));
  const std::string entry = tableEntry(named);
  mark_->file.writeAt(mark_->end, entry.data(), entry.size());
  mark_->file.flush();
  mark_->end += entry.size();
}

void markIndexesOutOfDate(const WorkArea& table, const std::vector<std::string>& indexes) {
  std::vector<std::filesystem::path> present;
  for (const std::string& index : indexes)
    if (std::filesystem::path path = tablePath(index, ".NTX"); os::present(path)) present.push_back(path);
  if (RunMark* running = runningMark(); running && !present.empty()) running->beforeChangeWithout(table, present);
  markIndexesOutOfDate(indexes);
}

}  // namespace rt::db

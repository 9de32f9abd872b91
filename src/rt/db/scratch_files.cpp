#include "rt/db/internal/scratch_files.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/this_process.h"
#include "rt/db/internal/dbf_storage.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/ntx_file.h"
#include "rt/db/workareas.h"
#include "rt/os/file.h"
#include "rt/os/scratch.h"

namespace rt::db {

namespace {

constexpr std::string_view kListEnding = ".SCR";

// This process's list; a child forked with its parent's makes one of its own,
// and so does a process whose data directory changed.
class ScratchList {
 public:
  void add(const std::filesystem::path& scratch) {
    if (!file_ || owner_ != thisProcess() || folder_ != journalPlace().folder) create();
    const std::string line = scratch.string() + '\n';
    file_->writeAt(end_, line.data(), line.size());
    end_ += line.size();
    file_->flush();
  }

  void forget() { file_.reset(); }

  std::filesystem::path path() const {
    if (!file_ || owner_ != thisProcess() || folder_ != journalPlace().folder) return {};
    return file_->path();
  }

 private:
  void create() {
    const std::filesystem::path& folder = journalPlace().folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (;;) {
      const std::filesystem::path path = folder / journalFileName(kListEnding);
      if (std::filesystem::exists(path, ec)) continue;
      os::File file = os::File::create(path);
      if (!holdJournal(file)) continue;
      owner_ = thisProcess();
      folder_ = folder;
      end_ = 0;
      file_ = std::move(file);
      return;
    }
  }

  std::optional<os::File> file_;
  int owner_ = 0;
  std::filesystem::path folder_;
  std::uint64_t end_ = 0;
};

ScratchList& scratchList() {
  static ScratchList list;
  return list;
}

void listScratch(const std::filesystem::path& scratch) { scratchList().add(scratch); }

// By their names as made, which an opening by that name finds.
std::set<std::filesystem::path>& madeHere() {
  static std::set<std::filesystem::path> made;
  return made;
}

// Every scratch file made in a process that has the table layer.
const bool listing = (static_cast<void>(os::setScratchMade([](const std::filesystem::path& scratch) {
                        listScratch(scratch);
                        madeHere().insert(scratch.lexically_normal());
                      })),
                      true);

void removeWithWhatGrowsBeside(const std::filesystem::path& scratch) {
  std::error_code ec;
  const auto memo = [&](const char* extension) { return std::filesystem::path(scratch).replace_extension(extension); };
  for (const std::filesystem::path& file : {scratch, memo(".dbt"), memo(".DBT")})
    for (const char* beside : {"", ".new", ".pack", ".create"}) std::filesystem::remove(file.string() + beside, ec);
}

// Whether the file is one a real table or index is built in beside it; if
// so, it is settled by its builder's rules.
bool settledBeside(const std::filesystem::path& file) {
  const std::string ending = file.extension().string();
  const std::filesystem::path built = std::filesystem::path(file).replace_extension();
  try {
    if (ending == ".new" || ending.starts_with(".run"))
      NtxFile::Replacement::settleCut(file);
    else if (ending == ".pack")
      settlePack(built, true);
    else if (ending == ".create")
      settleCreate(built);
    else
      return false;
  } catch (const Error&) {
    // Gone meanwhile, or held: its next opening or build takes it up.
  }
  return true;
}

// The files a list names that still stand, with what grows beside them, and
// the list; the list held by the caller.
void settleList(const std::filesystem::path& list) {
  std::ifstream lines(list);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && !settledBeside(line)) removeWithWhatGrowsBeside(line);
  os::removeFile(list);
}

}  // namespace

void removeLeftScratchFiles() {
  static_cast<void>(listing);
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(journalPlace().folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (upper(it->path().extension().string()) != kListEnding) continue;
    try {
      os::File list = os::File::open(it->path(), os::File::Access::ReadWrite);
      if (holdJournal(list)) settleList(it->path());
    } catch (const Error&) {
      // Gone meanwhile, or not to be removed now: the next start tries again.
    }
  }
}

void removeOwnScratchList() {
  const std::filesystem::path own = ownScratchList();
  if (own.empty()) return;
  try {
    settleList(own);
  } catch (const Error&) {
    // Left to the next start, which takes up every list no one holds.
  }
  scratchList().forget();
}

void closeAtEnd() {
  closeAll();
  removeOwnScratchList();
}

void listBeside(const std::filesystem::path& file) { listScratch(file); }

bool scratchFile(const std::filesystem::path& file) {
  static_cast<void>(listing);
  return madeHere().contains(file.lexically_normal());
}

std::filesystem::path ownScratchList() { return scratchList().path(); }

void startNewScratchList() { scratchList().forget(); }

}  // namespace rt::db

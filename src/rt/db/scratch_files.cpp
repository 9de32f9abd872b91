#include "rt/db/internal/scratch_files.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/internal/journal.h"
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
    if (!file_ || owner_ != ::getpid() || folder_ != journalPlace().folder) create();
    const std::string line = scratch.string() + '\n';
    file_->writeAt(end_, line.data(), line.size());
    end_ += line.size();
    file_->flush();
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
      owner_ = ::getpid();
      folder_ = folder;
      end_ = 0;
      file_ = std::move(file);
      return;
    }
  }

  std::optional<os::File> file_;
  pid_t owner_ = 0;
  std::filesystem::path folder_;
  std::uint64_t end_ = 0;
};

void listScratch(const std::filesystem::path& scratch) {
  static ScratchList list;
  list.add(scratch);
}

// Every scratch file made in a process that has the table layer.
const bool listing = (static_cast<void>(os::setScratchMade(listScratch)), true);

void removeWithWhatGrowsBeside(const std::filesystem::path& scratch) {
  std::error_code ec;
  const auto memo = [&](const char* extension) { return std::filesystem::path(scratch).replace_extension(extension); };
  for (const std::filesystem::path& file : {scratch, memo(".dbt"), memo(".DBT")})
    for (const char* beside : {"", ".new", ".pack", ".create"}) std::filesystem::remove(file.string() + beside, ec);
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
      if (!holdJournal(list)) continue;
      std::ifstream lines(it->path());
      for (std::string line; std::getline(lines, line);)
        if (!line.empty()) removeWithWhatGrowsBeside(line);
      os::removeFile(it->path());
    } catch (const Error&) {
      // Gone meanwhile, or not to be removed now: the next start tries again.
    }
  }
}

}  // namespace rt::db

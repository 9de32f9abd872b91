#include <optional>

#include "rt/core/clock.h"
#include "rt/core/error.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/journal_file.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/settings.h"
#include "rt/db/transaction.h"
#include "rt/os/paths.h"

namespace rt::db {

struct RunMark::File {
  os::File file;
  std::filesystem::path path;
};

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
    const std::string header =
        headerEntry(description, stationName(), today().text() + " " + timeText().substr(0, 5));
    file.writeAt(0, header.data(), header.size());
    file.flush();
    os::flushFolder(folder);
    mark_.reset(new File{std::move(file), std::move(path)});
    return;
  }
}

RunMark::~RunMark() {
  try {
    os::removeFile(mark_->path);
  } catch (const Error&) {
  }
}

}  // namespace rt::db

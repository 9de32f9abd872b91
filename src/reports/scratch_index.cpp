/*
 * Builds a temporary index in a file of its own and takes it away again with the object.
 */
#include "reports/internal/scratch_index.h"

#include "rt/core/error.h"
#include "rt/os/file_ops.h"
#include "rt/os/scratch.h"
#include "shell/settings.h"
#include "tables/build_progress.h"
#include "tables/opener.h"

namespace reports {

ScratchIndex::ScratchIndex(rt::db::WorkArea& area, std::string_view prefix, std::string_view key) : area_(area) {
  const std::string directory = tables::dataDirectory();
  file_ = directory + rt::os::createScratchFile(directory, prefix, shell::settingText(shell::var::cSystem), ".ntx") +
          ".ntx";
  try {
    const tables::BuildProgress progress(area);
    area.createIndex(file_, key);
  } catch (...) {
    // A constructor that throws gets no destructor call, so a failed build has to erase its file
    // here.
    static_cast<void>(rt::os::eraseFile(file_));
    throw;
  }
  path_ = area.indexPath(1);
}

ScratchIndex::~ScratchIndex() {
  // The table may have been closed or opened with another index meanwhile; then it is left alone.
  if (area_.isOpen() && area_.indexCount() > 0 && area_.indexPath(1) == path_) area_.close();
  // The file is the run's own: nothing else holds it.
  static_cast<void>(rt::os::eraseFile(file_));
}

}  // namespace reports

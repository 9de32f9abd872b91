/*
 * Copies a list of file sets under a progress display. The files of the sources are counted first,
 * since the display needs its total before the first copy; each file copied then moves it one
 * step.
 */
#include "shell/internal/counted_copies.h"

#include "rt/os/file_ops.h"
#include "rt/os/listing.h"

namespace shell {

std::size_t filesOf(const std::vector<Copy>& copies) {
  std::size_t files = 0;
  for (const auto& [source, target] : copies) files += rt::os::listFiles(source).size();
  return files;
}

std::size_t copyCounted(const std::vector<Copy>& copies, rt::console::ProgressPlace place) {
  rt::console::Progress progress(filesOf(copies), place);
  progress.show(0);
  std::size_t copied = 0;
  for (const auto& [source, target] : copies)
    copied += static_cast<std::size_t>(rt::os::copyFiles(source, target, [&progress] { progress.step(); }));
  return copied;
}

}  // namespace shell

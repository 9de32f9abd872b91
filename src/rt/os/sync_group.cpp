#include <algorithm>
#include <atomic>
#include <utility>

#include "rt/core/together.h"
#include "rt/os/file.h"

namespace rt::os {

// Past eight at once a disk gains little.
void SyncGroup::run() {
  const std::vector<File*> files = std::exchange(files_, {});
  const std::vector<std::filesystem::path> folders = std::exchange(folders_, {});
  for (File* file : files) file->startFlush();
  const std::size_t count = files.size() + folders.size();
  std::atomic<std::size_t> next{0};
  runTogether(static_cast<unsigned>(std::min<std::size_t>(count, 8)), [&] {
    for (std::size_t item; (item = next++) < count;) {
      if (item < files.size())
        files[item]->flush();
      else
        flushFolder(folders[item - files.size()]);
    }
  });
}

}  // namespace rt::os

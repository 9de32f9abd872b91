#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <utility>

#include "rt/core/together.h"
#include "rt/os/file.h"
#include "rt/os/internal/local_disk.h"

namespace rt::os {

namespace {

// What others left to write beyond this costs a store more than the flushes
// it saves.
constexpr std::uint64_t kMostOthersDirty = 32ull << 20;

// Bytes the system has yet to write to its disks; unknown counts as many.
std::uint64_t dirtyBytes() {
  std::ifstream info("/proc/meminfo");
  std::uint64_t total = 0;
  int found = 0;
  for (std::string name; found < 2 && info >> name;) {
    std::uint64_t kilobytes = 0;
    info >> kilobytes;
    if (name == "Dirty:" || name == "Writeback:") {
      total += kilobytes << 10;
      ++found;
    }
    info.ignore(64, '\n');
  }
  return found == 2 ? total : kMostOthersDirty + 1;
}

bool sameDevice(const std::filesystem::path& folder, std::uint64_t device) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_dev) == device;
}

}  // namespace

// One flush of the disk's cache in place of one a file: on a local disk the
// flushes, not the writes, are what a store of many files waits for.
bool SyncGroup::syncFileSystem(const std::vector<File*>& files, const std::vector<std::filesystem::path>& folders) {
  if (files.empty() || files.size() + folders.size() < 2) return false;
  const std::uint64_t device = files.front()->identity().device;
  const auto elsewhere = [&](const File* file) { return file->identity().device != device; };
  if (std::any_of(files.begin(), files.end(), elsewhere)) return false;
  if (!std::all_of(folders.begin(), folders.end(), [&](const auto& f) { return sameDevice(f, device); })) return false;
  if (!onLocalDisk(files.front()->fd_) || dirtyBytes() > kMostOthersDirty) return false;
  // A refusal may be another program's file: each of these is asked on its own.
  return files.front()->syncFileSystem(files.size() + folders.size());
}

// Past eight at once a disk gains little.
void SyncGroup::run() {
  std::vector<File*> files = std::exchange(files_, {});
  // Two opens of one file are one file to the disk.
  std::sort(files.begin(), files.end(), [](const File* a, const File* b) { return a->identity() < b->identity(); });
  files.erase(std::unique(files.begin(), files.end(),
                          [](const File* a, const File* b) { return a->identity() == b->identity(); }),
              files.end());
  const std::vector<std::filesystem::path> folders = std::exchange(folders_, {});
  if (syncFileSystem(files, folders)) return;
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

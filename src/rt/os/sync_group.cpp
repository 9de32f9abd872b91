#include <fcntl.h>
#include <linux/aio_abi.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "rt/core/error.h"
#include "rt/core/this_process.h"
#include "rt/core/together.h"
#include "rt/os/error_text.h"
#include "rt/os/file.h"
#include "rt/os/internal/local_disk.h"
#include "rt/os/internal/requests.h"

namespace rt::os {

namespace {

// What others left to write beyond this costs a store more than the flushes
// it saves.
constexpr std::uint64_t kMostOthersDirty = 32ull << 20;

// Bytes the system has yet to write to its disks; unknown counts as many.
// Read in one piece: a stream reads the file in several.
std::uint64_t dirtyBytes() {
  const int descriptor = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return kMostOthersDirty + 1;
  std::string text(16384, '\0');
  const ssize_t got = ::read(descriptor, text.data(), text.size());
  ::close(descriptor);
  text.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  std::uint64_t total = 0;
  int found = 0;
  for (const char* name : {"\nDirty:", "\nWriteback:"}) {
    const std::size_t at = text.find(name);
    if (at == std::string::npos) continue;
    total += std::strtoull(text.c_str() + at + std::strlen(name), nullptr, 10) << 10;
    ++found;
  }
  return found == 2 ? total : kMostOthersDirty + 1;
}

bool sameDevice(const std::filesystem::path& folder, std::uint64_t device) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_dev) == device;
}

// The system's asynchronous requests: the syncs of a group asked in one call
// and waited for in another, run side by side by the system. Each on a
// thread of its own, they cost the threads' wake-ups as well.
class AskedTogether {
 public:
  static constexpr long kMost = 64;

  // The context of this process; a forked child has none of its parent's.
  static AskedTogether& ofThisProcess() {
    static int owner = 0;
    static AskedTogether* asked = nullptr;
    if (owner != thisProcess()) {
      owner = thisProcess();
      asked = new AskedTogether;
    }
    return *asked;
  }

  // Syncs up to kMost descriptors, a folder's with its names; each result 0
  // or the system's error code. The number it could ask, from the first on:
  // none where the system has no such requests, and none from the first its
  // file system refuses; the rest are to be done otherwise.
  std::size_t sync(const std::vector<int>& descriptors, const std::vector<bool>& folders, std::vector<int>& results) {
    if (context_ == 0 || descriptors.empty()) return 0;
    std::vector<iocb> requests(descriptors.size());
    std::vector<iocb*> pointers;
    for (std::size_t n = 0; n < descriptors.size(); ++n) {
      requests[n].aio_fildes = static_cast<std::uint32_t>(descriptors[n]);
      requests[n].aio_lio_opcode = folders[n] ? IOCB_CMD_FSYNC : IOCB_CMD_FDSYNC;
      requests[n].aio_data = n;
      pointers.push_back(&requests[n]);
    }
    const auto wanted = static_cast<long>(pointers.size());
    long asked = 0;
    while (asked < wanted) {
      const long taken = ::syscall(SYS_io_submit, context_, wanted - asked, pointers.data() + asked);
      if (taken < 0 && errno == EINTR) continue;
      if (taken <= 0) break;
      asked += taken;
    }
    // A sync not told of counts as refused.
    std::fill(results.begin(), results.end(), EIO);
    std::vector<io_event> events(static_cast<std::size_t>(wanted));
    long done = 0;
    while (done < asked) {
      const long got = ::syscall(SYS_io_getevents, context_, asked - done, asked - done, events.data(), nullptr);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      for (long n = 0; n < got; ++n) results[events[n].data] = events[n].res < 0 ? static_cast<int>(-events[n].res) : 0;
      done += got;
    }
    // Requests still in flight would be taken by the next store's wait for
    // its own: their context ends with them, and a new one is made.
    if (done < asked) {
      ::syscall(SYS_io_destroy, context_);
      setUp();
    }
    return static_cast<std::size_t>(asked);
  }

 private:
  AskedTogether() { setUp(); }

  void setUp() {
    context_ = 0;
    if (::syscall(SYS_io_setup, kMost, &context_) != 0) context_ = 0;
  }

  aio_context_t context_ = 0;
};

[[noreturn]] void failed(const char* operation, const std::filesystem::path& path, int code) {
  throw Error(Error::Kind::File, operation, errorText(code), path.string()).withOsCode(code);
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

// Past eight threads at once a disk gains little.
void SyncGroup::run() {
  std::vector<File*> files = std::exchange(files_, {});
  // Two opens of one file are one file to the disk.
  std::sort(files.begin(), files.end(), [](const File* a, const File* b) { return a->identity() < b->identity(); });
  files.erase(std::unique(files.begin(), files.end(),
                          [](const File* a, const File* b) { return a->identity() == b->identity(); }),
              files.end());
  const std::vector<std::filesystem::path> folders = std::exchange(folders_, {});
  if (syncFileSystem(files, folders)) return;
  struct Item {
    const std::filesystem::path* path;
    int descriptor;
    bool folder;
    const char* operation;
    int code;
  };
  std::vector<Item> items;
  for (File* file : files) items.push_back({&file->path(), file->fd_, false, "COMMIT", 0});
  for (const std::filesystem::path& folder : folders) {
    counted(Request::Open);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    items.push_back({&folder, descriptor, true, descriptor < 0 ? "OPEN" : "COMMIT", descriptor < 0 ? errno : 0});
  }
  std::vector<Item*> open;
  for (Item& item : items)
    if (item.descriptor >= 0) open.push_back(&item);
  countSyncs(open.size());
  std::size_t asked = 0;
  for (std::size_t from = 0; from < open.size() && asked == from;) {
    const std::size_t batch = std::min<std::size_t>(open.size() - from, AskedTogether::kMost);
    std::vector<int> descriptors;
    std::vector<bool> isFolder;
    for (std::size_t n = from; n < from + batch; ++n) {
      descriptors.push_back(open[n]->descriptor);
      isFolder.push_back(open[n]->folder);
    }
    std::vector<int> results(batch, 0);
    const std::size_t done = AskedTogether::ofThisProcess().sync(descriptors, isFolder, results);
    for (std::size_t n = 0; n < done; ++n) open[from + n]->code = results[n];
    asked += done;
    from += batch;
  }
  // What the system would not take together, each on a thread, every
  // file's writing started first.
  const std::size_t left = open.size() - asked;
  for (std::size_t n = asked; n < open.size(); ++n)
    if (!open[n]->folder) ::sync_file_range(open[n]->descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
  std::atomic<std::size_t> next{asked};
  if (left > 0)
    runTogether(static_cast<unsigned>(std::min<std::size_t>(left, 8)), [&] {
      for (std::size_t n; (n = next++) < open.size();) {
        Item& item = *open[n];
        if ((item.folder ? ::fsync(item.descriptor) : ::fdatasync(item.descriptor)) != 0) item.code = errno;
      }
    });
  for (const Item& item : items)
    if (item.folder && item.descriptor >= 0) ::close(item.descriptor);
  for (const Item& item : items)
    if (item.code != 0) failed(item.operation, *item.path, item.code);
}

}  // namespace rt::os

#include "rt/os/folder_watch.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rt/os/internal/local_disk.h"

namespace rt::os {

namespace {

constexpr std::uint32_t kNamesChange =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderWatch::~FolderWatch() { stop(); }

bool FolderWatch::watching(const std::filesystem::path& folder) const {
  struct stat info {};
  return watch_ >= 0 && ::stat(folder.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

void FolderWatch::stop() {
  if (events_ >= 0) ::close(events_);
  events_ = watch_ = -1;
}

void FolderWatch::start(const std::filesystem::path& folder) {
  stop();
  folder_ = folder;
  owner_ = ::getpid();
  shared_ = false;
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat info {};
  const bool local = ::fstat(descriptor, &info) == 0 && onLocalDisk(descriptor);
  ::close(descriptor);
  shared_ = !local;
  if (!local) return;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  events_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (events_ < 0) return;
  watch_ = ::inotify_add_watch(events_, folder.c_str(), kNamesChange);
  if (watch_ < 0) stop();
}

// A forked child's copy of the events is its parent's: reading it would take
// what the parent is told, so the child watches on its own. A folder removed
// is told of only once nothing holds it any more: whether the name still
// stands for the folder watched is asked each time.
bool FolderWatch::changed(const std::filesystem::path& folder) {
  const bool same = owner_ == ::getpid() && folder == folder_;
  if (same && shared_) return true;
  if (!same || !watching(folder)) {
    start(folder);
    return true;
  }
  bool changed = false;
  alignas(inotify_event) char events[4096];
  for (;;) {
    const ssize_t got = ::read(events_, events, sizeof events);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      // Nothing more to tell (EAGAIN), or the watch is lost: asked anew.
      if (got == 0 || errno != EAGAIN) stop();
      break;
    }
    changed = true;
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, events + at, sizeof event);
      // The folder gone or moved, or events lost: watched anew at the next call.
      if (event.mask & (IN_IGNORED | IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF)) stop();
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
    if (events_ < 0) break;
  }
  return changed || watch_ < 0;
}

}  // namespace rt::os

#include "rt/os/folder_watch.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "rt/core/this_process.h"
#include "rt/os/internal/local_disk.h"
#include "rt/os/internal/requests.h"

namespace rt::os {

namespace {

constexpr std::uint32_t kNamesChange =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// The system signals each event it has for a watch: a watch reads its events
// only once a signal came since it last read, and asks nothing of the system
// before a lock while nothing changed. Counted for every watch of the process.
std::atomic<std::uint64_t> signals{0};
struct sigaction before {};

void onEvents(int signal, siginfo_t* info, void* context) {
  signals.fetch_add(1, std::memory_order_relaxed);
  // Another user of the signal is served as before.
  if (before.sa_flags & SA_SIGINFO) {
    if (before.sa_sigaction) before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  }
}

bool signalsTaken() {
  static const bool taken = [] {
    struct sigaction action {};
    action.sa_sigaction = onEvents;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGIO, &action, &before) == 0;
  }();
  return taken;
}

}  // namespace

FolderWatch::~FolderWatch() { stop(); }

void FolderWatch::stop() {
  if (events_ >= 0) ::close(events_);
  events_ = watch_ = above_ = -1;
  signalled_ = false;
}

// A folder not made yet is watched for in the one above it.
void FolderWatch::start(const std::filesystem::path& folder) {
  stop();
  folder_ = folder;
  owner_ = thisProcess();
  shared_ = false;
  const std::filesystem::path above = folder.parent_path();
  counted(Request::Open);
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool made = descriptor >= 0;
  if (!made && errno == ENOENT) descriptor = ::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  const bool local = onLocalDisk(descriptor);
  ::close(descriptor);
  shared_ = !local;
  if (!local) return;
  events_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (events_ < 0) return;
  seen_ = signals.load();
  signalled_ =
      signalsTaken() && ::fcntl(events_, F_SETOWN, owner_) == 0 && ::fcntl(events_, F_SETFL, O_NONBLOCK | O_ASYNC) == 0;
  above_ = ::inotify_add_watch(events_, above.c_str(), kNamesChange);
  if (made) watch_ = ::inotify_add_watch(events_, folder.c_str(), kNamesChange);
  if (above_ < 0 || (made && watch_ < 0)) stop();
}

// A forked child's copy of the events is its parent's: reading it would take
// what the parent is told, so the child watches on its own.
bool FolderWatch::changed(const std::filesystem::path& folder, const Own& own) {
  const bool same = owner_ == thisProcess() && folder == folder_;
  if (same && shared_) return true;
  if (!same || events_ < 0) {
    start(folder);
    return true;
  }
  if (signalled_ && signals.load() == seen_) return false;
  // A signal from here on is read at the next call.
  seen_ = signals.load();
  bool changed = false;
  if (take(changed, own)) return changed;
  start(folder);
  return true;
}

// The folder gone or moved, or events lost, the watch goes, to be made anew.
// Above the folder only its own name counts.
bool FolderWatch::take(bool& changed, const Own& own) {
  alignas(inotify_event) char events[4096];
  for (;;) {
    counted(Request::Look);
    const ssize_t got = ::read(events_, events, sizeof events);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      // Nothing more to tell (EAGAIN), or the watch is lost.
      if (got == 0 || errno != EAGAIN) stop();
      return events_ >= 0;
    }
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, events + at, sizeof event);
      const char* name = events + at + sizeof event;
      const bool lost = event.mask & (IN_IGNORED | IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF);
      if (lost || (event.wd == above_ && event.len > 0 && folder_.filename() == name)) {
        stop();
        return false;
      }
      const bool gone = event.mask & (IN_DELETE | IN_MOVED_FROM);
      if (event.wd == watch_ && !(own && event.len > 0 && own(name, gone))) changed = true;
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
    // Room left for another event: there was none more to tell.
    if (static_cast<std::size_t>(got) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof events) return true;
  }
}

}  // namespace rt::os

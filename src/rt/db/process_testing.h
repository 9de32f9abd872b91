#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

namespace rt::db::testing {

// A pipe from child processes to the parent: one byte a message.
class Signal {
 public:
  Signal();
  ~Signal();
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  void send(char message = '.');
  char receive();

 private:
  int fds_[2] = {-1, -1};
};

// The exit code of a child that had not ended when its time ran out.
inline constexpr int kOverTime = 8;

// A fork of this process. Threads do not come into the child: Qt's pool,
// which keeps idle threads from an earlier image or print, is emptied first,
// else the child waits on a thread it does not have.
pid_t forkStation();

// Runs `work` in a child process, a second workstation, which ends with its
// result as exit code (9 for an exception, which it prints; kOverTime when a
// `limit` is given and the child has not ended within it).
pid_t spawn(const std::function<int()>& work, std::chrono::seconds limit = std::chrono::seconds(0));
// Waits for the child; -1 when it did not exit by itself.
int exitCode(pid_t pid);

// From now on this process kills itself, as kill -9 does, just before its
// n-th change to a file; with 0 it only notes them.
void killBeforeChange(std::size_t n);
// The file of each change since killBeforeChange, in order.
const std::vector<std::filesystem::path>& changesNoted();

}  // namespace rt::db::testing

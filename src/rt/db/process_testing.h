#pragma once

#include <sys/types.h>

#include <functional>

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

// Runs `work` in a child process, a second workstation, which ends with its
// result as exit code (9 for an Error, which it prints).
pid_t spawn(const std::function<int()>& work);
// Waits for the child; -1 when it did not exit by itself.
int exitCode(pid_t pid);

}  // namespace rt::db::testing

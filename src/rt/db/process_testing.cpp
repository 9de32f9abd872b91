#include "rt/db/process_testing.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <QThreadPool>
#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/os/file.h"

namespace rt::db::testing {

namespace {

std::vector<std::filesystem::path> changes;
std::size_t killAt = 0;

void overTime(int) { ::_exit(kOverTime); }

void noteChange(const std::filesystem::path& file) {
  changes.push_back(file);
  if (changes.size() == killAt) ::kill(::getpid(), SIGKILL);
}

}  // namespace

Signal::Signal() { EXPECT_EQ(::pipe(fds_), 0); }

Signal::~Signal() {
  ::close(fds_[0]);
  ::close(fds_[1]);
}

void Signal::send(char message) { EXPECT_EQ(::write(fds_[1], &message, 1), 1); }

char Signal::receive() {
  char message = 0;
  EXPECT_EQ(::read(fds_[0], &message, 1), 1);
  return message;
}

pid_t forkStation() {
  QThreadPool::globalInstance()->waitForDone();
  return ::fork();
}

pid_t spawn(const std::function<int()>& work, std::chrono::seconds limit) {
  pid_t pid = forkStation();
  if (pid == 0) {
    if (limit.count() > 0) {
      ::signal(SIGALRM, overTime);
      ::alarm(static_cast<unsigned>(limit.count()));
    }
    int code = 9;
    // Any exception: one left to escape would abort the child, which reads
    // as killed.
    try {
      code = work();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "child: %s\n", error.what());
    }
    ::_exit(code);
  }
  return pid;
}

int exitCode(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void killBeforeChange(std::size_t n) {
  changes.clear();
  killAt = n;
  os::setChangeHook(noteChange);
}

const std::vector<std::filesystem::path>& changesNoted() { return changes; }

}  // namespace rt::db::testing

#include "rt/os/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace rt::os {

bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The grandchild reports a failed exec through this pipe; a successful one closes it.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  pid_t child = ::fork();
  if (child == 0) {
    // A session of its own and a parent that has ended at once: nothing here
    // waits for the program, and no zombie stays behind.
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      if (nothing >= 0) ::dup2(nothing, STDIN_FILENO);
      ::execv(argv[0], argv.data());
      int code = errno;
      [[maybe_unused]] ssize_t written = ::write(report[1], &code, sizeof code);
      ::_exit(127);
    }
    ::_exit(grandchild > 0 ? 0 : 1);
  }
  ::close(report[1]);
  if (nothing >= 0) ::close(nothing);
  bool started = false;
  if (child > 0) {
    int status = 0;
    ssize_t waited = 0;
    do waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    int code = 0;
    ssize_t reported = 0;
    do reported = ::read(report[0], &code, sizeof code);
    while (reported < 0 && errno == EINTR);
    started = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && reported == 0;
  }
  ::close(report[0]);
  return started;
}

}  // namespace rt::os

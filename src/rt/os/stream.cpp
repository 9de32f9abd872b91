#include "rt/os/stream.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/os/error_text.h"

extern char** environ;

namespace rt::os {

namespace {

[[noreturn]] void fail(Error::Kind kind, const char* operation, const std::string& name, int code) {
  throw Error(kind, operation, errorText(code), name).withOsCode(code);
}

int openForWriting(const std::filesystem::path& path, int flags) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags, 0666);
  if (fd < 0) fail(Error::Kind::File, "OPEN", path.string(), errno);
  return fd;
}

// Of what a program says on its error output, as much as a message can show.
constexpr std::size_t kHeardBytes = 4096;
constexpr std::size_t kSaidShown = 300;
// A program that stopped reading its job is given this long to end and say why.
constexpr std::chrono::milliseconds kEndAfterRefusal{2000};

int exitStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int waitForChild(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return exitStatus(status);
}

// The program's words in the program's text, on one line: its lines joined
// by semicolons, cut at a word with "..." where they run long.
std::string saidText(std::string_view heard) {
  // A German message quotes typographically ("lp: Ziel „Buero“ ..."), which
  // CP850 cannot show: the plain quotes and dash stand for them.
  std::string plain(heard);
  for (const auto& [typographic, shown] : {std::pair{"\u201E", "\""},
                                           {"\u201C", "\""},
                                           {"\u201D", "\""},
                                           {"\u201A", "'"},
                                           {"\u2018", "'"},
                                           {"\u2019", "'"},
                                           {"\u2013", "-"}})
    for (std::size_t at = plain.find(typographic); at != std::string::npos; at = plain.find(typographic, at))
      plain.replace(at, std::string_view(typographic).size(), shown);
  std::vector<std::string> lines(1);
  for (char c : utf8ToCp850(plain)) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
  }
  std::string said;
  for (const std::string& line : lines) {
    std::string words = trim(line);
    // The message puts its own stop after them.
    while (!words.empty() && words.back() == '.') words.pop_back();
    if (!words.empty()) said += (said.empty() ? "" : "; ") + words;
  }
  if (said.size() <= kSaidShown) return said;
  const std::size_t cut = said.rfind(' ', kSaidShown);
  return said.substr(0, cut == std::string::npos ? kSaidShown : cut) + "...";
}

}  // namespace

OutputStream::~OutputStream() {
  try {
    close();
  } catch (const Error&) {
    // Nobody is left to hear of it.
  }
}

OutputStream::OutputStream(OutputStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      child_(std::exchange(other.child_, -1)),
      said_(std::exchange(other.said_, -1)),
      heard_(std::move(other.heard_)),
      name_(std::move(other.name_)) {}

OutputStream& OutputStream::operator=(OutputStream&& other) noexcept {
  if (this != &other) {
    abandon();
    fd_ = std::exchange(other.fd_, -1);
    child_ = std::exchange(other.child_, -1);
    said_ = std::exchange(other.said_, -1);
    heard_ = std::move(other.heard_);
    name_ = std::move(other.name_);
  }
  return *this;
}

OutputStream OutputStream::createFile(const std::filesystem::path& path) {
  OutputStream stream;
  stream.name_ = path.string();
  stream.fd_ = openForWriting(path, O_CREAT | O_TRUNC);
  return stream;
}

OutputStream OutputStream::openDevice(const std::filesystem::path& path) {
  OutputStream stream;
  stream.name_ = path.string();
  stream.fd_ = openForWriting(path, isDevicePath(path) ? O_APPEND : O_APPEND | O_CREAT);
  return stream;
}

OutputStream OutputStream::startProgram(const std::vector<std::string>& command) {
  if (command.empty()) throw Error(Error::Kind::Command, "START", "kein Programm angegeben");
  auto program = findProgram(command.front());
  if (!program) throw Error(Error::Kind::Command, "START", "Programm nicht gefunden", command.front());

  // A socket rather than a pipe: a send to a program that has ended fails
  // with an error instead of a signal that would end this process.
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    fail(Error::Kind::Command, "START", command.front(), errno);
  ::shutdown(ends[0], SHUT_RD);
  // What the program says of a refusal goes into the message that tells it;
  // read as it comes, so that the program never waits on it.
  int said[2];
  if (::pipe2(said, O_CLOEXEC) != 0) {
    const int code = errno;
    ::close(ends[0]);
    ::close(ends[1]);
    fail(Error::Kind::Command, "START", command.front(), code);
  }
  ::fcntl(said[0], F_SETFL, O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, said[1], 2);
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  int code = ::posix_spawn(&child, program->c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  ::close(said[1]);
  if (code != 0) {
    ::close(ends[0]);
    ::close(said[0]);
    fail(Error::Kind::Command, "START", command.front(), code);
  }
  OutputStream stream;
  stream.name_ = command.front();
  stream.fd_ = ends[0];
  stream.child_ = child;
  stream.said_ = said[0];
  return stream;
}

void OutputStream::write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (child_ >= 0) awaitRoom();
    ssize_t n = child_ >= 0 ? ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT)
                            : ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR || (child_ >= 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) continue;
      if (child_ < 0) fail(Error::Kind::File, "WRITE", name_, errno);
      // A spooler that refuses a job mostly stops reading it and ends, saying why.
      const int code = errno;
      ::close(std::exchange(fd_, -1));
      if (const std::optional<int> status = awaitProgram(kEndAfterRefusal); status && *status != 0)
        failProgram(*status);
      fail(Error::Kind::Command, "WRITE", name_, code);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void OutputStream::awaitRoom() {
  for (;;) {
    pollfd ends[2] = {{fd_, POLLOUT, 0}, {said_, POLLIN, 0}};
    if (::poll(ends, said_ >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      fail(Error::Kind::Command, "WRITE", name_, errno);
    }
    if (said_ >= 0 && ends[1].revents != 0) hear();
    // A closed or failed end is told by the send.
    if (ends[0].revents != 0) return;
  }
}

void OutputStream::hear() {
  char buffer[1024];
  for (;;) {
    const ssize_t n = ::read(said_, buffer, sizeof buffer);
    if (n > 0) {
      heard_.append(buffer, std::min(static_cast<std::size_t>(n), kHeardBytes - heard_.size()));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) ::close(std::exchange(said_, -1));
    return;
  }
}

std::optional<int> OutputStream::awaitProgram(std::optional<std::chrono::milliseconds> limit) {
  const auto until = std::chrono::steady_clock::now() + limit.value_or(std::chrono::milliseconds(0));
  const pid_t child = std::exchange(child_, -1);
  std::optional<int> status = -1;
  for (;;) {
    int raw = 0;
    const pid_t ended = ::waitpid(child, &raw, WNOHANG);
    if (ended == child) {
      status = exitStatus(raw);
      break;
    }
    if (ended < 0 && errno != EINTR) break;
    if (limit && std::chrono::steady_clock::now() >= until) {
      ::kill(child, SIGKILL);
      waitForChild(child);
      status.reset();
      break;
    }
    if (said_ < 0 && !limit) {
      status = waitForChild(child);
      break;
    }
    // Its error output ends with it, unless a program it started holds it on:
    // hence a look now and then whether it has ended.
    pollfd said{said_, POLLIN, 0};
    if (::poll(&said, said_ >= 0 ? 1 : 0, limit ? 20 : 100) > 0) hear();
  }
  if (said_ >= 0) hear();
  if (said_ >= 0) ::close(std::exchange(said_, -1));
  return status;
}

void OutputStream::failProgram(int status) const {
  const std::string said = saidText(heard_);
  throw Error(Error::Kind::Command, "CLOSE",
              "Programm endete mit Status " + std::to_string(status) + (said.empty() ? "" : " und meldete: " + said),
              name_);
}

void OutputStream::close() {
  if (fd_ < 0) return;
  int closed = ::close(std::exchange(fd_, -1));
  int closeError = errno;
  if (child_ >= 0) {
    const int status = awaitProgram().value_or(-1);
    if (status != 0) failProgram(status);
  } else if (closed != 0) {
    fail(Error::Kind::File, "CLOSE", name_, closeError);
  }
}

void OutputStream::abandon() {
  if (child_ >= 0) ::kill(child_, SIGKILL);
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (child_ >= 0) waitForChild(std::exchange(child_, -1));
  if (said_ >= 0) ::close(std::exchange(said_, -1));
}

bool canWrite(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno != ENOENT) return false;
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool isDevicePath(const std::filesystem::path& path) {
  const std::filesystem::path whole = path.lexically_normal();
  auto part = whole.begin();
  return whole.is_absolute() && ++part != whole.end() && *part == "dev";
}

std::optional<std::filesystem::path> findProgram(std::string_view name) {
  auto runnable = [](const std::filesystem::path& candidate) {
    struct stat st {};
    return ::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0;
  };
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    std::filesystem::path candidate{std::string(name)};
    return runnable(candidate) ? std::optional(candidate) : std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/bin:/bin";
  while (true) {
    std::size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    std::filesystem::path candidate =
        std::filesystem::path(folder.empty() ? "." : std::string(folder)) / std::string(name);
    if (runnable(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

}  // namespace rt::os

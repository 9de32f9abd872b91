#include "rt/os/stream.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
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
// How often a wait with a watch asks it whether to go on.
constexpr int kLookMilliseconds = 20;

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

std::string secondsText(std::chrono::milliseconds time) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time).count();
  return std::to_string(seconds) + (seconds == 1 ? " Sekunde" : " Sekunden");
}

std::string withSaid(std::string text, const std::string& said) {
  return said.empty() ? text : text + "; es meldete: " + said;
}

}  // namespace

// One wait on the program, told to the watch as it goes and when it is over.
class OutputStream::Waiting {
 public:
  explicit Waiting(OutputStream& stream) : stream_(stream) {}
  ~Waiting() {
    if (asked_) stream_.watch_(nullptr);
  }
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

  // How long to look for the program before the watch is asked; without
  // one, until something happens.
  int look() const { return stream_.watch_ ? kLookMilliseconds : -1; }
  // False when the watch gives the wait up.
  bool goOn(bool jobRead) {
    if (!stream_.watch_) return true;
    wait_.jobRead = jobRead;
    wait_.waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began_);
    if (stream_.heard_.size() != heardSize_) {
      heardSize_ = stream_.heard_.size();
      wait_.said = saidText(stream_.heard_);
    }
    asked_ = true;
    return stream_.watch_(&wait_);
  }
  const ProgramWait& wait() const { return wait_; }

 private:
  OutputStream& stream_;
  const std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
  ProgramWait wait_;
  std::size_t heardSize_ = 0;
  bool asked_ = false;
};

OutputStream::~OutputStream() {
  // Nobody is left to be told of a wait either.
  watch_ = nullptr;
  try {
    close();
  } catch (const Error&) {
    // Nobody is left to hear of it.
  }
}

OutputStream::OutputStream(OutputStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      child_(std::exchange(other.child_, -1)),
      sent_(std::exchange(other.sent_, -1)),
      watch_(std::move(other.watch_)),
      said_(std::exchange(other.said_, -1)),
      heard_(std::move(other.heard_)),
      name_(std::move(other.name_)) {}

OutputStream& OutputStream::operator=(OutputStream&& other) noexcept {
  if (this != &other) {
    abandon();
    fd_ = std::exchange(other.fd_, -1);
    child_ = std::exchange(other.child_, -1);
    sent_ = std::exchange(other.sent_, -1);
    watch_ = std::move(other.watch_);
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

OutputStream OutputStream::startProgram(const std::vector<std::string>& command, ProgramWatch watch) {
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
  // A group of its own, so that a program given up is stopped with all it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  int code = ::posix_spawn(&child, program->c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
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
  stream.watch_ = std::move(watch);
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
      const std::optional<int> status = awaitProgram(kEndAfterRefusal);
      if (status && *status != 0) failProgram(*status);
      failUnread("WRITE", code, !status);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void OutputStream::awaitRoom() {
  Waiting waiting(*this);
  for (;;) {
    pollfd ends[2] = {{fd_, POLLOUT, 0}, {said_, POLLIN, 0}};
    if (::poll(ends, said_ >= 0 ? 2 : 1, waiting.look()) < 0) {
      if (errno == EINTR) continue;
      fail(Error::Kind::Command, "WRITE", name_, errno);
    }
    if (said_ >= 0 && ends[1].revents != 0) hear();
    // A closed or failed end is told by the send.
    if (ends[0].revents != 0) return;
    if (!waiting.goOn(false)) failGivenUp("WRITE", waiting.wait());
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
  Waiting waiting(*this);
  const auto until = std::chrono::steady_clock::now() + limit.value_or(std::chrono::milliseconds(0));
  std::optional<int> status = -1;
  for (;;) {
    int raw = 0;
    const pid_t ended = ::waitpid(child_, &raw, WNOHANG);
    if (ended == child_) {
      child_ = -1;
      status = exitStatus(raw);
      break;
    }
    if (ended < 0 && errno != EINTR) {
      child_ = -1;
      break;
    }
    if (limit && std::chrono::steady_clock::now() >= until) {
      stopProgram();
      status.reset();
      break;
    }
    if (said_ < 0 && !limit && waiting.look() < 0) {
      status = waitForChild(std::exchange(child_, -1));
      break;
    }
    // Its error output ends with it, unless a program it started holds it on:
    // hence a look now and then whether it has ended.
    pollfd said{said_, POLLIN, 0};
    const int look = limit ? 20 : waiting.look() < 0 ? 100 : waiting.look();
    if (::poll(&said, said_ >= 0 ? 1 : 0, look) > 0) hear();
    if (!waiting.goOn(!limit && jobRead())) {
      if (!limit) failGivenUp("CLOSE", waiting.wait());
      stopProgram();
      status.reset();
      break;
    }
  }
  if (said_ >= 0) hear();
  if (said_ >= 0) ::close(std::exchange(said_, -1));
  return status;
}

void OutputStream::stopProgram() {
  if (child_ < 0) return;
  ::kill(-child_, SIGKILL);
  ::kill(child_, SIGKILL);
  waitForChild(std::exchange(child_, -1));
}

bool OutputStream::jobRead() const {
  if (sent_ < 0) return false;
  // Nothing left in it, and not because the program closed its end unread,
  // which leaves an error on this one.
  int unread = 0;
  pollfd sent{sent_, 0, 0};
  return ::ioctl(sent_, SIOCOUTQ, &unread) == 0 && unread == 0 && ::poll(&sent, 1, 0) >= 0 &&
         (sent.revents & POLLERR) == 0;
}

void OutputStream::failProgram(int status) const {
  const std::string said = saidText(heard_);
  throw Error(Error::Kind::Command, "CLOSE",
              "Programm endete mit Status " + std::to_string(status) + (said.empty() ? "" : " und meldete: " + said),
              name_);
}

void OutputStream::failUnread(const char* operation, int code, bool stopped) const {
  const std::string said = saidText(heard_);
  throw Error(
      Error::Kind::Command, operation,
      withSaid("Das Programm " + name_ + " las den Auftrag nicht zu Ende" + (stopped ? " und wurde beendet" : ""),
               said),
      name_)
      .withOsCode(code);
}

void OutputStream::failGivenUp(const char* operation, const ProgramWait& wait) {
  stopProgram();
  if (said_ >= 0) hear();
  if (said_ >= 0) ::close(std::exchange(said_, -1));
  if (sent_ >= 0) ::close(std::exchange(sent_, -1));
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  const std::string waited = secondsText(wait.waited);
  throw Error(Error::Kind::Command, operation,
              withSaid("Das Programm " + name_ +
                           (wait.jobRead ? " hatte den Auftrag gelesen, endete aber " + waited + " lang nicht"
                                         : " las " + waited + " lang nichts vom Auftrag") +
                           " und wurde abgebrochen",
                       saidText(heard_)),
              name_);
}

void OutputStream::close() {
  if (fd_ < 0) return;
  if (child_ < 0) {
    if (::close(std::exchange(fd_, -1)) != 0) fail(Error::Kind::File, "CLOSE", name_, errno);
    return;
  }
  // The input ends, but stays at hand to tell whether the program has read it.
  ::shutdown(fd_, SHUT_WR);
  sent_ = std::exchange(fd_, -1);
  const int status = awaitProgram().value_or(-1);
  // A program that ends before it has read its whole job has not taken it,
  // whatever its status says.
  const bool read = jobRead();
  ::close(std::exchange(sent_, -1));
  if (status != 0) failProgram(status);
  if (!read) failUnread("CLOSE", 0, false);
}

void OutputStream::abandon() {
  stopProgram();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (sent_ >= 0) ::close(std::exchange(sent_, -1));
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

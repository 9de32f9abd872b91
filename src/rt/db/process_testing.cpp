#include "rt/db/process_testing.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <QThreadPool>

#include "rt/core/error.h"
#include "rt/core/fork_testing.h"
#include "rt/db/internal/scratch_files.h"
#include "rt/db/workareas.h"
#include "rt/os/file.h"
#include "rt/os/test_folders_testing.h"

extern char** environ;

namespace rt::db::testing {

namespace {

std::vector<std::filesystem::path> changes;
std::size_t killAt = 0;

void overTime(int) { ::_exit(kOverTime); }

// Names the ends of the pipes a station host reads its orders from and
// writes the stations' exit codes to.
constexpr const char* kHostVariable = "QIRA_STATION_HOST";

bool writeAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool readAll(int fd, void* data, std::size_t size) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = ::read(fd, bytes, size);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool sendText(int fd, const std::string& text) {
  const auto size = static_cast<std::uint32_t>(text.size());
  return writeAll(fd, &size, sizeof size) && writeAll(fd, text.data(), text.size());
}

std::optional<std::string> receiveText(int fd) {
  std::uint32_t size = 0;
  if (!readAll(fd, &size, sizeof size)) return std::nullopt;
  std::string text(size, '\0');
  if (!readAll(fd, text.data(), size)) return std::nullopt;
  return text;
}

std::optional<std::string>& order() {
  static std::optional<std::string> given;
  return given;
}

// In a station: the test process's test folders, in order, and where they
// wait meanwhile ("" for one that was not there).
std::vector<std::filesystem::path>& testProcessFolders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}
std::vector<std::filesystem::path>& asideFolders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

std::vector<std::filesystem::path> linesOf(const std::string& text) {
  std::vector<std::filesystem::path> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
    lines.emplace_back(text.substr(begin, end - begin));
  return lines;
}

// The host's side: each order a station forked, which goes on into the test
// (the host returns in it), the host waiting for its end. Ends with the
// test process's end of the pipe.
void serve(int orders, int codes) {
  for (;;) {
    const std::optional<std::string> folders = receiveText(orders);
    const std::optional<std::string> limit = folders ? receiveText(orders) : std::nullopt;
    const std::optional<std::string> text = limit ? receiveText(orders) : std::nullopt;
    const std::optional<std::string> own = text ? receiveText(orders) : std::nullopt;
    if (!own) ::_exit(0);
    int code = 11;  // no station forked
    if (const pid_t station = rt::testing::forkAlone(); station == 0) {
      ::close(orders);
      ::close(codes);
      order() = *text;
      testProcessFolders() = linesOf(*own);
      asideFolders() = linesOf(*folders);
      os::testing::makeTestFoldersAs(testProcessFolders());
      if (const int seconds = std::atoi(limit->c_str()); seconds > 0) {
        ::signal(SIGALRM, overTime);
        ::alarm(static_cast<unsigned>(seconds));
      }
      return;
    } else if (station > 0) {
      code = exitCode(station);
    }
    if (!writeAll(codes, &code, sizeof code)) ::_exit(0);
  }
}

// A station host for the current test, started when a run is first asked of
// it and ended with the test.
class Host {
 public:
  static std::unique_ptr<Host>& current() {
    static std::unique_ptr<Host> host;
    return host;
  }
  Host() {
    int orders[2], codes[2];
    if (::pipe(orders) != 0 || ::pipe(codes) != 0) throw std::runtime_error("no pipe");
    ::fcntl(orders[1], F_SETFD, FD_CLOEXEC);
    ::fcntl(codes[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> words = {std::filesystem::read_symlink("/proc/self/exe").string(),
                                      "--gtest_filter=" + currentTest(), "--gtest_brief=1"};
    std::vector<std::string> variables = {std::string(kHostVariable) + "=" + std::to_string(orders[0]) + "," +
                                          std::to_string(codes[1])};
    // The host runs this one test, not this process's shard of the tests.
    const auto inherited = [](std::string_view variable) {
      for (const char* own : {kHostVariable, "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"})
        if (variable.starts_with(std::string(own) + "=")) return false;
      return true;
    };
    for (char** variable = environ; *variable; ++variable)
      if (inherited(*variable)) variables.emplace_back(*variable);
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    ::close(orders[0]);
    ::close(codes[1]);
    orders_ = orders[1];
    codes_ = codes[0];
  }
  ~Host() {
    ::close(orders_);
    ::close(codes_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  int run(const std::string& asides, std::chrono::seconds limit, const std::string& text, const std::string& own) {
    int code = -1;
    if (!sendText(orders_, asides) || !sendText(orders_, std::to_string(limit.count())) || !sendText(orders_, text) ||
        !sendText(orders_, own) || !readAll(codes_, &code, sizeof code))
      ADD_FAILURE() << "the station host is gone";
    return code;
  }

 private:
  pid_t pid_ = -1;
  int orders_ = -1;
  int codes_ = -1;
};

// In the host: serves at the start of the test it was started for. In a
// station: the test ending before its order was carried out ends it.
class StationListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    const char* host = std::getenv(kHostVariable);
    // A station makes the folders of this test alone, those of the tests
    // before it gone.
    if (!host && !order()) os::testing::makeTestFoldersAs({});
    if (!host || order()) return;
    int orders = -1, codes = -1;
    if (std::sscanf(host, "%d,%d", &orders, &codes) != 2) ::_exit(12);
    // Not for programs a station starts.
    ::unsetenv(kHostVariable);
    serve(orders, codes);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!order()) {
      Host::current().reset();
      return;
    }
    std::fprintf(stderr, "station: the test ended before its order \"%s\"\n", order()->c_str());
    std::fflush(nullptr);
    ::_exit(kNotReached);
  }
};

[[maybe_unused]] const bool listening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StationListener);
  return true;
}();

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

int runOver(const std::string& text, std::chrono::seconds limit) {
  static std::atomic<int> runs{0};
  const std::string base = (std::filesystem::temp_directory_path() /
                            ("qira-aside-" + std::to_string(::getpid()) + "-" + std::to_string(++runs)))
                               .string();
  // The test's folders wait aside, so that the station makes its own under
  // their names: a path it notes (in a journal, say) is the test's.
  const std::vector<std::filesystem::path>& own = os::testing::testFolders();
  std::error_code ec;
  std::string names, asides;
  for (std::size_t n = 0; n < own.size(); ++n) {
    const std::filesystem::path aside = base + "." + std::to_string(n);
    const bool moved = std::filesystem::exists(own[n], ec) && (std::filesystem::rename(own[n], aside, ec), !ec);
    names += own[n].string() + "\n";
    asides += (moved ? aside.string() : std::string()) + "\n";
  }
  if (!Host::current()) Host::current() = std::make_unique<Host>();
  const int code = Host::current()->run(asides, limit, text, names);
  // A folder the station did not take over comes back; what it made goes.
  const std::vector<std::filesystem::path> waiting = linesOf(asides);
  for (std::size_t n = 0; n < own.size(); ++n) {
    if (!waiting[n].empty() && !std::filesystem::exists(waiting[n], ec)) continue;
    std::filesystem::remove_all(own[n], ec);
    if (!waiting[n].empty()) std::filesystem::rename(waiting[n], own[n], ec);
    EXPECT_FALSE(ec) << own[n] << ": " << ec.message();
  }
  return code;
}

std::string currentTest() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
}

int runAtStation(std::size_t value, const std::function<int(std::size_t)>& work, std::chrono::seconds limit,
                 std::source_location place) {
  const std::string site = "at " + std::string(place.file_name()) + ":" + std::to_string(place.line());
  // What the calls of the current test gave, in order.
  static std::string test;
  static std::vector<int> results;
  // A station ordered to another kind of call does not come here.
  if (order() && !order()->starts_with("at ")) return 0;
  if (order()) {
    std::istringstream words(*order());
    std::string ordered;
    std::getline(words, ordered);
    std::size_t at = 0, given = 0;
    words >> at >> given;
    std::vector<int> before(given);
    for (int& result : before) words >> result;
    if (ordered != site) {
      // A call before the one ordered: what it gave in the test process.
      if (results.size() >= before.size()) {
        std::fprintf(stderr, "station: more calls than the test made before %s\n", ordered.c_str());
        std::fflush(nullptr);
        ::_exit(kNotReached);
      }
      results.push_back(before[results.size()]);
      return results.back();
    }
    takeOverTestFolders();
    int code = 9;
    try {
      code = work(at);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "station: %s\n", error.what());
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  if (test != currentTest()) {
    test = currentTest();
    results.clear();
  }
  std::string text = site + "\n" + std::to_string(value) + " " + std::to_string(results.size());
  for (int result : results) text += " " + std::to_string(result);
  const int code = runOver(text, limit);
  results.push_back(code);
  return code;
}

const std::optional<std::string>& stationOrder() { return order(); }

void takeOverTestFolders() {
  closeAll();
  // Its list went with its own folders.
  startNewScratchList();
  const std::vector<std::filesystem::path>& test = testProcessFolders();
  const std::vector<std::filesystem::path>& aside = asideFolders();
  for (std::size_t n = 0; n < test.size() && n < aside.size(); ++n) {
    if (aside[n].empty()) continue;
    std::error_code ec;
    std::filesystem::remove_all(test[n], ec);
    std::filesystem::rename(aside[n], test[n], ec);
    if (ec) std::fprintf(stderr, "station: %s not taken over: %s\n", test[n].c_str(), ec.message().c_str());
  }
}

pid_t forkStation() {
  // Joins the pool's idle threads too, which it would keep for a while.
  QThreadPool::globalInstance()->waitForDone();
  return rt::testing::forkAlone();
}

pid_t spawn(const std::function<int()>& work, std::chrono::seconds limit) {
  const pid_t pid = forkStation();
  // The caller would wait for a child that is not there, or kill pid -1.
  if (pid < 0) throw std::runtime_error("no station forked");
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
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void killBeforeChange(std::size_t n) {
  changes.clear();
  killAt = n;
  os::setChangeHook(noteChange);
}

const std::vector<std::filesystem::path>& changesNoted() { return changes; }

}  // namespace rt::db::testing

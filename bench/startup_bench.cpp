// Start to main menu on generated installations, side by side with a new
// empty one in the same run: each start is a process of its own, as at a
// workstation, answering the start dialog at once and leaving the appointment
// list at its first page; the clock stops when the main menu waits for its
// first key. Prints the fastest of the starts of each installation and its
// ratio to the empty one's, for the whole process and for the main procedure
// alone. Run by hand: startup_bench [-n STARTS] ROOT..., the roots made by
// qira-gendata.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "folder.h"
#include "installation.h"
#include "rt/console/console.h"
#include "rt/console/keys.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui_testing.h"
#include "shell/shell.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string screenLine(const rt::console::Screen& screen, int row) {
  std::string line;
  for (int column = 0; column < rt::console::kColumns; ++column)
    line += static_cast<char>(screen.at(row, column).character);
  return line;
}

bool screenShows(const rt::console::Screen& screen, std::string_view text) {
  for (int row = 0; row < rt::console::kRows; ++row)
    if (screenLine(screen, row).find(text) != std::string::npos) return true;
  return false;
}

// Stands in for the clerk at the console window: leaves the appointment list
// at once and, when the main menu waits, tells the time and ends the run.
class MenuProbe : public rt::console::Terminal {
 public:
  MenuProbe(rt::console::Console& console, Clock::time_point processStart)
      : console_(console), window_(*console.terminal()), processStart_(processStart) {
    console_.setTerminal(this);
  }
  ~MenuProbe() override { console_.setTerminal(&window_); }
  MenuProbe(const MenuProbe&) = delete;
  MenuProbe& operator=(const MenuProbe&) = delete;

  void mainStarts() { mainStart_ = Clock::now(); }

 private:
  bool awaitKey(int) override {
    if (!console_.keyboard().empty()) return true;
    const rt::console::Screen& screen = console_.screen();
    if (screenShows(screen, "H A U P T A U S W A H L")) {
      std::printf("menu %.6f %.6f\n", secondsSince(processStart_), secondsSince(mainStart_));
      std::fflush(stdout);
      throw rt::ProgramEnd{0};
    }
    if (screenShows(screen, "Weiter mit ENTER")) {
      console_.keyboard().push(rt::console::key::f(10));
      return true;
    }
    std::fprintf(stderr, "unexpected wait for a key; the screen:\n");
    for (int row = 0; row < rt::console::kRows; ++row) std::fprintf(stderr, "%s\n", screenLine(screen, row).c_str());
    throw rt::ProgramEnd{3};
  }
  bool idle(int hundredths) override { return window_.idle(hundredths); }
  void screenChanged() override { window_.screenChanged(); }

  rt::console::Console& console_;
  rt::console::Terminal& window_;
  Clock::time_point processStart_;
  Clock::time_point mainStart_;
};

// One start of the program, as main() runs it, on the installation in QIRA_ROOT.
int startOnce(int argc, char** argv, Clock::time_point processStart) {
  QApplication application(argc, argv);
  app::registerSubsystems();
  rt::ErrorHandlerScope errorBox(shell::defaultErrorBox);
  shell::EngineSetup();
  const std::unique_ptr<QWidget> window = shell::ConsoleSetup();
  MenuProbe probe(rt::console::console(), processStart);
  rt::gui::testing::DialogScript start(std::chrono::minutes(10));
  start.then("DisplayLogo", [](QWidget& logo) { rt::gui::testing::press(logo, 'l'); });
  int code = 0;
  try {
    probe.mainStarts();
    shell::MAIN();
  } catch (const rt::ProgramEnd& end) {
    code = end.exitCode;
  } catch (const rt::Error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    code = 1;
  }
  rt::db::closeAll();
  return code;
}

struct Times {
  double process = 0;
  double main = 0;
};

// A start in a process of its own; the parent's clock runs from the spawn.
Times timedStart(const std::filesystem::path& root) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string rootVariable = "QIRA_ROOT=" + root.string();
  std::vector<char*> environment;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "QIRA_ROOT=", 10) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
      environment.push_back(*e);
  environment.push_back(rootVariable.data());
  environment.push_back(const_cast<char*>("QT_QPA_PLATFORM=offscreen"));
  environment.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char child[] = "--start";
  char* arguments[] = {self, child, nullptr};
  const Clock::time_point spawned = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self, &actions, nullptr, arguments, environment.data()) != 0) throw std::runtime_error("spawn");
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string output;
  char buffer[256];
  Times times;
  bool reached = false;
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
    if (!reached && output.find('\n') != std::string::npos) {
      times.process = secondsSince(spawned);
      reached = true;
    }
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  double inProcess = 0;
  if (!reached || std::sscanf(output.c_str(), "menu %lf %lf", &inProcess, &times.main) != 2 || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    throw std::runtime_error("no main menu on " + root.string() + ": " + output);
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point processStart = Clock::now();
  if (argc == 2 && std::string(argv[1]) == "--start") return startOnce(argc, argv, processStart);

  int starts = 5;
  std::vector<std::filesystem::path> roots;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "-n" && i + 1 < argc)
      starts = std::atoi(argv[++i]);
    else
      roots.emplace_back(argv[i]);
  }
  const std::filesystem::path empty = bench::benchDirectory() / "empty";
  std::filesystem::remove_all(empty);
  setup::buildInstallation(empty);
  roots.insert(roots.begin(), empty);

  // Round after round over every installation, so that the load of the
  // machine falls on all of them alike.
  std::vector<std::vector<Times>> times(roots.size());
  timedStart(empty);  // the libraries into the page cache
  for (int round = 0; round < starts; ++round)
    for (std::size_t i = 0; i < roots.size(); ++i) times[i].push_back(timedStart(roots[i]));

  auto fastest = [](const std::vector<Times>& all, double Times::*part) {
    double best = all.front().*part;
    for (const Times& t : all) best = std::min(best, t.*part);
    return best;
  };
  auto slowest = [](const std::vector<Times>& all, double Times::*part) {
    double worst = all.front().*part;
    for (const Times& t : all) worst = std::max(worst, t.*part);
    return worst;
  };
  std::printf("%-40s %22s %22s %8s %8s\n", "installation", "process s (min..max)", "main s (min..max)", "ratio",
              "main");
  for (std::size_t i = 0; i < roots.size(); ++i) {
    std::printf("%-40s %10.3f..%-10.3f %10.3f..%-10.3f %8.2f %8.2f\n", roots[i].string().c_str(),
                fastest(times[i], &Times::process), slowest(times[i], &Times::process), fastest(times[i], &Times::main),
                slowest(times[i], &Times::main),
                fastest(times[i], &Times::process) / fastest(times[0], &Times::process),
                fastest(times[i], &Times::main) / fastest(times[0], &Times::main));
  }
  std::filesystem::remove_all(empty);
  return 0;
}

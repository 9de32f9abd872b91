// The program as a process of its own, for the tests that run it so: its
// whole start from main on, with the user's keys taken from the command line
// instead of the keyboard. Arguments: the key that answers the start dialog,
// then steps in order: keys typed on the console ("\r" Enter, "\x1b" Esc),
// "@mark=FILE" makes the file, "@wait=FILE" waits until it is there, so that
// two such processes can meet, "@bild=FILE" saves the console window as a
// picture to look at; "@desktop=WIDTHxHEIGHT" first gives the desktop the
// window is laid out for; "@station=NAME" names the station as its stores
// sign; "@geduld=MS" waits that long for another station's hold before
// asking; "@anhalten=FILE:MARK:WAIT" holds the program at its next change
// of a file named FILE, in the middle of what it writes, making MARK and
// going on once WAIT is there; "@abbrechen=FILE:N" kills the program, as
// kill -9 does, just before its N-th change of a file named FILE ("*.JNL":
// of any name with that ending) from there on; given before any keys, from
// the program's start on, so that what its start does (taking back a store
// cut off) is counted. "@lesen" makes the next key come a while after the
// one before, as a clerk presses it once the screen is read: what comes on
// its own takes no key typed on in one motion. Before each step the screen
// the user sees is written to standard output, and while the program stands
// by for another station each screen that differs from the last; at the end
// the exit code of the program, or 99 when it still waited for a key that no
// step gave.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/program.h"
#include "rt/console/console_testing.h"
#include "rt/core/busy.h"
#include "rt/core/collation.h"
#include "rt/db/settings.h"
#include "rt/gui/console_window.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/os/file.h"
#include "shell/startup.h"

namespace {

constexpr std::string_view kMark = "@mark=";
constexpr std::string_view kWait = "@wait=";
constexpr std::string_view kPicture = "@bild=";
constexpr std::string_view kDesktop = "@desktop=";
constexpr std::string_view kStation = "@station=";
constexpr std::string_view kPatience = "@geduld=";
constexpr std::string_view kHalt = "@anhalten=";
constexpr std::string_view kKill = "@abbrechen=";
constexpr std::string_view kRead = "@lesen";
constexpr auto kLongestWait = std::chrono::seconds(30);
constexpr auto kLongestHalt = std::chrono::seconds(120);

void showScreen(rt::console::testing::ScriptedConsole& keys) {
  std::printf("--- Bildschirm\n");
  for (const std::string& line : rt::console::testing::screenLines(keys.console().screen()))
    std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void savePicture(const std::string& file) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<rt::gui::ConsoleWindow*>(window) != nullptr && window->isVisible())
      window->grab().save(QString::fromStdString(file));
}

void waitFor(const std::filesystem::path& file, std::chrono::seconds longest = kLongestWait) {
  const auto until = std::chrono::steady_clock::now() + longest;
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The hold of "@anhalten": the file's name, then the mark and the wait.
std::vector<std::string> halt;

void haltAtChange(const std::filesystem::path& file) {
  if (halt.empty() || rt::upper(file.filename().string()) != rt::upper(halt[0])) return;
  const std::vector<std::string> held = std::exchange(halt, {});
  rt::os::setChangeHook(nullptr);
  std::ofstream(held[1]) << "da\n";
  waitFor(held[2], kLongestHalt);
}

void armHalt(std::string_view step) {
  const std::size_t first = step.find(':');
  const std::size_t second = step.find(':', first + 1);
  halt = {std::string(step.substr(0, first)), std::string(step.substr(first + 1, second - first - 1)),
          std::string(step.substr(second + 1))};
  rt::os::setChangeHook(haltAtChange);
}

// The kill of "@abbrechen": the file's name and the changes of it still to come.
std::string killedAt;
int changesLeft = 0;

void killAtChange(const std::filesystem::path& file) {
  const std::string name = rt::upper(file.filename().string());
  const std::string wanted = rt::upper(killedAt);
  const bool named = wanted.starts_with('*') ? name.ends_with(wanted.substr(1)) : name == wanted;
  if (named && --changesLeft == 0) ::kill(::getpid(), SIGKILL);
}

void armKill(std::string_view step) {
  const std::size_t colon = step.find(':');
  killedAt = std::string(step.substr(0, colon));
  changesLeft = std::stoi(std::string(step.substr(colon + 1)));
  rt::os::setChangeHook(killAtChange);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Aufruf: %s STARTTASTE [SCHRITT ...]\n", argv[0]);
    return 2;
  }
  // The test kit's application, the one its dialog script watches.
  rt::gui::testing::application();
  rt::console::testing::ScriptedConsole keys;
  // Another workstation may hold a table: the retries wait as at a desk.
  keys.waitInRealTime();
  // Whether a step typed keys yet.
  bool typing = false;
  for (int k = 2; k < argc; ++k) {
    const std::string step = argv[k];
    if (step.starts_with(kDesktop)) {
      const std::string size = step.substr(kDesktop.size());
      rt::gui::setDesktopSize({std::stoi(size), std::stoi(size.substr(size.find('x') + 1))});
      continue;
    }
    if (step.starts_with(kStation)) {
      rt::db::setStationName(step.substr(kStation.size()));
      continue;
    }
    if (step == kRead) {
      keys.hesitate();
      continue;
    }
    if (step.starts_with(kPatience)) {
      rt::db::setLockPatience(std::chrono::milliseconds(std::stoi(step.substr(kPatience.size()))));
      continue;
    }
    if (step.starts_with(kKill) && !typing) {
      armKill(std::string_view(step).substr(kKill.size()));
      continue;
    }
    typing = typing || !step.starts_with("@");
    keys.look([&keys, step] {
      showScreen(keys);
      if (step.starts_with(kMark)) std::ofstream(step.substr(kMark.size())) << "da\n";
      if (step.starts_with(kWait)) waitFor(step.substr(kWait.size()));
      if (step.starts_with(kPicture)) savePicture(step.substr(kPicture.size()));
      if (step.starts_with(kHalt)) armHalt(std::string_view(step).substr(kHalt.size()));
      if (step.starts_with(kKill)) armKill(std::string_view(step).substr(kKill.size()));
    });
    if (!step.starts_with("@")) keys.type(step);
  }
  const char startKey = argv[1][0];
  rt::gui::testing::DialogScript start(std::chrono::seconds(30));
  start.then("DisplayLogo", [startKey](QWidget& window) {
    rt::gui::testing::press(window, startKey);
    // The script's keys come on a clock of their own, not the window
    // system's: the start key is no key of their typing.
    rt::console::answerHold().forget();
  });
  int code = 99;
  try {
    code = app::runProgram([&keys] {
      std::unique_ptr<QWidget> window = shell::ConsoleSetup();
      keys.takeKeysBack();
      rt::setStandByHandler(
          [&keys, drawn = rt::setStandByHandler({}), shown = std::string()](std::chrono::milliseconds time) mutable {
            std::string screen;
            for (const std::string& line : rt::console::testing::screenLines(keys.console().screen())) screen += line;
            if (std::exchange(shown, screen) != screen) showScreen(keys);
            drawn(time);
          });
      return window;
    });
  } catch (const rt::console::testing::ScriptExhausted&) {
    showScreen(keys);
  }
  std::printf("--- Ende %d\n", code);
  return code;
}

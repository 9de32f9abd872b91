// The program as a process of its own, for the tests that run it so: its
// whole start from main on, with the user's keys taken from the command line
// instead of the keyboard. Arguments: the key that answers the start dialog,
// then steps in order: keys typed on the console ("\r" Enter, "\x1b" Esc),
// "@mark=FILE" makes the file, "@wait=FILE" waits until it is there, so that
// two such processes can meet, "@bild=FILE" saves the console window as a
// picture to look at; "@desktop=WIDTHxHEIGHT" first gives the desktop the
// window is laid out for. Before each step the screen the user sees is
// written to standard output; at the end the exit code of the program, or 99
// when it still waited for a key that no step gave.
#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "app/program.h"
#include "rt/console/console_testing.h"
#include "rt/gui/console_window.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "shell/startup.h"

namespace {

constexpr std::string_view kMark = "@mark=";
constexpr std::string_view kWait = "@wait=";
constexpr std::string_view kPicture = "@bild=";
constexpr std::string_view kDesktop = "@desktop=";
constexpr auto kLongestWait = std::chrono::seconds(30);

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

void waitFor(const std::filesystem::path& file) {
  const auto until = std::chrono::steady_clock::now() + kLongestWait;
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
  for (int k = 2; k < argc; ++k) {
    const std::string step = argv[k];
    if (step.starts_with(kDesktop)) {
      const std::string size = step.substr(kDesktop.size());
      rt::gui::setDesktopSize({std::stoi(size), std::stoi(size.substr(size.find('x') + 1))});
      continue;
    }
    keys.look([&keys, step] {
      showScreen(keys);
      if (step.starts_with(kMark)) std::ofstream(step.substr(kMark.size())) << "da\n";
      if (step.starts_with(kWait)) waitFor(step.substr(kWait.size()));
      if (step.starts_with(kPicture)) savePicture(step.substr(kPicture.size()));
    });
    if (!step.starts_with(kMark) && !step.starts_with(kWait) && !step.starts_with(kPicture)) keys.type(step);
  }
  const char startKey = argv[1][0];
  rt::gui::testing::DialogScript start(std::chrono::seconds(30));
  start.then("DisplayLogo", [startKey](QWidget& window) { rt::gui::testing::press(window, startKey); });
  int code = 99;
  try {
    code = app::runProgram([&keys] {
      std::unique_ptr<QWidget> window = shell::ConsoleSetup();
      keys.takeKeysBack();
      return window;
    });
  } catch (const rt::console::testing::ScriptExhausted&) {
    showScreen(keys);
  }
  std::printf("--- Ende %d\n", code);
  return code;
}

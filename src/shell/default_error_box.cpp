/*
 * Shows a run-time error and, on request, writes its report to a numbered text file.
 * defaultErrorBox builds the report once with errorDescription and uses it both in the question
 * and, framed by errorLogText, in the file. Each path returns Raise, so the error goes on
 * unchanged.
 */
#include "shell/default_error_box.h"

#include <cstdio>
#include <optional>
#include <string>

#include "rt/core/codepage.h"
#include "rt/gui/message_box.h"
#include "rt/os/paths.h"
#include "rt/os/whole_file.h"
#include "shell/error_handler.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr int kLastLogNumber = 99;

// Number 2 gives FEHLER02.LOG. A backslash is put in only where the directory lacks one, and an
// empty directory leaves the bare name.
std::string logName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "FEHLER%02d.LOG", number);
  std::string directory = rt::os::defaultDirectory();
  if (!directory.empty() && directory.back() != '\\') directory += '\\';
  return directory + name;
}

// The drive path of the file written, or nothing when none could be.
std::optional<std::string> writeNumberedLog(const std::string& report) {
  const std::string text = rt::cp850ToWindows(errorLogText(report));
  for (int number = 1; number <= kLastLogNumber; ++number) {
    const std::string name = logName(number);
    // An existing file makes writeNewFile fail, so older logs stay as they are and the next number
    // is tried; a directory that cannot be written fails all 99 times.
    if (rt::os::writeNewFile(name, text)) return name;
  }
  return std::nullopt;
}

}  // namespace

rt::ErrorAnswer defaultErrorBox(const rt::Error& error) {
  if (error.severity() <= 1) return rt::ErrorAnswer::Raise;
  const std::string report = errorDescription(error);
  const std::string question = report + "\r\nFehlerprotokoll in eine Datei schreiben?";
  if (rt::gui::messageBox(nullptr, question, kErrorBoxTitle, rt::gui::Buttons::YesNo, rt::gui::Icon::Critical,
                          std::nullopt, rt::gui::Coming::OnItsOwn) != rt::gui::Answer::Yes)
    return rt::ErrorAnswer::Raise;
  if (std::optional<std::string> written = writeNumberedLog(report))
    rt::gui::alert(nullptr, "Das Fehlerprotokoll steht in " + *written + ".", kErrorBoxTitle);
  else
    rt::gui::alert(nullptr, std::string("Das Fehlerprotokoll ließ sich nicht schreiben."_cp850), kErrorBoxTitle);
  return rt::ErrorAnswer::Raise;
}

}  // namespace shell

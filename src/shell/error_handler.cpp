#include "shell/error_handler.h"

#include <optional>

#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/message_box.h"
#include "rt/os/paths.h"
#include "shell/firm.h"
#include "shell/head_office.h"
#include "shell/settings.h"
#include "tables/opener.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr std::string_view kCrLf = "\r\n";
// The program runs in one thread.
constexpr std::string_view kThread = "1";
constexpr std::string_view kThreadObject = "Thread";

// A plain open: the log is written while the program is already failing, so
// nothing waits or asks here but the append's own locking question.
void writeLog(const std::string& report) {
  rt::db::SelectScope selected(rt::db::freeArea());
  rt::db::WorkArea& log = rt::db::current();
  // A log held elsewhere (a check run) is not waited for: the program is ending.
  if (!log.use("AK_F_LOG")) return;
  tables::Satzappend();
  log.put("DATUM", rt::today());
  log.put("ZEIT", rt::timeText());
  log.put("LOGTEXT", rt::Value::memo(errorLogText(report)));
  log.close();
}

// While the log is written a fault must not come back to the handler.
bool saving = false;

[[noreturn]] void saveAndEnd(const std::string& report) {
  struct Saving {
    Saving() { saving = true; }
    ~Saving() { saving = false; }
  } guard;
  try {
    rt::db::closeAll();
    writeLog(report);
  } catch (const rt::Error& failure) {
    rt::db::closeAll();
    rt::gui::alert(nullptr,
                   report + std::string(kCrLf) + std::string(kCrLf) +
                       std::string("Das Fehlerprotokoll AK_F_LOG ließ sich nicht schreiben: "_cp850) + failure.what(),
                   kErrorBoxTitle);
  }
  throw rt::ProgramEnd{1};
}

}  // namespace

std::string errorDescription(const rt::Error& error) {
  const std::string crlf(kCrLf);
  std::string text = "Fehlerart: " + std::string(rt::kindName(error.kind())) + ": " + error.description() + crlf;
  text += "in Operation: " + error.operation() + crlf;
  text += "in Thread: " + std::string(kThread) + crlf;
  if (!error.file().empty()) text += "Datei: " + rt::os::pathText(error.file()) + crlf;
  text += "aufgerufen von:" + crlf;
  for (const std::string& routine : rt::callChain(10)) text += routine + crlf;
  return text;
}

// Empty brackets would send the clerk looking for a number: without one the line is left out.
std::string errorReport(const rt::Error& error) {
  const std::string text = errorDescription(error) + "Wiederholen mit <JA>, Datenretten + Ende mit <NEIN>";
  std::string telephone = headOfficeFile().telephone;
  if (const std::optional<Firm> own = shownFirm(); telephone.empty() && own) telephone = own->telephone;
  if (telephone.empty()) return text;
  return text + std::string(kCrLf) + "(Service-Telefon: " + telephone + ")";
}

std::string errorLogText(const std::string& report) {
  std::string text = rt::today().text() + std::string(kCrLf) + rt::timeText() + std::string(kCrLf) + report;
  text += std::string(kCrLf) + "Datenverzeichnis: " + settingText(var::cDatver);
  text += std::string(kCrLf) + "Thread: " + std::string(kThread) + "/" + std::string(kThreadObject);
  return text;
}

rt::ErrorAnswer FehlerBehandlung(const rt::Error& error) {
  if (error.severity() <= 1 || saving) return rt::ErrorAnswer::Raise;
  const std::string report = errorReport(error);
  if (rt::gui::messageBox(nullptr, report, kErrorBoxTitle, rt::gui::Buttons::YesNo, rt::gui::Icon::Critical,
                          rt::gui::Answer::No, rt::gui::Coming::OnItsOwn) == rt::gui::Answer::Yes)
    return rt::ErrorAnswer::Raise;
  saveAndEnd(report);
}

void installFehlerBehandlung() {
  // Never given back, as the forms keep it to the end of the run.
  static auto* installed = new std::optional<rt::ErrorHandlerScope>();
  if (!installed->has_value()) installed->emplace(FehlerBehandlung);
}

}  // namespace shell

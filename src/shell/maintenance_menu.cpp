/*
 * Builds menu 7 and the steps behind it that are not routines of their own. BEMENUF() hands
 * runSubMenu() a table of lines and a table of codes with their actions; the action then calls a
 * local function, a function declared in menus.h, or a routine found by its name. Settings such as
 * the network directory are read when the action runs, so a change made in the same menu counts at
 * once.
 */
#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/os/commands.h"
#include "rt/os/listing.h"
#include "shell/code_word.h"
#include "shell/internal/settings_sync.h"
#include "shell/menus.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "shell/sub_menu.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr std::string_view kBackupFolder = "C:\\QIRA\\SERVER";

// The network directory's tables and memo files, no index files, into the
// local backup folder.
void backUpServer() {
  // An empty listing stands for a missing folder and for an empty one. In the second case MD
  // fails, which does no harm as its status is not used.
  if (rt::os::listFiles(kBackupFolder).empty()) rt::os::runCommandLine("/C MD " + std::string(kBackupFolder));
  // cNetver has to end with a backslash, since the pattern is appended directly. "*.DB?" takes
  // .DBF and .DBT files but leaves .NTX files out.
  const int status = rt::os::runCommandLine("/C COPY " + settingText(var::cNetver) + "*.DB? " +
                                            std::string(kBackupFolder) + "\\*.DB?");
  if (status == 0) return;
  // A backup believed whole would be trusted when it is needed.
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(10, 10,
                "Die Sicherung nach " + std::string(kBackupFolder) + std::string(" ist nicht vollständig."_cp850));
  console.write(12, 10,
                std::string("Prüfen Sie das Netzwerk-Verzeichnis "_cp850) + settingText(var::cNetver) +
                    " und sichern Sie erneut.");
  rt::console::pause(console, rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
}

void distribution() {
  // A refused code word just returns to the menu.
  if (passesCodeWord(var::cCodewort7)) callChosen("ZumAbholen");
}

void fullDownload() {
  Gesamtdatenbank();
  rt::memvars().set(var::prog, " ");
}

}  // namespace

void BEMENUF() {
  static const SubMenu menu{
      false,
      "  7  Programm/Datenpflege  ",
      {"1  Konfiguration des Arbeitsplatzes", "2  Sicherung SERVER->c:\\QIRA\\SERVER",
       "3  QZ: Daten zum Abholverzeichnis", std::string("4  Vorverträge->Veträge 700000~899999"_cp850), ".       ",
       "N  Neue Programme vom Server ", ".     (danach Programmneustart)", ".                                 ",
       std::string("A  Abgleich-Übertragung zum Server"_cp850), ".     ( nur von LTs(!) zum Server ) ",
       ".                                 ", "G  Gesamtdatenbank vom Server(auf LTs) ",
       "!, F10 oder ESC = Ende        "},
      {{"10", [] { rt::memvars().set(var::prog, " "); }},
       {"12", fullDownload},
       {"1", PC_konfigurieren},
       {"2", backUpServer},
       {"3", distribution},
       {"4", byName("VorVertrag_wird_Vertrag")},
       {"6", programUpdateOnRequest},
       {"9", byName("TTPRO5CS")}},
      false};
  runSubMenu(menu);
}

}  // namespace shell

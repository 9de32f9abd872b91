#include <string>
#include <vector>

#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "shell/internal/counted_copies.h"
#include "shell/internal/settings_sync.h"
#include "shell/internal/station_files.h"
#include "shell/menus.h"
#include "shell/settings.h"
#include "shell/text_mode.h"
#include "tables/check_runs.h"
#include "tables/opener.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr std::string_view kLocal = "C:\\QIRA\\";
constexpr std::string_view kTracking[] = {"tbest", "tvbest", "tvv", "tvers", "tauftr"};
constexpr std::string_view kOwnTracking = "C:\\QIRA\\t*.db?";
constexpr std::string_view kKeptTracking = "C:\\QIRA\\t*.bk?";
// Below the question, which stays in sight.
constexpr rt::console::ProgressPlace kCopyProgress = {.row = 17, .column = 5};

std::string local(std::string_view name) { return std::string(kLocal) + std::string(name); }

rt::db::Structure structureOf(const std::string& table) {
  rt::db::SelectScope scope(rt::db::freeArea());
  tables::DBaufmachen(table, "", "S");
  rt::db::Structure fields = rt::db::current().structure();
  rt::db::current().close();
  return fields;
}

// Before the server's tables replace the station's, whose layouts they keep.
void structureCopies() {
  for (std::string_view table : kTracking)
    rt::db::createTable(local(std::string(table) + "0"), structureOf(std::string(table)));
}

bool confirmed() {
  rt::console::Console& console = rt::console::console();
  console.clear(6, 0, rt::console::kLastRow, rt::console::kLastColumn);
  console.write(6, 5, "Dieses Programm bitte nur im Netzwerkbetrieb ausführen!"_cp850);
  console.write(8, 5, "Dieses Programm holt sich alle Daten-Files vom Server");
  console.write(9, 5, "und kopiert sie über die Daten-Files dieses Arbeitsrechners!"_cp850);
  console.write(11, 5, "ACHTUNG: HABEN SIE SCHON ALLE DATEN AUF DEN SERVER ÜBERTRAGEN,"_cp850);
  console.write(12, 5, "die Sie lokal auf diesem Arbeitsrechner erfaßt haben?"_cp850);
  console.write(13, 5, "(Wenn nicht, brechen Sie mit ´n´ ab und wählen Sie Punkt 7A !"_cp850);
  console.write(15, 5, "Möchten Sie jetzt die Gesamt-Daten vom Server holen?"_cp850);
  std::string answer = "n";
  console.addField(bindText(answer));
  console.read();
  return answer == "j";
}

void tell(std::string_view first, std::string_view second) {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(10, 5, first);
  console.write(12, 5, second);
  rt::console::pause(console, rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
}

// Every file the pattern names, or false.
[[nodiscard]] bool copiedWhole(const std::string& from, const std::string& to) {
  const std::vector<Copy> copies = {{from, to}};
  const std::size_t files = filesOf(copies);
  return files > 0 && copyCounted(copies, kCopyProgress) == files;
}

// Every file staged so far, put in place of the station's of that name.
[[nodiscard]] bool putStagedInPlace(const std::string& description) {
  std::vector<std::string> targets;
  for (const rt::os::DirectoryEntry& file : rt::os::listFiles(staged("*.*"))) targets.push_back(local(file.name));
  return putInPlace(targets, description);
}

// The station's unsent changes and its settings, kept before anything of
// the server's comes in.
[[nodiscard]] bool keptStation() {
  const int own = static_cast<int>(rt::os::listFiles(kOwnTracking).size());
  return rt::os::copyFiles(kOwnTracking, staged(kKeptTracking)) == own &&
         rt::os::copyFile(kSettingsFile, staged(kSettingsBackup)) &&
         putStagedInPlace("Sicherung vor dem Holen der Gesamtdaten");
}

// The server's tables with the station's settings and empty tracking tables,
// staged beside C:\QIRA\ to replace the station's all at once: a download cut
// on the way leaves the station as it was, or finished by the next start.
[[nodiscard]] bool stagedDownload(const OwnFields& own, const std::string& qzver, const rt::Value& textprog,
                                  const rt::Value& comcom) {
  if (!copiedWhole(own.netver + "*.DB?", staged(""))) return false;
  if (!rt::os::fileExists(staged(kSettingsFile)) && !rt::os::copyFile(kSettingsFile, staged(kSettingsFile)))
    return false;
  const bool filled = fillStagedSettings([&](rt::db::WorkArea& settings) {
    writeOwn(settings, own, own.netver);
    settings.put("qzver", qzver);
    settings.put("textprog", textprog);
    settings.put("comcom", comcom);
  });
  if (!filled) return false;
  for (std::string_view table : kTracking)
    rt::db::createTable(staged(local(table)), structureOf(local(std::string(table) + "0")));
  return true;
}

}  // namespace

void Gesamtdatenbank() {
  // A declined download changes nothing.
  if (!confirmed()) return;
  settleStationFiles();
  structureCopies();
  // As this pass loaded it: the start-up may have found the transfer drive.
  const std::string qzver = settingText(var::cQZver);
  rt::db::WorkArea& before = openSettings();
  const OwnFields own = hold(before);
  const rt::Value textprog = before.get("textprog");
  const rt::Value comcom = before.get("comcom");
  before.close();
  if (!keptStation()) {
    settleStationFiles();
    return tell("Die Änderungsdateien dieses PCs ließen sich nicht sichern (C:\\QIRA\\t*.bk?)."_cp850,
                "Es wurde nichts vom Server geholt.");
  }
  bool done = false;
  try {
    done = stagedDownload(own, qzver, textprog, comcom) && putStagedInPlace("Gesamtdaten vom Server");
  } catch (const rt::Error&) {
  }
  settleStationFiles();
  if (!done)
    return tell("Die Daten von " + own.netver + std::string(" ließen sich nicht vollständig holen."_cp850),
                "Einstellungen und Änderungsdateien dieses PCs sind geblieben. Bitte wiederholen."_cp850);
  tables::ineuxc();
}

}  // namespace shell

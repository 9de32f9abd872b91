/*
 * Replaces the workstation's settings table by the server's copy while keeping the fields that
 * belong to the workstation, then fetches newer program and extra files. syncSettings first
 * settles what an interrupted run left behind and then takes the local or the network path. Both
 * read the own fields with hold, close the table and call takeOver, which checks the copy, stages
 * it with the own fields already written and puts it in place together with the backup. When a
 * step of that fails, the reason is shown and the own fields go into the old local table instead.
 * The table has to be closed before takeOver, because its file is replaced there.
 */
#include "shell/internal/settings_sync.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rt/console/console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/check.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/path_text.h"
#include "shell/head_office.h"
#include "shell/internal/settings_fields.h"
#include "shell/internal/station_files.h"
#include "shell/settings.h"
#include "tables/opener.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr std::string_view kLocalDirectory = "C:\\QIRA\\";
constexpr std::string_view kServerDirectory = "T:\\QIRA\\";
constexpr std::string_view kProgramFile = "C:\\QIRA\\VEKX.EXE";
// A fetched program lies beside VEKX.EXE, which is not written here; the running program stays the
// old one.
constexpr std::string_view kFetchedProgram = "C:\\QIRA\\VEKX.NEU";
constexpr std::string_view kPreviousProgram = "C:\\QIRA\\VEKX.NBK";

// The position in this list is also the index into OwnFields::printer, so hold and writeOwn must
// both go through it.
constexpr std::array<std::string_view, 7> kPrinterFields = {"f08", "f09", "f10", "f11", "f12", "f13", "f14"};

}  // namespace

// The reference is to the work area that is current after opening. The caller closes it, before
// takeOver when the file is to be replaced.
rt::db::WorkArea& openSettings() {
  tables::DBaufmachen(kSettingsTable, "", "E");
  return rt::db::current();
}

// Reads the workstation's own fields and sets them as memory variables at the same time. The two
// directories are trimmed because file names are appended to them; the other fields keep their
// full width and go back as they were.
OwnFields hold(const rt::db::WorkArea& settings) {
  OwnFields own{rt::trim(settings.get("netver").text()),
                rt::trim(settings.get("qzver").text()),
                settings.get("system"),
                settings.get("pubauf"),
                {},
                settings.get("dmeu")};
  rt::Memvars& m = rt::memvars();
  m.set(var::cNetver, own.netver);
  m.set(var::cQZver, own.qzver);
  m.set(var::cSystem, own.system);
  m.set(var::cPubAuf, own.pubauf);
  for (std::size_t k = 0; k < kPrinterFields.size(); ++k) {
    own.printer[k] = settings.get(kPrinterFields[k]);
    // The variable is named after the digits of the field: "f08" becomes "cF08".
    m.set("cF" + std::string(kPrinterFields[k].substr(1)), own.printer[k]);
  }
  m.set(var::xdmeu, own.dmeu);
  return own;
}

// datver is passed apart from the own fields because it depends on the caller: the local directory
// in local work, the network directory otherwise.
void writeOwn(rt::db::WorkArea& settings, const OwnFields& own, const std::string& datver) {
  settings.put("datver", datver);
  settings.put("netver", own.netver);
  settings.put("qzver", own.qzver);
  settings.put("system", own.system);
  settings.put("pubauf", own.pubauf);
  for (std::size_t k = 0; k < kPrinterFields.size(); ++k) settings.put(kPrinterFields[k], own.printer[k]);
  settings.put("dmeu", own.dmeu);
}

// Opens the staged settings file exclusively in a free area and lets `fill` change it. False means
// that it could not be opened and `fill` was not called. The scope brings back the area selected
// before, on an error too.
bool fillStagedSettings(const std::function<void(rt::db::WorkArea&)>& fill) {
  rt::db::SelectScope scope(rt::db::freeArea());
  rt::db::WorkArea& settings = rt::db::current();
  if (!settings.use(staged(kSettingsFile), {.exclusive = true, .alias = "MWSTNEU"})) return false;
  try {
    fill(settings);
  } catch (const rt::Error&) {
    // The staged file is closed before the error travels on, so that it can be removed or written
    // again.
    settings.close();
    throw;
  }
  settings.close();
  return true;
}

namespace {

void writeBack(rt::db::WorkArea& settings, const OwnFields& own, const std::string& datver, std::string_view cLn) {
  writeOwn(settings, own, datver);
  settings.put("loc_or_net", std::string(cLn));
}

// What keeps the server's copy from replacing the local table: it cannot be
// opened or does not read whole, or it lacks fields the program reads or
// holds them with another type or width ("" when it is sound). Such a copy
// would end every later start in a fault, or blank the settings it damaged.
std::string unfit(const std::string& serverCopy) {
  rt::db::SelectScope scope(rt::db::freeArea());
  rt::db::WorkArea& copy = rt::db::current();
  try {
    // A table that is in use elsewhere gives false, while a damaged one throws; the two lead to
    // different reasons on the screen.
    if (!copy.use(serverCopy, {.alias = "MWSTSRV"})) return "von einem anderen Arbeitsplatz belegt";
    rt::db::readWhole(copy);
  } catch (const rt::Error& error) {
    copy.close();
    return error.description();
  }
  // The text is made while the copy is still open, since the check reads its fields.
  const std::string text = unfitSettingsFields(copy, SettingsReaders::Program).text();
  copy.close();
  return text;
}

// The text in lines of at most `width` characters, broken after a blank
// where one is; a word longer than a line is cut.
std::vector<std::string> lines(std::string_view text, std::size_t width) {
  std::vector<std::string> result;
  while (text.size() > width) {
    // The search includes the character just behind the line, so a word that fills the line
    // exactly stays whole: "abcd ef" at width 4 gives "abcd" and "ef".
    const std::size_t blank = text.rfind(' ', width);
    // A blank at the very start would give an empty line, so it counts as no blank and the line is
    // cut at the full width.
    const std::size_t end = blank == std::string_view::npos || blank == 0 ? width : blank;
    result.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
    // Drops the blank at which the line was broken, so the next line does not begin with it.
    if (text.starts_with(' ')) text.remove_prefix(1);
  }
  if (!text.empty()) result.emplace_back(text);
  return result;
}

void keptLocal(std::string_view why) {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(10, 10, "Die Einstellungen vom Server ließen sich nicht übernehmen."_cp850);
  int row = 11;
  // Lines of 68 characters from column 10 end at column 77. The closing sentence follows in the
  // next free row, however long the reason is.
  for (const std::string& line : lines(why, 68)) console.write(row++, 10, line);
  console.write(row, 10, "Das Programm arbeitet mit den bisherigen Einstellungen dieses PCs."_cp850);
  rt::console::pause(console, rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
}

// The server's table with the workstation's own fields already in it, and
// the local one as its backup, staged to be put in place together: a start
// cut on the way leaves the local table as it was or the new one whole. ""
// when staged, else why not.
std::string stageTakeOver(const std::string& serverCopy, const OwnFields& own, const std::string& datver,
                          std::string_view cLn) {
  const std::string copy = staged(kSettingsFile);
  // The backup is made from the local table as it stands now, before the take-over, so it carries
  // the workstation's own fields as well.
  if (!rt::os::copyFile(serverCopy, copy) || !rt::os::copyFile(kSettingsFile, staged(kSettingsBackup)))
    return copy + ": nicht kopiert";
  try {
    // Has errors raised while this scope lasts, so that a failure reaches the catch below and
    // becomes a reason to keep the local table.
    rt::ErrorHandlerScope abandon([](const rt::Error&) { return rt::ErrorAnswer::Raise; });
    if (!fillStagedSettings([&](rt::db::WorkArea& settings) { writeBack(settings, own, datver, cLn); }))
      return copy + ": belegt";
  } catch (const rt::Error& error) {
    return copy + ": " + error.description();
  }
  return "";
}

// Replaces the local table by the server copy, when that is sound; the
// returned table is open exclusively and holds the workstation's fields again.
rt::db::WorkArea& takeOver(const std::string& serverCopy, const OwnFields& own, const std::string& datver,
                           std::string_view cLn) {
  // Done here as well as in syncSettings, because the update from the menu comes to takeOver
  // without passing through there.
  settleStationFiles();
  std::string refusal = unfit(serverCopy);
  if (refusal.empty()) {
    const std::string staging = stageTakeOver(serverCopy, own, datver, cLn);
    if (!staging.empty())
      refusal = staging;
    else if (putInPlace({std::string(kSettingsFile), std::string(kSettingsBackup)}, "Einstellungen vom Server"))
      return openSettings();
    else
      refusal = std::string(kSettingsFile) + ": von einem anderen Programm belegt";
    // Clears up after a staging or a placing that failed, before the local table is opened again.
    settleStationFiles();
  } else {
    // The reason from unfit does not name the file, unlike the ones from staging, so it is put in
    // front here.
    refusal = serverCopy + ": " + refusal;
  }
  keptLocal(refusal);
  rt::db::WorkArea& settings = openSettings();
  // The local table still gets the directory and the mode of this start, so that the program does
  // not run with those of an earlier one.
  writeBack(settings, own, datver, cLn);
  return settings;
}

void restartNotice(bool renewed, const std::string& missing);

// The dates only count, not the time of day.
bool newer(std::string_view server, std::string_view local) {
  const std::vector<rt::os::DirectoryEntry> listing = rt::os::listFiles(server);
  // A file the server lacks gives an empty listing and is not newer. A server file of 23:00 and a
  // local one of 08:00 on the same day count as equal.
  return !listing.empty() && listing.front().date > rt::os::fileDate(local);
}

void programUpdate(const std::string& serverProgram, bool localWork) {
  // The comparison is with VEKX.EXE and not with the copy fetched last, so the fetch is repeated
  // as long as VEKX.EXE itself is older.
  if (!newer(serverProgram, kProgramFile)) return;
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(6, 10, "Auf dem Server befindet sich eine neuere Version des Programms.");
  console.write(7, 10, "Die neue Version wird jetzt vom Server geholt.");
  console.write(8, 10, "Bitte nicht unterbrechen!");
  std::string missing;
  // Fetches one file and, when that fails, adds its bare name to the list for the notice, as in
  // "VEKX.NEU, F1_trans.DBF".
  const auto fetch = [&missing](std::string_view from, std::string_view to) {
    if (fetchWhole(from, to)) return true;
    missing += (missing.empty() ? "" : ", ") + std::string(rt::os::fileNameOf(to));
    return false;
  };
  bool renewed = false;
  if (localWork) {
    console.write(10, 10, "Ich übertrage ....."_cp850);
    // The first update has no earlier program file to keep.
    static_cast<void>(fetchWhole(kFetchedProgram, kPreviousProgram));
    // Must follow the copy above: it overwrites the VEKX.NEU that has just been kept as VEKX.NBK.
    renewed = fetch(serverProgram, kFetchedProgram);
    // A text file that fails is named in the notice but does not change `renewed`, which stands
    // for the program file alone.
    for (std::string_view name : {"VEKTEXTE.DBF", "F1.DBF", "F1_MA.DBF", "F1_trans.DBF"})
      fetch(std::string(kServerDirectory) + std::string(name), std::string(kLocalDirectory) + std::string(name));
    console.write(10, 10, "F E R T I G        ");
  } else {
    renewed = fetch(serverProgram, kFetchedProgram);
    console.write(10, 10, "F E R T I G");
  }
  restartNotice(renewed, missing);
}

void restartNotice(bool renewed, const std::string& missing) {
  rt::console::Console& console = rt::console::console();
  if (renewed) {
    console.write(13, 10, "Das Programm wurde erneuert.");
    console.write(15, 10, "Die neue Version können Sie wie folgt aktivieren:"_cp850);
    console.write(17, 10, "Beenden Sie bitte das Programm ganz und starten Sie es neu.");
    console.write(19, 10, "(Wenn Sie weitermachen, arbeiten Sie mit der alten Version.)");
  } else {
    console.write(13, 10, "Das Programm wurde NICHT erneuert.");
    console.write(15, 10, "Sie arbeiten weiter mit der alten Version.");
  }
  // Shown in both cases: a renewed program can still lack one of its text files.
  if (!missing.empty()) console.write(21, 10, std::string("Nicht übertragen: "_cp850) + missing);
  rt::console::pause(console, "Drücken Sie <Enter>"_cp850, rt::console::Coming::OnItsOwn);
}

// Gives five names in order, an empty one where the field is blank or the table does not have it.
// They are copied out so that the table can be closed before the files are fetched.
std::vector<std::string> extraFileNames(const rt::db::WorkArea& settings) {
  std::vector<std::string> names;
  for (int n = 1; n <= 5; ++n) {
    const std::string field = "dfile" + std::to_string(n);
    names.push_back(settings.hasField(field) ? rt::trim(settings.get(field).text()) : std::string());
  }
  return names;
}

// An extra file lands in C:\QIRA\ under its own name: a name with a path
// would let the head office's settings overwrite any file of the station.
bool plainFileName(std::string_view name) {
  // "." and ".." contain no separator but name directories, so they are excluded by themselves.
  return name.find_first_of("\\/:") == std::string_view::npos && name != "." && name != "..";
}

void refuseExtraFile(const std::string& name) {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(10, 10, "Die Datei " + name + " wird nicht vom Server geholt:");
  console.write(12, 10, "In dfile1 bis dfile5 steht nur ein Dateiname, ohne Laufwerk und Pfad.");
  rt::console::pause(console, rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
}

void fetchExtraFiles(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // Leaves out the empty names of unused fields, and also a name without an extension.
    if (name.find('.') == std::string::npos) continue;
    if (!plainFileName(name)) {
      refuseExtraFile(name);
      continue;
    }
    const std::string server = std::string(kServerDirectory) + name;
    const std::string local = std::string(kLocalDirectory) + name;
    // A file the server lacks, or one in use here, is tried again at the next start.
    if (!rt::os::fileExists(local)) {
      static_cast<void>(fetchWhole(server, local));
    } else if (newer(server, local)) {
      rt::console::console().clear();
      rt::console::console().write(10, 10, "Ich übertrage weitere Dateien.....bitte nicht unterbrechen!"_cp850);
      static_cast<void>(fetchWhole(server, local));
    }
  }
}

// Settings path for the modes L and O. The directory and the mode are written first, so they are
// right even when the table is closed early because the server plays no part.
void localWork(std::string_view cLn) {
  rt::db::WorkArea& settings = openSettings();
  settings.put("datver", std::string(kLocalDirectory));
  // Also without a take-over: the mode of an earlier run would mislead the main screen.
  settings.put("loc_or_net", std::string(cLn));
  // hold sets this variable too, but is not reached when the run ends at one of the two returns
  // below.
  rt::memvars().set(var::cQZver, rt::trim(settings.get("qzver").text()));
  const std::string serverCopy = std::string(kServerDirectory) + "MWSTDAT.DBF";
  if (!settings.get("netver").text().starts_with('T')) {
    settings.close();
    return;
  }
  // Mode L does not connect the drive; it takes the copy over only if T: is there already.
  if (cLn == "O") {
    connectHeadOffice("YES");
    // The wait gives the drive time to appear before the server copy is looked for.
    rt::wait(500);
  }
  if (!rt::os::fileExists(serverCopy)) {
    settings.close();
    return;
  }
  const OwnFields own = hold(settings);
  settings.close();
  rt::db::WorkArea& taken = takeOver(serverCopy, own, std::string(kLocalDirectory), cLn);
  // Read from the table after the take-over, so a new list of files from the server counts at this
  // same start.
  const std::vector<std::string> extraFiles = extraFileNames(taken);
  taken.close();
  programUpdate(std::string(kServerDirectory) + "VEKX.NEU", true);
  fetchExtraFiles(extraFiles);
}

// Tells that the server drive is missing, waits for a key and ends the program by throwing
// ProgramEnd, so callers need no path for going on.
[[noreturn]] void serverDriveMissing() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(10, 10, "Das Laufwerk auf dem Netzwerk-Server ist nicht verfügbar!"_cp850);
  console.write(12, 10, "Haben Sie den Computer ordentlich im Netzwerk angemeldet?");
  console.write(13, 10, "Starten Sie den PC neu... ");
  console.write(14, 10, "             ...und geben Sie Ihr richtiges Passwort ein!");
  rt::console::pause(console, rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
  throw rt::ProgramEnd{};
}

void networkWork(std::string_view cLn) {
  rt::db::WorkArea& settings = openSettings();
  const OwnFields own = hold(settings);
  settings.close();
  if (own.netver.starts_with('T')) connectHeadOffice("yes");
  // The file name is simply appended, so netver has to end with a backslash, as in "M:\QIRA\".
  const std::string serverCopy = own.netver + "MWSTDAT.DBF";
  // Asked before takeOver, so that a missing server leaves the local table unchanged.
  if (!rt::os::fileExists(serverCopy)) serverDriveMissing();
  // The network directory also becomes datver. The returned table is closed at once, as network
  // work fetches no extra files.
  takeOver(serverCopy, own, own.netver, cLn).close();
  programUpdate(own.netver + "VEKX.NEU", false);
}

}  // namespace

void programUpdateOnRequest() {
  rt::console::Console& console = rt::console::console();
  console.clear();
  console.write(0, 0, "Neue Programmversion vom Server KOPIEREN J/N");
  if (console.readAnswerKey() != 'j') return;
  const std::string serverProgram = std::string(kServerDirectory) + "VEKX.NEU";
  // A missing program file on T: is taken as a missing share. Then only the program is fetched,
  // from the network directory, and the settings stay as they are.
  if (!rt::os::fileExists(serverProgram)) {
    // Without the head-office share the network directory has the program.
    const bool renewed = fetchWhole(settingText(var::cNetver) + "VEKX.NEU", kFetchedProgram);
    console.write(10, 10, "A C H T U N G");
    restartNotice(renewed, renewed ? "" : "VEKX.NEU");
    return;
  }
  rt::db::WorkArea& settings = openSettings();
  const OwnFields own = hold(settings);
  settings.close();
  const std::string serverCopy = std::string(kServerDirectory) + "MWSTDAT.DBF";
  if (!rt::os::fileExists(serverCopy)) serverDriveMissing();
  // The mode is the one the program is running in, so the request changes datver to the network
  // directory but not loc_or_net.
  rt::db::WorkArea& taken = takeOver(serverCopy, own, own.netver, settingText(var::cLon));
  programUpdate(serverProgram, false);
  taken.close();
}

void syncSettings(std::string_view cLn) {
  settleStationFiles();
  // Any mode other than L and O is treated as network work.
  if (cLn == "L" || cLn == "O")
    localWork(cLn);
  else
    networkWork(cLn);
}

}  // namespace shell

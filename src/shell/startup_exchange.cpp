#include "shell/startup_exchange.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/console/console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/expr/registry.h"
#include "rt/os/commands.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "shell/head_office.h"
#include "shell/internal/counted_copies.h"
#include "shell/settings.h"
#include "shell/transfer_set.h"
#include "tables/build_progress.h"
#include "tables/catalogue.h"
#include "tables/check_runs.h"
#include "tables/opener.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr std::string_view kLocalDirectory = "C:\\QIRA\\";
constexpr std::string_view kStaging = "C:\\QIRA\\QZ\\";
// Downloads land here first, so that one that breaks off leaves the staging
// directory as it was.
constexpr std::string_view kDownload = "C:\\QIRA\\QZ_NEU\\";
constexpr std::string_view kQuestionColour = "W+/R,BG+/N,,,W/R";

using Lines = std::vector<std::pair<int, std::string_view>>;

rt::console::Console& console() { return rt::console::console(); }

// A question stands alone: what the steps before it wrote ("fertig!") goes.
int ask(std::string_view question, const std::vector<std::string>& buttons) {
  console().clear();
  return rt::console::alert(console(), question, buttons, kQuestionColour);
}

void show(const Lines& lines, int column) {
  console().clear();
  for (const auto& [row, text] : lines) console().write(row, column, text);
  rt::console::pause(console(), rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
}

// A notice goes with the key that answers it, its prompt with it.
void tell(const Lines& lines, int column = 5) {
  show(lines, column);
  console().clear();
}

[[noreturn]] void endWith(const Lines& lines, int column) {
  show(lines, column);
  rt::db::closeAll();
  rt::memvars().releaseAll();
  throw rt::ProgramEnd{};
}

void showDone(int blanks) { console().write(5, 5, "fertig!" + std::string(blanks, ' ')); }

void backUpStation() {
  if (!rt::os::directoryExists("C:\\QIRA\\SERVER")) rt::os::runCommandLine("/C MD C:\\QIRA\\SERVER");
  std::vector<Copy> copies;
  for (std::string_view name : {"best", "vv", "auftr", "vers", "art", "vbest", "vvv", "vauftr", "term", "t*"})
    copies.emplace_back("C:\\QIRA\\" + std::string(name) + ".DB?", "C:\\QIRA\\SERVER\\" + std::string(name) + ".DB?");
  // As COPY: what fails to copy is no reason to keep the changes back.
  static_cast<void>(copyCounted(copies, kTransferProgress));
}

// What did not go waits in the PC for the next start. The folder itself is
// what kept it back while another station sends into it.
void uploadFailed(const std::string& file, const std::string& folder) {
  if (file == folder)
    return tell({{5, "Eine andere Station sendet gerade ihre T-Dateien nach QZ."},
                 {6, "Die T-Dateien dieses PCs werden beim nächsten Start übertragen."_cp850}});
  const std::string missing = std::string("Nicht übertragen: "_cp850) + file;
  tell({{5, "Die T-Dateien ließen sich nicht vollständig nach QZ kopieren!"_cp850},
        {6, missing},
        {7, "Sie bleiben im PC und werden beim nächsten Start übertragen."_cp850}});
}

// Whether every change of the station has gone up, so that its tracking
// tables may be emptied; each goes once, also over several starts before the
// head office takes the uploads away.
bool upload(const std::string& qz) {
  if (rt::os::fileExists(qz + "tbest.dbf")) {
    console().write(5, 5, "Appenden der T-Dateien in den Hauptserver in QZ:");
    const std::optional<std::string> failed = sendUnsent("", qz);
    if (failed) uploadFailed(*failed, qz);
    return !failed;
  }
  // One record is no data.
  const std::size_t unsent = unsentRecords("");
  if (unsent <= 1) return unsent == 0;
  if (ask("WIR haben Daten für QZ!"_cp850, {"Daten nach QZ", "Abbruch"}) != 1) {
    showDone(59);
    return false;
  }
  backUpStation();
  console().clear();
  console().write(5, 5, "Kopieren der T-Dateien auf den Hauptserver in QZ:");
  if (const std::optional<std::string> failed = sendUnsent("", qz)) {
    uploadFailed(*failed, qz);
    return false;
  }
  showDone(59);
  return true;
}

// Whether the set in `checked` reads whole. One that does not would end this
// start and every later one: the clerk is told which file, by its name in
// `received`, the folder the set came in, and that set is put aside whole,
// kept for the head office to send a sound copy.
bool readsWhole(std::string_view checked, const std::string& received) {
  const std::optional<Unreadable> damaged = unreadableFile(checked);
  if (!damaged) return true;
  const std::optional<std::string> aside = setAside(received);
  tell({{5, std::string("Eine erhaltene Datei ist beschädigt: "_cp850) + received + damaged->file},
        {6, damaged->reason},
        {7, aside ? std::string("Der Satz T-Dateien liegt unverändert in "_cp850) + *aside
                  : std::string("Der Satz T-Dateien bleibt in ") + received},
        {8, "Er wird nicht eingegliedert. Bitten Sie die Zentrale,"},
        {9, "ihn noch einmal heil zu schicken."}});
  return false;
}

// A complete copy of the pick-up directory in the download folder.
bool fetch(const std::string& pickUp) {
  // A folder that is not there, or a file left in it, fails the copies below.
  static_cast<void>(rt::os::makeDirectory(kDownload));
  static_cast<void>(rt::os::eraseFiles(std::string(kDownload) + "*.*"));
  bool complete = true;
  const std::vector<std::string>& files = transferFiles();
  rt::console::Progress progress(files.size(), kTransferProgress);
  progress.show(0);
  for (std::size_t i = 0; i < files.size(); ++i) {
    console().write(7 + static_cast<int>(i), 10, files[i]);
    complete = rt::os::copyFile(pickUp + files[i], std::string(kDownload) + files[i]) && complete;
    progress.step();
  }
  return complete && AllFilesExist(files, kDownload);
}

// Whether it told why no set came in (a set refused, one not ready or not staged).
bool download(const std::string& qz) {
  console().clear();
  console().write(5, 5, "kopieren vom Abhol-Verzeichnis in QZ nach c:\\qira\\qz\\");
  const std::string pickUp = qz + "QZ\\";
  if (!rt::os::fileExists(pickUp + "tbest.dbf")) {
    console().write(7, 5, "Es sind keine Daten im Abhol-Verzeichnis in QZ!");
    return false;
  }
  // Held until the downloaded files are erased there, so that no distribution
  // adds to them meanwhile; one broken off leaves its mark for the next run.
  const PickUpLock lock(pickUp);
  if (!lock.held()) {
    tell({{5, "Die Zentrale bringt gerade Daten nach QZ!"}, {6, "Sie werden beim nächsten Start abgeholt."_cp850}});
    return true;
  }
  // A delivery broken off leaves a set short of files or records: it waits
  // for the distribution that finishes it.
  if (lock.deliveryPending()) {
    tell({{5, "Die Zentrale hat ihre Daten nicht vollständig nach QZ gebracht!"_cp850},
          {6, "Der Satz T-Dateien in QZ ist unvollständig und wird nicht übernommen."_cp850},
          {7, "Bitten Sie die Zentrale, die Daten noch einmal zu verteilen;"},
          {8, "sie werden dann beim nächsten Start abgeholt."_cp850}});
    return true;
  }
  if (!AllFilesExist(transferFiles(), pickUp))
    endWith({{5, "Es sind auf dem Zentralserver nur unvollständige Daten!"_cp850},
             {6, "Verständigen Sie umgehend den Programmierer,"_cp850},
             {7, "damit er den Zentralserver überprüft!"_cp850},
             {9, "Trennen Sie die Verbindung,"},
             {10, "und starten Sie das Programm ohne Übertragung!"_cp850}},
            5);
  if (ask("QZ hat Daten für UNS!"_cp850, {"Daten von QZ", "Abbruch"}) != 1) return false;
  for (;;) {
    if (!AllFilesExist(transferFiles(), pickUp))
      endWith({{5, "Die Verbindung zum Zentralserver scheint gestört!"_cp850},
               {6, "Trennen Sie die Verbindung zunächst und"_cp850},
               {7, "stellen Sie sie dann wieder neu her."},
               {8, "Dann starten Sie das Programm"},
               {9, "zu einem neuen Übertragungsversuch."_cp850}},
              5);
    if (fetch(pickUp)) break;
    console().clear();
    console().write(5, 5, "Es sind nicht alle Daten aus dem Zentralserver in QZ übertragen worden!"_cp850);
    console().write(6, 5, "Drücken Sie <ENTER>,"_cp850);
    console().write(7, 5, "um die Übertragung zu wiederholen!"_cp850);
    rt::console::pause(console(), rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
    rt::wait(1);
  }
  if (!readsWhole(kDownload, pickUp)) {
    static_cast<void>(rt::os::eraseFiles(std::string(kDownload) + "*.*"));
    return true;
  }
  // The head office's changes leave the pick-up directory only once they are staged.
  if (!addTransferSet(kDownload, kStaging) || !AllFilesExist(transferFiles(), kStaging)) {
    tell({{5, "Die Daten aus QZ ließen sich nicht nach c:\\qira\\qz\\ übernehmen!"_cp850},
          {6, "Sie bleiben in QZ und werden beim nächsten Start übernommen."_cp850}});
    return true;
  }
  bool erased = true;
  for (const std::string& file : transferFiles()) erased = rt::os::eraseFile(pickUp + file) == 0 && erased;
  // The next download empties the folder before it copies.
  static_cast<void>(rt::os::eraseFiles(std::string(kDownload) + "*.*"));
  if (!erased)
    tell({{5, "Die abgeholten Daten ließen sich in QZ nicht löschen!"_cp850},
          {6, "Verständigen Sie den Programmierer, bevor Sie das Programm neu starten,"_cp850},
          {7, "damit die Daten nicht doppelt übernommen werden."_cp850}});
  return false;
}

// The downloaded records come first in the staging directory, the station's
// own after them. Where none came, a notice told why already is the one.
void stageOwnRecords(bool emptyStation, bool toldWhyNone) {
  console().clear();
  if (!rt::os::fileExists(std::string(kStaging) + "tbest.dbf")) {
    if (toldWhyNone) return;
    console().write(5, 5, "Es sind keine Dateien  in c:\\qira\\qz\\ zum Eingliedern!");
    rt::console::pause(console(), rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
    return;
  }
  if (!AllFilesExist(transferFiles(), kStaging)) {
    console().write(5, 5, "Es sind nicht alle Dateien in c:\\qira\\qz\\ zum Eingliedern!");
    rt::console::pause(console(), rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
    return;
  }
  console().write(5, 5, "appenden der eigenen T-Dateien im PC nach c:\\qira\\qz\\");
  if (!addTransferSet(kLocalDirectory, kStaging))
    return tell({{5, "Die eigenen T-Dateien ließen sich nicht nach c:\\qira\\qz\\ übernehmen!"_cp850},
                 {6, "Sie bleiben im PC und werden beim nächsten Start übernommen."_cp850}});
  if (!emptyStation) return;
  for (std::size_t i = 0; i < kTrackingTables; ++i) {
    tables::DBaufmachen(std::string(kLocalDirectory) + transferFiles()[i], "", "E");
    rt::db::current().zap();
    rt::db::current().close();
  }
}

// The new article table, the old one kept as artalt and the new table's
// index, made beside them to be put in place together: a start cut on the way
// leaves the old ones or all new, never a table with the other's index.
struct ArticleFiles {
  std::string table, kept, index;
};

ArticleFiles articleFiles(const std::string& data, std::string_view extension) {
  const std::string ext(extension);
  return {data + "art" + ext, data + "artalt" + ext,
          data + tables::table("art").indexes.front().file + (ext == ".dbf" ? ".ntx" : ext)};
}

ArticleFiles stagedArticles(const std::string& data) { return articleFiles(data, ".neu"); }

void eraseStagedArticles(const std::string& data) {
  const ArticleFiles staged = stagedArticles(data);
  for (const std::string& file : {staged.table, staged.kept, staged.index}) static_cast<void>(rt::os::eraseFile(file));
}

[[nodiscard]] bool stageArticles(const std::string& waiting, const std::string& data) {
  const ArticleFiles staged = stagedArticles(data);
  const ArticleFiles current = articleFiles(data, ".dbf");
  if (!rt::os::copyFile(waiting, staged.table)) return false;
  if (rt::os::fileExists(current.table) && !rt::os::copyFile(current.table, staged.kept)) return false;
  rt::db::SelectScope scope(rt::db::freeArea());
  rt::db::WorkArea& table = rt::db::current();
  if (!table.use(staged.table, {.exclusive = true, .alias = "ARTNEU"})) return false;
  {
    const tables::BuildProgress progress(table);
    table.createIndex(staged.index, tables::table("art").indexes.front().key);
  }
  table.close();
  return true;
}

[[nodiscard]] bool replaceArticles(const std::string& waiting, const std::string& data) {
  try {
    if (!stageArticles(waiting, data)) return false;
  } catch (const rt::Error&) {
    return false;
  }
  const ArticleFiles staged = stagedArticles(data);
  const ArticleFiles current = articleFiles(data, ".dbf");
  std::vector<rt::db::FileReplacement> files{{staged.table, current.table}, {staged.index, current.index}};
  if (rt::os::fileExists(staged.kept)) files.push_back({staged.kept, current.kept});
  return rt::db::replaceFiles(files, "Neue Artikeldatei");
}

void exchangeArticles(const std::string& qz) {
  for (std::string_view folder : {"art", "artneu"}) {
    if (rt::os::directoryExists(qz + std::string(folder))) continue;
    // A folder that cannot be made leaves its copies below to fail.
    static_cast<void>(rt::os::makeDirectory(qz + std::string(folder)));
    rt::wait(10);
  }
  const std::string data = settingText(var::cDatver);
  const std::string table = data + "art.dbf";
  // Made once; a copy that fails is made at the next start.
  if (!rt::os::fileExists(qz + "art\\artfil.dbf")) static_cast<void>(rt::os::copyFile(table, qz + "art\\artfil.dbf"));
  const std::string waiting = qz + "artneu\\artneu.dbf";
  if (!rt::os::fileExists(waiting)) return;
  // The new table waits for the next start unless the old one is saved and replaced.
  if (!replaceArticles(waiting, data)) {
    eraseStagedArticles(data);
    return tell({{5, "Die neue Artikeldatei ließ sich nicht übernehmen:"_cp850},
                 {6, "Ist art.dbf an einem anderen Arbeitsplatz geöffnet?"_cp850},
                 {7, "Sie bleibt in QZ und wird beim nächsten Start übernommen."_cp850}});
  }
  // Only a note of the table taken last: the table itself is in place.
  static_cast<void>(rt::os::copyFile(waiting, qz + "artneu\\artzen.dbf"));
  // One that stays is taken once more at the next start, which does no harm.
  static_cast<void>(rt::os::eraseFile(waiting));
}

void keepConnection(std::string_view cLn) {
  if (ask("Verbindung nach QZ...", {"beibehalten", "abbrechen"}) != 2) return;
  console().clear();
  if (cLn != "O")
    endWith({{10, "Das Bestattungsprogramm schließt hier."_cp850},
             {12, "Trennen Sie dann die Verbindung nach QZ..."},
             {13, "mit der ´Quellbrunn´-Ikone."_cp850},
             {15, "Starten Sie danach das Programm erneut."}},
            10);
  disconnectHeadOffice();
  rt::wait(500);
}

// Staged changes stay where they are until the routine that applies them is
// there: erasing them unapplied would lose them.
void merge() {
  if (!rt::os::fileExists(std::string(kStaging) + "tbest.dbf") || !rt::expr::routines().has("TTSerSat")) return;
  console().clear();
  if (!AllFilesExist(transferFiles(), kStaging))
    endWith({{5, "Es sind nicht alle Daten aus dem Haupt-Server in QZ übertragen worden!"_cp850},
             {6, "Stellen Sie erneut eine Verbindung nach Quellbrunn her,"},
             {7, "starten Sie das Programm neu und"},
             {8, "machen Sie noch mal eine Übertragung!"_cp850}},
            5);
  console().write(5, 5, "Eingliedern der Daten aus dem Haupt-Server in QZ:");
  console().write(6, 5, "(vorher Prüflauf und nachher Prüflauf)"_cp850);
  tables::ineux(false);
  EUROV();
  rt::expr::callIfRegistered("TTSerSat", {std::string(kStaging), std::string(kLocalDirectory)});
  tables::ineux(false);
  EUROV();
  rt::os::runCommandLine("/C ERASE /Q C:\\QIRA\\QZ\\*.*");
  // What stays staged would be merged a second time at the next start.
  if (!rt::os::listFiles(std::string(kStaging) + "*.*").empty())
    tell({{5, "Die eingegliederten Daten ließen sich in c:\\qira\\qz\\ nicht löschen!"_cp850},
          {6, "Verständigen Sie den Programmierer, bevor Sie das Programm neu starten,"_cp850},
          {7, "damit die Daten nicht doppelt eingegliedert werden."}});
}

void findTransferDrive() {
  const rt::Value drive = rt::expr::callIfRegistered("TStickDrive", {settingText(var::cQZver)});
  if (drive.isArray() && drive.elements().size() > 1 && drive.elements()[1].isText())
    rt::memvars().set(var::cQZver, drive.elements()[1]);
}

bool exchangeWanted() {
  const std::string network = rt::upper(settingText(var::cNetver));
  const std::string transfer = rt::upper(settingText(var::cQZver));
  if (network.starts_with('M') || transfer.empty()) return false;
  return !(transfer.starts_with('T') && network.find("BEST") != std::string::npos);
}

}  // namespace

void startUpExchange(std::string_view cLn) {
  console().clear();
  tables::hpar();
  EUROV();
  rt::os::setDefaultDirectory(settingText(var::cDatver));
  // Nothing goes out or comes in while a store cut off here is still half done.
  rt::db::settleStores();
  eraseStagedArticles(settingText(var::cDatver));
  findTransferDrive();
  if (!exchangeWanted()) return;
  // Left from an earlier start: what cannot be read is neither added to nor merged.
  bool toldWhyNone =
      rt::os::fileExists(std::string(kStaging) + "tbest.dbf") && !readsWhole(kStaging, std::string(kStaging));
  const std::string qz = settingText(var::cQZver);
  if (rt::os::directoryExists(qz + "QZ") &&
      ask("Verbindung nach QZ steht!",
          {std::string("Daten übertragen"_cp850), std::string("nicht übertragen"_cp850)}) == 1) {
    // Uploaded from the data directory, staged from C:\QIRA\: emptied only where the two are one.
    const bool uploaded = upload(qz) && rt::upper(settingText(var::cDatver)) == kLocalDirectory;
    toldWhyNone = download(qz) || toldWhyNone;
    stageOwnRecords(uploaded, toldWhyNone);
  }
  showDone(63);
  if (rt::os::directoryExists(qz + "QZ")) {
    exchangeArticles(qz);
    keepConnection(cLn);
  }
  merge();
}

}  // namespace shell

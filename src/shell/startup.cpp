#include "shell/startup.h"

#include <functional>
#include <string>
#include <vector>

#include "print/spool_waits.h"
#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/expr/install.h"
#include "rt/expr/registry.h"
#include "rt/os/host.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "shell/firm.h"
#include "shell/internal/settings_sync.h"
#include "shell/internal/start_dialog.h"
#include "shell/menus.h"
#include "shell/settings.h"
#include "shell/startup_exchange.h"
#include "tables/tables.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr std::size_t kListedFaults = 12;

// Lines of drives.conf that map nothing leave their drives unreachable: the
// user learns which before the first of them is needed.
void reportDriveConfiguration() {
  const std::vector<rt::os::ConfigurationFault>& faults = rt::os::driveConfigurationFaults();
  if (faults.empty()) return;
  rt::console::Console& console = rt::console::console();
  console.clear();
  const std::string file = rt::utf8ToCp850((rt::os::root() / "drives.conf").string());
  int row = 3;
  if (faults.front().line == 0) {
    console.write(row++, 5, "Die Laufwerksliste ließ sich nicht lesen:"_cp850);
    console.write(row++, 5, file);
  } else {
    console.write(row++, 5, "Diese Zeilen der Laufwerksliste ließen sich nicht lesen:"_cp850);
    console.write(row++, 5, file);
    ++row;
    for (std::size_t k = 0; k < faults.size() && k < kListedFaults; ++k)
      console.write(row++, 5,
                    ("Zeile " + std::to_string(faults[k].line) + ": " + rt::utf8ToCp850(faults[k].text)).substr(0, 74));
    if (faults.size() > kListedFaults)
      console.write(row++, 5, "... und " + std::to_string(faults.size() - kListedFaults) + " weitere");
  }
  ++row;
  console.write(row++, 5, "Die Laufwerke dieser Zeilen sind nicht zugeordnet.");
  console.write(row++, 5, "Eine Zeile lautet z.B. M=/mnt/daten oder \\\\zentrale\\qira=/mnt/zentrale.");
  rt::console::pause(console, rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
  console.clear();
}

void setUpRun() {
  rt::Memvars& m = rt::memvars();
  m.declareRunWide(var::cPCName, rt::os::computerName());
  m.declareRunWide(var::cUserName, rt::os::userName());
  rt::db::setExclusiveUse(false);
  rt::console::console().screen().setCursorShape(rt::console::CursorShape::Normal);
  EUROV();
  m.declareRunWide(var::nBezZeil, 1);
  m.declareRunWide(var::oBest);
  m.declareRunWide(var::oFocSle);
  reportDriveConfiguration();
  tellFirmFileFault("Briefe und Formulare mit den Firmendaten werden erst gedruckt, wenn die Datei berichtigt ist.");
  rt::console::console().write(24, 18, "Verwaltung der Bestattungen  -  Programmstart ...");
}

// The print archive takes the layout of the order lines; one that exists,
// whatever its layout, stays as it is.
void createPrintArchive() {
  const std::string directory = settingText(var::cDatver);
  if (rt::os::fileExists(directory + "AUFTR_B.DBF")) return;
  tables::DBaufmachen("auftr", "", "S");
  rt::db::WorkArea& orders = rt::db::current();
  rt::db::createTable(directory + "AUFTR_B", orders.structure());
  orders.close();
}

// Nothing in the program reads the field descriptions; their order is made
// anew at every start all the same.
void openFieldDescriptions() {
  const std::string directory = settingText(var::cDatver);
  if (!rt::os::fileExists(directory + "s_.tak")) return;
  const tables::TableSpec& spec = tables::table("s_.tak");
  rt::db::OpenOptions options;
  options.alias = "sv";
  options.format = rt::db::Format::Sdf;
  options.structure = spec.fields;
  // Held elsewhere (a station building its order just now), it is left to that one.
  if (!rt::db::current().use(directory + "s_.tak", options)) return;
  rt::db::current().createIndex(directory + spec.indexes.front().file + ".XAK", spec.indexes.front().key);
}

// A notice the step met (a wait given up, a firm file that cannot be read)
// was told where it arose: the start goes on to the menu.
void goingOnPastNotices(const std::function<void()>& step) {
  try {
    step();
  } catch (const rt::Error& notice) {
    if (notice.severity() > 1) throw;
  }
}

void openCaseFormAtOnce() {
  rt::memvars().set(var::schdat, "1111110");
  goingOnPastNotices([] {
    tables::DATEI();
    rt::db::select(tables::kCaseArea);
    rt::expr::callIfRegistered("best4p", {"Bestattungs-Aufnahme/Pflege-Maske -- " + firmSignedTown()});
  });
  rt::db::closeAll();
  rt::db::select(1);
}

void startUpTail(bool direct) {
  rt::console::Console& console = rt::console::console();
  createPrintArchive();
  console.setColour(settingText(var::cFarbe));
  // A full field waits for Enter: moving on by itself, it let the Enter typed
  // after it skip the next field.
  rt::console::options().confirm = true;
  rt::db::setDeletedHidden(true);
  rt::console::setFunctionKey(2, "h     ");
  rt::console::setFunctionKey(3, "h10   ");
  rt::console::setFunctionKey(9, "      ");
  rt::console::setFunctionKey(10, "!     ");
  console.clear();
  tables::hpar();
  EUROV();
  openFieldDescriptions();
  goingOnPastNotices([] { rt::expr::callIfRegistered("TERMINE", {rt::Value(true)}); });
  // Left with F10, the list releases every value as a menu item does; the
  // case form opened next reads the settings as the menu would have.
  EUROV();
  tables::hpar();
  if (direct) openCaseFormAtOnce();
}

}  // namespace

// The table formats are built into the table layer; index keys and filters
// need the expression compiler.
void EngineSetup() {
  rt::expr::install();
  rt::db::setExclusiveUse(false);
  rt::db::setSoftSeek(false);
  tables::tellIndexRebuilds();
  tables::tellLockWaits();
  tables::tellStoresTakenBack();
  print::tellSpoolWaits();
}

void MAIN() {
  setUpRun();
  const std::string cLn = DisplayLogo("");
  const bool direct = cLn == "L" || cLn == "N";
  rt::memvars().set(var::cNetver, "C:\\QIRA\\");
  const std::string mode = rt::upper(cLn);
  syncSettings(mode);
  startUpExchange(mode);
  rt::os::setDefaultDirectory(settingText(var::cDatver));
  EUROV();
  startUpTail(direct);
  mainMenu();
}

}  // namespace shell

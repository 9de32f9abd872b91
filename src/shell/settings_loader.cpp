#include "print/print.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/geometry.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "shell/code_word.h"
#include "shell/internal/settings_fields.h"
#include "shell/internal/station_files.h"
#include "shell/settings.h"
#include "tables/opener.h"

namespace shell {

namespace {

using rt::Value;

constexpr std::string_view kProgramFile = "C:\\QIRA\\VEKX.EXE";

// The program file's date as the listing gives it; "" without the file.
std::string versionDate() {
  rt::Date date = rt::os::fileDate(kProgramFile);
  return date.empty() ? std::string() : date.text();
}

void declareDefaults() {
  rt::Memvars& m = rt::memvars();
  m.declare(var::cVersionsDatum, versionDate());
  m.declare(var::cDatver, "C:\\QIRA\\");
  m.declare(var::cNetver, "M:\\QIRA\\");
  for (std::string_view name : {var::cQZver, var::cTextProg, var::cComCom}) m.declare(name);
  m.declare(var::cLPTSCR, "S");
  m.declare(var::oPrinterPS);
  m.declare(var::oFont);
  m.declare(var::cBriefKopf, "n");
  for (std::string_view name : {var::zschl_voll, var::zschl_halb, var::xfaktor, var::xdmeu, var::cFarbe, var::cSystem,
                                var::cCodewort, var::cLon})
    m.declare(name);
  for (const CodeWord& word : codeWords()) m.declare(word.value);
  for (const CurrencyName& name : currencyNames()) {
    m.declare(name.value);
    m.declare(name.value + "h");
  }
  m.declare(var::cDrucker, "HP");
  m.declare(var::cLPT, "LPT1");
  m.declare(var::aFonts, Value::array());
  m.declare(var::nPpZ);
  m.declare(var::nPpS);
  m.declare(var::nPoffX, 100);
  m.declare(var::nPoffY, 100);
  m.declare(var::lSeiteLeer);
  m.declare(var::cPubAuf);
  for (std::string_view name : {"cF08", "cF09", "cF10", "cF11", "cF12", "cF13", "cF14"}) m.declare(name);
  m.declare(var::CRLF, "\r\n");
  const rt::gui::Size desktop = rt::gui::desktopSize();
  m.declare(var::aSizeDesktop, Value::array({desktop.width, desktop.height}));
  m.declare(var::nBSb, desktop.width);
  m.declare(var::nBSh, desktop.height);
  m.declare(var::nV, desktop.width / 800.0);
}

// The settings table, open shared in the current work area, when it opens and
// holds every field the loader reads, each of its type and width.
bool openedWhole() {
  try {
    rt::ErrorHandlerScope abandon([](const rt::Error&) { return rt::ErrorAnswer::Raise; });
    tables::DBaufmachen(kSettingsTable, "", "S");
  } catch (const rt::Error&) {
    return false;
  }
  if (unfitSettingsFields(rt::db::current(), SettingsReaders::Loader).empty()) return true;
  rt::db::current().close();
  return false;
}

// A settings table that cannot be loaded is put back from the copy taken at
// the last start; a second failure is the program's to handle.
void openSettings() {
  if (openedWhole()) return;
  // A start cut while it replaced the table left it aside: put back first.
  settleStationFiles();
  if (openedWhole()) return;
  // Without a copy to put back, the second open below fails in its own words.
  static_cast<void>(fetchWhole(kSettingsBackup, kSettingsFile));
  rt::wait(10);
  tables::DBaufmachen(kSettingsTable, "", "S");
}

std::string field(const rt::db::WorkArea& settings, std::string_view name) { return settings.get(name).text(); }

// The console colour of the colour codes kto1 to kto6.
std::string settingsColour(const rt::db::WorkArea& settings) {
  std::array<std::string, 6> colours;
  for (int k = 0; k < 6; ++k) colours[k] = rt::trim(field(settings, "kto" + std::to_string(k + 1)));
  return colourString(colours);
}

void readRecord(const rt::db::WorkArea& settings) {
  rt::Memvars& m = rt::memvars();
  m.set(var::zschl_voll, settings.get("schl_voll"));
  m.set(var::zschl_halb, settings.get("schl_halb"));
  m.set(var::xfaktor, settings.get("faktor"));
  m.set(var::xdmeu, field(settings, "dmeu"));
  m.set(var::cLon, field(settings, "loc_or_net"));
  print::Sage(1, 76, rt::Value(m.text(var::xdmeu) + "/" + m.text(var::cLon)));

  m.set(var::cFarbe, settingsColour(settings));

  print::takePrinterSettings(settings);
  m.set(var::cF09, field(settings, "f09"));
  m.set(var::cF12, field(settings, "f12"));
  m.set(var::cSystem, m.text(var::cLon) == "N" ? std::string("1") : field(settings, "system"));

  m.set(var::cDatver, rt::trimRight(field(settings, "datver")));
  m.set(var::cNetver, rt::trimRight(field(settings, "netver")));
  m.set(var::cQZver, rt::trimRight(field(settings, "qzver")));
  m.set(var::cTextProg, rt::trimRight(field(settings, "textprog")));
  m.set(var::cComCom, rt::trimRight(field(settings, "comcom")));
  m.set(var::cPubAuf, field(settings, "pubauf"));
  for (const CodeWord& word : codeWords()) m.set(word.value, EntKey(field(settings, word.field)));
}

}  // namespace

void EUROV() {
  declareDefaults();
  print::resetPrinterPosition();
  if (rt::db::WorkArea* open = rt::db::findArea("MWSTDAT")) {
    // Left open by a routine a fault cut off: read it there, since a second
    // open would fail and put the last start's copy over today's settings.
    rt::db::SelectScope scope(open->number());
    open->goTop();
    readRecord(*open);
  } else {
    // A free work area, so that no table open in the current one is closed.
    rt::db::SelectScope scope(rt::db::freeArea());
    openSettings();
    rt::db::WorkArea& settings = rt::db::current();
    readRecord(settings);
    settings.close();
  }
  setCurrencyNames(rt::memvars().text(var::xdmeu).starts_with("D"));
}

std::string colourString(const std::array<std::string, 6>& codes) {
  return codes[0] + "/" + codes[1] + "," + codes[2] + "/" + codes[3] + ",,," + codes[4] + "/" + codes[5];
}

void STANDARD() {
  tables::DBaufmachen("mwstdat", "", "S");
  rt::console::console().setColour(settingsColour(rt::db::current()));
}

}  // namespace shell

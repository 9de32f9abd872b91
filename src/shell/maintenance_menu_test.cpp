#include <gtest/gtest.h>

#include <filesystem>

#include "rt/console/console.h"
#include "rt/core/memvars.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "shell/code_word.h"
#include "shell/menus.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

namespace key = rt::console::key;
using Calls = std::vector<std::string>;

class MaintenanceMenu : public testing::ShellTest {
 protected:
  MaintenanceMenu() { record({"ZumAbholen", "VorVertrag_wird_Vertrag", "TTPRO5CS"}); }
};

TEST_F(MaintenanceMenu, RunsItsItemsAndTheFillersDoNothing) {
  setSettings({{"zcodewort7", " "}});
  keys().type("34ag").press(key::Enter);                       // the full download declined
  keys().press(key::Down, 4).press(key::Enter);                // line 5, a filler
  keys().press(key::End).press(key::Up, 3).press(key::Enter);  // line 10
  rt::console::setFunctionKey(10, "!     ");
  keys().press(key::f(10));
  BEMENUF();
  EXPECT_EQ(calls(), (Calls{"ZumAbholen(3)", "VorVertrag_wird_Vertrag(4)", "TTPRO5CS(9)"}));
  EXPECT_EQ(rt::memvars().text("prog"), "!");
}

TEST_F(MaintenanceMenu, TheDistributionWaitsForItsCodeWord) {
  setSettings({{"zcodewort7", VerKey("VERTEIL    ")}});
  keys().type("3").type("FALSCH").press(key::Enter);
  keys().type("3").type("VERTEIL").press(key::Enter);
  keys().press(key::Esc);
  BEMENUF();
  EXPECT_EQ(calls(), (Calls{"ZumAbholen(3)"}));
}

TEST_F(MaintenanceMenu, BackdropWithoutTheCurrencyLineAndTheModeOfThisRun) {
  setSettings({{"loc_or_net", "O"}});
  EXPECT_THROW(BEMENUF(), rt::console::testing::ScriptExhausted);
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(lines[14].substr(0, 37), "      7  Programm/Datenpflege        ");
  EXPECT_EQ(lines[19].substr(0, 37), std::string(37, ' '));
  EXPECT_EQ(lines[5].substr(40, 28), "    Sie arbeiten im Netzwerk");
  EXPECT_EQ(rt::trim(lines[6].substr(40)), "[  7  Programm/Datenpflege  ]");
  // The widest line would run off the screen from column 42: the box moves left.
  EXPECT_EQ(rt::trimRight(lines[19].substr(38)), "G  Gesamtdatenbank vom Server(auf LTs)");
  EXPECT_EQ(colourAt(19, 79), "W/N") << "the shadow beside the box";
}

TEST_F(MaintenanceMenu, TheBackupTakesTablesAndMemosOfTheNetworkDirectoryOverEarlierOnes) {
  root_.write("M/QIRA/best.dbf", "neu");
  root_.write("M/QIRA/best.dbt", "memo");
  root_.write("M/QIRA/xauftrnr.ntx", "index");
  root_.write("C/QIRA/SERVER/best.dbf", "alt");
  setSettings({{"netver", "M:\\QIRA\\"}});
  keys().type("2").press(key::Esc);
  BEMENUF();
  EXPECT_EQ(root_.read("C/QIRA/SERVER/best.dbf"), "neu");
  EXPECT_TRUE(rt::os::fileExists("C:\\QIRA\\SERVER\\best.dbt"));
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\SERVER\\xauftrnr.ntx"));
}

TEST_F(MaintenanceMenu, ABackupThatFailsSaysSo) {
  setSettings({{"netver", "M:\\FEHLT\\"}});
  keys().type("2");
  EXPECT_THROW(BEMENUF(), rt::console::testing::ScriptExhausted);
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(rt::trim(lines[10]), "Die Sicherung nach C:\\QIRA\\SERVER ist nicht vollständig.");
  EXPECT_EQ(rt::trim(lines[12]), "Prüfen Sie das Netzwerk-Verzeichnis M:\\FEHLT\\ und sichern Sie erneut.");
}

class WorkstationConfiguration : public testing::ShellTest {};

TEST_F(WorkstationConfiguration, TheFirstCodeTheEntryBeginsWithChoosesTheWorkstation) {
  struct Case {
    const char* typed;
    const char* netver;
    const char* qzver;
    const char* system;
  };
  const Case cases[] = {
      {"1", "T:\\QIRA\\", "T:\\QIRA\\QN\\", "14"},  // one character and a blank
      {"2", "M:\\QIRA\\", "QZ", "14"},
      {"3", "M:\\QIRA\\", "LT", "10"},
      {"N1", "M:\\QIRA\\", "TF", "15"},
      {"H5", "T:\\QIRA\\", "T:\\QIRA\\WT\\", "19"},
      {"3x", "M:\\QIRA\\", "LT", "10"},  // a one-character code and more
      {"h5", "X:\\", "X:\\", "07"},      // the case counts
      {"", "X:\\", "X:\\", "07"},        // Enter alone
      {"N9", "X:\\", "X:\\", "07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    setSettings({{"netver", "X:\\"}, {"qzver", "X:\\"}, {"system", "07"}, {"datver", "D:\\"}, {"loc_or_net", "N"}});
    keys().type(c.typed).press(key::Enter);
    PC_konfigurieren();
    EXPECT_EQ(rt::trim(settingsField("netver").text()), c.netver);
    EXPECT_EQ(rt::trim(settingsField("qzver").text()), c.qzver);
    EXPECT_EQ(settingsField("system").text(), c.system);
    EXPECT_EQ(rt::trim(settingsField("datver").text()), "D:\\");
    EXPECT_EQ(settingsField("loc_or_net").text(), "N");
  }
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(rt::trim(lines[5]), "Wählen Sie Ihren Arbeitsplatz:");
  EXPECT_EQ(rt::trim(lines[9]), "N1 = Nebenrechner in Tannfeld");
  EXPECT_EQ(rt::trim(lines[18]), "H5 = Hauptrechner in Wiesental");
  EXPECT_EQ(lines[20].substr(5, 33), "Welches ist dieser Arbeitsplatz? ");
}

}  // namespace
}  // namespace shell

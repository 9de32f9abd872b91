/*
 * Runs MAIN() as a whole on a temporary installation, from the start dialog to the confirmed end.
 * Two scripts must be ready before the call: a dialog script presses the start letter in the Qt
 * window, and the console keys serve the notices and the menu. Routines registered by name stand
 * in for the appointments, the case form and the menu items. What the run leaves behind, such as
 * files, work areas, function keys and variables, is checked after it returns.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rt/console/console.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/expr/registry.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "shell/settings.h"
#include "shell/shell_testing.h"
#include "shell/startup.h"

namespace shell {
namespace {

namespace key = rt::console::key;

// A workstation whose site has its network data directory M:\QIRA\, a copy
// of the new installation.
class Main : public testing::ShellTest {
 protected:
  // The Qt application has to exist before a window can be made, and the desktop is set to a fixed
  // size so that the layout does not depend on the machine. The directory M is created first
  // because the copy does not create missing parents of its target.
  Main() {
    rt::gui::testing::application();
    rt::gui::setDesktopSize({800, 600});
    std::filesystem::create_directories(root_.path() / "M");
    std::filesystem::copy(root_.path() / "C" / "QIRA", root_.path() / "M" / "QIRA",
                          std::filesystem::copy_options::recursive);
  }
  // The desktop size outlives the fixture object and would otherwise reach later tests.
  ~Main() override { rt::gui::clearDesktopSize(); }

  // The start dialog is answered with this key.
  void startWith(char key) {
    // Each start gets a new script, held in the fixture because the dialog opens later, inside
    // MAIN(). The key is captured by value for the same reason.
    start_ = std::make_unique<rt::gui::testing::DialogScript>();
    start_->then("DisplayLogo", [key](QWidget& window) { rt::gui::testing::press(window, key); });
  }

  std::unique_ptr<rt::gui::testing::DialogScript> start_;
};

TEST_F(Main, RunsFromStartToEndOnANewInstallation) {
  record({"TERMINE", "best4p", "DRMENUF"});
  startWith('l');
  keys().type("2");
  keys().press(key::f(10)).type("j");  // F10's trailing blanks are no answer
  MAIN();
  // best4p is recorded but absent, since the small "l" goes straight to the menu. TERMINE carries
  // no number because the start calls it, not a menu line.
  EXPECT_EQ(calls(), (std::vector<std::string>{"TERMINE", "DRMENUF(2)"}));
  EXPECT_TRUE(keys().scriptDone());

  rt::db::WorkArea& archive = rt::db::area(rt::db::freeArea());
  // The start has created the print archive: an empty table with the fields of auftr.
  EXPECT_TRUE(archive.use("C:\\QIRA\\AUFTR_B"));
  EXPECT_EQ(archive.structure(), tables::table("auftr").fields);
  EXPECT_EQ(archive.lastRec(), 0u);
  archive.close();

  // Function key texts are filled with blanks to six characters; a key without a text of its own
  // holds six blanks.
  EXPECT_EQ(rt::console::functionKeyText(key::f(2)), "h     ");
  EXPECT_EQ(rt::console::functionKeyText(key::f(3)), "h10   ");
  EXPECT_EQ(rt::console::functionKeyText(key::f(9)), "      ");
  EXPECT_TRUE(rt::db::deletedHidden());
  EXPECT_EQ(rt::os::defaultDirectory(), "C:\\QIRA\\");
  for (const char* runWide : {"cPCName", "cUserName", "nBezZeil", "oBest", "oFocSle"}) {
    // Releasing everything before each look shows that these variables survive a release.
    rt::memvars().releaseAll();
    EXPECT_TRUE(rt::memvars().exists(runWide)) << runWide;
  }
}

TEST_F(Main, CapitalStartLettersOpenTheCaseFormBeforeTheMenu) {
  struct Case {
    char letter;
    bool caseForm;
  };
  for (const Case& c :
       {Case{'L', true}, Case{'N', true}, Case{'l', false}, Case{'n', false}, Case{'O', false}, Case{'T', false}}) {
    std::string seen;
    // Collects the form's title and then one digit for each of the areas 1 to 7. The expected
    // "1111110" means that areas 1 to 6 are open when the form starts and 7 is free. An empty text
    // means the form was not called.
    rt::expr::routines().add("best4p", [&seen](std::vector<rt::Value>& arguments) {
      seen = arguments.at(0).text();
      for (int area = 1; area <= 7; ++area) seen += rt::db::area(area).isOpen() ? "1" : "0";
      return rt::Value();
    });
    startWith(c.letter);
    keys().press(key::Esc).type("j");
    MAIN();
    EXPECT_TRUE(start_->done());
    EXPECT_EQ(seen, c.caseForm ? "Bestattungs-Aufnahme/Pflege-Maske -- Tiro Vorlandtke Quellbrunn1111110" : "")
        << c.letter;
    // The tables opened for the form are closed by the time MAIN() returns, so the next turn
    // starts with area 1 free.
    EXPECT_FALSE(rt::db::area(1).isOpen()) << c.letter;
  }
  // The last routine registered in the loop refers to a `seen` that no longer exists; it must be
  // replaced before anything calls best4p again.
  rt::expr::routines().add("best4p", [](std::vector<rt::Value>&) { return rt::Value(); });
}

// The appointments left with F10 release every value; the case form opened
// at once still has the settings, such as the leading currency's amount field.
TEST_F(Main, TheCaseFormOpenedAtOnceHasTheSettingsAfterTheAppointments) {
  rt::expr::routines().add("TERMINE", [](std::vector<rt::Value>&) {
    rt::memvars().releaseAll();
    return rt::Value();
  });
  std::string amountField;
  // The setting is read inside the form, because that is the moment at which it must be there
  // again.
  rt::expr::routines().add("best4p", [&amountField](std::vector<rt::Value>&) {
    amountField = rt::trim(settingText(var::b_g));
    return rt::Value();
  });
  startWith('L');
  keys().press(key::Esc).type("j");
  MAIN();
  EXPECT_TRUE(start_->done());
  EXPECT_FALSE(amountField.empty());
  // Replaces the routine that writes to this test's local variable.
  rt::expr::routines().add("best4p", [](std::vector<rt::Value>&) { return rt::Value(); });
}

// A notice the appointments met at the start (a wait given up, a firm file
// that cannot be read) was told there: the start goes on to the menu.
TEST_F(Main, ANoticeOfTheAppointmentsAtTheStartLeavesTheWayToTheMenu) {
  rt::expr::routines().add("TERMINE", [](std::vector<rt::Value>&) -> rt::Value {
    throw rt::Error(rt::Error::Kind::Data, "Firmendaten", "fehlerhaft", "C:\\QIRA\\FIRMA.INI").withSeverity(1);
  });
  startWith('L');
  // Two keys suffice: were the notice shown a second time, it would take the Esc meant for the
  // menu.
  keys().press(key::Esc).type("j");
  MAIN();
  EXPECT_TRUE(start_->done());
  EXPECT_TRUE(keys().scriptDone());
  // Takes the throwing routine away, so that no later start meets it.
  rt::expr::routines().add("TERMINE", [](std::vector<rt::Value>&) { return rt::Value(); });
}

TEST_F(Main, NamesTheLinesOfDrivesConfItCannotReadBeforeItGoesOn) {
  root_.write("drives.conf", "# Laufwerke\nM=" + (root_.path() / "M").string() + "\nT /mnt/zentrale\nX=daten\n");
  // The drive list has been read once already; without the reload the run would go on with the old
  // one.
  root_.reload();
  std::vector<std::string> seen;
  // The notice takes the first key. The look before it copies the screen while the notice still
  // stands.
  keys().look([&] { seen = screen(); }).press(key::Enter);
  startWith('l');
  keys().press(key::Esc).type("j");
  MAIN();
  EXPECT_TRUE(keys().scriptDone());
  ASSERT_EQ(seen.size(), 25u);
  EXPECT_EQ(seen[3], "     Diese Zeilen der Laufwerksliste ließen sich nicht lesen:");
  EXPECT_EQ(seen[4], "     " + (root_.path() / "drives.conf").string());
  EXPECT_EQ(seen[6], "     Zeile 3: T /mnt/zentrale");
  EXPECT_EQ(seen[7], "     Zeile 4: X=daten");
  EXPECT_EQ(seen[9], "     Die Laufwerke dieser Zeilen sind nicht zugeordnet.");
}

// The titles, the banner and the menu's header go on without the firm; the
// clerk learns at once why its letters will not print.
TEST_F(Main, TellsAFirmFileItCannotReadBeforeTheMenu) {
  // Holds two faults at once, a PLZ of four digits and no Straße, and both must be told.
  root_.write("C/QIRA/FIRMA.INI", "Name=Bestattungen Hohlweg\nPLZ=2922\nOrt=Celle\n");
  std::string told;
  // The two looks are taken in the order of the screens: the first sees the notice, which Enter
  // closes, the second the menu.
  keys()
      .look([&] {
        for (const std::string& row : screen()) told += row + "\n";
      })
      .press(key::Enter);
  startWith('l');
  std::string menu;
  keys()
      .look([&] {
        for (const std::string& row : screen()) menu += row + "\n";
      })
      .press(key::Esc)
      .type("j");
  MAIN();
  EXPECT_TRUE(keys().scriptDone());
  // The sample firm's data must not stand in for a firm file that exists but cannot be read.
  for (const char* sample : {"VEREZOVAVIZEZIRIZUVAD", "Kirchstraße", "Quellbrunn"})
    EXPECT_EQ(menu.find(sample), std::string::npos) << sample << " in\n" << menu;
  for (const char* line :
       {"Die Firmendaten in C:\\QIRA\\FIRMA.INI sind fehlerhaft:", "Zeile 2: Die PLZ hat fünf Ziffern.",
        "Es fehlt die Angabe Straße.", "Briefe und Formulare mit den Firmendaten werden erst", "berichtigt ist."})
    EXPECT_NE(told.find(line), std::string::npos) << line << " in\n" << told;
}

TEST_F(Main, KeepsAnExistingPrintArchive) {
  // This text is no table, so creating or rewriting the archive would change it; it has to come
  // back byte for byte.
  root_.write("C/QIRA/AUFTR_B.DBF", "eigene Datei");
  startWith('l');
  keys().press(key::Esc).type("j");
  MAIN();
  EXPECT_EQ(root_.read("C/QIRA/AUFTR_B.DBF"), "eigene Datei");
}

TEST_F(Main, RebuildsTheFieldDescriptionOrder) {
  // The description file gives each field a name and a position. The old index content is a plain
  // word, so a rebuild is seen by its being gone.
  root_.write("C/QIRA/s_.tak", "NAME         1\r\nANREDE       2\r\n");
  root_.write("C/QIRA/xFldPos.XAK", "alt");
  startWith('l');
  keys().press(key::Esc).type("j");
  MAIN();
  EXPECT_NE(root_.read("C/QIRA/xFldPos.XAK"), "alt");
  EXPECT_NE(rt::db::findArea("sv"), nullptr) << "open until all tables close";
}

}  // namespace
}  // namespace shell

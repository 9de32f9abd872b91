/*
 * Drives mainMenu(), endQuestion() and workstationLine() without a user. A test queues its
 * keystrokes first and then calls the menu, which reads them in order. Menu items are routines
 * looked up by name, so the tests put recording, failing or ending routines in their place and
 * compare the calls afterwards. Where the queue runs dry while the menu waits, ScriptExhausted
 * leaves it with the screen still drawn, and the drawing tests read that screen.
 */
#include <gtest/gtest.h>

#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/core/value.h"
#include "rt/expr/registry.h"
#include "rt/os/whole_file.h"
#include "shell/code_word.h"
#include "shell/firm.h"
#include "shell/menus.h"
#include "shell/shell_testing.h"
#include "shell/workstations.h"

namespace shell {
namespace {

namespace key = rt::console::key;

class MainMenu : public testing::ShellTest {
 protected:
  // Registers recorders for these names before the test body runs. A test that adds its own
  // routine under one of the names replaces the recorder, and that name no longer shows up in
  // calls().
  MainMenu() { record({"DRMENUF", "BRMENUF", "FOMENUF", "KASSEF", "BEMENUF", "JAMENUF", "VMENUF", "FREITEXT"}); }

  // The check run's question, answered "n"; its line is kept in `asked`.
  void checkRunAsked() {
    // The look runs when the menu reaches this place in the script, so the helper has to be called
    // between the key that starts the check run and the keys after it. Row 10, counted from 0, is
    // read before "n" is taken.
    keys().look([this] { asked.push_back(screen()[10]); }).type("n");
  }
  std::vector<std::string> asked;
};

TEST_F(MainMenu, EveryLineRunsItsItemTwoDigitCodesFirst) {
  keys().type("2345").press(key::Esc);  // 5: the calendar sub-menu, left with Esc
  keys().type("6789");
  // "s" opens the sub-menu, "t" runs FREITEXT there, and Esc returns to the main menu.
  keys().type("s").type("t").press(key::Esc);  // line T of "Sonstige Programme" is code 10
  keys().type("p");
  checkRunAsked();
  // F10 acts by typing its text: the "!" chooses the exit line, and five blanks follow it.
  rt::console::setFunctionKey(10, "!     ");
  keys().type("1").press(key::f(10));  // the data sub-menu, left with F10
  keys().type("!j");
  mainMenu();
  // The number in brackets is the code the item was run with. FREITEXT(10) shows that code 10 was
  // looked for before code 1, which would also fit its first digit.
  EXPECT_EQ(calls(), (std::vector<std::string>{"DRMENUF(2)", "BRMENUF(3)", "FOMENUF(4)", "KASSEF(6)", "BEMENUF(7)",
                                               "JAMENUF(8)", "VMENUF(9)", "FREITEXT(10)"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"     Programm starten ? (j/n/a)"}));
  EXPECT_TRUE(keys().scriptDone());
}

TEST_F(MainMenu, GuardedItemsAskForTheirWholeCodeWord) {
  // The settings hold the words encoded by VerKey, each padded with blanks to eleven characters:
  // "BRIEF" with six, "CHEF" with seven. The last letter of a setting's name is the menu key it
  // guards; zcodewort without one is the master word.
  setSettings({{"zcodewort3", VerKey("BRIEF      ")},
               {"zcodeworts", VerKey("SONST      ")},
               {"zcodewortp", VerKey("PRUEF      ")},
               {"zcodewort", VerKey("CHEF       ")}});
  keys().type("3").type("B").press(key::Enter);      // first letter alone: refused
  keys().type("3").type("brief").press(key::Enter);  // the whole word in any case
  keys().type("p").type("falsch").press(key::Enter);
  keys().type("p").type("chef").press(key::Enter);  // the master word opens every item
  checkRunAsked();
  keys().type("s").press(key::Esc);  // Esc at the prompt refuses
  keys().type("27");                 // never guarded
  keys().press(key::Esc).type("j");
  mainMenu();
  // Item 3 was chosen twice but ran once, so the single letter did not pass. Items 2 and 7 ran
  // without a prompt, else "7" would have been taken as part of a code word.
  EXPECT_EQ(calls(), (std::vector<std::string>{"BRMENUF(3)", "DRMENUF(2)", "BEMENUF(7)"}));
  EXPECT_EQ(asked.size(), 1u) << "the check run, once";
}

TEST_F(MainMenu, AFaultInAnItemIsShownAndTheMenuGoesOn) {
  // PRBEST of the data sub-menu and DRMENUF fail; the handler asks to repeat
  // DRMENUF once.
  std::vector<std::string> shown;
  // Works by the count of faults so far: PRBEST is the first and is raised, DRMENUF the second and
  // is repeated, its repetition the third and is raised. The handler needs no key, so the script
  // holds none for the faults.
  rt::ErrorHandlerScope handler([&shown](const rt::Error& error) {
    shown.push_back(error.operation());
    return shown.size() == 2 ? rt::ErrorAnswer::Retry : rt::ErrorAnswer::Raise;
  });
  for (const char* name : {"PRBEST", "DRMENUF"}) {
    // The name is captured by value, since the routine runs long after this turn of the loop is
    // over.
    rt::expr::routines().add(name, [name](std::vector<rt::Value>&) -> rt::Value {
      throw rt::Error(rt::Error::Kind::File, name, "Datei fehlt", "best.dbf");
    });
  }
  record({"PRVV"});
  // After the first "1" has opened the sub-menu, "1" and "2" are its own items. PRVV(2) in the
  // calls shows that the sub-menu was still open after PRBEST failed.
  keys().type("1").type("12").press(key::Esc);  // data sub-menu: PRBEST fails, PRVV runs
  keys().type("27");
  keys().type("!j");
  mainMenu();
  EXPECT_EQ(shown, (std::vector<std::string>{"PRBEST", "DRMENUF", "DRMENUF"}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"PRVV(2)", "BEMENUF(7)"}));
  EXPECT_TRUE(keys().scriptDone());
}

// The header names the installation's firm whole, on a second row where one
// row of its half cannot hold it.
TEST_F(MainMenu, TheHeaderNamesTheInstallationsFirm) {
  // Each row is centred in 40 columns. The first name has 24 characters, hence 8 blanks before it.
  // The second is broken before "Wöltje", which would make 45: its 38 characters get 1 blank, the
  // remaining 11 get 14.
  const struct {
    const char* name;
    const char* row1;
    const char* row2;
  } cases[] = {
      {"Pietät Kämpfer-Schönborn", "        Pietät Kämpfer-Schönborn        ", ""},
      {"Bestattungshaus Wöltje & Söhne Inh. J. Wöltje e.K.", " Bestattungshaus Wöltje & Söhne Inh. J.",
       "              Wöltje e.K."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(rt::os::writeWholeFile(
        kFirmFile, std::string("Name=") + c.name + "\nStraße=Am Markt 1\nPLZ=26954\nOrt=Nordenham\n"));
    // With no key queued the first wait for input throws, after the header has been drawn.
    EXPECT_THROW(mainMenu(), rt::console::testing::ScriptExhausted);
    const std::vector<std::string> lines = screen();
    const auto columns = [&lines](int row, std::size_t from, std::size_t count) {
      // An umlaut takes two bytes in UTF-8 but one in CP850, so columns can be cut by position
      // only after the conversion. The padding to 80 keeps substr from throwing when the row was
      // shorter than `from`.
      const std::string cp850 = rt::padRight(rt::utf8ToCp850(lines[static_cast<std::size_t>(row)]), 80);
      return rt::cp850ToUtf8(rt::trimRight(cp850.substr(from, count)));
    };
    EXPECT_EQ(columns(1, 0, 40), rt::trimRight(c.row1));
    EXPECT_EQ(columns(2, 0, 40), c.row2);
    // The weekday keeps its place in the right half however long the firm's name is.
    EXPECT_EQ(columns(1, 40, 10), "   Freitag");
    EXPECT_EQ(rt::trim(columns(4, 0, 40)), "26954 Nordenham");
  }
}

TEST_F(MainMenu, AnItemThatEndsTheProgramEndsTheMenu) {
  // ProgramEnd has to get through the menu's handling of faults: an rt::Error from an item returns
  // to the menu, this one must reach the caller.
  rt::expr::routines().add("KASSEF", [](std::vector<rt::Value>&) -> rt::Value { throw rt::ProgramEnd{1}; });
  keys().type("6");
  EXPECT_THROW(mainMenu(), rt::ProgramEnd);
}

TEST_F(MainMenu, DrawsTheMainScreen) {
  EXPECT_THROW(mainMenu(), rt::console::testing::ScriptExhausted);
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(lines[1].substr(0, 50), "    VEREZOVAVIZEZIRIZUVAD - VORLANDTKE     Freitag");
  EXPECT_EQ(lines[1].substr(50), std::string(26, ' ') + "E/L") << "the marker at column 76";
  EXPECT_TRUE(lines[3].ends_with("    15.03.2024     08:00:00")) << lines[3];
  // The left 40 columns carry the workstation line, here the text for a configuration that fits no
  // workstation; the mode follows after four more blanks.
  EXPECT_EQ(lines[5], "ACHTUNG: Konfig mit <7-1>!                  Sie arbeiten LOKAL");
  EXPECT_EQ(lines[6].substr(4, 31), "[   H A U P T A U S W A H L   ]");
  EXPECT_EQ(lines[9].substr(6), "1  Verwalten der Daten");
  EXPECT_EQ(lines[20].substr(6), "!, F10 oder ESC = Ende");
  EXPECT_EQ(colourAt(1, 4), "N/BG");
  EXPECT_EQ(colourAt(22, 2), "GR+/B");
  EXPECT_EQ(colourAt(23, 50), "N+/W");
}

TEST_F(MainMenu, ASettingChangedInAnItemShowsAtTheNextPass) {
  // Item 2 changes the settings and item 7 copies the screen it was started from. Between the two
  // lies one new pass of the menu, so the copy shows what that pass reloaded and drew.
  rt::expr::routines().add("DRMENUF", [this](std::vector<rt::Value>&) {
    setSettings({{"dmeu", "D"}, {"loc_or_net", "O"}});
    return rt::Value();
  });
  std::vector<std::string> seen;
  rt::expr::routines().add("BEMENUF", [this, &seen](std::vector<rt::Value>&) {
    seen = screen();
    return rt::Value();
  });
  keys().type("27").press(key::Esc).type("j");
  mainMenu();
  // Stops the test here if item 7 never ran, since the rows below are read by index.
  ASSERT_EQ(seen.size(), 25u);
  EXPECT_EQ(seen[1].substr(76), "D/O");
  EXPECT_EQ(seen[5].substr(40), "    Sie arbeiten im Netzwerk");
  // The reload also derives the amount field from the leading currency: with "D" it is the DM
  // field.
  EXPECT_EQ(rt::memvars().text("b_g"), "betrag");
}

TEST(EndQuestion, OnlyJAndNAnswer) {
  rt::console::testing::ScriptedConsole keys;
  // The first four keys are passed over and the question waits on. Were one of them taken as an
  // answer, "n" would be left in the script.
  keys.type("x").type(" ").press(key::Esc).press(key::Enter).type("n");
  EXPECT_FALSE(endQuestion());
  EXPECT_TRUE(keys.scriptDone());
  keys.type("J");
  EXPECT_TRUE(endQuestion());
  keys.press(key::Enter);
  // Enter is no answer, so the next read finds the script empty and throws. The box is not cleared
  // on this way out, which lets the rows below be read.
  EXPECT_THROW(endQuestion(), rt::console::testing::ScriptExhausted);
  const auto& screen = rt::console::console().screen();
  EXPECT_EQ(rt::console::testing::screenLine(screen, 7),
            "               |   Wollen Sie Ihre Arbeit beenden ?        |");
  EXPECT_EQ(rt::console::testing::screenLine(screen, 10),
            "               +----------------------------------------ak-+");
  keys.type("J");
  EXPECT_TRUE(endQuestion());
  keys.type("N");
  EXPECT_FALSE(endQuestion());
  EXPECT_EQ(rt::console::testing::screenLine(rt::console::console().screen(), 7), "") << "cleared on the way out";
  // No ShellTest fixture stands behind this test, so it releases the variables itself for the
  // tests that follow.
  rt::memvars().releaseAll();
}

TEST(EndQuestion, F10TypesBlanksThatAreNoAnswer) {
  rt::console::testing::ScriptedConsole keys;
  rt::console::setFunctionKey(10, "!     ");
  // The "!" and the five blanks are passed over like other keys, and "j" gives the answer.
  keys.press(key::f(10)).type("j");
  EXPECT_TRUE(endQuestion());
  rt::memvars().releaseAll();
}

class WorkstationLine : public testing::ShellTest {};

TEST_F(WorkstationLine, FirstMatchingRowByPrefixes) {
  struct Case {
    const char* netver;
    const char* qzver;
    const char* line;
  };
  // A row fits when its two texts begin the given directories, in any case: "m:\qira\daten\" still
  // fits M:\QIRA\. The reverse does not hold, so "M:\QIR" and an empty transfer directory fit
  // nothing. A directory that fits no row gets the warning.
  for (const Case& c :
       {Case{"M:\\QIRA\\", "QZ", "  PC: Arbeitsplatz in Quellbrunn"},
        Case{"m:\\qira\\daten\\", "qz\\", "  PC: Arbeitsplatz in Quellbrunn"}, Case{"M:\\QIRA\\", "LT", "  PC: Laptop"},
        Case{"T:\\QIRA\\", "T:\\QIRA\\KE\\", "  PC: Hauptrechner in Kestorf"},
        Case{"M:\\QIRA\\", "QN", "  PC: Nebenrechner in Quellbrunn"},
        Case{"T:\\QIRA\\", "T:\\QIRA\\", "ACHTUNG: Konfig mit <7-1>!"},
        Case{"M:\\QIRA\\", "", "ACHTUNG: Konfig mit <7-1>!"}, Case{"M:\\QIR", "QZ", "ACHTUNG: Konfig mit <7-1>!"},
        Case{"C:\\QIRA\\", "QZ", "ACHTUNG: Konfig mit <7-1>!"}}) {
    const std::string line = workstationLine(c.netver, c.qzver);
    // The line fills the header's left half exactly, so that what stands right of it keeps its
    // column.
    EXPECT_EQ(line.size(), 40u);
    EXPECT_EQ(rt::trimRight(line), c.line) << c.netver << " " << c.qzver;
  }
}

// Guards the order of the rows: since the first fit wins, a row with a shorter prefix placed too
// early would give its name to a later workstation.
TEST_F(WorkstationLine, EveryWorkstationOfTheInstallationIsNamedAsItself) {
  for (const Workstation& station : workstations())
    EXPECT_EQ(rt::trimRight(workstationLine(station.netver, station.qzver)), station.line) << station.label;
}

}  // namespace
}  // namespace shell

/*
 * Drives the sub-menus and the F9 screen with keys queued before the call, then checks the
 * recorded routine calls, the screen, the work areas and the function key texts. A test that
 * queues no key to leave with ends in ScriptExhausted, and the screen can then be read as it stood
 * at the open prompt. The SubMenus tests use the built-in menus as well as small ones made up on
 * the spot, and the F9Screen tests share one stored case.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/process_testing.h"
#include "rt/db/record_lock.h"
#include "rt/db/settings.h"
#include "rt/db/station_activity.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "shell/menus.h"
#include "shell/shell_testing.h"
#include "shell/sub_menu.h"
#include "tables/opener.h"

namespace shell {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Calls = std::vector<std::string>;

class SubMenus : public testing::ShellTest {};

TEST_F(SubMenus, DataMenuRunsItsLinesWithProgSet) {
  record({"PRBEST", "PRVV", "PRRECH", "PRRECH2", "PRVERS", "PRART", "PRZART", "KONTR", "PRSER"});
  keys().type("123456789s").press(key::Esc);
  MENUF();
  EXPECT_EQ(calls(), (Calls{"PRBEST(1)", "PRVV(2)", "PRRECH(3)", "PRRECH(4)", "PRRECH2(5)", "PRVERS(6)", "PRART(7)",
                            "PRZART(8)", "KONTR(9)", "PRSER(11)"}));
  // runSubMenu stores the code before it tests for the exit, so the exit's own code is what
  // remains.
  EXPECT_EQ(rt::memvars().text("prog"), "!");
}

TEST_F(SubMenus, DataMenuBackdrop) {
  // With no key queued the menu stops at its first choice, after backdrop and box are drawn.
  EXPECT_THROW(MENUF(), rt::console::testing::ScriptExhausted);
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(lines[6].substr(0, 35), "    [   H A U P T A U S W A H L   ]");
  EXPECT_EQ(lines[14].substr(0, 40), "      7  Archivierung                   ");
  EXPECT_EQ(lines[6].substr(45, 30), "[   1  Verwalten der Daten   ]");
  EXPECT_EQ(lines[10].substr(44, 17), "2  Versicherungs-");
  EXPECT_EQ(lines[1].substr(76), "E/L");
  EXPECT_EQ(lines[4].substr(40), "    Version vom");
  EXPECT_EQ(lines[5].substr(0, 40), "ACHTUNG: Konfig mit <7-1>!              ") << "the station, as on the main screen";
  EXPECT_EQ(colourAt(7, 0), "N/W");
  EXPECT_EQ(colourAt(0, 60), "N/BG");
  EXPECT_EQ(colourAt(23, 43), "W/N") << "shadow";
  EXPECT_EQ(colourAt(24, 50), "N/W");
  EXPECT_EQ(rt::memvars().text("datum"), "15.03.2024");
}

TEST_F(SubMenus, CalendarFillersDoNothing) {
  record({"PRTERM", "DRTERM", "UEBTERM", "TERMINE"});
  std::string purgeTitle;
  keys().type("12");
  // The purge: date and adviser as offered, then no.
  keys().type("3").hesitate().press(key::Enter, 2).look([&] { purgeTitle = screen()[2]; }).type("n");
  // Only 4 and t reach a routine here, as UEBTERM(4) and TERMINE(6); the - and the . pick lines
  // that do nothing.
  keys().type("4-t.");
  keys().press(key::End).press(key::Up, 3).press(key::Enter);  // line 10, a filler
  keys().press(key::End).press(key::Up).press(key::Enter);     // line 12
  // F10 types the text bound to it, so the menu is left through the exit code "!".
  rt::console::setFunctionKey(10, "!     ");
  keys().press(key::f(10));
  TEMENUF();
  EXPECT_EQ(calls(), (Calls{"PRTERM(1)", "DRTERM(2)", "UEBTERM(4)", "TERMINE(6)"}));
  EXPECT_EQ(purgeTitle, "  5.3    Löschen Termine");
}

TEST_F(SubMenus, CalendarBackdropAndWideBox) {
  EXPECT_THROW(TEMENUF(), rt::console::testing::ScriptExhausted);
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(lines[19].substr(0, 28), "      X  DM/EURO-Umschaltung");
  EXPECT_EQ(lines[6].substr(47, 26), "[   5  Terminkalender    ]");
  EXPECT_EQ(lines[4].find("Version"), std::string::npos);
  EXPECT_EQ(lines[1].find("E/L"), std::string::npos) << "no marker";
  EXPECT_TRUE(lines[5].starts_with("ACHTUNG: Konfig mit <7-1>!"));
  EXPECT_EQ(colourAt(10, 79), "W/N") << "the shadow beside the box, which moved left to leave it room";
  EXPECT_NE(colourAt(10, 78), "W/N");
}

TEST_F(SubMenus, AMenuWithTheMarkerShowsItAndTheVersionBesideThePictureWithoutTheCurrencyLine) {
  // The fields in order: not the data menu, title, two lines, no actions, euroLine off, marker on.
  const SubMenu menu{false, "   2  Listen   ", {"1  Eins", "!, F10 oder ESC = Ende"}, {}, false, true};
  keys().press(key::Esc);
  runSubMenu(menu);
  const std::vector<std::string> lines = screen();
  EXPECT_EQ(lines[14].substr(0, 30), "      7  Programm/Datenpflege ");
  EXPECT_EQ(lines[19].find("DM/EURO"), std::string::npos);
  EXPECT_EQ(lines[1].substr(76), "E/L");
  EXPECT_EQ(lines[4].substr(40, 15), "    Version vom");
}

// The appointments that one item leaves open would be taken for the next
// item that opens them in another area ("Alias TERM ist schon belegt"), and
// held for the check run.
TEST_F(SubMenus, AnItemLeavesTheWorkAreasAsTheMenuHadThemHoweverItEnds) {
  // The name only tells in a failure message which way of ending went wrong.
  struct Ending {
    const char* name;
    std::function<void()> end;
  };
  // runMenuAction swallows the rt::Error, and the Esc then leaves the menu. The program's end
  // passes through runSubMenu and leaves its Esc unread, so it has to stand last: a round after it
  // would read that Esc first.
  const Ending endings[] = {
      {"return", [] {}},
      {"fault", [] { throw rt::Error(rt::Error::Kind::Data, "TEST", "abgebrochen"); }},
      {"program's end", [] { throw rt::ProgramEnd{}; }},
  };
  for (const Ending& ending : endings) {
    // The action moves to area 7 and opens the table there; coming back to 3 with "term" closed
    // shows that both the selection and the open tables were restored.
    rt::db::select(3);
    const SubMenu menu{false, "   5  Termine   ", {"1  Eins", "!, F10 oder ESC = Ende"}, {{"1", [&ending] {
                                                                                             rt::db::select(7);
                                                                                             tables::DBaufmachen(
                                                                                                 "term", "xterm", "S");
                                                                                             ending.end();
                                                                                           }}}};
    keys().type("1").press(key::Esc);
    try {
      runSubMenu(menu);
    } catch (const rt::ProgramEnd&) {
    }
    EXPECT_EQ(rt::db::findArea("term"), nullptr) << ending.name;
    EXPECT_EQ(rt::db::selected(), 3) << ending.name;
  }
}

// A station kept waiting by a menu line hears the line, as the menu shows it,
// and by a filler line's hidden action what the menu's own step names; once
// the line ends, however, the station names again what it named before.
TEST_F(SubMenus, ALineRunningNamesItselfToOtherStationsUntilItEnds) {
  rt::db::listHeldRecords();
  // Kept to be put back at the end, because the name set here would otherwise stay for tests that
  // run later in the same process.
  const std::string station = rt::db::stationName();
  rt::db::setStationName("LAGER");
  const std::filesystem::path told = drive() / "told.txt";
  // The action itself starts a second process and waits for it, so the holder is looked up while
  // the line is still running and its table is open.
  const auto tellOtherStation = [&told] {
    rt::db::select(7);
    tables::DBaufmachen("best", "", "S");
    const std::filesystem::path table = rt::db::current().path();
    const pid_t other = rt::db::testing::spawn([&] {
      const std::vector<rt::db::RecordHolder> holders = rt::db::openHolders(table, false);
      // The answer goes through a file because the other process has its own memory. Any number of
      // holders but one writes an empty text, which fails the comparison below. The stream is a
      // temporary, so it is closed and written out before the process returns.
      std::ofstream(told) << (holders.size() == 1 ? holders[0].station + ": " + holders[0].activity : "");
      return 0;
    });
    EXPECT_EQ(rt::db::testing::exitCode(other), 0);
  };
  const SubMenu menu{
      false,
      "   2  Listen   ",
      {"1  Fehler", std::string("2  Bestattungsfälle  -ab heute-"_cp850), "!, F10 oder ESC = Ende"},
      {{"1", [] { throw rt::Error(rt::Error::Kind::Data, "TEST", "abgebrochen"); }}, {"2", tellOtherStation}}};
  // This name must be back after both lines have ended, the failed one included.
  rt::db::setStationActivity("Hauptauswahl");
  keys().type("12").press(key::Esc);
  runSubMenu(menu);
  std::ifstream read(told);
  std::stringstream text;
  text << read.rdbuf();
  EXPECT_EQ(text.str(), std::string("LAGER: 2.2 Bestattungsfälle -ab heute-"_cp850));
  EXPECT_EQ(rt::db::stationActivity(), "Hauptauswahl");
  rt::db::setStationName(station);
}

TEST_F(SubMenus, OtherProgramsRunTheirItems) {
  record({"DRBSTAT1", "DRBSTAT2", "DRBSTAT3", "DRBSTAT4", "PROFF", "DROFF", "FREITEXT"});
  bool caseTableReady = false;
  // Not recorded like the others, since the state of the work areas has to be looked at during the
  // call: area 1 selected, open exclusively, with one index, as openExclusively leaves it.
  rt::expr::routines().add("RADCHECK", [&caseTableReady](std::vector<rt::Value>&) {
    rt::db::WorkArea& cases = rt::db::area(1);
    caseTableReady = rt::db::selected() == 1 && cases.isExclusive() && cases.indexCount() == 1;
    return rt::Value();
  });
  // The check run, the printer commands and the colours ask first; no to each.
  std::vector<std::string> asked;
  // Notes the given screen row while the question stands there, then answers n.
  const auto ask = [&](int row) { keys().look([&asked, this, row] { asked.push_back(screen()[row]); }).type("n"); };
  // t runs FREITEXT(10); p, d and 2 each lead to a question; 3 to 8 run the recorded routines with
  // the same numbers.
  keys().type("tp");
  ask(10);
  keys().type("d");
  ask(2);
  keys().type("2");
  ask(2);
  keys().type("345678").type("9").press(key::Esc);
  SOMENUF();
  // The first routine holds a reference to caseTableReady, which ends with this test, so a
  // harmless one takes its place in the shared registry.
  rt::expr::routines().add("RADCHECK", [](std::vector<rt::Value>&) { return rt::Value(); });
  EXPECT_EQ(calls(), (Calls{"FREITEXT(10)", "DRBSTAT1(3)", "DRBSTAT2(4)", "DRBSTAT3(5)", "DRBSTAT4(6)", "PROFF(7)",
                            "DROFF(8)"}));
  // Stops the test here if a question is missing, as the next lines index all three.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], "     Programm starten ? (j/n/a)");
  EXPECT_NE(asked[1].find("S.DÄndern Drucker-Befehle"), std::string::npos) << asked[1];
  EXPECT_NE(asked[2].find("Ändern Farben"), std::string::npos) << asked[2];
  EXPECT_TRUE(caseTableReady);
}

// Case 4711 is the only one added, so other numbers count as unknown; H and H10 are recorded to
// show when a search is called.
class F9Screen : public testing::ShellTest {
 protected:
  F9Screen() {
    addCase(4711, "Herr", "Karl", "Mustermann");
    record({"H", "H10"});
  }
};

TEST_F(F9Screen, BindsTheConfirmedCaseNumber) {
  rt::console::setFunctionKey(9, "      ");
  // Typed from the left; anything but j or a asks for the number again.
  keys().type("4711").press(key::Enter).type("J");
  // The capital J did not confirm. The number is still in the field, so Enter alone takes it again
  // and j confirms it.
  keys().hesitate().press(key::Enter).type("j");
  F9();
  EXPECT_FALSE(rt::db::area(1).isOpen());
  // F9 at a case-number prompt now types the number as it was entered.
  std::string prompt(6, ' ');
  rt::console::console().addField(5, 5,
                                  {[&] { return rt::Value(prompt); }, [&](const rt::Value& v) { prompt = v.text(); }});
  keys().press(key::f(9));
  rt::console::console().read();
  // Four digits typed from the left are bound right-aligned in six places, hence the two leading
  // blanks.
  EXPECT_EQ(prompt, "  4711");
  EXPECT_FALSE(rt::memvars().exists("datum")) << "working values discarded";
}

TEST_F(F9Screen, ShowsTheCaseBeforeAsking) {
  // Nothing is queued for the question, so the script ends there with the case and the question
  // both on the screen.
  keys().type("  4711").press(key::Enter);
  EXPECT_THROW(F9(), rt::console::testing::ScriptExhausted);
  EXPECT_EQ(screen()[7], "     Herr Karl Mustermann");
  EXPECT_EQ(screen()[10], "     Alle Eingaben O.K. ?");
}

TEST_F(F9Screen, SearchesAndUnknownNumbersKeepTheOldBinding) {
  rt::console::setFunctionKey(9, "   815");
  // The search code works in small letters and with trailing blanks: "h10" calls H10 and "H    "
  // calls H. Neither the searches nor the unknown 4712 may touch the key text, and "!" leaves
  // without a number.
  keys().type("h10").press(key::Enter);
  keys().type("H    ").press(key::Enter);
  keys().type("4712").press(key::Enter);
  keys().press(key::Esc).type("!").press(key::Enter);
  F9();
  EXPECT_EQ(calls(), (Calls{"H10", "H"}));
  EXPECT_EQ(rt::console::functionKeyText(key::f(9)), "   815");
}

// The field offers the number before; what is typed replaces it whole.
TEST_F(F9Screen, ANumberTypedAgainReplacesTheOneBefore) {
  rt::console::setFunctionKey(9, "      ");
  // 100 is no stored case, so the number is asked for again; the n after the first 4711 brings the
  // prompt back once more.
  keys().type("100").press(key::Enter);
  keys().type("4711").press(key::Enter).type("n");
  keys().type("4711").press(key::Enter).type("j");
  F9();
  EXPECT_EQ(rt::console::functionKeyText(key::f(9)), "  4711");
}

// Asked again, the field holds the number as it was keyed, entered from the
// left: a number typed over it replaces it.
TEST_F(F9Screen, ANumberTypedOverOneNotFoundReplacesIt) {
  rt::console::setFunctionKey(9, "      ");
  // Were the 4 offered right-aligned as "     4", typing 4711 from the left would give "4711 4"
  // instead of the number.
  keys().type("4").press(key::Enter).type("4711").press(key::Enter).type("j");
  F9();
  EXPECT_EQ(rt::console::functionKeyText(key::f(9)), "  4711");
}

TEST_F(F9Screen, UnknownNumberIsReported) {
  // No further key is queued, so the message is still on the screen when the script ends.
  keys().type("999999").press(key::Enter);
  EXPECT_THROW(F9(), rt::console::testing::ScriptExhausted);
  EXPECT_EQ(screen()[10], "     Auftrags-Nr nicht vorhanden !!!");
}

}  // namespace
}  // namespace shell

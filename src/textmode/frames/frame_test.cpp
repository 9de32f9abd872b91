#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <map>

#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "tables/opener.h"
#include "textmode/frames/frames_testing.h"

namespace frames {
namespace {

using namespace rt::literals;
using rt::Value;
using rt::console::key::Enter;
using rt::console::key::Esc;
using Texts = std::vector<std::string>;

// Article 1000 and the article frame with stand-in steps.
class Frame : public testing::FrameTest {
 protected:
  // runFrame() binds F10 itself only for kinds with dateKey, so the article frame needs the exit
  // text bound here for the F10 case to leave.
  Frame() {
    append("art", {{{"ART_LEI", "001000"}, {"BEZ", "Sarg"}}});
    rt::console::setFunctionKey(10, "!     ");
  }

  // The tables open in areas 1 to 8, by area.
  static std::map<int, std::string> openTables() {
    // Areas above 8 are not looked at, so an empty result speaks for areas 1 to 8 alone.
    std::map<int, std::string> open;
    for (int area = 1; area <= 8; ++area)
      if (rt::db::area(area).isOpen()) open[area] = rt::db::area(area).path().stem().string();
    return open;
  }
};

// Step 1 leaves at its first call, so heads gets one entry for each function started. The "-"
// cases hold that a key without a menu line neither starts a function nor ends the frame: in "-1"
// create still follows.
TEST_F(Frame, EachMenuLineRunsItsFunctionWithItsNumberAndName) {
  const struct {
    const char* starter;
    const char* keys;
    Texts heads;
  } cases[] = {
      {"PRART", "1", {"1 1.7.1  Artikel- und Leistungs-Datei|Anlegen"}},
      {"PRART", "2", {std::string("2 1.7.2  Artikel- und Leistungs-Datei|Anzeigen/Ändern"_cp850)}},
      {"PRART", "L", {std::string("3 1.7.3  Artikel- und Leistungs-Datei|Löschen"_cp850)}},
      {"PRART", "-", {}},
      {"PRART", "-1", {"1 1.7.1  Artikel- und Leistungs-Datei|Anlegen"}},
      {"PRSER", "1", {std::string("1 1.5.1  Standard-Serie für Rechnung|Anlegen"_cp850)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.starter) + " " + c.keys);
    Texts heads;
    const std::string family = std::string(c.starter) == "PRART" ? "upart" : "upser";
    // Steps 2 and 3 have to be callable although no case reaches them, because stepsBuiltIn() asks
    // for them before the first key is read. The fake below takes the place of the step 1
    // registered here, so it has to come second.
    steps(family, {});
    fake(family + "1", [&](std::vector<Value>&) {
      // unr "1.7  " starts at column 2 and showFunction() writes ".1" over its blanks at column 5,
      // which gives "1.7.1"; ueb follows from column 9. Fifteen cells of row 3 just hold
      // "Anzeigen/Ändern".
      heads.push_back(rt::memvars().text("funk") + " " + cells(2, 2, 40) + "|" + cells(3, 9, 15));
      rt::memvars().set("nr", "!     ");
      return Value();
    });
    console_.type(c.keys).press(Esc);
    run(c.starter);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(heads, c.heads);
  }
}

// The exit line, Esc, F10 and "!" leave at once: every table closed, every
// working value gone.
TEST_F(Frame, LeavingClosesEveryTableAndDiscardsTheValues) {
  const std::function<void()> leave[] = {
      [&] { console_.type("!"); },
      [&] { console_.press(Esc); },
      [&] { console_.press(rt::console::key::f(10)); },
      [&] { console_.press(rt::console::key::Down, 4).press(rt::console::key::Enter); },
  };
  steps("upart", {});
  for (const auto& keys : leave) {
    keys();
    run("PRART");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(openTables().empty());
    EXPECT_FALSE(rt::memvars().exists("prog1"));
    EXPECT_FALSE(rt::memvars().exists("xdmeu"));
  }
}

// The first key is on file and is refused, the second is not and gets record 2, then the default
// leave key ends create. A refusal stays on row 7 until step 1 runs again, logs it and clears it,
// so the three calls log "", the refusal and "".
TEST_F(Frame, CreateAppendsOneLockedBlankRecordForANewKeyOnly) {
  steps("upart", {Value("001000"), Value("002000")}, [](int) {
    rt::db::WorkArea& art = rt::db::current();
    EXPECT_EQ(art.number(), 6);
    EXPECT_TRUE(rt::trim(art.get("ART_LEI").text()).empty());
    // Checked from inside step 2 because runWritingStep() unlocks the area as soon as the step
    // returns.
    EXPECT_TRUE(art.isLocked(art.recNo()));
    tables::Satzdelete();  // "a": the new record stays deleted
  });
  // Enter answers the pause in refuse(), Esc the menu that comes back after the leave key.
  console_.type("1").hesitate().press(Enter).press(Esc);
  run("PRART");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(messages, Texts({"", "Artikel-/Leistungs-Nr bereits vorhanden !!!", ""}));
  // Step 2, funk "1", record 2.
  EXPECT_EQ(seen, Texts({"2 1 2"}));
  EXPECT_EQ(column("art", "ART_LEI"), Texts({"001000", ""}));
  // The blank row is still in the file, but it was left deleted, so a seek for its six-blank key
  // must miss.
  tables::DBaufmachen("art", "xart_lei", "S");
  EXPECT_FALSE(rt::db::current().seek(Value("      ")));
}

TEST_F(Frame, ShowAndChangeAndDeleteHandleAFoundKeyOnly) {
  const struct {
    const char* function;
    const char* answer;
    Texts seen;
  } cases[] = {
      {"2", "j", {"3 2 1", "2 2 1"}}, {"2", "J", {"3 2 1", "2 2 1"}}, {"2", "n", {"3 2 1"}},
      {"2", "x", {"3 2 1"}},          {"L", "j", {"3 3 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " " + c.answer);
    // steps() goes back to its first key but leaves both logs as they are, so entries of the case
    // before would add up.
    seen.clear();
    messages.clear();
    steps("upart", {Value("009999"), Value("001000")}, [&](int step) {
      if (step == 3) rt::memvars().set("antw", c.answer);
    });
    console_.type(c.function).hesitate().press(Enter).press(Esc);
    run("PRART");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(messages, Texts({"", "Artikel-/Leistungs-Nr nicht vorhanden !!!", ""}));
    EXPECT_EQ(seen, c.seen);
  }
}

// Until the steps are there, the menu says so once and comes again; nothing
// is appended that no step would fill.
TEST_F(Frame, AStepNotBuiltYetIsToldOnceAndTheMenuComesAgain) {
  int told = 0;
  // The starter sets prog1 to prog3 itself, so the names that no routine has must be put in after
  // it, once the frame waits for a key.
  console_.look([] {
    for (const char* step : {"prog1", "prog2", "prog3"}) rt::memvars().set(step, std::string("fehlt_") + step);
  });
  console_.type("12L").press(Esc);
  {
    rt::gui::testing::DialogScript script;
    // One box each for 1, 2 and L: stepsBuiltIn() returns at the first missing step, here prog1,
    // and does not ask for the rest.
    for (int i = 0; i < 3; ++i)
      script.then("messageBox", [&](QWidget& box) {
        ++told;
        rt::gui::testing::hesitate();
        rt::gui::testing::press(box, rt::gui::kEnter);
      });
    run("PRART");
  }
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(told, 3);
  // create() checks its steps before it appends, so the article from the constructor is still
  // alone.
  EXPECT_EQ(column("art", "ART_LEI"), Texts({"001000"}));
}

TEST_F(Frame, StartersOpenTheirTablesAndSetTheFrameValues) {
  const struct {
    const char* starter;
    std::map<int, std::string> tables;
    int selected;
    Texts values;  // unr, ueb, lg, ftextnda, ftextda, prog1, prog3
  } cases[] = {
      {"PRBEST",
       {{1, "best"}, {2, "vv"}, {3, "auftr"}, {4, "arb"}, {5, "vers"}, {6, "art"}},
       1,
       {"1.1  ", "Bestattungs-Daten", "6", "Auftrags-Nr nicht vorhanden !!!", "Auftrags-Nr bereits vorhanden !!!",
        "upbest1", "upbest3"}},
      {"PRVV",
       {{1, "best"}, {2, "vv"}, {5, "vers"}},
       2,
       {"1.2  ", "Versicherungs-Anschreiben", "6", "Auftrags-Nr nicht vorhanden !!!", "-", "upvv1", "upvv3"}},
      {"PRVERS",
       {{5, "vers"}},
       5,
       {"1.6  ", "Adressen-Datei", "5", "Adress-Kennz. nicht vorhanden !!!", "Adress-Kennz. bereits vorhanden !!!",
        "upvers1", "upvers3"}},
      {"PRART",
       {{6, "art"}},
       6,
       {"1.7  ", "Artikel- und Leistungs-Datei", "6", "Artikel-/Leistungs-Nr nicht vorhanden !!!",
        "Artikel-/Leistungs-Nr bereits vorhanden !!!", "upart1", "upart3"}},
      {"PRZART",
       {{6, "art"}, {7, "lzu"}},
       7,
       {"1.8  ", std::string("Lagerzugänge"_cp850), "6", "Artikel-/Leistungs-Nr nicht vorhanden !!!", "-", "upzart1",
        "upzart3"}},
      {"PRSER",
       {{6, "art"}, {8, "serie"}},
       8,
       {"1.5", std::string("Standard-Serie für Rechnung"_cp850), "4", "Zeilen-Nr nicht vorhanden !!!",
        "Zeilen-Nr bereits vorhanden !!!", "upser1", "upser3"}},
      {"PRTX",
       {{1, "best"}, {5, "vers"}, {8, "txdat"}},
       8,
       {"3.1  ", "Text-Programm", "6", "Text-Name nicht vorhanden !!!", "Text-Name schon vorhanden !!!", "uptx1",
        "uptx3"}},
      {"PRFOLG",
       {{8, "folge"}},
       8,
       {"3.2  ", "Folgeseiten", "6", "Text-Name nicht vorhanden !!!", "Text-Name schon vorhanden !!!", "upfolg1",
        "upfolg3"}},
      {"PRTERM",
       {{1, "term"}},
       1,
       {"5.1  ", "Verwalten Termine", "8", "Keine Eintragungen zu diesem Datum !!!", "-", "upterm1", "upterm3"}},
      {"PRBUCH",
       {{1, "kbbuch"}, {2, "kbtext"}},
       1,
       {"6.1  ", "Verwalten Kassenbuch", "8", "Keine Eintragungen zu diesem Datum !!!", "-", "upbuch1", "upbuch3"}},
      {"PRTEXT",
       {{1, "kbtext"}},
       1,
       {"6.2  ", "Verwalten der Texte (Kassenbuch)", "2", "Zeilen-Nr nicht vorhanden !!!",
        "Zeilen-Nr bereits vorhanden !!!", "uptext1", "uptext3"}},
      {"PRBETR",
       {{1, "kbbetrag"}},
       1,
       {"6.3  ", std::string("Verwalten Überträge"_cp850), "8", "Keine Eintragungen zu diesem Datum !!!",
        "Eintragung schon vorhanden !!!", "upbetr1", "upbetr3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.starter);
    std::map<int, std::string> open;
    int selected = 0;
    Texts values;
    console_.look([&] {
      open = openTables();
      selected = rt::db::current().number();
      const rt::Memvars& v = rt::memvars();
      // lg goes through int because std::to_string() would turn a double 6 into "6.000000". A
      // ftextda that is not set becomes "-"; create() reads it only for kinds without sameKey.
      values = {v.text("unr"),
                v.text("ueb"),
                std::to_string(static_cast<int>(v.number("lg"))),
                v.text("ftextnda"),
                v.exists("ftextda") ? v.text("ftextda") : "-",
                v.text("prog1"),
                v.text("prog3")};
    });
    console_.press(Esc);
    // A menu left a table open before: the starters open theirs in a clean slate.
    rt::db::select(3);
    run(c.starter);
    // The expected names are lower case, whatever case the path has.
    for (auto& [area, name] : open) name = rt::lower(name);
    EXPECT_EQ(open, c.tables);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(values, c.values);
    EXPECT_TRUE(openTables().empty());
  }
}

// The lengths are part of the check: nrverskz has five blanks under PRVV but six under PRTX, and
// znr has six under both but eight under PRBUCH. "-" marks a name that is not set.
TEST_F(Frame, TheLetterStartersKeepValuesForTheirSteps) {
  const struct {
    const char* starter;
    Texts kept;  // zznr, cZeile, zansp_bez, nrverskz, znr
  } cases[] = {
      {"PRVV", {"      ", " ", "          ", "     ", "      "}},
      {"PRTX", {"-", "-", "-", "      ", "      "}},
      {"PRBUCH", {"-", "-", "-", "-", "        "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.starter);
    Texts kept;
    console_.look([&] {
      for (const char* name : {"zznr", "cZeile", "zansp_bez", "nrverskz", "znr"})
        kept.push_back(rt::memvars().exists(name) ? rt::memvars().text(name) : "-");
    });
    console_.press(Esc);
    run(c.starter);
    EXPECT_EQ(kept, c.kept);
  }
}

}  // namespace
}  // namespace frames

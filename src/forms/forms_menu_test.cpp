/*
 * Runs the forms menu with scripted keys and checks the form each line starts, the town in the
 * titles, the ways out and what the screen holds when the menu returns. The whole script is queued
 * before the menu is called, so it must also hold the keys that leave each form and, at the end,
 * the menu itself. Otherwise the menu would still be waiting for a key.
 */
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/expr/registry.h"

namespace forms {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Texts = std::vector<std::string>;

class FormsMenu : public testing::FormTest {};

TEST_F(FormsMenu, EachRowRunsItsFormAndTheMenuComesBackWithTheBarOnRowOne) {
  struct Row {
    const char* key;
    std::string_view title;
  };
  // In the order of the menu's lines, since the expected prog is the index plus one. The keys "a",
  // "b" and "s" thus stand for 10, 11 and 12, the numbers under which FOMENUF lists their forms.
  const Row rows[] = {
      {"1", "Bundesknappschaft Vers-Sterbegeld"},
      {"2", "Bundesknappschaft Fam-Sterbegeld"},
      {"3", "Änderungsanzeige Rentendienst"_cp850},
      {"4", "Drucken Vollmacht"},
      {"5", "Rechnung Krankenkasse"},
      {"6", "Antrag-Auszahlung Sterbegeld"},
      {"7", "Sterbefallanzeige Quellbrunn"},
      {"8", "Friedhofsamt Quellbrunn"},
      {"9", "Einäscherung Quellbrunn"_cp850},
      {"a", "Anzeige Quellbrunn KH"},
      {"b", "Quellbrunn Haussterbefall"},
      {"s", "Drucken Scheck"},
  };
  Texts ran, bars;
  for (const Row& row : rows) {
    keys().type(row.key).look([&] { ran.push_back(rt::memvars().text("prog") + " " + cells(2, 9, 40)); });
    // "!" at the number prompt leaves the form. The same two colours after all twelve forms show
    // that the bar does not stay on the line just chosen.
    keys().type("!").press(key::Enter).look([&] { bars.push_back(colourAt(8, 44) + " " + colourAt(9, 44)); });
  }
  keys().press(key::Esc);
  // Called by name, which also checks that registerRoutines() has made the menu known.
  rt::expr::routines().call("FOMENUF", {});
  EXPECT_TRUE(keys().scriptDone());
  Texts expected;
  for (int i = 0; i < 12; ++i) expected.push_back(std::to_string(i + 1) + " " + std::string(rows[i].title));
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(bars, Texts(12, "GR+/B W/R"));
  EXPECT_TRUE(allClosed());
}

// The local offices' forms are named by the installation's town, as the
// settings hold it, whole: the menu's box grows for a long one. The death
// notice's screen asks for the place of death in that town.
TEST_F(FormsMenu, TheLocalOfficesFormsAreNamedByTheFirmsTown) {
  const struct {
    std::string town;
    std::vector<std::string> lines;
  } cases[] = {
      {"38102 Braunschweig",
       {"7  Sterbefallanzeige Braunschweig", "8  Friedhofsamt Braunschweig",
        std::string("9  Einäscherung Braunschweig"_cp850), "a  Anzeige Braunschweig KH",
        "b  Braunschweig Haussterbefall"}},
      {std::string("45468 Mülheim an der Ruhr"_cp850),
       {std::string("7  Sterbefallanzeige Mülheim an der Ruhr"_cp850),
        std::string("8  Friedhofsamt Mülheim an der Ruhr"_cp850),
        std::string("9  Einäscherung Mülheim an der Ruhr"_cp850),
        std::string("a  Anzeige Mülheim an der Ruhr KH"_cp850),
        std::string("b  Mülheim an der Ruhr Haussterbefall"_cp850)}},
  };
  for (const auto& c : cases) {
    setSettings({{"BESTORT", c.town}});
    Texts shown;
    std::string placeOfDeath;
    keys().look([&] {
      for (int row = 0; row < 25; ++row) {
        const std::string line = cells(row, 0, 80);
        // The rightmost match counts, as the row may hold the same key further left, outside the
        // box. The title ends at the box's border, │ or ║ in code page 850; with no border after
        // it, the rest of the row is taken.
        for (const char* key : {"7  ", "8  ", "9  ", "a  ", "b  "})
          if (const std::size_t at = line.rfind(key); at != std::string::npos)
            shown.push_back(rt::trimRight(line.substr(at, line.find_first_of("\xB3\xBA", at) - at)));
      }
    });
    keys().type("7").type("  4711").press(key::Enter).look([&] { placeOfDeath = cells(8, 1, 60); });
    keys().press(key::PgDn).type("a").press(key::Esc);
    FOMENUF();
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_EQ(shown, c.lines);
    // The postcode and its blank are 6 characters, and "in " with the closing blank adds 4. For
    // "38102 Braunschweig" that compares 4 + 18 - 6 = 16 characters. As cells() trims the end, the
    // closing blank matches only if more text follows the town.
    EXPECT_EQ(placeOfDeath.substr(0, 4 + c.town.size() - 6), "in " + c.town.substr(6) + " ");
  }
}

TEST_F(FormsMenu, EscExclamationMarkAndF10Leave) {
  rt::console::setFunctionKey(10, "!     ");
  // Each way out is a run of its own. prog must be gone afterwards because FOMENUF releases all
  // working values once the menu ends.
  for (const int leave : {int(key::Esc), int('!'), key::f(10)}) {
    keys().press(leave);
    FOMENUF();
    EXPECT_TRUE(keys().scriptDone()) << leave;
    EXPECT_EQ(rt::memvars().find("prog"), nullptr) << "the full reset";
  }
}

TEST_F(FormsMenu, TheBackdropShowsHowTheStationWorksAndNoCurrencyRow) {
  for (const char* mode : {"L", "N"}) {
    setSettings({{"LOC_OR_NET", mode}});
    Texts shown;
    // The box moved left one column so that its shadow shows.
    keys().look([&] { shown = {cells(5, 40, 40), cells(18, 0, 40), cells(19, 0, 40), cells(6, 44, 40)}; });
    keys().press(key::Esc);
    FOMENUF();
    // Row 18 holds a line of the backdrop and row 19 must be empty beside the box. Row 6 is the
    // box's top edge with the title in it.
    EXPECT_EQ(shown, Texts({*mode == 'L' ? "    Sie arbeiten LOKAL" : "    Sie arbeiten im Netzwerk",
                            std::string("      P  Prüflauf"_cp850), "", "[   4  Formular-Programme      ]"}));
  }
}

TEST_F(FormsMenu, AGivenUpPrinterPrintsNothingOnTheConsole) {
  // Sage() writes to the screen as well as to the paper, so a side put out with no printer on
  // would end up on the console.
  recorder_->setPortReady(false);
  std::string after;
  keys()
      .type("5")
      .type("  4711")
      .press(key::Enter)
      .type("aok")
      .press(key::Enter)
      .press(key::PgDn, 2)
      .type("j")
      .hesitate()
      .press(key::Enter);
  // Taken once the menu is back. The line break after each row keeps a search from matching across
  // two rows.
  keys().hesitate().type("A").look([&] {
    for (int row = 0; row < 25; ++row) after += cells(row, 0, 80) + "\n";
  });
  keys().press(key::Esc);
  FOMENUF();
  EXPECT_EQ(after.find("AOK"), std::string::npos);
  EXPECT_EQ(after.find("Sterbefall:"), std::string::npos);
  EXPECT_NE(after.find("Formular-Programme"), std::string::npos) << "the menu again";
  EXPECT_TRUE(recorder_->jobs().empty());
}

}  // namespace
}  // namespace forms

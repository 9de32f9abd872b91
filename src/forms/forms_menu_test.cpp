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
  const Row rows[] = {
      {"1", "Bundesknappschaft Vers-Sterbegeld"},
      {"2", "Bundesknappschaft Fam-Sterbegeld"},
      {"3", "Änderungsanzeige Rentendienst"_cp850},
      {"4", "Drucken Vollmacht"},
      {"5", "Rechnung Krankenkasse"},
      {"6", "Antrag-Auszahlung Sterbegeld"},
      {"7", "Sterbefallanzeige Quellbrunn"},
      {"8", "Friedhofsamt Kestorf"},
      {"9", "Einäscherung Rallmoor"_cp850},
      {"a", "Anzeige Kestorf KH"},
      {"b", "Kestorf Haussterbefall"},
      {"s", "Drucken Scheck"},
  };
  Texts ran, bars;
  for (const Row& row : rows) {
    keys().type(row.key).look([&] { ran.push_back(rt::memvars().text("prog") + " " + cells(2, 9, 40)); });
    keys().type("!").press(key::Enter).look([&] { bars.push_back(colourAt(8, 44) + " " + colourAt(9, 44)); });
  }
  keys().press(key::Esc);
  rt::expr::routines().call("FOMENUF", {});
  EXPECT_TRUE(keys().scriptDone());
  Texts expected;
  for (int i = 0; i < 12; ++i) expected.push_back(std::to_string(i + 1) + " " + std::string(rows[i].title));
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(bars, Texts(12, "GR+/B W/R"));
  EXPECT_TRUE(allClosed());
}

TEST_F(FormsMenu, EscExclamationMarkAndF10Leave) {
  rt::console::setFunctionKey(10, "!     ");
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
    EXPECT_EQ(shown, Texts({*mode == 'L' ? "    Sie arbeiten LOKAL" : "    Sie arbeiten im Netzwerk",
                            std::string("      P  Prüflauf"_cp850), "", "[   4  Formular-Programme      ]"}));
  }
}

TEST_F(FormsMenu, AGivenUpPrinterPrintsNothingOnTheConsole) {
  recorder_->setPortReady(false);
  std::string after;
  keys().type("5").type("  4711").press(key::Enter).type("aok").press(key::Enter).press(key::PgDn, 2).type("j").press(key::Enter);
  keys().type("A").look([&] {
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

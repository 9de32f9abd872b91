/*
 * Runs the colour screen with scripted keys and compares the stored record and the console's
 * colours afterwards. The scripts must match the order of the questions exactly: permission to
 * change, six fields, confirmation. scriptDone() then shows that the screen took every key.
 */
#include "print/colour_screen.h"

#include <gtest/gtest.h>

#include "print/print_testing.h"
#include "rt/console/colour.h"
#include "rt/console/keys.h"
#include "rt/db/workareas.h"

namespace print {
namespace {

using rt::console::key::Enter;

class ColourScreen : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    makeTable("MWSTDAT", "MWSTDAT",
              {{{"kto1", "W"}, {"kto2", "N"}, {"kto3", "N"}, {"kto4", "W"}, {"kto5", "W"}, {"kto6", "N"}}});
  }

  // Reads the table through work area 30, apart from the screen's own, and also checks that record
  // 1 is no longer locked.
  std::vector<std::string> stored() {
    rt::db::WorkArea& area = rt::db::area(30);
    EXPECT_TRUE(area.use("C:\\QIRA\\MWSTDAT"));
    std::vector<std::string> colours;
    for (int i = 1; i <= 6; ++i) colours.push_back(rt::trim(area.get("kto" + std::to_string(i)).text()));
    EXPECT_FALSE(area.isLocked(1));
    area.close();
    return colours;
  }

  // Types six colours in small letters; "gr+" fills its field, which waits for Enter.
  void typeColours() {
    console_->type("w").press(Enter).type("b").press(Enter).type("gr+").press(Enter);
    console_->type("b").press(Enter).type("n").press(Enter).type("w").press(Enter);
  }
};

TEST_F(ColourScreen, ConfirmedColoursAreStoredInCapitalsAndShownAtOnce) {
  console_->type("J").type("j");  // a capital J asks again
  typeColours();
  console_->type("j");
  FARBEN();
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(stored(), (std::vector<std::string>{"W", "B", "GR+", "B", "N", "W"}));
  // Fields 1 and 2 make the standard pair, 3 and 4 the enhanced one, 5 and 6 the unselected one.
  EXPECT_EQ(console_->console().colours().standard, rt::console::parseColourPair("W/B"));
  EXPECT_EQ(console_->console().colours().enhanced, rt::console::parseColourPair("GR+/B"));
  EXPECT_EQ(console_->console().colours().unselected, rt::console::parseColourPair("N/W"));
}

TEST_F(ColourScreen, NoShowsTheTypedColoursAgain) {
  console_->type("j");
  typeColours();
  console_->type("n").press(Enter);                     // the Enter typed right after the answer goes with it
  console_->press(Enter, 2).type("R").press(Enter, 4);  // "R" over the "g" of "gr+"
  console_->type("j");
  FARBEN();
  EXPECT_TRUE(console_->scriptDone());
  // Two Enters pass the first two fields, then "R" replaces one letter of the third, so "gr+"
  // becomes "Rr+" and is stored as "RR+".
  EXPECT_EQ(stored(), (std::vector<std::string>{"W", "B", "RR+", "B", "N", "W"}));
}

TEST_F(ColourScreen, AbandoningKeepsTheStoredColours) {
  std::vector<std::string> before = stored();
  rt::console::ColourSet colours = console_->console().colours();
  // Leaves once at the first question and once at the confirmation, when six new colours are
  // already typed.
  for (bool atConfirmation : {false, true}) {
    SCOPED_TRACE(atConfirmation);
    console_->type(atConfirmation ? "j" : "a");
    // The comma joins both calls into one statement, so that the `if` governs them both.
    if (atConfirmation) typeColours(), console_->type("a");
    FARBEN();
    EXPECT_TRUE(console_->scriptDone());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(console_->console().colours().text(), colours.text());
  }
}

}  // namespace
}  // namespace print

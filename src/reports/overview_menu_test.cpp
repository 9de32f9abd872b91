/*
 * Drives DRMENUF() with scripted keys and checks what its rows start, how the menu looks, how it
 * is left and which rows ask for a code word. The keys are queued before the call, and look()
 * callbacks queued among them capture the state at that point of the script. Afterwards
 * scriptDone() tells whether the menu used up the script, while titles_ and calls() hold what was
 * seen on the way.
 */
#include <gtest/gtest.h>

#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/code_word.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Calls = std::vector<std::string>;

class OverviewMenu : public testing::ReportTest {
 protected:
  // With RadCheck recorded, a test reads its call as text from calls(), argument included.
  OverviewMenu() { record({"RadCheck"}); }

  // The output choice of the report a key starts, its title kept, left with Esc.
  void titleOf(int row) {
    // The callback runs between the two keys, while the output choice is still up; Esc then
    // returns to the menu, so several of these can be queued in a row.
    keys().press(row).look([this] { titles_.push_back(screen()[2]); }).press(key::Esc);
  }

  std::vector<std::string> titles_;
};

// The key '-' stands on two rows and is expected to start the first, the cemetery report. The
// second, the questionnaire count, has a test of its own.
TEST_F(OverviewMenu, EachRowStartsItsReport) {
  const struct {
    int key;
    const char* title;
  } rows[] = {
      {'1', "║ 2.1    Übersicht Bestattungs-Fälle"},
      {'2', "║        Bestattungs-Fälle - ab heute"},
      {'3', "║ 2.3    Übersicht Versicherungs-Anschreiben"},
      {'4', "║ 2.4    Bestell-Liste"},
      {'5', "║ 2.5    Adressen-Datei"},
      {'6', "║ 2.6    Artikel-Liste"},
      {'7', "║ 2.7    Umsatz-Liste"},
      {'8', "║ 2.8    Umsatz - offene Beträge"},
      {'9', "║ 2.9    Artikel-Liste"},
      {'A', "║ 2.A    Gesamtübersicht Bestattungen"},
      {'-', "║        Übersicht Best-Fälle nach Friedhöfen"},
  };
  // No code word is typed after 7 and 9, so this script works only while their code word is blank.
  for (const auto& row : rows) titleOf(row.key);
  keys().press(key::Esc);
  DRMENUF();
  EXPECT_TRUE(keys().scriptDone());
  ASSERT_EQ(titles_.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_TRUE(titles_[i].starts_with(rows[i].title)) << titles_[i];
}

TEST_F(OverviewMenu, ShowsTheMarkerAndVersionBesideThePictureOfTheMainMenu) {
  std::vector<std::string> shown;
  keys().look([&] { shown = screen(); }).press(key::Esc);
  DRMENUF();
  // Columns count characters.
  for (std::string& line : shown) line = rt::utf8ToCp850(line);
  EXPECT_EQ(shown[1].substr(76), "E/L");
  EXPECT_TRUE(shown[4].substr(40).starts_with("    Version vom")) << shown[4];
  // The widest row would reach the last column from 44: the box moves left.
  EXPECT_EQ(shown[6].substr(43, 34), "[   2  Übersichten/Statistiken   ]"_cp850);
  EXPECT_EQ(shown[18].substr(0, 17), "      P  Prüflauf"_cp850);
  EXPECT_EQ(shown[19].find("DM/EURO"), std::string::npos);
  // Rows 18 and 19 hold the entries made of a dash and 29 blanks; the exact match also proves that
  // nothing else stands to their right.
  EXPECT_EQ(shown[18].substr(42), "-");
  EXPECT_EQ(shown[19].substr(42), "-");
}

TEST_F(OverviewMenu, EscBangAndF10Leave) {
  // F10 is loaded with an exclamation mark and blanks before the loop; each key then gets a menu
  // run of its own.
  rt::console::setFunctionKey(10, "!     ");
  for (int leave : {static_cast<int>(key::Esc), static_cast<int>('!'), key::f(10)}) {
    keys().press(leave);
    DRMENUF();
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_EQ(rt::memvars().text("prog"), "!");
  }
}

TEST_F(OverviewMenu, TheTurnoverAndInventoryAskTheirCodeWordUnlessItIsBlank) {
  // The setting holds what VerKey() makes of the word in capitals, padded to eleven characters;
  // the script types it in lower case and must still pass.
  setSettings({{"zcodewort2", shell::VerKey("UMSATZ     ")}});
  // The wrong word must lead back to the menu, or the 9 that follows would not be taken as a row.
  // Only the inventory then adds a title.
  keys().type("7").type("falsch").press(key::Enter);
  keys().type("9").type("umsatz").press(key::Enter).look([this] { titles_.push_back(screen()[2]); });
  keys().press(key::Esc).press(key::Esc);
  DRMENUF();
  EXPECT_TRUE(keys().scriptDone());
  ASSERT_EQ(titles_.size(), 1u);
  EXPECT_TRUE(titles_[0].starts_with("║ 2.9    Artikel-Liste")) << titles_[0];
}

TEST_F(OverviewMenu, TheQuestionnaireCountHoldsTheCasesFromBeforeItsCodeWordAndLetsThemGoAfter) {
  setSettings({{"zcodewort3", shell::VerKey("BRIEF      ")}});
  bool heldWhileAsked = false;
  // End goes to the closing row and Up to the one above it, row 12, which the key '-' does not
  // reach.
  keys().press(key::End).press(key::Up).press(key::Enter);
  keys().look([&] { heldWhileAsked = rt::db::area(1).isOpen() && rt::db::area(1).isExclusive(); });
  keys().type("falsch").press(key::Enter);
  keys().press(key::End).press(key::Up).press(key::Enter).type("brief").press(key::Enter);
  keys().press(key::Esc);
  DRMENUF();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_TRUE(heldWhileAsked);
  // Two passes but one call: the wrong word must not reach the routine.
  EXPECT_EQ(calls(), (Calls{"RadCheck(12)"}));
  EXPECT_FALSE(rt::db::area(1).isOpen());
}

}  // namespace
}  // namespace reports

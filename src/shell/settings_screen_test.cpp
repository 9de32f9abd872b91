/*
 * Drives the rates and code words screen MWST() with scripted keys and checks what is drawn and
 * what ends up in the settings record. The fixture stores a known rate and one scrambled code word
 * and runs EUROV first, because MWST shows the code words from the memory variables EUROV fills.
 * Tests that store something read the record back through settingsField, and two of them run EUROV
 * again to see the new values arrive at the next load.
 */
#include <gtest/gtest.h>

#include "rt/console/console.h"
#include "rt/core/memvars.h"
#include "rt/core/value.h"
#include "shell/code_word.h"
#include "shell/menus.h"
#include "shell/settings.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

namespace key = rt::console::key;

class SettingsScreen : public testing::ShellTest {
 protected:
  SettingsScreen() {
    setSettings({{"schl_voll", 16.0}, {"zcodewort1", VerKey("SARG       ")}});
    EUROV();
  }
};

// A line inside the standard frame, without its sides and trailing blanks.
std::string inside(const std::string& line) {
  // The frame character takes several bytes in UTF-8, so its size is measured here and not taken
  // as 1.
  const std::string side = "║";
  std::string text = line.starts_with(side) ? line.substr(side.size()) : line;
  if (text.ends_with(side)) text.resize(text.size() - side.size());
  return rt::trimRight(text);
}

TEST_F(SettingsScreen, ShowsRatesAndCodeWordsInClearText) {
  // With no keys scripted, the first question ends the run by this exception and the screen stays
  // as it was drawn.
  EXPECT_THROW(MWST(), rt::console::testing::ScriptExhausted);
  const std::vector<std::string> lines = screen();
  // find counts bytes, so the expected position is the byte size of the frame side and one blank,
  // not 2.
  EXPECT_EQ(lines[2].find("S.1    MWST-Sätze und Konten"), std::string("║ ").size()) << "in the standard frame";
  EXPECT_EQ(inside(lines[6]), "    MWST-Satz voll   =  16.00 %");
  EXPECT_EQ(inside(lines[7]), "    MWST-Satz halb   =   7.00 %");
  EXPECT_EQ(inside(lines[8]), "    Codewort         =");
  EXPECT_EQ(inside(lines[9]), "    Codewort 1       =  SARG");
  // Twelve code words fill rows 8 to 19, directly above the question in row 20.
  EXPECT_EQ(inside(lines[18]), "    Codewort S       =");
  EXPECT_EQ(inside(lines[19]), "    Codewort P       =");
  EXPECT_EQ(inside(lines[20]), "    Sollen die Werte geändert werden ?");
}

TEST_F(SettingsScreen, NoLeavesTheTableUntouched) {
  keys().type("Nn");  // only the lower-case answer counts
  MWST();
  EXPECT_EQ(settingsField("zcodewort1").text(), VerKey("SARG       "));
  EXPECT_FALSE(rt::memvars().exists("cCodewort1")) << "working values discarded";
}

TEST_F(SettingsScreen, StoresTheWordsUpperCasedAndScrambled) {
  keys().type("j");
  keys().press(key::Down, 2);              // both rates as they are
  keys().type("chef").press(key::Enter);   // master word
  // The field still holds SARG, and the blank overwrites its first letter only, which gives "
  // ARG".
  keys().type(" ").press(key::Enter);      // word 1 with a leading blank: unguarded
  keys().type("brief").press(key::Enter);  // word 2
  keys().press(key::PgDn);
  keys().type("J").type("n");                                // back to the entry, the words already stored
  // Five steps down pass the two rates, the master word, word 1 and word 2.
  keys().press(key::Down, 5).type("post").press(key::PgDn);  // word 3
  keys().type("j");
  MWST();
  EXPECT_EQ(settingsField("zcodewort").text(), VerKey("CHEF       "));
  EXPECT_EQ(settingsField("zcodewort1").text(), VerKey(" ARG       "));
  EXPECT_EQ(settingsField("zcodewort2").text(), VerKey("BRIEF      "));
  EXPECT_EQ(settingsField("zcodewort3").text(), VerKey("POST       "));
  EXPECT_EQ(settingsField("schl_voll").num(), 16);

  // Loading again shows that the scrambled words come back in clear text, upper-cased and padded.
  EUROV();
  EXPECT_EQ(rt::memvars().text("cCodewortm"), "CHEF       ");
  EXPECT_EQ(rt::memvars().text("cCodewort3"), "POST       ");
}

TEST_F(SettingsScreen, RatesChangeInTheRecord) {
  keys().type("j");
  // PgDn leaves the whole entry from the first field, so the code words are not touched.
  keys().type("19.50").press(key::PgDn).type("j");
  MWST();
  EXPECT_EQ(settingsField("schl_voll").num(), 19.5);
  EUROV();
  EXPECT_EQ(rt::memvars().number("zschl_voll"), 19.5);
}

}  // namespace
}  // namespace shell

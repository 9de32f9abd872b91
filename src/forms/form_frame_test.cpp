/*
 * Plays scripted keys through a whole form run, mostly of the cremation order, and compares
 * screen, paper and leftover state with what is expected. Keys and looks are queued first and take
 * effect while run() has the form reading them, so a look sees the screen at its place in the
 * script and whatever it captures must outlive run(). The cases and the firm come from the
 * fixture's constructor, which holds the numbers 4711, 4712 and 815.
 */
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"

namespace forms {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using Texts = std::vector<std::string>;

// The frame through the cremation order: one page, no firm data, confirmation at row 24.
class FormFrame : public testing::FormTest {
 protected:
  static std::string value(std::string_view name) { return rt::memvars().text(name); }
  // The prompt as it stands, with what its field holds.
  static std::string prompt() { return cells(6, 19, 60) + "|" + value("auf"); }
  // What a run that left without printing has to show. No caller's case is given, so end() closes
  // the areas and releases the working values, and the prompt's row 6 is empty because the screen
  // was cleared.
  void expectLeftWithNothing() {
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_TRUE(allClosed());
    EXPECT_FALSE(rt::memvars().exists("t1"));
    EXPECT_FALSE(rt::memvars().exists("auf"));
    EXPECT_TRUE(recorder_->jobs().empty());
    EXPECT_EQ(row(6), "");
  }
  // The six blanks after the bar are the value findCase() gives auf. The part before the bar has
  // lost its trailing blanks in cells().
  static constexpr const char* kEmptyPrompt = "Bitte Auftr-Nr eingeben :|      ";
};

TEST_F(FormFrame, TheNumberIsFoundHoweverItIsTypedAndAnUnknownOneBringsTheEmptyPromptBack) {
  Texts messages, prompts;
  std::string head;
  keys().look([&] { head = cells(2, 0, 40); });
  // Neither number is in the case table. Each takes the message, the pause and a fresh prompt,
  // which is empty because findCase() clears the number after its first use.
  for (const char* typed : {"4713  ", "999"}) {
    keys().type(typed).press(key::Enter);
    keys().look([&] { messages.push_back(cells(12, 19, 40) + "|" + cells(13, 0, 60)); }).hesitate().press(key::Enter);
    keys().look([&] { prompts.push_back(prompt()); });
  }
  // Typed without leading blanks, 4711 is still found. PgDn ends the entry screen and "a" leaves
  // at the confirmation.
  std::string entry;
  keys().type("4711").press(key::Enter).look([&] { entry = row(1) + "|" + row(5); }).press(key::PgDn).type("a");
  run(FOEINAE);
  EXPECT_EQ(head, "║        Einäscherung Quellbrunn"_cp850);
  // The pause's text starts with 19 blanks. The frame's border stands in column 0 and 18 blanks
  // follow, so "Weiter" begins in column 19, right below the message.
  const std::string message =
      "Auftrags-Nr nicht vorhanden|" + std::string("║"_cp850) + std::string(18, ' ') + "Weiter mit ENTER ...";
  EXPECT_EQ(messages, Texts({message, message}));
  EXPECT_EQ(prompts, Texts({kEmptyPrompt, kEmptyPrompt}));
  EXPECT_EQ(entry, "     Datum                15.03.2024|     Name                 Müller");
  expectLeftWithNothing();
}

TEST_F(FormFrame, TheListsComeBackToAnEmptyPromptAndOtherTextsToThePromptAsItStands) {
  struct Case {
    const char* typed;
    int listRow;  // where the list's first case stands, 0: no list
    const char* prompt;
  };
  // "h" and "H" ask two questions before a list that starts on row 9, while "h10" and "H10" list
  // at once from row 7. "h1" brings no list and its text stays in the field, so a row added after
  // it would not start from an empty prompt.
  const Case cases[] = {
      {"h", 9, kEmptyPrompt},
      {"H", 9, kEmptyPrompt},
      {"h10", 7, kEmptyPrompt},
      {"H10", 7, kEmptyPrompt},
      {"h1", 0, "Bitte Auftr-Nr eingeben :  h1|h1    "},
  };
  Texts lists, prompts;
  for (const Case& c : cases) {
    keys().type(c.typed).press(key::Enter);
    if (c.typed[0] == 'h' || c.typed[0] == 'H')
      if (c.listRow == 9) keys().press(key::Enter, 2);  // the letters and the choice: every case
    // The look runs long after this loop has ended. Capturing c by reference still works because c
    // refers to an element of cases, which lives until the test ends.
    if (c.listRow) keys().look([&lists, &c, this] { lists.push_back(cells(c.listRow, 5, 40)); }).press(key::Enter);
    keys().look([&] { prompts.push_back(prompt()); });
  }
  keys().press(key::Esc);  // leaves as "!" does
  run(FOEINAE);
  EXPECT_EQ(lists, Texts({"   815  Otto Schulz", "   815  Otto Schulz", "  4712  Karl Keller", "  4712  Karl Keller"}));
  Texts expected;
  for (const Case& c : cases) expected.push_back(c.prompt);
  EXPECT_EQ(prompts, expected);
  expectLeftWithNothing();
}

// The prompt is left on the first character, so "!x" does as well as "!". F10 types its six
// characters and needs no Enter here.
TEST_F(FormFrame, AnExclamationMarkOrF10Leaves) {
  rt::console::setFunctionKey(10, "!     ");
  for (const bool f10 : {false, true}) {
    f10 ? keys().press(key::f(10)) : keys().type("!x").press(key::Enter);
    run(FOEINAE);
    expectLeftWithNothing();
  }
}

TEST_F(FormFrame, OnlyASmallJPrintsAndOnlyASmallALeavesTheEditsKeptInBetween) {
  Texts shown;
  const auto look = [&] { keys().look([&] { shown.push_back(cells(5, 5, 40) + "|" + cells(24, 5, 40)); }); };
  // Four Downs go from the date on row 1 to the name on row 5. "Meier" overwrites five of the six
  // letters of "Müller", and Del takes away the "r" left over.
  keys().type("  4711").press(key::Enter).press(key::Down, 4).type("Meier").press(key::Del).press(key::PgDn);
  for (const char* answer : {" ", "J", "n"}) {
    keys().type(answer);
    look();
    keys().press(key::PgDn);
  }
  // Esc keeps the answer before.
  keys().press(key::Esc);
  look();
  keys().press(key::PgDn).type("a");
  run(FOEINAE);
  // The edits stay, and the question answered is gone while they are edited again.
  EXPECT_EQ(shown, Texts(4, "Name                 Meier|"));
  expectLeftWithNothing();

  // Here Esc is pressed on the entry screen, not at the question. It ends the read as PgDn does,
  // and the question comes again for the "j".
  keys()
      .type("  4711")
      .press(key::Enter)
      .press(key::PgDn)
      .type("n")
      .press(key::Esc)
      .type("j")
      .hesitate()
      .press(key::Enter);
  run(FOEINAE);
  EXPECT_TRUE(keys().scriptDone());
  ASSERT_EQ(sheets().size(), 1u) << "one copy";
  // The paper shows "Müller" again: the "Meier" of the first run was a working value and never
  // reached the table.
  EXPECT_EQ(sheets()[0].at(8).substr(13), "Müller                                 Hans"_cp850);
  EXPECT_TRUE(allClosed());
  EXPECT_EQ(row(1), "") << "the screen cleared";
}

// A firm in a town of a long name: a field stands a blank after the one
// before it on its row, and one longer than its room ends at a word before
// the screen's edge, until the cursor goes into its rest.
TEST_F(FormFrame, LongTextsEndAtAWordAndStandApartFromTheirNeighbours) {
  setSettings({{"UNTER1", "Bestattungshaus"},
               {"UNTER2", "Großkreutz-Überling."_cp850},
               {"BESTORT", "45479 Mülheim an der Ruhr"_cp850},
               {"BESTBANK", "Sparkasse Mülheim"_cp850},
               {"BESTBLZ", "36250000"},
               {"BESTKTO", "300012345"}});
  const struct {
    const char* name;
    void (*form)();
    const char* insurer;
    Texts rows;
    // Keys that take the cursor into a long field's rest, and its row then.
    int down;
    std::string edited;
  } cases[] = {
      {"payout application",
       FOSTGELD,
       "aok",
       {"     Bankverbindung    36250000             Sparkasse Mülheim",
        "                       Mülheim an der Ruhr  300012345"},
       0,
       {}},
      {"burial notice",
       FOFRIEDB,
       nullptr,
       {"     Bestattungsuntern.   Bestattungshaus Großkreutz-Überling., Mülheim an der"},
       3,
       "     Bestattungsuntern.   tattungshaus Großkreutz-Überling., Mülheim an der Ruhr"},
  };
  // In the burial notice the field starts in column 26 and has room for 54 characters, but the
  // text has 57. It first ends at the word "der"; with the cursor at its end the field has moved
  // on by three, so "Bes" is gone and "Ruhr" shows. In the payout application the town takes
  // columns 23 to 41, and both right-hand fields stand together in column 44.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Texts shown;
    std::string edited;
    keys().type("  4711").press(key::Enter);
    if (c.insurer) keys().type(c.insurer).press(key::Enter);
    // The screen row of the first expected text.
    const int first = c.insurer ? 16 : 4;
    keys().look([&] {
      for (std::size_t i = 0; i < c.rows.size(); ++i) shown.push_back(row(first + static_cast<int>(i)));
    });
    if (c.down > 0) keys().press(key::Down, c.down).press(key::End).look([&] { edited = row(first); });
    keys().press(key::PgDn).type("a");
    run(c.form);
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_EQ(shown, c.rows);
    EXPECT_EQ(edited, c.edited);
  }
}

TEST_F(FormFrame, AbandoningThePrinterPrintsNothingAndLeavesAsAfterA) {
  recorder_->setPortReady(false);
  // The first Enter passes the pause for the paper. The "A" then gives up at the printer that is
  // not ready, so printSides() returns false and runForm() ends with the screen cleared.
  keys().type("  4711").press(key::Enter).press(key::PgDn).type("j").hesitate().press(key::Enter).hesitate().type("A");
  run(FOEINAE);
  EXPECT_TRUE(keys().scriptDone());
  for (const std::string& line : screen()) EXPECT_EQ(line, "");
  EXPECT_TRUE(allClosed());
  EXPECT_TRUE(recorder_->jobs().empty());
}

}  // namespace
}  // namespace forms

/*
 * Runs askOfficeKey through a table of scripted key dialogues and checks what it leaves behind. A
 * table entry supplies the prompt, the row counter, the keystrokes and the keys the office already
 * has; the one parameterized test body types the script, asks once, then compares the key, the
 * keep-rest flag, the counter and the chosen screen rows.
 */
#include "exchange/key_prompt.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exchange/exchange_testing.h"

namespace exchange {
namespace {

struct Dialogue {
  const char* name;
  const KeyPrompt& prompt;
  // The next prompt goes one row further: 5 leads to row 6, while 22 is above the case prompt's
  // last row 21 and leads back to 6.
  int row;  // the counter before
  const char* keys;
  // Numbers stand here without padding ("1200"), codes with their trailing blank ("NEU1 "), as the
  // lookup in the test body compares them.
  std::set<std::string> taken;
  rt::Value expected;
  int rowAfter;
  std::vector<std::pair<int, std::string>> screen;  // rows as shown afterwards
  bool keepRest = false;
};

const rt::Value kCase = rt::Value::number(1200, 6, 0);
// The trailing blank belongs to the key, though the expected screen rows end without it.
const rt::Value kCode("NEU1 ");
// The questions up to their entry field.
const std::string kCaseQuestion = "            1200: Neue Auftr-Nr. eingeben :  ";
const std::string kCodeQuestion = "          NEU1 : Neues Vers-Kennz. eingeben :  ";
// Takes a prompt row of its own, so a taken key moves the counter on by two: from 5 to 7.
const std::string kKeep = "          Neue Nr = alte Nummer ! Beibehalten? j/n";
const std::string kKeepRestHint = "          Bild-ab-Taste: diese und alle weiteren Nummern des Laptops beibehalten";

// Built from the strings and values above, which must stay defined before it in this file to be
// initialized first.
const Dialogue kDialogues[] = {
    {"ANumberTypedIsTaken",
     kCaseNumberPrompt,
     5,
     "1350\r",
     {},
     1350,
     6,
     {{6, kCaseQuestion + "  1350"}, {24, kKeepRestHint}}},
    {"PgDnTakesTheNumberAndKeepsTheRest",
     kCaseNumberPrompt,
     5,
     "\x03",
     {},
     1200,
     6,
     {{6, kCaseQuestion + "  1200"}},
     true},
    {"PgDnWithATakenNumberAsksToKeepIt",
     kCaseNumberPrompt,
     5,
     "1350\x03\r",
     {"1350"},
     1350,
     7,
     {{7, kKeep + " j"}},
     true},
    {"ZeroIsRefusedAndAskedForAgainOnTheNextRow",
     kCaseNumberPrompt,
     5,
     "0\r\r",
     {},
     1200,
     7,
     {{6, kCaseQuestion + "     0  1 bis 999999"}, {7, kCaseQuestion + "  1200"}}},
    {"ATakenNumberIsKeptWithJ",
     kCaseNumberPrompt,
     5,
     "\r\r",
     {"1200"},
     1200,
     7,
     {{6, kCaseQuestion + "  1200"}, {7, kKeep + " j"}}},
    {"ATakenNumberRefusedIsAskedForAgain",
     kCaseNumberPrompt,
     5,
     "\rn1350\r",
     {"1200"},
     1350,
     8,
     {{7, kKeep + " n"}, {8, kCaseQuestion + "  1350"}}},
    {"CasePromptsStartAgainAtRow6AfterRow21",
     kCaseNumberPrompt,
     22,
     "\r",
     {},
     1200,
     6,
     {{6, kCaseQuestion + "  1200"}}},
    {"CasePromptsReachRow22", kCaseNumberPrompt, 21, "\r", {}, 1200, 22, {{22, kCaseQuestion + "  1200"}}},
    {"PgDnEndsACodeLikeEnter", kAddressCodePrompt, 5, "\x03", {}, kCode, 6, {{6, kCodeQuestion + "NEU1"}, {24, ""}}},
    {"ABlankCodeIsRefused",
     kAddressCodePrompt,
     5,
     "     \r\r",
     {},
     kCode,
     7,
     {{6, kCodeQuestion + "       nicht leer"}, {7, kCodeQuestion + "NEU1"}}},
    {"AddressPromptsReachRow24", kAddressCodePrompt, 23, "\r", {}, kCode, 24, {{24, kCodeQuestion + "NEU1"}}},
    {"AKeepQuestionBelowTheLastRowStartsAgainAtRow6",
     kAddressCodePrompt,
     23,
     "\r\r",
     {"NEU1 "},
     kCode,
     6,
     {{24, kCodeQuestion + "NEU1"}, {6, kKeep + " j"}}},
};

class KeyPromptTest : public testing::ExchangeTest, public ::testing::WithParamInterface<Dialogue> {};

TEST_P(KeyPromptTest, AsksUntilAKeyIsAccepted) {
  const Dialogue& dialogue = GetParam();
  const rt::Value& preset = dialogue.prompt.numeric ? kCase : kCode;
  const std::string keyText = dialogue.prompt.numeric ? "  1200" : "NEU1 ";
  console_.type(dialogue.keys);
  // A copy, because askOfficeKey advances the counter through its reference and the parameter is
  // const.
  int row = dialogue.row;
  const OfficeKey key = askOfficeKey(dialogue.prompt, row, keyText, preset, [&](const rt::Value& entered) {
    return dialogue.taken.contains(entered.isText() ? entered.text() : std::to_string(int(entered.num())));
  });
  EXPECT_TRUE(rt::valuesEqual(key.key, dialogue.expected, true));
  EXPECT_EQ(key.keepRest, dialogue.keepRest);
  EXPECT_EQ(row, dialogue.rowAfter);
  // Keys left over would mean that the dialogue ended sooner than the script expects.
  EXPECT_TRUE(console_.scriptDone());
  for (const auto& [line, text] : dialogue.screen) EXPECT_EQ(screenLine(line), text) << "row " << line;
}

// The entry's name becomes part of the test's name, so it must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(, KeyPromptTest, ::testing::ValuesIn(kDialogues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exchange

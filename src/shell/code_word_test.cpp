/*
 * Tests the scrambling of code words and the lock in front of a guarded menu item, with the typing
 * done by a scripted console. The lock takes its settings from shared memory variables, so the
 * tests set them before the call and release them at the end; otherwise they would carry over into
 * the next test. The parameterised test makes one attempt for each case, and two further tests
 * cover a lock that opens unasked and the look of the prompt.
 */
#include <gtest/gtest.h>

#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "shell/code_word.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

using namespace rt::literals;
namespace key = rt::console::key;

TEST(Scramble, KeepsLengthAndBlanksAndComesBack) {
  // Eleven characters with blanks at 2, 9 and 10, the places looked at below.
  const std::string word = "AB CDEFGH  ";
  const std::string scrambled = VerKey(word);
  ASSERT_EQ(scrambled.size(), word.size());
  EXPECT_NE(scrambled, word);
  EXPECT_EQ(scrambled[2], ' ');
  EXPECT_EQ(scrambled.substr(9), "  ");
  EXPECT_EQ(EntKey(scrambled), word);
  EXPECT_EQ(EntKey(std::string(11, ' ')), std::string(11, ' '));
  // In CP850 these letters are bytes above 127, negative where char is signed, and they too must
  // come back unchanged.
  const std::string umlauts(std::string("ÄÖÜß"_cp850));
  EXPECT_EQ(EntKey(VerKey(umlauts)), umlauts);
}

struct Attempt {
  const char* name;
  const char* configured;  // the item's code word in UTF-8, as the loader holds it
  const char* master;      // the master word of the settings
  const char* typed;       // UTF-8
  int endKey;              // the key that ends the entry
  bool opens;
};

void PrintTo(const Attempt& attempt, std::ostream* out) { *out << attempt.name; }

class CodeWordLock : public ::testing::TestWithParam<Attempt> {
 protected:
  // Runs even after a failed assertion, so a failing case leaves no variables behind for the next.
  void TearDown() override { rt::memvars().releaseAll(); }
  rt::console::testing::ScriptedConsole keys_;
};

TEST_P(CodeWordLock, OpensOnlyForTheWholeWord) {
  const Attempt& attempt = GetParam();
  rt::memvars().set("cCodewortm", rt::padRight(attempt.master, 11));
  rt::memvars().set("cFarbe", "W/B,GR+/N,,,W/B");
  // In CP850 the Ü is one byte, as in the entry it is compared with; left in UTF-8 it would be
  // two, and umlaut_word could not match.
  rt::memvars().set("cCodewort3", rt::padRight(rt::utf8ToCp850(attempt.configured), 11));
  keys_.type(attempt.typed).press(attempt.endKey);
  if (attempt.endKey == key::Esc) keys_.type("j");  // the word typed dropped

  EXPECT_EQ(passesCodeWord("cCodewort3"), attempt.opens);
  EXPECT_EQ(rt::memvars().number("schf"), attempt.opens ? 0 : 1);
  // Fails if a key is left over, as it would be if the lock answered without asking for the word.
  EXPECT_TRUE(keys_.scriptDone());
  // Whatever the answer, the screen is left empty in the settings colours.
  const auto& screen = rt::console::console().screen();
  EXPECT_EQ(rt::console::testing::screenLine(screen, 12), "");
  EXPECT_EQ(rt::console::testing::colourAt(screen, 12, 5), "W/B");
}

// In empty_entry the entry and the master word are both blank, and only the filler text in
// CODEWOR2 keeps them from matching. The lower-case cases pass because the entry is put in
// capitals before it is compared.
INSTANTIATE_TEST_SUITE_P(Words, CodeWordLock,
                         ::testing::Values(Attempt{"whole_word", "SARG", "", "SARG", key::Enter, true},
                                           Attempt{"typed_in_lower_case", "SARG", "", "sarg", key::Enter, true},
                                           Attempt{"first_letter_alone", "SARG", "", "S", key::Enter, false},
                                           Attempt{"three_letters", "SARG", "", "SAR", key::Enter, false},
                                           Attempt{"longer_than_the_word", "SARG", "", "SARGE", key::Enter, false},
                                           Attempt{"wrong_word", "SARG", "", "URNE", key::Enter, false},
                                           Attempt{"empty_entry", "SARG", "", "", key::Enter, false},
                                           Attempt{"esc", "SARG", "", "SARG", key::Esc, false},
                                           Attempt{"master_of_the_settings", "SARG", "CHEF", "chef", key::Enter, true},
                                           Attempt{"beginning_of_the_master", "SARG", "CHEF", "CH", key::Enter, false},
                                           Attempt{"built_in_master", "SARG", "", "kerzenlicht", key::Enter, true},
                                           Attempt{"umlaut_word", "GRÜN", "", "grün", key::Enter, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodeWordLock, BlankWordOpensWithoutAsking) {
  rt::console::testing::ScriptedConsole keys;
  rt::console::console().write(3, 3, "Hauptmenue");
  // Only the first character counts, so the second word opens as well although letters follow its
  // blank. No keys are scripted and the text on row 3 stays, which shows that the lock neither
  // asked nor cleared the screen.
  for (const char* word : {"           ", " SARG      "}) {
    rt::memvars().set("cCodewort1", word);
    EXPECT_TRUE(passesCodeWord("cCodewort1")) << word;
  }
  EXPECT_EQ(rt::console::testing::screenLine(rt::console::console().screen(), 3), "   Hauptmenue");
  rt::memvars().releaseAll();
}

TEST(CodeWordLock, AsksWithAHiddenEntry) {
  rt::console::testing::ScriptedConsole keys;
  rt::memvars().set("cCodewort", "SARG");
  // The script ends without Enter, so the read runs out of keys and throws, and the screen stays
  // as it is in the middle of an entry.
  keys.type("SA");
  EXPECT_THROW(CODEWOR2(), rt::console::testing::ScriptExhausted);
  const auto& screen = rt::console::console().screen();
  EXPECT_TRUE(rt::console::testing::screenLine(screen, 12).starts_with("     Bitte Code-Wort eingeben "));
  EXPECT_EQ(rt::console::testing::colourAt(screen, 12, 5), "W+/N");
  // The prompt's 24 characters start at column 5 and one blank follows, so column 30 is the first
  // of the entry field.
  EXPECT_EQ(rt::console::testing::colourAt(screen, 12, 30), "N/N") << "typed characters stay invisible";
  rt::memvars().releaseAll();
}

}  // namespace
}  // namespace shell

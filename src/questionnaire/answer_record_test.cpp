/*
 * Checks the packing of answers into field text in both directions. The first table decodes raw
 * text, compares the answers, then encodes them and compares again, which shows both what is read
 * from odd content and the form it is written back in. The second only encodes, as its concern is
 * cutting and padding.
 */
#include "questionnaire/answer_record.h"

#include <gtest/gtest.h>

#include "questionnaire/questionnaire_testing.h"

namespace questionnaire {
namespace {

using testing::answers;

// Both fields are 28 places wide: SONST1 as 1 + 7 + 5 + 5 + 10, SONST2 as 14 + 14.
const std::string kBlank28(28, ' ');

// 31.02.2016 is no date, so it decodes as empty and is written back as blanks and dots; a time
// such as "    9" comes back as " 9.00".
TEST(AnswerRecord, DecodesAnyContentAndWritesBackWhatItRead) {
  struct Case {
    const char* name;
    std::string sonst1;
    std::string sonst2;
    Answers decoded;
    std::string written1;  // empty: as read
  };
  const rt::Date march3 = rt::Date::fromYmd(2016, 3, 3);
  const Case cases[] = {
      {"never written", kBlank28, kBlank28, answers("0000000"), "~0000000 0.00 0.00  .  .    "},
      {"a short raw edit", "x", "", answers("0000000"), "~0000000 0.00 0.00  .  .    "},
      {"the example", "~3021048 9.3010.1503.03.2016", "Wohnzimmer    Nachbarin     ",
       answers("3021048", 9.3, 10.15, march3, "Wohnzimmer", "Nachbarin"), ""},
      {"a letter in a group", "~30x1048 9.3010.1503.03.2016", kBlank28, answers("3001048", 9.3, 10.15, march3),
       "~3001048 9.3010.1503.03.2016"},
      {"a digit beyond the group's answers", "~3091048 9.3010.1503.03.2016", kBlank28,
       answers("3091048", 9.3, 10.15, march3), ""},
      {"both branch rows", "~3500000 0.00 0.00  .  .    ", kBlank28, answers("3500000"), ""},
      {"whole and one-decimal times",
       "~0000000"
       "    9"
       "14.5 "
       "  .  .    ",
       kBlank28, answers("0000000", 9, 14.5), "~0000000 9.0014.50  .  .    "},
      {"no date", "~0000000 0.00 0.0031.02.2016", kBlank28, answers("0000000"), "~0000000 0.00 0.00  .  .    "},
      {"a raw time beyond two decimals",
       "~0000000"
       "  100"
       "123.4"
       "  .  .    ",
       kBlank28, answers("0000000", 100, 123.4), "~0000000100.0123.4  .  .    "},
  };
  for (const Case& c : cases) {
    const Answers answers = decode(c.sonst1, c.sonst2);
    EXPECT_EQ(answers, c.decoded) << c.name;
    const std::string written = encodeSonst1(answers);
    EXPECT_EQ(written, c.written1.empty() ? c.sonst1 : c.written1) << c.name;
    // Odd input must not change the length, since decode finds each value by its position alone.
    EXPECT_EQ(written.size(), 28u) << c.name;
  }
}

// The sixteen characters of "Sechzehn Zeichen" lose their last two, and "Tel" gains eleven blanks,
// so the reason starts at position 15 either way.
TEST(AnswerRecord, PlaceAndReasonTextsHoldFourteenPlacesEach) {
  struct Case {
    std::string place;
    std::string reason;
    std::string sonst2;
  };
  const Case cases[] = {
      {"", "", kBlank28},
      {"Sechzehn Zeichen", "Tel", "Sechzehn ZeichTel           "},
      {"Tel", "Sechzehn Zeichen", "Tel           Sechzehn Zeich"},
  };
  for (const Case& c : cases) {
    Answers answers;
    answers.cSonst2a = c.place;
    answers.cSonst2b = c.reason;
    EXPECT_EQ(encodeSonst2(answers), c.sonst2) << c.place;
  }
}

}  // namespace
}  // namespace questionnaire

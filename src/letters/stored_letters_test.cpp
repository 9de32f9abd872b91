/*
 * Checks that dunning letters are stored and found by case and level, on a table seeded with three
 * records of two cases. The fixture opens the table and then selects work area 1 again, so the
 * tests can also see that the routines leave the selection alone. The case in question comes from
 * the current case record: 4711 at first, and 4713, which has no letters yet, after writeCase().
 */
#include "letters/stored_letters.h"

#include <gtest/gtest.h>

#include "letters/letters_testing.h"
#include "rt/db/workareas.h"

namespace letters {
namespace {

using Texts = std::array<std::string, 10>;

// Ten different texts, "E 1" to "E 10" for the tag "E", so that a swapped part fails the
// comparison.
Texts texts(const std::string& tag) {
  Texts result;
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = tag + " " + std::to_string(i + 1);
  return result;
}

tables::Record letter(double caseNumber, const char* level, const std::string& tag) {
  tables::Record record = {{"AUFTRNR", caseNumber}, {"MAHN_ART", level}};
  const Texts parts = texts(tag);
  // The field names carry two digits: i = 8 gives TXT_BLK09, i = 9 gives TXT_BLK10.
  for (std::size_t i = 0; i < parts.size(); ++i)
    record.emplace_back((i < 9 ? "TXT_BLK0" : "TXT_BLK") + std::to_string(i + 1), parts[i]);
  return record;
}

std::vector<std::string> row(double caseNumber, const char* level, const std::string& tag) {
  std::vector<std::string> result = {std::to_string(static_cast<int>(caseNumber)), level};
  for (const std::string& text : texts(tag)) result.push_back(text);
  return result;
}

// Case 4711 has a reminder and a first dunning letter, another case's reminder between them.
class StoredLetters : public testing::DunningTest {
 protected:
  StoredLetters() {
    append("MAHNUNG",
           {letter(4711, "ERINNERUNG", "E"), letter(4712, "ERINNERUNG", "andere"), letter(4711, "1. MAHNUNG", "M1")});
    openStoredLetters();
    // openStoredLetters() leaves area 19 selected; the routines under test start from area 1.
    rt::db::select(1);
  }

  static LetterParts parts(const std::string& tag, int level) { return {texts(tag), level}; }
};

TEST_F(StoredLetters, TheLastLetterOfTheCaseComesFirst) {
  const std::optional<StoredLetter> last = lastStoredLetter();
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->level, 2);
  EXPECT_EQ(last->parts.texts, texts("M1"));

  writeCase({{"AUFTRNR", 4713}});
  EXPECT_FALSE(lastStoredLetter().has_value());
}

TEST_F(StoredLetters, ALevelIsLoadedOrLeftAsItWas) {
  LetterParts loaded = parts("gezeigt", 2);
  EXPECT_TRUE(MahnungLesen(loaded, "ERINNERUNG", 1));
  EXPECT_EQ(loaded.texts, texts("E"));
  EXPECT_EQ(loaded.level, 1);

  // The answer is true because the case has letters, yet even the level number stays 1 although 3
  // is passed.
  EXPECT_TRUE(MahnungLesen(loaded, "2. MAHNUNG", 3));
  EXPECT_EQ(loaded.texts, texts("E")) << "no letter of the level: the parts stay";
  EXPECT_EQ(loaded.level, 1);

  writeCase({{"AUFTRNR", 4713}});
  EXPECT_FALSE(MahnungLesen(loaded, "1. MAHNUNG", 2));
  EXPECT_EQ(loaded.texts, Texts{});
  EXPECT_EQ(loaded.level, 2);
  EXPECT_EQ(rt::db::selected(), 1);
}

TEST_F(StoredLetters, AReprintRewritesTheTextsAndANewLevelIsAppended) {
  // The first call finds the third record and rewrites it in place; the next two find none for
  // their case and level and append.
  MahnungSpeichern(parts("neu", 2), "1. MAHNUNG");
  MahnungSpeichern(parts("M2", 3), "2. MAHNUNG");
  writeCase({{"AUFTRNR", 4713}});
  MahnungSpeichern(parts("erste", 1), "ERINNERUNG");
  EXPECT_EQ(storedLetters(), (std::vector<std::vector<std::string>>{
                                 row(4711, "ERINNERUNG", "E"),
                                 row(4712, "ERINNERUNG", "andere"),
                                 row(4711, "1. MAHNUNG", "neu"),
                                 row(4711, "2. MAHNUNG", "M2"),
                                 row(4713, "ERINNERUNG", "erste"),
                             }));
  EXPECT_TRUE(rt::db::area(19).lockedRecords().empty());
  EXPECT_EQ(rt::db::selected(), 1);
}

}  // namespace
}  // namespace letters

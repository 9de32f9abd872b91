/*
 * Pins the sort order and case rules of CP850 text. Whole names are sorted first, then pairs
 * compared in both directions, then single weights fixed by number. The case tests check sample
 * words and afterwards walk all 256 bytes, so an unintended change to any other character shows
 * up.
 */
#include "rt/core/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "rt/core/codepage.h"

namespace rt {
namespace {

using namespace rt::literals;

TEST(Collation, GermanNamesInIndexOrder) {
  std::string_view names[] = {"Strauß"_cp850, "Müller"_cp850, "Straut", "Mueller", "Mäder"_cp850,
                              "Muller",       "Strauss",      "Mzz",    "Maeder"};
  std::sort(std::begin(names), std::end(names), [](auto a, auto b) { return collate(a, b) < 0; });
  // Mueller precedes Muller because e sorts before l: an umlaut is not spelled out as two letters.
  // Müller follows Muller since ü weighs 124 against 123 for u, and Strauß falls between ss (120)
  // and t (122).
  std::string_view expected[] = {"Maeder", "Mäder"_cp850, "Mueller",      "Muller", "Müller"_cp850,
                                 "Mzz",    "Strauss",     "Strauß"_cp850, "Straut"};
  EXPECT_TRUE(std::equal(std::begin(names), std::end(names), std::begin(expected), std::end(expected)));
}

TEST(Collation, ComparisonRules) {
  struct Case {
    std::string_view left, right;
    int sign;
  };
  for (const Case& c : {Case{"abc", "abc", 0}, Case{"ab", "abc", -1}, Case{"", "a", -1}, Case{"Z", "a", -1},
                        Case{"ä"_cp850, "b", -1}, Case{"a", "ä"_cp850, -1}, Case{"Ö"_cp850, "P", -1},
                        Case{"é"_cp850, "z", 1}, Case{"ß"_cp850, "t", -1}, Case{"s", "ß"_cp850, -1}}) {
    int result = collate(c.left, c.right);
    // collate returns a weight difference, not just -1, 0 or 1, so only its sign is compared.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << cp850ToUtf8(c.left) << " / " << cp850ToUtf8(c.right);
    // Swapping the sides must flip the sign, which std::sort needs for a consistent order.
    EXPECT_EQ((collate(c.right, c.left) > 0) - (collate(c.right, c.left) < 0), -c.sign);
  }
}

// Index files on disk are sorted by these weights: they must never change.
TEST(Collation, WeightsAreFixed) {
  std::set<int> distinct;
  for (int b = 0; b < 256; ++b) distinct.insert(collationWeight(static_cast<unsigned char>(b)));
  // 256 different weights mean that no two bytes tie.
  EXPECT_EQ(distinct.size(), 256u);
  struct Pin {
    unsigned char byte;
    int weight;
  };
  // The pins sit around each inserted letter, where the offset from the byte value grows. 'Z' is
  // 90 + 3 = 93 after three capital umlauts, 'a' is 97 + 3 = 100, and 'z' is 122 + 7 = 129. Byte
  // 0x82 follows 0x80 directly at 136, because ü (0x81) already has its place after u.
  for (const Pin& p :
       {Pin{0x00, 0},   Pin{'0', 48},   Pin{'A', 65},   Pin{0x8E, 66}, Pin{'B', 67},  Pin{'O', 80},   Pin{0x99, 81},
        Pin{'P', 82},   Pin{'U', 87},   Pin{0x9A, 88},  Pin{'Z', 93},  Pin{'a', 100}, Pin{0x84, 101}, Pin{'o', 115},
        Pin{0x94, 116}, Pin{'s', 120},  Pin{0xE1, 121}, Pin{'t', 122}, Pin{'u', 123}, Pin{0x81, 124}, Pin{'z', 129},
        Pin{0x7F, 134}, Pin{0x80, 135}, Pin{0x82, 136}, Pin{0xFF, 255}})
    EXPECT_EQ(collationWeight(p.byte), p.weight) << int(p.byte);
}

TEST(Collation, UpperAndLowerCase) {
  EXPECT_EQ(upper("müller straße ärger öl"_cp850), "MÜLLER STRAßE ÄRGER ÖL"_cp850);
  EXPECT_EQ(lower("MÜLLER ÄÖÜ ß"_cp850), "müller äöü ß"_cp850);
  // only the German letters change case
  EXPECT_EQ(upper("é ç 12-x"_cp850), "é ç 12-X"_cp850);
  std::string_view letters = "aäöüßzZÄ"_cp850, others = "1 -é"_cp850;
  for (unsigned char c : letters) EXPECT_TRUE(isLetter(c)) << int(c);
  for (unsigned char c : others) EXPECT_FALSE(isLetter(c)) << int(c);
}

TEST(Collation, CaseChangesOnlyTheGermanLettersAndLowerUndoesUpper) {
  int changed = 0;
  for (int b = 0; b < 256; ++b) {
    unsigned char c = static_cast<unsigned char>(b);
    // ß and the capitals are letters too but are skipped here, being their own upper case.
    if (upperChar(c) == c) continue;
    ++changed;
    // Fails if two letters shared one capital, since the way back could then reach only one of
    // them.
    EXPECT_EQ(lowerChar(upperChar(c)), c) << b;
    EXPECT_TRUE(isLetter(c)) << b;
  }
  EXPECT_EQ(changed, 29);  // a-z, ä, ö, ü
}

}  // namespace
}  // namespace rt

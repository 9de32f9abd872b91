/*
 * Checks how colour pairs are read into attribute bytes, how a string replaces only some pairs of
 * a set, and that a set written as text comes back the same.
 */
#include "rt/console/colour.h"

#include <gtest/gtest.h>

namespace rt::console {
namespace {

// "GR+/B" is red 4, green 2 and bright 8, so E on background 1. A pair without a slash gets a
// black background, and unknown letters add no bits.
TEST(ColourTest, PairsByTheirLetters) {
  const struct {
    const char* pair;
    Attribute attribute;
  } cases[] = {
      {"W/N", 0x07},  {"N/W", 0x70},  {"GR+/B", 0x1E}, {"N+/W", 0x78}, {"W+/R", 0x4F}, {"BG+/N", 0x0B},
      {"N/BG", 0x30}, {"W+/G", 0x2F}, {"RB/GR", 0x65}, {"GB/N", 0x03}, {"w+/r", 0x4F}, {" W/R ", 0x47},
      {"X", 0x00},    {" X", 0x00},   {"X/B", 0x11},   {"W/B*", 0x97}, {"GR", 0x06},   {"Q/Z", 0x00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pair);
    EXPECT_EQ(parseColourPair(c.pair), c.attribute);
  }
}

TEST(ColourTest, StringsReplaceOnlyThePairsTheyName) {
  ColourSet colours;
  colours.apply("W+/R,BG+/N,,,W/R");
  EXPECT_EQ(colours.standard, 0x4F);
  EXPECT_EQ(colours.enhanced, 0x0B);
  EXPECT_EQ(colours.border, 0x00);
  EXPECT_EQ(colours.unselected, 0x47);

  colours.apply("GR+/B");
  EXPECT_EQ(colours.standard, 0x1E);
  EXPECT_EQ(colours.enhanced, 0x0B);

  // The second part holds an X behind its blank, so it is not empty and turns the enhanced pair
  // black on black. The unselected pair still comes from the first string.
  colours.apply("W+/N, X");
  EXPECT_EQ(colours.standard, 0x0F);
  EXPECT_EQ(colours.enhanced, 0x00);
  EXPECT_EQ(colours.unselected, 0x47);
}

TEST(ColourTest, TextReadsBackToTheSameColours) {
  ColourSet colours;
  colours.apply("N/BG,W/N,,,W/N");
  colours.apply("GR+/B*");
  ColourSet again;
  // Filled with a colour that the expected set does not use, so a pair that text() left out could
  // not match by its default.
  again.apply("R/R,R/R,R/R,R/R,R/R");
  again.apply(colours.text());
  EXPECT_EQ(again.text(), colours.text());
  EXPECT_EQ(again.standard, colours.standard);
  EXPECT_EQ(again.enhanced, colours.enhanced);
  EXPECT_EQ(again.border, colours.border);
  EXPECT_EQ(again.background, colours.background);
  EXPECT_EQ(again.unselected, colours.unselected);
  EXPECT_EQ(colourPairText(0x1E), "GR+/B");
}

}  // namespace
}  // namespace rt::console

/*
 * Checks the cut at a word against a table of texts and widths.
 */
#include "rt/console/word_cut.h"

#include <gtest/gtest.h>

namespace rt::console {
namespace {

TEST(CutAtWord, ATextEndsAfterItsLastWordThatFits) {
  // Width 8 ends inside "Ruhr", so its "R" goes and two blanks fill up after "an der".
  const struct {
    const char* text;
    std::size_t width;
    const char* cut;
  } cases[] = {
      {"an der Ruhr", 11, "an der Ruhr"}, {"an der Ruhr  ", 11, "an der Ruhr"},    {"an der Ruhr", 8, "an der  "},
      {"an der Ruhr", 6, "an der"},       {"Oberhausen-Sterkrade", 8, "Oberhaus"}, {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cutAtWord(c.text, c.width), c.cut) << c.text << " " << c.width;
}

}  // namespace
}  // namespace rt::console

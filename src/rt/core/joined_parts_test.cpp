#include "rt/core/joined_parts.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

// Stored fields come with their blanks; a part left empty leaves no blank or
// separator behind, wherever it stands.
TEST(JoinedParts, EmptyPartsLeaveNeitherBlankNorSeparator) {
  struct Case {
    const char* separator;
    std::initializer_list<std::string_view> parts;
    const char* line;
  };
  const Case cases[] = {
      {" ", {"Anna      ", "Vogt      "}, "Anna Vogt"},
      {" ", {"          ", "Vogt      "}, "Vogt"},
      {" ", {"Frau      ", "          ", "Vogt      "}, "Frau Vogt"},
      {", ", {"#         ", "          "}, "#"},
      {", ", {"          ", "Anna      "}, "Anna"},
      {", ", {"", ""}, ""},
      {", ", {" Am Ring 7 ", "", "37412 Quellbrunn"}, "Am Ring 7, 37412 Quellbrunn"},
      {" \xFA ", {"", "Konto 4711", "  "}, "Konto 4711"},
  };
  for (const Case& c : cases) EXPECT_EQ(joinedParts(c.separator, c.parts), c.line) << c.line;
  const std::vector<std::string> held = {"Bank", "", "BLZ 100"};
  EXPECT_EQ(joinedParts(" \xFA ", held), "Bank \xFA BLZ 100");
}

}  // namespace
}  // namespace rt

#include "print/names.h"

#include <gtest/gtest.h>

#include "print/print_testing.h"
#include "print/registration.h"
#include "rt/expr/expression.h"

namespace print {
namespace {

class Names : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    registerPrint();
  }
};

// Stored fields come with their blanks; a part left empty leaves no blank or
// separator behind, wherever it stands.
TEST_F(Names, EmptyPartsLeaveNeitherBlankNorSeparator) {
  struct Case {
    const char* separator;
    std::initializer_list<std::string_view> parts;
    const char* line;
  };
  const Case cases[] = {
      {" ", {"Anna      ", "Vogt      "}, "Anna Vogt"},
      {" ", {"          ", "Vogt      "}, "Vogt"},
      {", ", {"#         ", "          "}, "#"},
      {", ", {"          ", "Anna      "}, "Anna"},
      {", ", {"", ""}, ""},
      {", ", {" Am Ring 7 ", "", "37412 Quellbrunn"}, "Am Ring 7, 37412 Quellbrunn"},
  };
  for (const Case& c : cases) EXPECT_EQ(joinedParts(c.separator, c.parts), c.line) << c.line;
}

// The firm's own form tables reach it by name, as stored texts do.
TEST_F(Names, StoredTextsJoinByName) {
  EXPECT_EQ(rt::expr::evaluateStored("Verbunden(' ', '    ', 'Vogt  ')").text(), "Vogt");
  EXPECT_EQ(rt::expr::evaluateStored("Verbunden(', ', 'Vogt  ', 'Anna ', '')").text(), "Vogt, Anna");
}

}  // namespace
}  // namespace print

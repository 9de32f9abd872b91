/*
 * Checks how parseFont splits a printer font name into size, family, drawn face and style. A table
 * of accepted names runs through one parameterised test that compares each field, and a second
 * test goes through names that must be refused with a Printer error.
 */
#include "rt/printer/font.h"

#include <gtest/gtest.h>

#include "rt/core/error.h"

namespace rt::printer {
namespace {

// The name is the input, and the other fields are what parseFont must make of it.
struct FontCase {
  const char* name;
  double points;
  const char* family;
  const char* face;
  bool bold;
  bool italic;
};

class FontNameTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontNameTest, Parses) {
  const FontCase& c = GetParam();
  Font font = parseFont(c.name);
  EXPECT_EQ(font.points, c.points);
  EXPECT_EQ(font.family, c.family);
  EXPECT_EQ(font.face, c.face);
  EXPECT_EQ(font.bold, c.bold);
  EXPECT_EQ(font.italic, c.italic);
}

// The family keeps the case it was written in, while the style words Fett and Kursiv match in any
// case and are cut off it. A name without a size gets 12 points, and an empty or blank one also
// gets Courier New.
INSTANTIATE_TEST_SUITE_P(
    Names, FontNameTest,
    ::testing::Values(FontCase{"12.Courier New", 12, "Courier New", "Liberation Mono", false, false},
                      FontCase{"12.Courier New Fett", 12, "Courier New", "Liberation Mono", true, false},
                      FontCase{"14.COURIER NEW Fett", 14, "COURIER NEW", "Liberation Mono", true, false},
                      FontCase{"11.COURIER NEW", 11, "COURIER NEW", "Liberation Mono", false, false},
                      FontCase{"12.Times New Roman", 12, "Times New Roman", "Liberation Serif", false, false},
                      FontCase{" 8.Arial", 8, "Arial", "Liberation Sans", false, false},
                      FontCase{"10.Arial Kursiv", 10, "Arial", "Liberation Sans", false, true},
                      FontCase{"10.Arial fett kursiv", 10, "Arial", "Liberation Sans", true, true},
                      FontCase{"12.courier new FETT ", 12, "courier new", "Liberation Mono", true, false},
                      FontCase{"9.DejaVu Sans", 9, "DejaVu Sans", "DejaVu Sans", false, false},
                      FontCase{"Courier New", 12, "Courier New", "Liberation Mono", false, false},
                      FontCase{"", 12, "Courier New", "Liberation Mono", false, false},
                      FontCase{"   ", 12, "Courier New", "Liberation Mono", false, false}));

TEST(FontNameTest, ImpossibleNamesArePrinterErrors) {
  // 300 nines are far beyond any integer type but still finite as a double, so a check for
  // infinity alone would let them through.
  const std::string hugeSize = std::string(300, '9') + ".Courier New";
  for (const std::string& name :
       {std::string("12."), std::string("12. Fett"), std::string("0.Arial"), std::string("999.Arial"), hugeSize}) {
    try {
      parseFont(name);
      // Reached only if parseFont returned; the failure is recorded and the loop goes on to the
      // next name.
      ADD_FAILURE() << name << " must be refused";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Printer) << name;
      EXPECT_EQ(error.file(), name);
    }
  }
}

}  // namespace
}  // namespace rt::printer

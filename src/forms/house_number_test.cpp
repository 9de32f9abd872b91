/*
 * Checks how a street is fitted into 26 columns, from one table of streets and the text expected
 * for each: names cut before a number kept whole, a street that fits once its trailing blanks go,
 * and texts simply cut at the edge.
 */
#include "forms/internal/house_number.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

TEST(HouseNumber, AShortenedStreetKeepsItsNumberWhole) {
  // With "12 -14" the name gets 26 - 6 - 2 = 18 characters, loses the blank at its end and takes a
  // point, so the result has 25 columns.
  const struct Case {
    const char* street;
    const char* printed;
  } cases[] = {
      {"Kardinal-v.-Galen-Ring 112 a", "Kardinal-v.-Galen-R. 112 a"},
      {"Kardinal-v.-Galen-Ring 112a", "Kardinal-v.-Galen-Ri. 112a"},
      {"Maximilian-Kolbe-Allee 117 b", "Maximilian-Kolbe-Al. 117 b"},
      {"Hinter den sieben Bergen 12-14", "Hinter den sieben B. 12-14"},
      {"Hinter den sieben Bergen 12 - 14", "Hinter den sieben. 12 - 14"},
      {"Hinter den sieben Bergen 12 -14", "Hinter den sieben. 12 -14"},
      {"Hinter den sieben Bergen 7/1", "Hinter den sieben Ber. 7/1"},
      {"Strasse des 17. Juni-Platz 115 a", "Strasse des 17. Jun. 115 a"},
      {"Am alten Kirchhof-Weg 3   ", "Am alten Kirchhof-Weg 3"},
      {"Postfach an der Stadtmauer 3 Hinterhaus", "Postfach an der Stadtmauer"},
      {"Ohne Nummer auf dem Gutshofgelaende", "Ohne Nummer auf dem Gutsho"},
      {"1234567890123456789012345678", "12345678901234567890123456"},
  };
  for (const Case& c : cases) EXPECT_EQ(keepingHouseNumber(c.street, 26), c.printed) << c.street;
}

}  // namespace
}  // namespace forms

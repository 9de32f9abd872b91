#include "forms/internal/spared_parts.h"

#include <gtest/gtest.h>

#include "rt/core/codepage.h"

namespace forms {
namespace {

using namespace rt::literals;

TEST(SparedParts, AValueGivesUpOnlyWhatAReaderCanSpareAndEachPartByItsOwnRule) {
  const struct Case {
    std::string_view value;
    std::size_t columns;
    Parts parts;
    std::string_view printed;
  } cases[] = {
      // A title and a particle belong to the surname, which keeps its first part.
      {"Karl-Heinz Dr. Oberndorfer-Hohenstaufen", 30, {Spare::Names}, "Karl-Heinz Dr. Oberndorfer-Ho."},
      {"Hans von der Heide-Schmidtmann", 24, {Spare::Names}, "Hans von der Heide-Schm."},
      // A double first name's later parts go before the surname's first part.
      {"Schulte-Brinkmann, Hans-Dieter, 12.05.1931",
       30,
       {Spare::Names, Spare::Nothing},
       "Schulte., Hans-D., 12.05.1931"},
      // The town whole, the street's name for it, never its number.
      {"82467 Garmisch-Partenkirchen, Obere Schwarzwaldstraße 7/1"_cp850,
       40,
       {Spare::Nothing, Spare::Street},
       "82467 Garmisch-Partenkirchen, Obere. 7/1"},
      {"Obere Schwarzwaldstraße 7/1"_cp850, 6, {Spare::Street}, "Ob. 7/1"},
      // Cut after a word where one ends in the second half of the columns.
      {"Lebensgefährte der Tochter"_cp850, 17, {Spare::End}, "Lebensgefährte"_cp850},
      // A word cut inside is marked.
      {"Schwiegertochter", 10, {Spare::End}, "Schwieger."},
      {"Lebensgefährtin (Testament)"_cp850, 14, {Spare::End}, "Lebensgefährt."_cp850},
      {"86971 Peiting-Herzogsägmühle"_cp850, 20, {Spare::Nothing}, "86971 Peiting-Herzogsägmühle"_cp850},
  };
  for (const Case& c : cases) EXPECT_EQ(spared(c.value, c.columns, c.parts), c.printed) << c.value;
}

// An empty part goes with its comma; each part that stays keeps its rule.
TEST(SparedParts, EmptyPartsGoWithTheirCommas) {
  const struct Case {
    std::string_view value;
    Parts parts;
    std::string_view text;
    Parts left;
  } cases[] = {
      {"12345 Kestorf, Lindenweg 4",
       {Spare::Nothing, Spare::Street},
       "12345 Kestorf, Lindenweg 4",
       {Spare::Nothing, Spare::Street}},
      {",      ", {Spare::Nothing, Spare::Street}, "", {Spare::Nothing, Spare::Street}},
      {"12345 Kestorf,      ", {Spare::Nothing, Spare::Street}, "12345 Kestorf", {Spare::Nothing}},
      {", Lindenweg 4", {Spare::Nothing, Spare::Street}, "Lindenweg 4", {Spare::Street}},
      {"Müller, , 12.05.1931"_cp850,
       {Spare::Names, Spare::Nothing},
       "Müller, 12.05.1931"_cp850,
       {Spare::Names, Spare::Nothing}},
      {", Hans, 12.05.1931", {Spare::Names, Spare::Nothing}, "Hans, 12.05.1931", {Spare::Names, Spare::Nothing}},
      {" ,,", {Spare::End}, "", {Spare::End}},
      {"Anna Beispiel,,Musterstadt", {Spare::End}, "Anna Beispiel,Musterstadt", {Spare::End}},
  };
  for (const Case& c : cases) {
    const PartedText kept = withoutEmptyParts(c.value, c.parts);
    EXPECT_EQ(kept.text, c.text) << c.value;
    EXPECT_EQ(kept.parts, c.left) << c.value;
  }
}

}  // namespace
}  // namespace forms

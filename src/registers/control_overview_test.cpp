/*
 * Runs KONTR with scripted keys and compares the rows on the screen. The rows are read in look
 * callbacks while the overview waits, because the next key lets KONTR clear them. Each script ends
 * with "!", since KONTR otherwise goes on asking for numbers. The cases are an unknown number, the
 * full layout, a blank first name and more insurance lines than fit on one screen.
 */
#include <gtest/gtest.h>

#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/tables.h"

namespace registers {
namespace {

using rt::console::key::Enter;

class ControlOverviewTest : public testing::RegistersTest {
 protected:
  // The screen rows when the overview waits.
  std::vector<std::string> rows(int first, int last) {
    // Both bounds are included, so rows(12, 12) gives one line.
    std::vector<std::string> lines;
    for (int row = first; row <= last; ++row) lines.push_back(screenLine(row));
    return lines;
  }
};

TEST_F(ControlOverviewTest, TheNumberIsFoundHoweverTypedAndTheSumsCountEverySection) {
  std::vector<std::string> notFound, overview;
  console_.type("4713").press(Enter);
  // Read while the message stands; KONTR then asks again, which lets 4711 follow in the same run.
  console_.look([&] { notFound = rows(12, 12); }).hesitate().press(Enter);
  console_.type("4711").press(Enter);
  console_.look([&] { overview = rows(1, 15); }).press(Enter);
  console_.type("!").press(Enter);
  KONTR();
  EXPECT_TRUE(console_.scriptDone());
  ASSERT_EQ(notFound.size(), 1u);
  // The position counts bytes: the frame character in column 0 takes three in UTF-8, and 18 blanks
  // fill columns 1 to 18, which makes 21.
  EXPECT_EQ(notFound[0].find("Auftrags-Nr nicht vorhanden"), 3 + 18u) << "column 19, after the frame";
  // Section I holds " ", "0", "1" and "B"; the total adds section III ("A").
  EXPECT_EQ(overview, (std::vector<std::string>{
                          "     Bestattung:  Herr Karl Brenner",
                          "     Best-Datum:    .  .",
                          "",
                          "     Rechnung - Beerdigungsinstitut                              1080.30",
                          "     Rechnung - Fa. Vorlandtke                                    300.00",
                          "     Rechnung - Auslagen                                          150.00",
                          "",
                          "                                                                 1730.30",
                          "",
                          "     Name                          Erf-Dat.   Pol-Betr bez.am     bez.-EUR",
                          "     ---------------------------------------------------------------------",
                          "     Sterbekasse Nord              01.03.2004  1000.00 10.04.2004   600.00",
                          "     Lebensversicherung Süd auf G  02.03.2004  2000.00   .  .       500.00",
                          std::string(67, ' ') + "1100.00",
                          std::string(54, ' ') + "Differenz     630.30",
                      }));
  // Leaving KONTR must remove its private variables and close the case table.
  EXPECT_FALSE(rt::memvars().exists("auf"));
  EXPECT_FALSE(rt::db::area(tables::kCaseArea).isOpen());
}

TEST_F(ControlOverviewTest, ADeceasedWithoutAFirstNameFollowsTheSalutationAfterOneBlank) {
  writeCase({{"VORNAME", "  "}});
  std::vector<std::string> overview;
  console_.type("4711").press(Enter);
  console_.look([&] { overview = rows(1, 1); }).press(Enter);
  console_.type("!").press(Enter);
  KONTR();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(overview, std::vector<std::string>{"     Bestattung:  Herr Brenner"});
}

TEST_F(ControlOverviewTest, PastElevenInsuranceLinesItWaitsAndGoesOnFromRowTwelve) {
  std::vector<tables::Record> more;
  // Ten lines join the two the case already has, which makes twelve, one more than rows 12 to 22
  // can take.
  for (int line = 3; line <= 12; ++line)
    more.push_back({{"AUFTRNR", 4711}, {"BB", std::to_string(line)}, {"NAME1", "Kasse " + std::to_string(line)}});
  rt::db::area(tables::kInsuranceLineArea).close();
  append("vv", more);
  std::vector<std::string> first, second;
  // Typed with leading blanks here and without them in the other tests; both forms must find the
  // case.
  console_.type("  4711").press(Enter);
  console_.look([&] { first = rows(21, 24); }).press(Enter);
  console_.look([&] { second = rows(12, 14); }).press(Enter);
  console_.type("!").press(Enter);
  KONTR();
  EXPECT_TRUE(console_.scriptDone());
  // Index 1 is row 22, the last one for insurance lines. After the pause the twelfth line stands
  // on row 12, the sum on row 13 and the difference on row 14.
  EXPECT_TRUE(first[1].starts_with("     Kasse 11")) << first[1];
  EXPECT_TRUE(second[0].starts_with("     Kasse 12")) << second[0];
  // The same difference as with two lines, because the added ones carry no amounts.
  EXPECT_EQ(second[2], std::string(54, ' ') + "Differenz     630.30");
}

}  // namespace
}  // namespace registers

/*
 * Checks placeholder replacement against small tables and variables, and the wrapping of memo
 * lines without them. The fixture opens one table in area 1 and another in area 3, so that a name
 * can reach a field inside or outside the selected area. The case tables pair a text with its
 * exact result, in which the number of blanks counts as much as the words.
 */
#include "print/placeholders.h"

#include <gtest/gtest.h>

#include "print/print_testing.h"
#include "print/print_values.h"
#include "print/registration.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/expr/install.h"
#include "rt/expr/registry.h"

namespace print {
namespace {

class Placeholders : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    rt::expr::install();
    registerPrint();
    // A case in area 1, an order line in area 3; area 3 stays selected.
    makeTable("best", "best",
              {{{"name", "Meier               "}, {"auftrnr", 4711}, {"gestorben", rt::Date::fromYmd(2024, 1, 5)}}});
    makeTable("auftr", "auftr", {{{"betrag", 1234.5}, {"bezeich", "Sarg"}}});
    rt::db::select(1);
    EXPECT_TRUE(rt::db::current().use("best"));
    rt::db::select(3);
    EXPECT_TRUE(rt::db::current().use("auftr"));
  }
};

TEST_F(Placeholders, TheValueOfEachNameStandsInItsPlace) {
  setValue("cAnrede", "  Frau  ");
  setValue("nSumme", 1234.5);
  setValue("nFrist", 14);
  setValue("dT", rt::Date::fromYmd(2024, 1, 5));
  struct Case {
    const char* text;
    const char* expected;
  };
  // Two blanks after a name keep the columns: "$1->name" is 8 long, so "Meier" gets three blanks
  // before the text's own. Round(nSumme,92) fills nine places there but loses its leading blanks
  // in running text; with 31 the figure needs more than three places and still stands in full.
  for (const Case& c : {
           Case{"ohne Platzhalter $", "ohne Platzhalter $"},
           Case{"Herrn $1->name lieber", "Herrn Meier lieber"},
           Case{"Herrn $1->name   und", "Herrn Meier      und"},
           Case{"[$1->name  ]", "[Meier     ]"},
           Case{"$cAnrede $cAnrede", "Frau Frau"},
           Case{"am $1->gestorben .", "am 05.01.2024 ."},
           Case{"$1->gestorben  |", "05.01.2024     |"},
           Case{"$dT  |", "05.  |"},
           Case{"Nr. $1->auftrnr ", "Nr. 4711 "},
           Case{"Betrag $3->betrag EUR", "Betrag 1234.50 EUR"},
           Case{"Summe $Round(nSumme,92) EUR", "Summe 1234.50 EUR"},
           Case{"Summe $Round(nSumme,82) EUR", "Summe 1234.50 EUR"},
           Case{"Summe $Round(nSumme,31) EUR", "Summe 1234.5 EUR"},
           Case{"innerhalb von $nFrist Tagen", "innerhalb von 14 Tagen"},
           Case{"|$Round(nSumme,92)  |", "|  1234.50  |"},
           Case{"|$nFrist  |", "|        14  |"},
           Case{"heute $D , in zwei Wochen $D14 ", "heute 29.02.2024 , in zwei Wochen 14.03.2024 "},
           Case{"Zeile $cAnrede\r\nnächste $cAnrede\tTab", "Zeile Frau\r\nnächste Frau\tTab"},
           Case{"am Ende $cAnrede", "am Ende Frau"},
           Case{"Geld $cDollar wert", "Geld $ wert"},
       }) {
    // The value is itself a "$" and must come out as it is, not start a new placeholder.
    setValue("cDollar", "$");
    EXPECT_EQ(VariErsatz(c.text), c.expected) << c.text;
  }
}

TEST_F(Placeholders, AWorkAreaPrefixTakesItsFieldFromThatArea) {
  // The selected table (order lines) has no field auftrnr: the width comes from area 1.
  EXPECT_EQ(VariErsatz("$1->auftrnr  |"), "  4711  |");
  rt::db::select(1);
  // With area 1 selected, betrag still takes its 8 places and 2 decimals from area 3: one blank,
  // then "1234.50".
  EXPECT_EQ(VariErsatz("$3->betrag  |"), " 1234.50  |");
}

TEST_F(Placeholders, ANameThatNamesNothingIsAnError) {
  EXPECT_THROW(VariErsatz("Hallo $cNichtDa "), rt::Error);
  // "x" is no digit, so "Dx" is no day name and stays an error.
  EXPECT_THROW(VariErsatz("Hallo $Dx "), rt::Error);
}

// A template is data: its names reach the formatters registered for stored
// texts, not the program's other routines.
TEST_F(Placeholders, ANameCallsOnlyRoutinesForStoredTexts) {
  setValue("nSumme", 1234.5);
  int cleanUps = 0;
  rt::expr::routines().add("Aufraeumen", [&cleanUps](std::vector<rt::Value>&) {
    ++cleanUps;
    return rt::Value("x");
  });
  // StrS hands back text, which is only trimmed, so its leading zeros stay.
  EXPECT_EQ(VariErsatz("$StrS(nSumme,6,0) "), "001235 ");
  EXPECT_THROW(VariErsatz("$Aufraeumen() "), rt::Error);
  // The error alone would not show that the routine had not run first.
  EXPECT_EQ(cleanUps, 0);
  // The first routine refers to the local cleanUps, so the name gets one that captures nothing
  // before the test ends.
  rt::expr::routines().add("Aufraeumen", [](std::vector<rt::Value>&) { return rt::Value(); });
}

TEST(MemoLine, WrapsAtBlanksAndHyphens) {
  std::string hundred(100, 'x');
  struct Case {
    std::string text;
    int width;
    int line;
    bool wrap;
    std::string expected;
  };
  for (const Case& c : {
           Case{hundred, 79, 1, true, std::string(79, 'x')},
           Case{hundred, 79, 2, true, std::string(21, 'x') + std::string(58, ' ')},
           Case{hundred, 79, 3, true, ""},
           Case{"Bestattungs-Institut Vorlandt", 15, 1, true, "Bestattungs-   "},
           Case{"Bestattungs-Institut Vorlandt", 15, 2, true, "Institut       "},
           Case{"Bestattungs-Institut Vorlandt", 15, 3, true, "Vorlandt       "},
           Case{"eins zwei\r\ndrei", 20, 1, true, "eins zwei           "},
           Case{"eins zwei\r\ndrei", 20, 2, true, "drei                "},
           Case{"a\tb", 10, 1, true, "a    b    "},
           Case{hundred, 79, 1, false, std::string(79, 'x')},
           Case{"kurz", 79, 1, false, "kurz "},
           Case{"kurz", 0, 1, true, ""},
       }) {
    EXPECT_EQ(MyMemoLine(c.text, c.width, c.line, 4, c.wrap), c.expected) << c.text << " line " << c.line;
  }
}

}  // namespace
}  // namespace print

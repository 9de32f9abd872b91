/*
 * Drives the steps of the insurer letter slots against real tables: keys are scripted first, the
 * step then consumes them, and the slot in area 2 and the changes recorded in tvv are checked. The
 * fixture leaves case 4711 current and its number in nr, because the steps take the case from
 * there. Tests that need further rows close the tables, append and open them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using namespace rt::literals;
using rt::console::key::Enter;
using rt::console::key::PgDn;
using Texts = std::vector<std::string>;

class SlotScreens : public testing::ScreenTest {
 protected:
  SlotScreens() {
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Schulz"}, {"VORNAME", "Karl"}}});
    append("vers", {{{"VERSKZ", "AOK"}, {"GRUPPE", "KK"}, {"NAME1", "AOK Quellbrunn"}},
                    {{"VERSKZ", "ALLI"}, {"GRUPPE", "LV"}, {"NAME1", "Allianz"}}});
    openCases();
    rt::memvars().set("zznr", "      ");
    rt::memvars().set("nrverskz", "     ");
    rt::memvars().set("cZeile", "3");
    rt::memvars().set("nr", "  4711");
    // The case has to be current in area 1, because step 2 builds the booking text from its name.
    EXPECT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
  }
  // A new slot appended for case 4711, as the frame does, and step 2 on it.
  void create() {
    rt::memvars().set("funk", "1");
    rt::db::select(2);
    tables::Satzappend();
    UPVV2();
  }
  static std::string slot(const char* field) { return rt::trim(print(rt::db::area(2).get(field))); }
  // Numbers are cut to two decimals, not rounded: 4711.0 becomes "4711.000000" and then "4711.00".
  static std::string print(const rt::Value& value) {
    return value.isNumber() ? std::to_string(value.num()).substr(0, std::to_string(value.num()).find('.') + 3)
           : value.isDate() ? value.date().text()
                            : value.text();
  }
};

TEST_F(SlotScreens, ANewSlotTakesItsAddressEnclosuresByGroupAndDefaults) {
  struct Case {
    const char* key;
    const char* bb;
    Texts enclosures;
  };
  const Case cases[] = {
      {"aok",
       "3",
       {"1 Vollmacht", "1 Sterbeurkunde", "1 Rechnung", "1 Krankenschein-Heft", "1 Kopie des Rentenbescheids"}},
      {"alli", "4", {"1 Vollmacht", "1 Sterbeurkunde", "1 Versicherungsschein", "1 Kopie Kontoauszug", ""}},
  };
  int triples = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    rt::memvars().set("cZeile", c.bb);
    // Five Enters pass the fields from name1 to abrname, so "x" lands in einschr and "a" in
    // kennzab, where it replaces the default "B"; both are stored in capitals. "j" answers the
    // question after the mask.
    console_.type(c.key).press(Enter).press(Enter, 5).type("x").press(Enter).type("a").press(PgDn).type("j");
    create();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(slot("verskz"), rt::upper(c.key));
    EXPECT_EQ(slot("bb"), c.bb);
    EXPECT_EQ(slot("auftrnr"), "4711.00");
    EXPECT_EQ(slot("einschr") + slot("kennzab"), "XA");
    EXPECT_EQ(slot("erf_datum"), rt::today().text());
    // The name, one blank, the six-place number "  4711" and a full stop, hence three blanks in
    // between.
    EXPECT_EQ(slot("ueb2"), "Buchungs-Nr. : Schulz   4711.");
    Texts enclosures;
    for (const char* field : {"anl1", "anl2", "anl3", "anl4", "anl5"}) enclosures.push_back(slot(field));
    EXPECT_EQ(enclosures, c.enclosures);
    EXPECT_FALSE(rt::db::area(2).deleted());
    // One stored slot adds three records to tvv, so 3 are expected after the first case and 6
    // after the second.
    triples += 3;
    rt::db::area(2).commit();
    EXPECT_EQ(column("tvv", "AUFTRNR").size(), static_cast<std::size_t>(triples));
  }
}

TEST_F(SlotScreens, APairOutOfStepRunsTheMaskAgainFromTheAddressKey) {
  // Fifteen Enters pass the fields from name1 to anl5, so both police amounts get 100, which the
  // factor 2 refuses.
  console_.type("aok").press(Enter).press(Enter, 15).type("100").press(Enter).type("100").press(PgDn);
  console_.hesitate().press(Enter);  // the pair-error box, once read
  // The first Enter keeps AOK, the next sixteen lead to the second amount, and the 0 typed there
  // is filled from the first: 100 / 2 = 50.00.
  console_.press(Enter).press(Enter, 16).type("0").press(PgDn).type("j");
  create();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(slot("pol_betrag") + " " + slot("pol_betreu"), "100.00 50.00");
}

TEST_F(SlotScreens, DeletingEmptiesTheSlotAndRecordsNothing) {
  rt::db::closeAll();
  append("vv", {{{"AUFTRNR", 4711.0}, {"BB", "1"}, {"VERSKZ", "AOK"}, {"POL_BETRAG", 100.0}, {"ANL1", "1 Vollmacht"}}});
  rt::db::closeAll();
  openCases();
  rt::memvars().set("funk", "3");
  rt::db::select(2);
  ASSERT_TRUE(rt::db::area(2).seek(rt::Value("  4711")));
  console_.type("j");
  UPVV3();
  // LEER and the name come from the address record that UPVV3 looks up; anl1 is not among the
  // fields it overwrites.
  EXPECT_EQ(slot("verskz") + "|" + slot("name1") + "|" + slot("pol_betrag") + "|" + slot("anl1"),
            std::string("LEER|***gelöscht***|0.00|1 Vollmacht"_cp850));
  EXPECT_EQ(slot("erf_datum"), rt::today().text());
  EXPECT_FALSE(rt::db::area(2).deleted());
  rt::db::closeAll();
  EXPECT_TRUE(column("tvv", "AUFTRNR").empty());
}

TEST_F(SlotScreens, ABlankKeyRepeatsTheLastEntry) {
  const struct {
    const char* first;
    const char* nr;
  } cases[] = {{"4711", "  4711"}, {"!", "!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    rt::memvars().set("nr", "      ");
    console_.type(c.first).press(Enter);
    UPVV1();
    rt::memvars().set("nr", "      ");
    console_.press(Enter);
    UPVV1();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_TRUE(value("nr").starts_with(c.nr));
  }
}

// A long name ends on the screen, and the message of a number not found
// before it is gone.
TEST_F(SlotScreens, TheCaseHeaderShowsALongNameWholeOverAnEarlierMessage) {
  rt::db::closeAll();
  append("best", {{{"AUFTRNR", 4712.0}, {"NAME", "Schulze-Brinkmann-Overbeck"}, {"VORNAME", "Anna-Katharina"}}});
  openCases();
  rt::memvars().set("nr", "      ");
  // One call of UPVV1 consumes both numbers, as it asks again when 9999 is not found.
  console_.type("9999").press(Enter).type("4712").press(Enter);
  UPVV1();
  EXPECT_TRUE(console_.scriptDone());
  const std::string header = screenLine(5);
  EXPECT_TRUE(header.ends_with("Name     Anna-Katharina Schulze-Brinkmann-Overbeck")) << header;
  // The refusal started with "Auftrags-Nr" at column 40; searching from 26 leaves out the number
  // prompt on the left.
  EXPECT_EQ(header.find("Au", 26), std::string::npos) << header;
}

}  // namespace
}  // namespace screens

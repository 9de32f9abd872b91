// Two workstations: the other process deletes a case through the program's
// own deletion while this one shows it in a text-mode screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "caseops/caseops.h"
#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/tables_testing.h"
#include "textmode/screens/internal/case_screens.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using rt::console::key::Enter;
using rt::console::key::Esc;
using Texts = std::vector<std::string>;

// Case 4711 with a slot of insurance, and a pending triple of case 4712 that
// is none of this case's business.
class ScreenStations : public testing::ScreenTest {
 protected:
  ScreenStations() {
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Schulz"}, {"BERUF", "Tischler"}, {"ANSP_NAME", "Krause"}}});
    append("vv", {{{"AUFTRNR", 4711.0}, {"VERSKZ", "AOK"}, {"NAME1", "AOK Quellbrunn"}}});
    append("tbest", {{{"AUFTRNR", 4712.0}}, {{"AUFTRNR", 4712.0}}, {{"AUFTRNR", 4712.0}}});
  }

  // The other station deletes case 4711 with its lines as the text-mode
  // deletion does, and keeps its tables open.
  static void deleteAtOtherStation(std::optional<tables::testing::OtherStation>& deleter) {
    deleter.emplace([] {
      rt::memvars().set("schdat", "1111110");
      tables::DATEI();
      rt::db::select(1);
      rt::memvars().set("nr", "  4711");
      rt::memvars().set("unr", "1.1  ");
      if (!rt::db::current().seek(rt::Value("  4711"))) return false;
      deleteCase();
      return rt::db::current().deleted();
    });
    ASSERT_TRUE(deleter->holding());
  }

  // Whether a row of the screen holds the text.
  bool onScreen(const Texts& screen, const std::string& text) {
    return std::any_of(screen.begin(), screen.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  Texts screen() { return rt::console::testing::screenLines(console_.console().screen()); }
};

// The case is shown, deleted at the other station, then changed here: the
// lock tells the clerk over the shown case, nothing is written or recorded,
// and the frame asks for the next number.
TEST_F(ScreenStations, ACaseDeletedAtAnotherStationIsNotStoredFromTheTextScreen) {
  std::optional<tables::testing::OtherStation> deleter;
  Texts told, after;
  console_.type("2").type("4711").press(Enter).press(Enter);
  console_.look([&] { deleteAtOtherStation(deleter); }).type("j");
  console_.look([&] { told = screen(); }).hesitate().press(Enter);
  console_.look([&] { after = screen(); });
  leave();
  run("PRBEST");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(onScreen(told, "Auftrag 4711 wurde an einer anderen Station gelöscht."))
      << ::testing::PrintToString(told);
  EXPECT_TRUE(onScreen(told, "Name      Krause")) << "the case stays on the screen";
  EXPECT_FALSE(onScreen(after, "an einer anderen Station"));
  EXPECT_EQ(records("best", "AUFTRNR"), Texts{"4711*"});
  EXPECT_EQ(column("best", "BERUF"), Texts{"Tischler"});
  EXPECT_EQ(records("vv", "AUFTRNR"), Texts{"4711*"});
  EXPECT_EQ(records("tbest", "AUFTRNR"), Texts(3, "4712"));
}

// The insurance slot of the case is shown for a change when the other station
// deletes the case with its lines: the slot's step stores and records nothing.
TEST_F(ScreenStations, ASlotOfACaseDeletedAtAnotherStationIsNotStored) {
  openCases();
  rt::Memvars& values = rt::memvars();
  values.set("funk", "2");
  values.set("nr", "  4711");
  values.set("nrverskz", "     ");
  values.set("cZeile", "1");
  rt::db::select(2);
  ASSERT_TRUE(rt::db::current().seek(rt::Value("  4711")));
  std::optional<tables::testing::OtherStation> deleter;
  deleteAtOtherStation(deleter);
  Texts told;
  console_.look([&] { told = screen(); }).press(Enter);
  rt::db::select(2);
  UPVV2();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(onScreen(told, "Datensatz 1 wurde an einer anderen Station gelöscht.")) << ::testing::PrintToString(told);
  rt::db::closeAll();
  EXPECT_EQ(records("vv", "AUFTRNR"), Texts{"4711*"});
  EXPECT_EQ(column("vv", "NAME1"), Texts{"AOK Quellbrunn"});
  EXPECT_TRUE(column("tvv", "AUFTRNR").empty());
}

}  // namespace
}  // namespace screens

#include <gtest/gtest.h>

#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/os/whole_file.h"
#include "shell/firm.h"
#include "tables/tables.h"

namespace registers {
namespace {

using namespace rt::literals;
using rt::Date;
using rt::console::key::Enter;

// Today is Thursday, 20.05.2004.
class AppointmentListTest : public testing::RegistersTest {
 protected:
  AppointmentListTest() { rt::db::select(9); }
  static tables::Record entry(int days, std::string text, const char* adviser = "") {
    return {
        {"DATUM", days == kUndated ? Date() : Date::fromYmd(2004, 5, 20) + days}, {"TX", text}, {"BERATER", adviser}};
  }
  // The entries' rows from row 7 on, as far as they go.
  std::vector<std::string> listed() {
    std::vector<std::string> rows;
    for (int row = 7; row <= 20 && !screenLine(row).empty(); ++row) rows.push_back(screenLine(row));
    return rows;
  }
  std::string colour(int row) const { return colourAt(row, 21); }
  // The list of one page left with Enter: its rows, and the colour of each row's text.
  std::pair<std::vector<std::string>, std::vector<std::string>> listOnce() {
    std::vector<std::string> rows, colours;
    console_.look([&] {
      rows = listed();
      for (int row = 7; row < 7 + static_cast<int>(rows.size()); ++row) colours.push_back(colour(row));
    });
    console_.press(Enter);
    TERMINE();
    EXPECT_TRUE(console_.scriptDone());
    return {rows, colours};
  }
  static constexpr int kUndated = -1000;
};

TEST_F(AppointmentListTest, ListsTheFifteenDaysAndRemindersFiveDaysAhead) {
  append("term", {entry(15, "Fuenfzehn"), entry(14, "Vierzehn"), entry(0, "Heute", "2"), entry(0, "Heute eins", "1"),
                  entry(kUndated, "ohne Datum"), entry(-1, "Gestern"), entry(5, "Heute mahnen: Brenner/  4711"),
                  entry(6, "Heute erinnern: Albers/  4712"), entry(5, "mahnbescheid beantragen"),
                  entry(6, "Heute Fax an Omvira für Albers/  4712")});
  const auto [rows, colours] = listOnce();
  EXPECT_EQ(rows, (std::vector<std::string>{
                      " 1     Do 20.05.2004 Heute eins",
                      " 2     Do 20.05.2004 Heute",
                      "       Di 25.05.2004 Heute mahnen: Brenner/  4711",
                      "       Di 25.05.2004 mahnbescheid beantragen",
                      "       Do 03.06.2004 Vierzehn",
                  }));
  // After a follow-up the standard colour of the settings (cFarbe) is in force.
  EXPECT_EQ(colours, (std::vector<std::string>{"W/N", "W/N", "W+/G", "W+/G", "W/B"}));
  // The appointments are not left taken for the next routine that opens them.
  EXPECT_EQ(rt::db::selected(), 9);
  EXPECT_EQ(rt::db::findArea("term"), nullptr);
}

// The statement's fax note names the installation's partner; notes stored
// under the partner's old name still count.
TEST_F(AppointmentListTest, ThePartnersFaxNoteIsAFollowUpUnderTheInstallationsPartnerName) {
  ASSERT_TRUE(rt::os::writeWholeFile(shell::kFirmFile,
                                     "Name=Pietät Sander\nStraße=Markt 1\nPLZ=97070\nOrt=Würzburg\n"
                                     "Partner-Kontoinhaber=Franken-Treuhand GmbH\nPartner-Name=Franken-Treuhand\n"));
  append("term",
         {entry(4, std::string("Heute Fax an Franken-Treuhand für Albers/  4712"_cp850)),
          entry(6, std::string("Heute Fax an Franken-Treuhand für Brenner/  4711"_cp850)),
          entry(5, std::string("Heute Fax an Omvira für Conrad/  4713"_cp850)),
          entry(7, std::string("Heute Fax an Omvira für Dorn/  4714"_cp850)), entry(8, "Franken-Treuhand anrufen")});
  const auto [rows, colours] = listOnce();
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "       Mo 24.05.2004 Heute Fax an Franken-Treuhand für Albers/  4712",
                      "       Di 25.05.2004 Heute Fax an Omvira für Conrad/  4713",
                      "       Fr 28.05.2004 Franken-Treuhand anrufen",
                  }));
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[0], "W+/G");
  EXPECT_EQ(colours[1], "W+/G");
  EXPECT_NE(colours[2], "W+/G");
}

// A firm file that cannot be read names no partner: the list still comes,
// without a word of it (the start tells it), and the partner's fax notes are
// known by how they begin.
TEST_F(AppointmentListTest, WithAFirmFileItCannotReadTheListStillComes) {
  ASSERT_TRUE(rt::os::writeWholeFile(shell::kFirmFile, "Name=Pietät Sander\nPLZ=9707\n"));
  append("term", {entry(4, std::string("Heute Fax an Franken-Treuhand für Albers/  4712"_cp850)),
                  entry(7, std::string("Heute Fax an Franken-Treuhand für Dorn/  4714"_cp850)),
                  entry(8, "Franken-Treuhand anrufen")});
  const auto [rows, colours] = listOnce();
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "       Mo 24.05.2004 Heute Fax an Franken-Treuhand für Albers/  4712",
                      "       Fr 28.05.2004 Franken-Treuhand anrufen",
                  }));
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0], "W+/G");
}

TEST_F(AppointmentListTest, FourteenEntriesFillAPageAndAFifteenthStartsTheNext) {
  std::vector<tables::Record> entries;
  for (int n = 1; n <= 15; ++n) entries.push_back(entry(1, "Termin " + std::to_string(n)));
  append("term", entries);
  std::string prompt, secondPage;
  console_.look([&] { prompt = screenLine(22); }).press(Enter);
  console_.look([&] { secondPage = screenLine(7); }).press(Enter);
  TERMINE();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(prompt, " Weiter mit ENTER ... / F10 = zurück zur Übersicht");
  EXPECT_EQ(secondPage, "       Fr 21.05.2004 Termin 15");
}

// A text as long as its field is shown whole, going on under itself at a
// word; one that no longer finds its rows on a page starts the next.
TEST_F(AppointmentListTest, ALongTextGoesOnBelowAndStartsAPageWhereItHasNoRoom) {
  const std::string longText = "Urnenbeisetzung Familie Schulz-Bergman auf dem Hauptfriedhof";
  std::vector<tables::Record> entries{entry(0, longText)};
  for (int n = 1; n <= 12; ++n) entries.push_back(entry(1, "Termin " + std::to_string(n)));
  entries.push_back(entry(2, longText));
  append("term", entries);
  std::vector<std::string> firstPage, secondPage;
  console_.look([&] { firstPage = listed(); }).press(Enter);
  console_.look([&] { secondPage = listed(); }).press(Enter);
  TERMINE();
  EXPECT_TRUE(console_.scriptDone());
  ASSERT_EQ(firstPage.size(), 14u);
  EXPECT_EQ(firstPage[0], "       Do 20.05.2004 Urnenbeisetzung Familie Schulz-Bergman auf dem");
  EXPECT_EQ(firstPage[1], "                     Hauptfriedhof");
  EXPECT_EQ(firstPage[13], "       Fr 21.05.2004 Termin 12");
  EXPECT_EQ(secondPage, (std::vector<std::string>{"       Sa 22.05.2004 Urnenbeisetzung Familie Schulz-Bergman auf dem",
                                                  "                     Hauptfriedhof"}));
}

// Its end closes every table, as every text-mode action's does; what it
// found open comes back.
TEST_F(AppointmentListTest, F10AtThePagePromptEndsAndLeavesTheTablesAsItFoundThem) {
  std::vector<tables::Record> entries;
  for (int n = 1; n <= 15; ++n) entries.push_back(entry(2, "Termin " + std::to_string(n)));
  append("term", entries);
  console_.press(rt::console::key::f(10));
  TERMINE();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(screenLine(22), "");
  EXPECT_EQ(rt::db::findArea("term"), nullptr);
  EXPECT_FALSE(rt::db::current().isOpen());
  EXPECT_EQ(rt::db::area(tables::kArticleArea).alias(), "ART");
}

TEST_F(AppointmentListTest, WithoutEntriesItSaysSoAndWaits) {
  append("term", {entry(20, "später"), entry(6, "Heute mahnen: Brenner/  4711")});
  std::vector<std::string> shown;
  console_.look([&] { shown = {screenLine(2), screenLine(7), screenLine(9)}; }).press(Enter);
  TERMINE();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(shown, (std::vector<std::string>{"       T E R M I N E  ab 20.05.2004 bis 03.06.2004",
                                             "          Keine Termine in diesen Tagen.", " Weiter mit ENTER ..."}));
  EXPECT_EQ(screenLine(2), "");
}

// Every start passes the list: only a list with entries waits there.
TEST_F(AppointmentListTest, AtStartUpOnlyAListWithEntriesWaits) {
  struct Case {
    std::vector<tables::Record> added;
    bool waits;
  };
  // Each case adds to the entries of the one before.
  const Case cases[] = {{{}, false}, {{entry(20, "später")}, false}, {{entry(3, "Sarg liefern")}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waits);
    if (!c.added.empty()) append("term", c.added);
    std::string shown;
    if (c.waits) console_.look([&] { shown = screenLine(7); }).press(Enter);
    TERMINE(true);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(shown.empty(), !c.waits);
    EXPECT_EQ(screenLine(7), "") << "the screen is left clear";
    EXPECT_EQ(rt::db::findArea("term"), nullptr);
  }
}

}  // namespace
}  // namespace registers

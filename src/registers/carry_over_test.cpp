/*
 * Runs UEBTERM with scripted keys on six appointments and checks what reaches term and in which
 * order. The cases cover the choice by mark and year, repeated runs, 29 February, the progress
 * line, refused input, a table held by another station and a run cut at its writes. The fixture
 * writes the six entries, types a complete run and reads the table back. Checks on the appended
 * entries count on the six originals staying in front.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/error.h"
#include "rt/db/store_testing.h"
#include "rt/db/workareas.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace registers {
namespace {

using rt::Date;
using rt::console::key::Enter;

class CarryOverTest : public testing::RegistersTest {
 protected:
  CarryOverTest() {
    const auto entry = [](Date date, const char* text, const char* mark, const char* adviser = "") {
      return tables::Record{{"DATUM", date}, {"TX", text}, {"KENNZ", mark}, {"BERATER", adviser}};
    };
    // A run from 2003 may take only "Jahrestag": "einmalig" has a blank mark, "blank vorn" a mark
    // that starts with a blank, and "anderes Jahr" lies in 2002. "Schalttag" serves the run from
    // 2000, and the entry without a date must stay behind in each run.
    append("term",
           {entry(Date::fromYmd(2003, 3, 5), "Jahrestag", "ü", "3"), entry(Date::fromYmd(2003, 3, 6), "einmalig", " "),
            entry(Date::fromYmd(2002, 3, 7), "anderes Jahr", "ü"), entry(Date::fromYmd(2003, 3, 8), "blank vorn", " ü"),
            entry(Date::fromYmd(2000, 2, 29), "Schalttag", "x"), entry(Date(), "ohne Datum", "ü")});
  }
  // Every entry as date (yyyymmdd), text, mark and adviser, in record order.
  std::vector<std::string> entries() {
    const std::vector<std::string> dates = column("term", "datum"), texts = column("term", "tx"),
                                   marks = column("term", "kennz"), advisers = column("term", "berater");
    std::vector<std::string> all;
    for (std::size_t i = 0; i < dates.size(); ++i)
      all.push_back(dates[i] + " " + texts[i] + " " + marks[i] + " " + advisers[i]);
    return all;
  }
  void carry(const char* from, const char* to) {
    // Each year is closed with Enter, while the question takes its letter at once.
    console_.type(from).press(Enter).type(to).press(Enter).type("j");
    UEBTERM();
    EXPECT_TRUE(console_.scriptDone());
  }
  std::vector<std::string> appended() {
    // Skips the six records the constructor wrote, so the table must still hold at least those.
    std::vector<std::string> all = entries();
    return {all.begin() + 6, all.end()};
  }
};

TEST_F(CarryOverTest, CopiesTheMarkedEntriesOfOneYearIntoAnother) {
  const struct {
    const char* from;
    const char* to;
    std::vector<std::string> appended;
  } runs[] = {
      {"2003", "2004", {"20040305 Jahrestag ü 3"}},
      // Nothing stops a second run: the copies come again.
      {"2003", "2004", {"20040305 Jahrestag ü 3", "20040305 Jahrestag ü 3"}},
      {"2003", "2003", {"20040305 Jahrestag ü 3", "20040305 Jahrestag ü 3", "20030305 Jahrestag ü 3"}},
      {"2000",
       "2027",
       {"20040305 Jahrestag ü 3", "20040305 Jahrestag ü 3", "20030305 Jahrestag ü 3", "20270228 Schalttag x "}},
  };
  // The runs share one table, so each expected list repeats the results of the runs before it. The
  // third run, from 2003 into 2003, adds a plain duplicate and passes over the copies already
  // dated 2004.
  for (const auto& run : runs) {
    SCOPED_TRACE(std::string(run.from) + " " + run.to);
    carry(run.from, run.to);
    EXPECT_EQ(appended(), run.appended);
  }
  // The index was kept up to date.
  tables::DBaufmachen("term", "xterm", "S");
  // With xterm as the order the last entry is the one with the latest date, 28.02.2027, which is
  // reached this way only if the append added its key.
  rt::db::current().goBottom();
  EXPECT_EQ(rt::db::current().get("datum").date(), Date::fromYmd(2027, 2, 28));
}

// The pass over the copy and the append each count the appointments out of
// all of them; the line goes with the run.
TEST_F(CarryOverTest, ShowsHowFarItIsOutOfTheAppointments) {
  // The progress line is gone when the run returns, so it has to be caught while the run is
  // working.
  const auto watching = std::make_shared<rt::console::testing::WatchingClock>(Date::fromYmd(2026, 12, 13), 12);
  rt::setClock(watching);
  carry("2003", "2004");
  rt::setClock(clock_);
  // The total is 6 although only one entry is carried, because the records passed over count as
  // well.
  EXPECT_TRUE(std::ranges::any_of(watching->seen(), [](const std::string& line) {
    return line.find("Bitte warten ... 1 von 6") != std::string::npos;
  })) << ::testing::PrintToString(watching->seen());
  EXPECT_EQ(screenLine(12).find("von"), std::string::npos);
}

// Cut before each write of the append: the appointments are as before the run
// or carry every entry over, never some of them.
TEST_F(CarryOverTest, ACarryOverCutAtAnyWriteLeavesNoneOrAllEntriesCarried) {
  // A second entry that qualifies for 2003: with only one, a partly done append could not be told
  // from none or all.
  append("term", {{{"DATUM", Date::fromYmd(2003, 7, 1)}, {"TX", "zweiter"}, {"KENNZ", "ü"}}});
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"term"});
  // Puts back the drive as kept above, so that one cut run does not build on the remains of
  // another.
  run.reset = [this] { restoreDrive(); };
  run.store = [this] { carry("2003", "2004"); };
  // The lower bound keeps the test from passing on a run that hardly wrote anything.
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 3u);
}

TEST_F(CarryOverTest, AYearZeroIsRefusedAndOnlyLowerCaseAnswersCount) {
  std::string refused, corrected;
  console_.type("0").press(Enter).type("2004").press(Enter);
  console_.look([&] { refused = screenLine(11); });
  console_.type("2003").press(Enter).type("2004").press(Enter);
  // The capital J is not among the accepted answers and is passed over; the a then ends the
  // question without a copy, which leaves six entries.
  console_.look([&] { corrected = screenLine(11); }).type("J").type("a");
  UEBTERM();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(refused.find("Bitte beide Jahre angeben."), std::string::npos) << refused;
  EXPECT_EQ(corrected.find("Bitte"), std::string::npos) << "gone once both years are given: " << corrected;
  EXPECT_EQ(entries().size(), 6u);
}

TEST_F(CarryOverTest, AnotherStationHoldingTheAppointmentsBringsTheQuestion) {
  // Holds the appointments exclusively, so that the run cannot open them for itself.
  tables::testing::OtherStation other([] {
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    return rt::db::area(1).use("C:\\QIRA\\term", exclusive);
  });
  ASSERT_TRUE(other.holding());
  console_.type("2003").press(Enter).type("2004").press(Enter).type("j").hesitate().type("n").hesitate().press(Enter);
  // After the n and the last Enter the run does not come back to its caller but leaves by the
  // ProgramEnd exception.
  EXPECT_THROW(UEBTERM(), rt::ProgramEnd);
  EXPECT_TRUE(console_.scriptDone());
}

}  // namespace
}  // namespace registers

/*
 * Runs `VDRBEST` with scripted keys on a contract table and checks the recorded printer sheets or
 * the console's lines. The key "2" chooses the printer and "1" the screen. Where a test wants to
 * look at a waiting page, it lets the keys run out: the `ScriptExhausted` thrown then leaves the
 * page standing on the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/db/workareas.h"

namespace caseops {
namespace {

using namespace rt::literals;
using rt::console::key::Enter;
using rt::console::testing::ScriptExhausted;

// Contracts numbered 1 to `count`, the last one 4711.
class ContractList : public testing::ListTest {
 protected:
  // The day is i % 28 + 1, which stays between 1 and 28 and so is valid in January. Contract 1
  // gets 02.01.2030, contract 46 gets 19.01.2030, as 46 % 28 is 18.
  void addContracts(int count) {
    std::vector<tables::Record> contracts;
    for (int i = 1; i <= count; ++i)
      contracts.push_back({{"AUFTRNR", i == count ? 4711.0 : i},
                           {"VORNAME", "Anna"},
                           {"NAME", "Nummer " + std::to_string(i)},
                           {"BEERD_DAT", rt::Date::fromYmd(2030, 1, i % 28 + 1)}});
    append("vbest", contracts);
  }
};

TEST_F(ContractList, APrintedPageHoldsFortyFiveContractsWithTheirNumbersZeroFilled) {
  // One more than a page holds, so that the last contract has to open a second sheet.
  addContracts(46);
  console_.type("2");
  VDRBEST();
  EXPECT_TRUE(console_.scriptDone());
  const std::vector<Lines> printed = sheets();
  ASSERT_EQ(printed.size(), 2u);
  // The blank, the ten characters of the date and 45 blanks make 56 columns, which is why the
  // second sheet is read from column 56 on.
  EXPECT_EQ(printed[0].at(1), " 15.03.2024" + std::string(45, ' ') + "Seite   1");
  EXPECT_EQ(printed[0].at(2), std::string(20, ' ') + std::string("Vorverträge"_cp850));
  EXPECT_EQ(printed[0].at(5), " Name" + std::string(38, ' ') + "Best-Dat   Auftr-Nr");
  // The name text takes 14 columns and 29 blanks follow, which puts the date at column 43 and the
  // number at column 54.
  EXPECT_EQ(printed[0].at(7), " Anna Nummer 1" + std::string(29, ' ') + "02.01.2030 000001");
  // The head takes rows 0 to 6 and the 45 contracts rows 7 to 51.
  EXPECT_EQ(printed[0].size(), 52u) << "rows 0 to 51";
  EXPECT_EQ(printed[1].at(1).substr(56), "Seite   2");
  EXPECT_EQ(printed[1].at(7), " Anna Nummer 46" + std::string(28, ' ') + "19.01.2030 004711");
  EXPECT_EQ(printed[1].size(), 8u);
}

// A printer that fails and is tried again prints the list on the output
// chosen, which is not asked anew.
TEST_F(ContractList, APrintTriedAgainIsNotAskedForAgain) {
  addContracts(3);
  recorder_->setPortFails(true);
  console_.type("2");
  // Looks at the screen while the question stands there and lets the port work again, so that the
  // "J" that follows leads to a print that succeeds.
  console_.look([this] {
    std::string shown;
    for (int row = 0; row < 25; ++row) shown += screenLine(row) + "\n";
    EXPECT_NE(shown.find("Nochmal drucken?"), std::string::npos) << shown;
    recorder_->setPortFails(false);
  });
  console_.hesitate().type("J");
  VDRBEST();
  EXPECT_TRUE(console_.scriptDone());
  const std::vector<Lines> printed = sheets();
  // The failed try leaves no sheet of its own, and the repeated one is complete: contract 3 stands
  // on row 9, two below the first.
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].at(9), " Anna Nummer 3" + std::string(29, ' ') + "04.01.2030 004711");
}

// A clock that moves on a second at every reading and notes what stands on
// row 12 then: a progress line shows at every step.
class MovingWatch : public rt::FakeClock {
 public:
  MovingWatch() : FakeClock(rt::Date::fromYmd(2026, 12, 13)) {}
  // The base class declares this const, so the counter and the noted lines have to be mutable.
  double seconds() const override {
    seen.insert(screenLine(12));
    return FakeClock::seconds() + ++readings_;
  }
  mutable std::set<std::string> seen;

 private:
  mutable int readings_ = 0;
  static std::string screenLine(int row) {
    return rt::console::testing::screenLine(rt::console::console().screen(), row);
  }
};

// A print shows how far it is out of the contracts, also after the screen's
// page head; the line goes with it.
TEST_F(ContractList, APrintShowsHowFarItIsOutOfTheContracts) {
  addContracts(3);
  const auto watching = std::make_shared<MovingWatch>();
  rt::setClock(watching);
  console_.type("2");
  VDRBEST();
  // The fixture's own clock goes back before the checks. `watching` still owns the other one, so
  // its notes can be read.
  rt::setClock(clock_);
  // The second of three steps is looked for, which shows that the line is brought up to date
  // during the run.
  EXPECT_TRUE(std::ranges::any_of(watching->seen, [](const std::string& line) {
    return line.find("Bitte warten ... 2 von 3") != std::string::npos;
  })) << ::testing::PrintToString(watching->seen);
  EXPECT_EQ(screenLine(12), "");
}

TEST_F(ContractList, AScreenPageHoldsFourteenContractsAndF10GoesBack) {
  // Rows 7 to 20 hold fourteen contracts, so the fifteenth makes the list wait on row 21.
  addContracts(15);
  console_.type("1");
  EXPECT_THROW(VDRBEST(), ScriptExhausted);
  EXPECT_TRUE(screenLine(20).starts_with(" Anna Nummer 14 ")) << screenLine(20);
  EXPECT_EQ(screenLine(21), " Weiter mit ENTER ... / F10 = zurück zur Übersicht");

  // The exception left `VDRBEST` before `endAction`, so the tables are still open and must be
  // closed before the next run.
  rt::db::closeAll();
  console_.type("1").press(Enter);
  EXPECT_THROW(VDRBEST(), ScriptExhausted);
  EXPECT_TRUE(screenLine(7).starts_with(" Anna Nummer 15 ")) << screenLine(7);
  // The wait at the end of the list offers no F10, unlike the one between pages.
  EXPECT_EQ(screenLine(8), " Weiter mit ENTER ...");

  rt::db::closeAll();
  // The "!" answers the wait after the first page. `VDRBEST` then returns normally and has closed
  // the contracts itself.
  console_.type("1!");
  VDRBEST();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_FALSE(rt::db::area(1).isOpen());
}

TEST_F(ContractList, NoContractWritesNoHeader) {
  // The one record has to be a deleted one, since `VDRBEST` passes over no other kind.
  append("vbest", {{{"AUFTRNR", 4711.0}}}, true);
  console_.type("2");
  VDRBEST();
  // The screen run still waits once at its end, even with nothing listed, and this Enter answers
  // it.
  console_.type("1").press(Enter);
  VDRBEST();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(recorder_->lineBytes(), "");
}

}  // namespace
}  // namespace caseops

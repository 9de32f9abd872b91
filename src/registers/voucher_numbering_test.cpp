#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/db/process_testing.h"
#include "rt/db/settings.h"
#include "rt/db/store_testing.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace registers {
namespace {

using rt::Date;
using rt::console::key::Enter;
using Numbers = std::vector<std::string>;

// Cash-book entries in the order they were added: two on 3 February, one on
// 15 January, one of the year before, and one deleted.
class VoucherNumberingTest : public testing::RegistersTest {
 protected:
  VoucherNumberingTest() {
    const auto entry = [](Date date, const char* text) {
      return tables::Record{{"DATUM", date}, {"TX", text}, {"BELEG", 77}};
    };
    append("kbbuch", {entry(Date::fromYmd(2004, 2, 3), "B1"), entry(Date::fromYmd(2004, 1, 15), "A1"),
                      entry(Date::fromYmd(2004, 2, 3), "B2"), entry(Date::fromYmd(2003, 1, 10), "alt")});
    append("kbbuch", {entry(Date::fromYmd(2004, 1, 20), "weg")}, true);
  }
  void number(const char* from, const char* first) {
    console_.type(from).press(Enter).type(first).press(Enter).type("j");
    BELEGNR();
  }
  // What the run tells before it ends, at the wait for Enter: rows 5 and 6.
  std::string toldByNumbering(const char* from, const char* first) {
    std::string told;
    // The Enter typed right after the answer goes with it.
    console_.type(from).press(Enter).type(first).press(Enter).type("j").press(Enter);
    console_.look([&] { told = screenLine(5) + "|" + screenLine(6); }).hesitate().press(Enter);
    BELEGNR();
    EXPECT_TRUE(console_.scriptDone());
    return told;
  }
};

TEST_F(VoucherNumberingTest, NumbersTheEntriesFromADayOnInCalendarOrder) {
  number("01.01.2004", "1");
  EXPECT_EQ(column("kbbuch", "tx"), (Numbers{"B1", "A1", "B2", "alt"})) << "packed";
  EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"2", "1", "3", "77"}));
  number("01.01.2004", "1");
  EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"2", "1", "3", "77"})) << "the same again";
  number("16.01.2004", "500");
  EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"500", "1", "501", "77"}));
}

// Cut before each write, the pack and the index before the numbering
// included: the entries carry all their new numbers or none.
TEST_F(VoucherNumberingTest, ARunCutAtAnyWriteNumbersAllEntriesOrNone) {
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"kbbuch"});
  run.reset = [this] { restoreDrive(); };
  run.store = [this] { number("01.01.2004", "1"); };
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 15u);
  EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"2", "1", "3", "77"}));
}

// A run cut at any write once its mark stands is told by the next start in
// one notice, with its store when it was cut in that, also when an open on
// the way to the start settled the store; the entries carry all their
// numbers or none. An index the run left marked is built at that start and
// named in the notice, so that the cash book opens without a second word.
TEST_F(VoucherNumberingTest, ARunCutIsToldOnceAtTheNextStartWithItsIndexBuilt) {
  keepDrive();
  std::vector<rt::db::StoreTakenBack> told;
  const rt::db::StoreTakenBackObserver before =
      rt::db::setStoreTakenBack([&told](const rt::db::StoreTakenBack& back) { told.push_back(back); });
  std::size_t cuts = 0;
  std::size_t rebuilt = 0;
  for (std::size_t cut = 3; cut < 100; ++cut, ++cuts) {
    SCOPED_TRACE("cut before write " + std::to_string(cut));
    restoreDrive();
    const pid_t station = rt::db::testing::spawn([this, cut] {
      rt::db::testing::killBeforeChange(cut);
      number("01.01.2004", "1");
      return 0;
    });
    if (rt::db::testing::exitCode(station) == 0) break;
    told.clear();
    if (cut % 2 == 0) {
      // The start's first opens come before its settling.
      tables::DBaufmachen("kbbuch", "", "S");
      rt::db::closeAll();
    }
    rt::db::settleStores();
    rt::db::closeAll();
    if (told.empty()) {
      // Cut after the run had ended, at the station's own lock list.
      EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"2", "1", "3", "77"}));
      break;
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].description, "Beleg-Nummern ab 01.01.2004");
    EXPECT_TRUE(told[0].runCut);
    rebuilt += told[0].indexesRebuilt.size();
    for (const std::string& index : told[0].indexesRebuilt)
      EXPECT_TRUE(rt::upper(index).ends_with("XKBBUCH.NTX")) << index;

    // As menu 6.1 opens it: by the index, which finds every entry by its day.
    std::size_t rebuiltAtOpen = 0;
    const rt::db::IndexRebuilt beforeOpen =
        rt::db::setIndexRebuilt([&rebuiltAtOpen](const std::filesystem::path&) { ++rebuiltAtOpen; });
    const auto days = [](const char* index) {
      tables::DBaufmachen("kbbuch", index, "S");
      std::vector<rt::Date> found;
      rt::db::WorkArea& entries = rt::db::current();
      for (entries.goTop(); !entries.eof(); entries.skip()) found.push_back(entries.get("datum").date());
      rt::db::closeAll();
      return found;
    };
    const std::vector<rt::Date> byIndex = days("xkbbuch");
    std::vector<rt::Date> sorted = days("");
    std::ranges::stable_sort(sorted);
    rt::db::setIndexRebuilt(beforeOpen);
    EXPECT_EQ(rebuiltAtOpen, 0u);
    EXPECT_TRUE(byIndex == sorted);
    const Numbers numbers = column("kbbuch", "beleg");
    EXPECT_TRUE(numbers == Numbers(numbers.size(), "77") || numbers == (Numbers{"2", "1", "3", "77"}))
        << ::testing::PrintToString(numbers);
  }
  rt::db::setStoreTakenBack(before);
  EXPECT_GT(cuts, 10u);
  EXPECT_GT(rebuilt, 0u) << "cut between the pack and the index";
}

// The count of the entries from the day on and their numbering each show how
// far they are, out of the packed entries and out of those counted; the lines
// go with the run.
TEST_F(VoucherNumberingTest, TheRunShowsHowFarItIsOutOfTheEntries) {
  const auto watching = std::make_shared<rt::console::testing::WatchingClock>(Date::fromYmd(2026, 12, 13), 12);
  rt::setClock(watching);
  number("16.01.2004", "1");
  rt::setClock(clock_);
  for (const std::string shown : {"Bitte warten ... 1 von 4", "Bitte warten ... 1 von 2"})
    EXPECT_TRUE(std::ranges::any_of(watching->seen(),
                                    [&](const std::string& line) { return line.find(shown) != std::string::npos; }))
        << shown << " in " << ::testing::PrintToString(watching->seen());
  EXPECT_EQ(screenLine(12).find("von"), std::string::npos);
}

// The first number the field offers is 0, which the first entry gets, typed
// or not.
TEST_F(VoucherNumberingTest, TheFirstNumberOfferedIsZero) {
  console_.type("01.01.2004").press(Enter).press(Enter).type("j");
  BELEGNR();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"1", "0", "2", "77"}));
  number("16.01.2004", "0");
  EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"0", "0", "1", "77"}));
}

// Typed over the first number: the refusal keeps the cursor in the number,
// so that the number typed next is the number and the date typed before
// stays; a refusal replaces the one before whole.
TEST_F(VoucherNumberingTest, AFirstNumberBelowZeroIsRefusedInItsField) {
  const auto head = [this] { return screenLine(0) + screenLine(1) + screenLine(2) + screenLine(3); };
  std::string told;
  int row = 0;
  console_.type("01.01.2003").press(Enter).type("-5").press(Enter);
  console_.look([&] {
    told = head();
    row = rt::console::console().screen().cursorRow();
  });
  console_.hesitate().type("7").press(Enter).type("j");
  BELEGNR();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(told.find("\"-5\" ist weniger als 0."), std::string::npos) << told;
  EXPECT_EQ(row, 7);
  EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"9", "8", "10", "7"}));

  console_.type("01.01.2003").press(Enter).type("-5").press(Enter).hesitate().type("-12").press(Enter);
  console_.look([&] { told = head(); }).hesitate().type("7").press(Enter).type("j");
  BELEGNR();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(told.find("\"-12\" ist weniger als 0."), std::string::npos) << told;
  EXPECT_EQ(told.find("-5"), std::string::npos) << told;
}

// The first number has four places: a fifth digit is refused at its key and
// told, and the number stands as the four typed before it.
TEST_F(VoucherNumberingTest, AFifthDigitOfTheFirstNumberIsRefusedAtItsKey) {
  std::string told;
  console_.type("16.01.2004").press(Enter).type("12345");
  console_.look([&] { told = screenLine(0) + screenLine(1) + screenLine(2) + screenLine(3); });
  console_.hesitate().press(Enter).type("j");
  BELEGNR();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(told.find("\"5\" zu \"1234\": nur 4 Stellen."), std::string::npos) << told;
  EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"1234", "77", "1235", "77"}));
}

TEST_F(VoucherNumberingTest, AStartAfterTheLastEntryOrANumberTooWideChangesNoNumber) {
  EXPECT_NE(toldByNumbering("04.02.2004", "1").find("Datum nicht gefunden !!!"), std::string::npos);
  EXPECT_EQ(column("kbbuch", "tx").size(), 4u) << "packed all the same";

  const std::string tooWide = toldByNumbering("01.01.2004", "9998");
  EXPECT_NE(tooWide.find("Die letzte Beleg-Nr wäre 10000"), std::string::npos) << tooWide;
  EXPECT_NE(tooWide.find("Es wurde keine Nummer vergeben."), std::string::npos) << "whole on the screen: " << tooWide;
  EXPECT_EQ(column("kbbuch", "beleg"), (Numbers{"77", "77", "77", "77"}));
}

TEST_F(VoucherNumberingTest, NoChangesWithoutConfirmation) {
  console_.type("01.01.2004").press(Enter).type("1").press(Enter).type("x").type("n");
  BELEGNR();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(column("kbbuch", "tx").size(), 5u);
}

}  // namespace
}  // namespace registers

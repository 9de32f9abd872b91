/*
 * Checks the flag rules, the search for a triple and the way an editor's change reaches a tracking
 * table. That last path runs from a blank before image and the record's after image through
 * SatzDiff to a triple, which is logged, matched to a pending one and written over it. The table
 * under test occupies work area 11 until close(), and the columns of the rewritten table are read
 * only after that.
 */
#include "exchange/tracking_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_testing.h"
#include "rt/db/db.h"
#include "rt/expr/conversions.h"

namespace exchange {
namespace {

using rt::db::RecNo;
using Strings = std::vector<std::string>;

class TrackingTableTest : public testing::ExchangeTest {};

TEST_F(TrackingTableTest, PendingByTheRecordersRuleAndByTheEditorsRule) {
  struct Case {
    std::string flag;
    bool recordedHere;
    bool notCarriedOn;
  };
  // The own position is 14 here. The two rules part where it holds neither "0" nor "1": an empty
  // flag, a "3" there or a lone "0" at 15 fails recordedHere but passes notCarriedOn. A "2" at 10
  // fails both, even beside a "0" at 14.
  const Case cases[] = {
      {testing::flag({}), false, true},           {testing::flag({{14, '0'}}), true, true},
      {testing::flag({{14, '1'}}), false, false}, {testing::flag({{10, '2'}, {14, '0'}}), false, false},
      {testing::flag({{15, '0'}}), false, true},  {testing::flag({{14, '3'}}), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.flag + "'");
    EXPECT_EQ(recordedHere(c.flag), c.recordedHere);
    EXPECT_EQ(notCarriedOn(c.flag), c.notCarriedOn);
  }
}

TEST_F(TrackingTableTest, FindLooksAtWholeTriplesNotDeletedFromEitherEnd) {
  const auto lines = [](int number, const char* bb) {
    const tables::Record line = {{"AUFTRNR", number}, {"BB", bb}};
    return std::vector<tables::Record>{line, line, line};
  };
  // The five triples begin at records 1, 4, 7, 10 and 13; the one marked deleted still takes up 7
  // to 9.
  append("tvv", lines(4711, "1"));
  append("tvv", lines(4711, "2"));
  append("tvv", lines(4711, "1"), true);
  append("tvv", lines(4711, "01"));
  append("tvv", lines(4712, "1"));
  TrackingTable table("tvv");
  // BB is compared as a number, so "01" is slot 1 too: from the top that slot is found at record
  // 1, from the end at record 10.
  const auto slot = [](int number, double bb) {
    return [number, bb](const rt::db::WorkArea& first) {
      return first.get("AUFTRNR").num() == number && rt::expr::val(first.get("BB").text()).value == bb;
    };
  };
  struct Case {
    int number;
    double bb;
    Search search;
    std::optional<RecNo> found;
  };
  const Case cases[] = {
      {4711, 1, Search::FromTop, 1},  {4711, 1, Search::FromEnd, 10},           {4711, 2, Search::FromEnd, 4},
      {4712, 1, Search::FromTop, 13}, {4712, 2, Search::FromTop, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(table.find(slot(c.number, c.bb), c.search), c.found) << c.number << c.bb;
  table.close();
  EXPECT_FALSE(rt::db::area(11).isOpen());
}

TEST_F(TrackingTableTest, AnEditorRewritesItsPendingTripleAndLogsTheChange) {
  const tables::Record old = {{"VERSKZ", "AOK"}, {"NAME1", "Alt"}, {"TTFLAG", testing::flag({{14, '0'}})}};
  append("tvers", {old, old, old});
  openCases();
  const RecNo address = add(5, {{"VERSKZ", "AOK"}, {"NAME1", "Neu"}});
  {
    TrackingTable table("tvers");
    RecordImage before = table.blankImage();
    const RecordImage after = SatzGet(5, address);
    rt::db::select(5);
    const Difference difference = SatzDiff(5, before, after, "5", 0);
    const Triple triple{before, after, difference.image};
    table.log(triple);
    const std::optional<RecNo> pending = table.find([](const rt::db::WorkArea& first) {
      return rt::trim(first.get("VERSKZ").text()) == "AOK" && notCarriedOn(first.get("TTFLAG").text());
    });
    // ASSERT ends the test on an empty result, before *pending is read.
    ASSERT_EQ(pending, 1u);
    table.rewrite(*pending, triple);
    table.close();
  }
  EXPECT_EQ(column("tvers", "VERSKZ"), Strings(3, "AOK"));
  // "Alt" is gone from the first record as well, because rewrite replaces the whole triple; update
  // would have left that record as stored.
  EXPECT_EQ(column("tvers", "NAME1"), (Strings{"", "Neu", "Neu"}));
  EXPECT_EQ(column("tvers", "TTUSER"), Strings(3, "14"));
  EXPECT_EQ(column("TTFL\\FVERS", "NAME1"), (Strings{"", "Neu", "Neu"}));
  EXPECT_EQ(column("TTFL\\FVERS", "PCNAME"), Strings(3, "PC-ANNA"));
}

}  // namespace
}  // namespace exchange

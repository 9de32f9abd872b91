/*
 * Runs the pre-need conversion on small tables and compares rows, screen and backup with the
 * expected ones. A test puts its contracts first, then queues the keys, then calls the conversion,
 * which reads them while it runs. What carries over from one run to the next is the backup
 * vbestbak: once it holds a contract, a later run stops at once. The cut tests share one set of
 * rows, kill the conversion among its writes and accept the old state or the new one, nothing
 * between.
 */
#include "exchange/preneed_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/exchange_testing.h"
#include "rt/console/keys.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/db/store_testing.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/tables_testing.h"

namespace exchange {
namespace {

using Strings = std::vector<std::string>;

class PreNeedConversion : public testing::ExchangeTest {
 protected:
  // Name and note carry the number the contract was put with, so a row that has moved still shows
  // its origin: 700000 with V900000 is the former 900000.
  void contracts(const std::vector<int>& numbers) {
    for (int number : numbers)
      put("C:\\QIRA\\", "vbest",
          {{{"AUFTRNR", number},
            {"NAME", "V" + std::to_string(number)},
            {"NOTIZ", "Notiz " + std::to_string(number)}}});
  }
  // The "j" must be queued before the call, because confirmed() reads it in the middle of the run,
  // after the backup guard and the collision check.
  void convert() {
    console_.type("j");
    VorVertrag_wird_Vertrag();
  }
};

TEST_F(PreNeedConversion, ShiftsTheTwoBlocksAndTakesEveryContractOfTheRangeIntoTheCasesWithItsLines) {
  // The numbers sit on the edges of shifted(): 900000 is the first to move down, to 700000, while
  // 899999, 199999 and 300000 stay. 250000 moves up to 850000. After that 700000, 750000, 850000
  // and 899999 lie in the range of becomesCase() and join case 4711.
  contracts({900000, 250000, 123456, 750000, 899999, 199999, 300000});
  put("C:\\QIRA\\", "vvv", {{{"AUFTRNR", 900000}}, {{"AUFTRNR", 123456}}});
  put("C:\\QIRA\\", "vauftr", {{{"AUFTRNR", 250000}, {"RN", std::string("1")}}});
  put("C:\\QIRA\\", "varb", {{{"AUFTRNR", 900000}}});
  put("C:\\QIRA\\", "best", {{{"AUFTRNR", 4711}, {"NAME", std::string("Fall")}}});
  convert();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows("C:\\QIRA\\", "vbest", {"AUFTRNR"}),
            (Strings{"123456", "199999", "300000", "700000", "750000", "850000", "899999"}));
  EXPECT_EQ(rows("C:\\QIRA\\", "best", {"AUFTRNR", "NAME", "NOTIZ"}),
            (Strings{"4711|Fall|", "700000|V900000|Notiz 900000", "750000|V750000|Notiz 750000",
                     "850000|V250000|Notiz 250000", "899999|V899999|Notiz 899999"}));
  EXPECT_EQ(rows("C:\\QIRA\\", "vvv", {"AUFTRNR"}), (Strings{"123456", "700000"}));
  EXPECT_EQ(rows("C:\\QIRA\\", "vauftr", {"AUFTRNR"}), (Strings{"850000"}));
  EXPECT_EQ(rows("C:\\QIRA\\", "varb", {"AUFTRNR"}), (Strings{"700000"}));
  EXPECT_EQ(records("vbestbak"), 7);
  EXPECT_EQ(raw("vbestbak", "NAME").front().substr(0, 7), "V900000") << "the backup holds the contracts as before";
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\vbest_vv.dbf"));
}

TEST_F(PreNeedConversion, NumbersThatTwoCasesWouldShareAreListedAndNothingChanges) {
  struct Case {
    std::vector<int> contracts;
    std::vector<int> cases;
    const char* listed;
  };
  // Collisions are judged by the new number: 900000 - 200000 meets an unmoved 700000, and 299999 +
  // 600000 meets 899999 at the top of the range. The old numbers are listed in record order, not
  // sorted.
  const Case cases[] = {
      {{900000, 700000}, {}, "Nr. 700000: Vorvertrag 900000 Vorvertrag 700000"},
      {{299999, 899999}, {}, "Nr. 899999: Vorvertrag 299999 Vorvertrag 899999"},
      {{250000, 123456}, {850000}, "Nr. 850000: Vorvertrag 250000 und ein Sterbefall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    empty("vbest");
    empty("best");
    contracts(c.contracts);
    for (int number : c.cases) put("C:\\QIRA\\", "best", {{{"AUFTRNR", number}}});
    put("C:\\QIRA\\", "vvv", {{{"AUFTRNR", c.contracts.front()}}});
    const Strings preNeed = rows("C:\\QIRA\\", "vbest");
    const Strings before = rows("C:\\QIRA\\", "best");
    const Strings lines = rows("C:\\QIRA\\", "vvv");
    // showCollisions() ends in a pause, so its key must be waiting. No "j" is needed, since
    // collisions are looked for before the question.
    readAndEnter();
    VorVertrag_wird_Vertrag();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(screenLine(2), "     Die Vorverträge lassen sich nicht übernehmen:");
    EXPECT_EQ(rt::trim(screenLine(5)), c.listed);
    EXPECT_EQ(rt::trim(screenLine(7)), "Es wurde nichts geändert. Bitte vergeben Sie die Nummern neu.");
    EXPECT_EQ(rows("C:\\QIRA\\", "vbest"), preNeed);
    EXPECT_EQ(rows("C:\\QIRA\\", "best"), before);
    EXPECT_EQ(rows("C:\\QIRA\\", "vvv"), lines);
    EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\vbestbak.dbf"));
  }
}

TEST_F(PreNeedConversion, AnyAnswerButJChangesNothing) {
  contracts({900000, 250000});
  const Strings preNeed = rows("C:\\QIRA\\", "vbest", {"AUFTRNR"});
  for (const char* answer : {"n", "J", "\r"}) {
    SCOPED_TRACE(answer);
    console_.hesitate().type(answer);
    VorVertrag_wird_Vertrag();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(screenLine(10), "");
    EXPECT_EQ(rows("C:\\QIRA\\", "vbest", {"AUFTRNR"}), preNeed);
    EXPECT_TRUE(rows("C:\\QIRA\\", "best").empty());
    EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\vbestbak.dbf"));
  }
}

TEST_F(PreNeedConversion, ASecondRunFindsTheBackupAndDoesNothing) {
  contracts({900000});
  convert();
  // The first run's backup holds a contract, so the second ends at the guard and 250000 stays.
  // Past the guard it would stop at the collision check instead, because 700000 is by now both a
  // contract and a case.
  contracts({250000});
  VorVertrag_wird_Vertrag();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows("C:\\QIRA\\", "best", {"AUFTRNR"}), (Strings{"700000"}));
  EXPECT_EQ(rows("C:\\QIRA\\", "vbest", {"AUFTRNR"}), (Strings{"250000", "700000"}));
}

class CutPreNeedConversion : public PreNeedConversion {
 protected:
  // keepDrive() comes last so that all these rows belong to the state that restoreDrive() brings
  // back.
  CutPreNeedConversion() {
    contracts({900000, 250000, 123456, 750000});
    put("C:\\QIRA\\", "vvv", {{{"AUFTRNR", 900000}}, {{"AUFTRNR", 123456}}});
    put("C:\\QIRA\\", "vauftr", {{{"AUFTRNR", 250000}, {"RN", std::string("1")}}});
    put("C:\\QIRA\\", "varb", {{{"AUFTRNR", 900000}}});
    put("C:\\QIRA\\", "best", {{{"AUFTRNR", 4711}, {"NAME", std::string("Fall")}}});
    keepDrive();
  }
};

// Cut at any write, the contracts, their lines and the cases are all as
// before the conversion or all as after it. The cuts run in eighths, side by side.
class CutPreNeedConversionEighth : public CutPreNeedConversion, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(CutPreNeedConversionEighth, CutAtAnyWriteItIsWholeOrNotDone) {
  rt::db::testing::CutStore run;
  // vbestbak is not watched: convert() creates it empty before the store begins, so after a cut it
  // may exist although nothing was converted.
  run.tables = tables::testing::watched({"vbest", "vvv", "vauftr", "varb", "best"});
  run.reset = [this] { restoreDrive(); };
  run.store = [this] { convert(); };
  // The check run after the store repeats the same writes for every table.
  run.stride = 12;
  run.part = GetParam();
  run.parts = 8;
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 20u);
}

INSTANTIATE_TEST_SUITE_P(Eighths, CutPreNeedConversionEighth, ::testing::Range<std::size_t>(0, 8));

// A conversion cut half way is taken back and told by the next start; the
// backup it left empty does not keep the clerk from running it again.
TEST_F(CutPreNeedConversion, TakenBackItCanBeRunAgain) {
  std::vector<std::string> told;
  const rt::db::StoreTakenBackObserver before =
      rt::db::setStoreTakenBack([&told](const rt::db::StoreTakenBack& back) { told.push_back(back.description); });
  // The station returns 0 only when convert() runs to its end, so the -1 below shows that the cut
  // came earlier.
  const int code = rt::db::testing::runAtStation(40, [this](std::size_t cutAt) {
    rt::db::testing::killBeforeChange(cutAt);
    convert();
    return 0;
  });
  ASSERT_EQ(code, -1);
  rt::db::settleStores();
  rt::db::setStoreTakenBack(before);
  ASSERT_EQ(told.size(), 1u);
  // The description is in code page 850 and this literal is not, so the comparison ends before the
  // umlaut.
  EXPECT_TRUE(told.front().starts_with("Umstellung der Vorvertr")) << told.front();
  EXPECT_EQ(rows("C:\\QIRA\\", "vbest", {"AUFTRNR"}), (Strings{"123456", "250000", "750000", "900000"}));
  convert();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows("C:\\QIRA\\", "best", {"AUFTRNR"}), (Strings{"4711", "700000", "750000", "850000"}));
  EXPECT_EQ(records("vbestbak"), 4);
}

}  // namespace
}  // namespace exchange

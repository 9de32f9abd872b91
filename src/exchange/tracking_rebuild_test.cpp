/*
 * Runs RepTBest on small tbest tables and compares the tbrep it writes, line by line. input builds
 * numbered records, run answers the closing prompt and expects ProgramEnd, and output reads the
 * result back as text. Since record n carries case 100 + n, an expected line shows which input
 * record it came from.
 */
#include "exchange/tracking_rebuild.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exchange/exchange_testing.h"
#include "rt/console/console.h"
#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"

namespace exchange {
namespace {

using Strings = std::vector<std::string>;

class TrackingRebuild : public testing::ExchangeTest {
 protected:
  // RepTBest does not create the folder itself. EXPECT is used because ASSERT cannot return from a
  // constructor.
  TrackingRebuild() { EXPECT_TRUE(rt::os::makeDirectory("C:\\QIRA\\REP")); }
  // Records numbered 1 to `count`: case 100 + n, named "N" + n, flagged by
  // the workstation that recorded it; the first one deleted when asked.
  static void input(int count, bool firstDeleted = false) {
    rt::db::createTable("C:\\QIRA\\REP\\tbest", tables::table("tbest").fields);
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(area.use("C:\\QIRA\\REP\\tbest"));
    for (int n = 1; n <= count; ++n) {
      ASSERT_TRUE(area.appendBlank());
      area.put("AUFTRNR", 100 + n);
      area.put("NAME", "N" + std::to_string(n));
      area.put("TTUSER", "u" + std::to_string(n));
      area.put("TTFLAG", testing::flag({{15, 'X'}}));
      // The record stays in the file but the run passes over it, so the triples begin one record
      // later.
      if (n == 1 && firstDeleted) area.deleteRecord();
    }
    area.commit();
    area.close();
  }
  // AUFTRNR|NAME|TTUSER of every record of tbrep.
  static Strings output() {
    Strings lines;
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use("C:\\QIRA\\REP\\tbrep"));
    for (area.goTop(); !area.eof(); area.skip())
      lines.push_back(std::to_string(static_cast<int>(area.get("AUFTRNR").num())) + "|" +
                      rt::trim(area.get("NAME").text()) + "|" + rt::trim(area.get("TTUSER").text()) + "|" +
                      (area.get("TTFLAG").text() == testing::flag({{15, 'X'}}) ? "X" : ""));
    area.close();
    return lines;
  }
  void run() {
    // The answer has to be ready before the call, since RepTBest waits for a key before it ends.
    readAndEnter();
    EXPECT_THROW(RepTBest(), rt::ProgramEnd);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(screenLine(10), " Es ist vollbracht");
  }
};

TEST_F(TrackingRebuild, EachTripleBecomesItsNumberAndItsAfterImageTwice) {
  struct Case {
    int records;
    bool firstDeleted;
    Strings written;
    bool leftOver;
  };
  // Record 2 is the first triple's after image and record 5 the second's. The first line of each
  // has the number alone; name, user and flag are blank.
  const Strings first = {"102|||", "102|N2|u2|X", "102|N2|u2|X"};
  const Strings second = {"105|||", "105|N5|u5|X", "105|N5|u5|X"};
  Strings both = first;
  both.insert(both.end(), second.begin(), second.end());
  // With the first of 7 records deleted, the triples are 2 to 4 and 5 to 7, so the after images
  // are 3 and 6 and nothing is left over.
  const Case cases[] = {
      {0, false, {}, false},
      {6, false, both, false},
      {7, false, both, true},   // the seventh has no after image
      {8, false, both, false},  // the eighth is one
      {7, true, {"103|||", "103|N3|u3|X", "103|N3|u3|X", "106|||", "106|N6|u6|X", "106|N6|u6|X"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + (c.firstDeleted ? " the first deleted" : ""));
    input(c.records, c.firstDeleted);
    run();
    Strings expected = c.written;
    // Records 7 and 8 are a before and an after image without a difference, which is enough for a
    // third triple.
    if (c.records == 8) expected.insert(expected.end(), {"108|||", "108|N8|u8|X", "108|N8|u8|X"});
    EXPECT_EQ(output(), expected) << "an earlier tbrep replaced";
    EXPECT_EQ(screenLine(12).find("kein Tripel") != std::string::npos, c.leftOver);
    // The run does not clear the screen, so the left-over message in row 12 would still stand
    // there in the next case.
    rt::console::console().clear();
  }
}

// From its first record on, out of the records of the input; the line goes
// before the run says it is done.
TEST_F(TrackingRebuild, ShowsHowFarItIsOutOfTheInputsRecords) {
  input(9);
  const auto watching = std::make_shared<rt::console::testing::WatchingClock>(rt::Date::fromYmd(2026, 12, 13), 12);
  rt::setClock(watching);
  run();
  rt::setClock(clock_);
  // The 0 is shown before the loop; the 2 is the record number of the first after image.
  EXPECT_EQ(watching->seen(), (std::set<std::string>{"Bitte warten ... 0 von 9", "Bitte warten ... 2 von 9"}));
  // Nine records are three whole triples, so no left-over message takes the place of the progress
  // line.
  EXPECT_EQ(screenLine(12), "");
}

// The call also has to return normally: a ProgramEnd would fail the test.
TEST_F(TrackingRebuild, WithoutATableNothingHappens) {
  RepTBest();
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\REP\\tbrep.dbf"));
}

}  // namespace
}  // namespace exchange

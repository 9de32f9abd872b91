/*
 * Tests the pair upkeep and the currency switch against real tables. The upkeep procedures are
 * called by name through the routine registry, so their registration is covered too, while EUROX
 * is called directly. Each test selects a work area first, because the procedures act on the
 * current one.
 */
#include <gtest/gtest.h>

#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "textmode/frames/frames.h"
#include "textmode/frames/frames_testing.h"

namespace frames {
namespace {

class PairUpkeep : public testing::FrameTest {
 protected:
  // Reads the setting back from the table through a free work area, which leaves the areas under
  // test alone, and closes it so that the next case can open the table.
  static std::string leading() {
    rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(settings.use("C:\\QIRA\\mwstdat"));
    std::string dmeu = settings.get("dmeu").text();
    settings.close();
    return dmeu;
  }
};

// The leading side is trusted; the other follows when more than a cent apart.
TEST_F(PairUpkeep, TheInventoryKeepsThePurchasePriceInStep) {
  // The leading side wins even when it is 0: D with 0/5 ends as 0/0, and E with 100/0 does too. A
  // difference of one cent, 100/50.01 at factor 2, is left as it is.
  const struct {
    const char* leading;
    double dm;
    double eur;
    double dmAfter;
    double eurAfter;
  } cases[] = {
      {"D", 100, 60, 100, 50}, {"D", 100, 50.01, 100, 50.01}, {"E", 90, 50, 100, 50}, {"D", 0, 5, 0, 0},
      {"D", 0, 0, 0, 0},       {"E", 100, 0, 0, 0},
  };
  append("art", {{{"ART_LEI", "001000"}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.leading) + " " + std::to_string(c.dm) + "/" + std::to_string(c.eur));
    setCurrency(c.leading, 2);
    rt::db::select(6);
    ASSERT_TRUE(rt::db::current().use("C:\\QIRA\\art"));
    ASSERT_TRUE(rt::db::current().lock());
    rt::db::current().put("EK_PREIS", c.dm);
    rt::db::current().put("EK_PREISEU", c.eur);
    rt::expr::routines().call("EUROINV");
    EXPECT_DOUBLE_EQ(rt::db::current().get("EK_PREIS").num(), c.dmAfter);
    EXPECT_DOUBLE_EQ(rt::db::current().get("EK_PREISEU").num(), c.eurAfter);
    rt::db::current().close();
  }
}

TEST_F(PairUpkeep, TheCashBookPrintsBalanceGoesIntoBothSides) {
  append("kbbetrag", {{{"BETRAG", 7.0}, {"BETRAGEU", 7.0}}});
  rt::db::select(1);
  ASSERT_TRUE(rt::db::current().use("C:\\QIRA\\kbbetrag"));
  ASSERT_TRUE(rt::db::current().lock());
  rt::memvars().set("sugr1", -100.0);
  rt::expr::routines().call("EURODRBU");
  EXPECT_DOUBLE_EQ(rt::db::current().get("BETRAG").num(), -100);
  // The balance of -100 replaces the 7 in both sides, converted at a factor of 2 to -50.
  EXPECT_DOUBLE_EQ(rt::db::current().get("BETRAGEU").num(), -50);
}

// Only while prog asks for it; the marker of the screen frame follows.
TEST_F(PairUpkeep, TheSwitchTurnsTheLeadingCurrencyOver) {
  const struct {
    const char* prog;
    const char* before;
    const char* after;
  } cases[] = {
      {"x", "D", "E"},
      {"X", "E", "D"},
      {"x", " ", "D"},
      {"1", "D", "D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.prog) + " " + c.before);
    setCurrency(c.before, 2);
    // Wipes the marker of the case before, so that the last case can show that none was drawn.
    console_.console().write(1, 76, "   ");
    rt::memvars().set("prog", c.prog);
    rt::db::select(4);
    // Held elsewhere: an opening would ask whether to go on.
    rt::db::WorkArea& held = rt::db::area(30);
    // Only the case that must not open the table holds it exclusively; the others need it free for
    // EUROX.
    if (std::string(c.prog) == "1") {
      rt::db::OpenOptions exclusive;
      exclusive.exclusive = true;
      ASSERT_TRUE(held.use("C:\\QIRA\\mwstdat", exclusive));
    }
    EUROX();
    held.close();
    EXPECT_EQ(leading(), c.after);
    EXPECT_FALSE(rt::db::area(4).isOpen());
    if (std::string(c.prog) == "1") {
      EXPECT_EQ(cells(1, 76, 3), "");
      EXPECT_EQ(rt::memvars().text("prog"), "1");
    } else {
      EXPECT_EQ(cells(1, 76, 3), std::string(c.after) + "/L");
      EXPECT_EQ(rt::memvars().text("xdmeu"), c.after);
      EXPECT_EQ(rt::memvars().text("prog"), " ");
    }
  }
}

}  // namespace
}  // namespace frames

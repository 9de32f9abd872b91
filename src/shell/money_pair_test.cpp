/*
 * Checks the arithmetic that keeps a DM amount and its EUR twin together, the factor being DM per
 * EUR. Pairs run through inStep, which recomputes the side that follows, or through filled and
 * then outOfStep. The settings and balance tests take leading currency and factor from the shared
 * values xdmeu and xfaktor, so these are set before the call.
 */
#include "shell/money_pair.h"

#include <gtest/gtest.h>

#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/tables_testing.h"

namespace shell {
namespace {

TEST(MoneyPair, TheOtherSideFollowsTheLeadingOneWhenTheyAreMoreThanACentApart) {
  // The gap is judged in EUR before rounding, whichever side leads: 100 / 1.95583 is 51.1292, so
  // 51.12 (0.0092 off) stays and 51.14 (0.0108 off) becomes 51.13. Halves round away from zero, so
  // 0.125 gives 0.13 and -0.125 gives -0.13. Factor 0 leaves the pair as given.
  const struct {
    bool dmLeading;
    double factor;
    MoneyPair given;
    MoneyPair kept;
  } cases[] = {
      {true, 2, {100, 60}, {100, 50}},
      {true, 2, {100, 50.01}, {100, 50.01}},
      {true, 2, {100, 49.99}, {100, 49.99}},
      {true, 2, {100, 50.02}, {100, 50}},
      {true, 2, {0, 5}, {0, 0}},
      {true, 2, {0, 0}, {0, 0}},
      {true, 2, {0.25, 0}, {0.25, 0.13}},
      {true, 2, {-0.25, 0}, {-0.25, -0.13}},
      {false, 2, {90, 50}, {100, 50}},
      {false, 2, {100.02, 50}, {100.02, 50}},
      {false, 2, {7, 0}, {0, 0}},
      {true, 1.95583, {100, 0}, {100, 51.13}},
      {true, 1.95583, {100, 51.12}, {100, 51.12}},
      {true, 1.95583, {100, 51.14}, {100, 51.13}},
      {false, 1.95583, {0, 100}, {195.58, 100}},
      {false, 1.95583, {0, 10}, {19.56, 10}},
      {true, 0, {100, 7}, {100, 7}},
      {false, 0, {100, 7}, {100, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dmLeading ? "DM " : "EUR ") + std::to_string(c.factor) + " " +
                 std::to_string(c.given.dm) + "/" + std::to_string(c.given.eur));
    const MoneyPair kept = inStep(c.given, c.dmLeading, c.factor);
    EXPECT_DOUBLE_EQ(kept.dm, c.kept.dm);
    EXPECT_DOUBLE_EQ(kept.eur, c.kept.eur);
  }
}

TEST(MoneyPair, FollowsTheSettings) {
  rt::memvars().set("xfaktor", 2.0);
  rt::memvars().set("xdmeu", "D");
  EXPECT_TRUE(dmLeads());
  EXPECT_EQ(inStep({100, 0}), (MoneyPair{100, 50}));
  rt::memvars().set("xdmeu", "E");
  EXPECT_FALSE(dmLeads());
  EXPECT_EQ(inStep({0, 50}), (MoneyPair{100, 50}));
  // Without the two values there is no factor to convert by, so the pair must come back unchanged.
  rt::memvars().releaseAll();
  EXPECT_EQ(inStep({0, 50}), (MoneyPair{0, 50}));
}

// The record screens' check: a zero side filled, then the test.
TEST(MoneyPair, AZeroSideIsFilledAndAPairMoreThanACentApartIsOutOfStep) {
  // A pair with both sides set passes through filled untouched, even 100 / 50.02, so that
  // outOfStep can still report it.
  const struct {
    double factor;
    MoneyPair given;
    MoneyPair filled;
    bool outOfStep;
  } cases[] = {
      {2, {100, 0}, {100, 50}, false},
      {2, {0, 10}, {20, 10}, false},
      {2, {0, 0}, {0, 0}, false},
      {2, {100, 50.01}, {100, 50.01}, false},
      {2, {100, 49.99}, {100, 49.99}, false},
      {2, {100, 50.02}, {100, 50.02}, true},
      {2, {100, 49.98}, {100, 49.98}, true},
      {2, {-100, -50.02}, {-100, -50.02}, true},
      {2, {-0.25, 0}, {-0.25, -0.13}, false},
      {1.95583, {0, 0.01}, {0.02, 0.01}, false},
      {0, {100, 0}, {100, 0}, false},
      {0, {0, 7}, {0, 7}, false},
      {0, {100, 7}, {100, 7}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.factor) + " " + std::to_string(c.given.dm) + "/" + std::to_string(c.given.eur));
    const MoneyPair pair = filled(c.given, c.factor);
    EXPECT_DOUBLE_EQ(pair.dm, c.filled.dm);
    EXPECT_DOUBLE_EQ(pair.eur, c.filled.eur);
    EXPECT_EQ(outOfStep(pair, c.factor), c.outOfStep);
  }
}

class DailyBalance : public tables::testing::InstallationTest {};

TEST_F(DailyBalance, BothSidesComeFromTheLeadingOneAsTheFieldHoldsIt) {
  // The balance is rounded to cents before it is converted: 1000.005 EUR becomes 1000.01 and then
  // 1955.85 DM, where the unrounded amount would give 1955.84.
  const struct {
    const char* dmeu;
    double factor;
    double balance;
    double dm;
    double eur;
  } cases[] = {
      {"D", 1.95583, 100, 100, 51.13},
      {"D", 1.95583, -100, -100, -51.13},
      {"D", 1.95583, 0.004, 0, 0},
      {"E", 1.95583, 51.13, 100, 51.13},
      {"E", 1.95583, 1000.005, 1955.85, 1000.01},
      {"D", 0, 100, 100, 7},
      {"E", 0, 100, 7, 100},
  };
  append("kbbetrag", {{{"BETRAG", 7.0}, {"BETRAGEU", 7.0}}});
  tables::DBaufmachen("kbbetrag", "", "E");
  rt::db::WorkArea& day = rt::db::current();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dmeu) + " " + std::to_string(c.factor) + " " + std::to_string(c.balance));
    // Both sides start at 7 in each case, so the factor 0 cases can show that the side that
    // follows is left unwritten.
    day.put("BETRAG", 7.0);
    day.put("BETRAGEU", 7.0);
    rt::memvars().set("xdmeu", c.dmeu);
    rt::memvars().set("xfaktor", c.factor);
    EURODRBU(c.balance);
    EXPECT_DOUBLE_EQ(day.get("BETRAG").num(), c.dm);
    EXPECT_DOUBLE_EQ(day.get("BETRAGEU").num(), c.eur);
  }
}

}  // namespace
}  // namespace shell

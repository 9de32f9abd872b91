/*
 * Opens tables in numbered work areas, disturbs them inside an AreasGuard's scope and checks the
 * areas once the scope has ended. The fixture writes two tables with the same four rows, gives one
 * an index by name, and closes them for the test to open what it needs. References to areas stay
 * usable across closing and reopening, so a test can hold one over the guard's work.
 */
#include "rt/db/areas_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/core/error.h"
#include "rt/db/db_testing.h"
#include "rt/db/workareas.h"

namespace rt::db {
namespace {

const Structure kLayout = {{"NR", 'N', 4}, {"NAME", 'C', 8}};

class AreasGuardTest : public testing::TableTest {
 protected:
  AreasGuardTest() {
    // The index and the filters are built from these texts, so they must be known before
    // createIndex runs.
    testing::installExpressions({{"name", [] { return current().get("NAME"); }},
                                 {"nr>1", [] { return Value(current().get("NR").num() > 1); }}});
    std::vector<std::vector<Value>> rows;
    // Names run against numbers: record 1 is "D" and record 4 is "A", so name order cannot be
    // mistaken for record order.
    for (int i = 1; i <= 4; ++i) rows.push_back({Value(i), Value(std::string(1, char('E' - i)))});
    testing::makeTable(file("T.DBF"), kLayout, rows);
    testing::makeTable(file("U.DBF"), kLayout, rows);
    open(1, "t", {.exclusive = true}).createIndex("xname", "name");
    closeAll();
  }

  WorkArea& open(int number, std::string_view table, const OpenOptions& options = {}) {
    EXPECT_TRUE(area(number).use(table, options));
    return area(number);
  }
};

// A routine that leaves by return or by a fault.
using Routine = std::function<void()>;

struct WayOut {
  const char* name;
  std::function<void(const Routine&)> run;
};

const WayOut kWaysOut[] = {
    {"return", [](const Routine& routine) { routine(); }},
    {"fault",
     [](const Routine& routine) {
       EXPECT_THROW(
           {
             routine();
             throw Error(Error::Kind::Data, "TEST", "abgebrochen");
           },
           Error);
     }},
    {"other exception",
     [](const Routine& routine) {
       EXPECT_THROW(
           {
             routine();
             throw std::runtime_error("abgebrochen");
           },
           std::runtime_error);
     }},
};

TEST_F(AreasGuardTest, TablesTheRoutineOpenedAreClosedAndTheSelectionComesBackOnEveryWayOut) {
  for (const WayOut& way : kWaysOut) {
    select(2);
    way.run([this] {
      const AreasGuard guard;
      select(5);
      open(5, "t");
      open(7, "u", {.alias = "ZWEI"});
    });
    EXPECT_FALSE(area(5).isOpen()) << way.name;
    EXPECT_FALSE(area(7).isOpen()) << way.name;
    EXPECT_EQ(selected(), 2) << way.name;
    // The aliases are free again.
    EXPECT_TRUE(area(9).use("t")) << way.name;
    EXPECT_TRUE(area(10).use("u", {.alias = "ZWEI"})) << way.name;
    closeAll();
  }
}

TEST_F(AreasGuardTest, TablesTheRoutineClosedOrPutAsideComeBackAsTheyWere) {
  for (const WayOut& way : kWaysOut) {
    WorkArea& kept = open(1, "t", {.indexes = {"xname"}});
    kept.setFilter("nr>1");
    kept.goTop();
    kept.skip();
    ASSERT_EQ(kept.recNo(), 3u) << way.name;  // "B", after "A" by name
    ASSERT_TRUE(kept.lock(3));
    WorkArea& other = open(3, "u", {.alias = "ANDERS"});
    other.goTo(4);
    const std::uint64_t otherOpening = other.openingId();
    way.run([this] {
      const AreasGuard guard;
      closeAll();
      // The tables swap areas, and T is now held exclusively in area 3. It can return to area 1
      // only after area 3 is closed, which is why the guard closes first and reopens afterwards.
      open(1, "u");
      open(3, "t", {.exclusive = true});
    });
    EXPECT_EQ(kept.alias(), "T") << way.name;
    EXPECT_EQ(kept.recNo(), 3u) << way.name;
    EXPECT_TRUE(kept.isLocked(3)) << way.name;
    EXPECT_FALSE(kept.isExclusive()) << way.name;
    // By name the records run 4, 3, 2, 1, so the skip from 3 leads to 2. In record order it would
    // lead to 4.
    kept.skip();
    EXPECT_EQ(kept.recNo(), 2u) << way.name << ": the name order holds";
    // Record 1 is last by name but fails nr>1, so the bottom is record 2.
    kept.goBottom();
    EXPECT_EQ(kept.recNo(), 2u) << way.name << ": the filter holds";
    EXPECT_EQ(other.alias(), "ANDERS") << way.name;
    EXPECT_EQ(other.recNo(), 4u) << way.name;
    EXPECT_NE(other.openingId(), otherOpening) << way.name;
    closeAll();
  }
}

TEST_F(AreasGuardTest, TablesTheRoutineKeptStayWhereItLeftThem) {
  WorkArea& kept = open(1, "t");
  const std::uint64_t opening = kept.openingId();
  {
    const AreasGuard guard;
    kept.goTo(3);
    kept.setFilter("nr>1");
  }
  // An unchanged opening number makes the guard pass the area over, so neither record nor filter
  // is put back.
  EXPECT_EQ(kept.openingId(), opening);
  EXPECT_EQ(kept.recNo(), 3u);
  EXPECT_EQ(kept.filterText(), "nr>1");
}

TEST_F(AreasGuardTest, ATableThatCannotComeBackIsAFaultAtTheEndAndTheOtherAreasAreSeenTo) {
  open(1, "t");
  open(2, "u");
  EXPECT_THROW(
      {
        const AreasGuard guard;
        closeAll();
        std::filesystem::remove(file("T.DBF"));
        open(4, "u", {.alias = "NEU"});
      },
      Error);
  EXPECT_FALSE(area(1).isOpen());
  EXPECT_TRUE(area(2).isOpen());
  EXPECT_FALSE(area(4).isOpen());
}

TEST_F(AreasGuardTest, AFaultOnTheWayOutGivesWayToTheFaultThatEndedTheRoutine) {
  open(1, "t");
  try {
    const AreasGuard guard;
    closeAll();
    std::filesystem::remove(file("T.DBF"));
    // The guard's destructor runs while this Error unwinds. One more exception is uncaught than at
    // its construction, so it drops its own failure; a second exception leaving it now would end
    // the program.
    throw Error(Error::Kind::Data, "TEST", "abgebrochen");
  } catch (const Error& error) {
    EXPECT_EQ(error.description(), "abgebrochen");
  }
  EXPECT_FALSE(area(1).isOpen());
}

}  // namespace
}  // namespace rt::db

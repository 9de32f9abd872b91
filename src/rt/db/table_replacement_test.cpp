// A table replaced by a copy: whole or not at all, also when the process is
// killed at any change on the way.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/process_testing.h"

namespace rt::db {
namespace {

const Structure kOld = {{"AUFTRNR", 'N', 6}, {"NAME", 'C', 10}, {"NOTIZ", 'M', 10}};
const Structure kNew = {{"AUFTRNR", 'N', 6}, {"NAME", 'C', 20}, {"NOTIZ", 'M', 10}, {"RECH_DAT", 'D', 8}};
const std::vector<std::string> kNames = {"Zander", "Adam", "Meier"};

class TableReplacementTest : public testing::TableTest {
 protected:
  TableReplacementTest() { makeOld(); }
  void makeOld() const {
    std::vector<std::vector<Value>> rows;
    for (std::size_t i = 0; i < kNames.size(); ++i)
      rows.push_back({Value(static_cast<int>(i) + 1), Value(kNames[i]), Value::memo("Notiz " + kNames[i])});
    testing::makeTable(file("BEST.DBF"), kOld, rows);
  }
  // The scratch table with the new layout and every record of best, open in area 1.
  static WorkArea& scratch(const Structure& layout = kNew) {
    createTable("best000", layout);
    WorkArea& area1 = area(1);
    EXPECT_TRUE(area1.use("best000", {.exclusive = true}));
    appendFrom(area1, "best");
    return area1;
  }
  // Every record once, with its own memo text; the layout.
  static Structure expectWhole(std::string_view table) {
    WorkArea& area2 = area(2);
    EXPECT_TRUE(area2.use(table));
    std::vector<std::string> names;
    for (area2.goTop(); !area2.eof(); area2.skip()) {
      names.push_back(trimRight(area2.get("NAME").text()));
      EXPECT_EQ(area2.get("NOTIZ").text(), "Notiz " + names.back()) << table;
    }
    EXPECT_EQ(names, kNames) << table;
    Structure layout = area2.structure();
    area2.close();
    return layout;
  }
  std::vector<std::string> leftovers() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".replace") != std::string::npos || name.ends_with(".new")) found.push_back(name);
    }
    return found;
  }
};

TEST_F(TableReplacementTest, TheTargetBecomesTheCopyAndKeepsItsFirstBackup) {
  replaceTable(scratch(), "best", "best_");
  area(1).close();
  EXPECT_EQ(expectWhole("best"), kNew);
  EXPECT_EQ(expectWhole("best_"), kOld);
  EXPECT_EQ(expectWhole("best000"), kNew);
  EXPECT_TRUE(leftovers().empty());

  // The backup's name is taken: the first one stays.
  Structure wider = kNew;
  wider.push_back({"MAHN1_DAT", 'D', 8});
  replaceTable(scratch(wider), "best", "best_");
  area(1).close();
  EXPECT_EQ(expectWhole("best"), wider);
  EXPECT_EQ(expectWhole("best_"), kOld);
}

TEST_F(TableReplacementTest, ATargetInUseIsRefusedAndLeftAsItWas) {
  EXPECT_TRUE(area(3).use("best"));
  EXPECT_THROW(replaceTable(scratch(), "best", "best_"), Error);
  area(1).close();
  area(3).close();
  EXPECT_EQ(expectWhole("best"), kOld);
  EXPECT_FALSE(std::filesystem::exists(file("best_.DBF")));
  EXPECT_TRUE(leftovers().empty());
}

// Killed before each change in turn: afterwards the table is there whole, in
// its old layout or its new one, and the backup whole beside the new one.
// Half the rounds finish through the next opening, half through the folder.
TEST_F(TableReplacementTest, KilledAtAnyChangeTheTableIsOldOrNewAndWhole) {
  int points = 0;
  for (std::size_t killAt = 1;; ++killAt) {
    SCOPED_TRACE("killed before change " + std::to_string(killAt));
    WorkArea& copy = scratch();
    pid_t child = testing::spawn([&copy, killAt] {
      testing::killBeforeChange(killAt);
      replaceTable(copy, "best", "best_");
      return 0;
    });
    int status = 0;
    ::waitpid(child, &status, 0);
    copy.close();
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status));
    ++points;
    if (killAt % 2 == 0) settleReplacements("");
    const Structure layout = expectWhole("best");
    EXPECT_TRUE(layout == kOld || layout == kNew);
    if (layout == kNew) {
      EXPECT_EQ(expectWhole("best_"), kOld);
    }
    EXPECT_FALSE(std::filesystem::exists(file("BEST.DBF.replace")));

    closeAll();
    for (const char* name : {"BEST.DBF", "BEST.DBT", "best_.DBF", "best_.DBT", "best000.DBF", "best000.DBT"})
      std::filesystem::remove(file(name));
    makeOld();
  }
  EXPECT_GE(points, 8);
}

}  // namespace
}  // namespace rt::db

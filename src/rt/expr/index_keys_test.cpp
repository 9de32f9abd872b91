#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/expr/install.h"

namespace rt::expr {
namespace {

class IndexKeys : public db::testing::TableTest {
 protected:
  void SetUp() override { install(); }

  static std::vector<db::RecNo> walk(db::WorkArea& table) {
    std::vector<db::RecNo> records;
    for (table.goTop(); !table.eof(); table.skip()) records.push_back(table.recNo());
    return records;
  }
};

// A key of text fields alone is cut from the records, on several threads at
// once; it must order them as the same key evaluated record by record does
// (the joined empty text keeps the evaluator at work): on a shared open, an
// exclusive one, and one whose last records still wait in memory. The wide
// records make the build read many spans in several rounds.
TEST_F(IndexKeys, CutFromTheRecordsOrderAsEvaluated) {
  const char* names[] = {"M\x81ller",
                         "m\x81ller",
                         "Mueller",
                         "Adam",
                         "\x8e"
                         "bel",
                         "Zander",
                         "",
                         "mayer"};
  std::mt19937 random(7);
  std::vector<std::vector<Value>> rows;
  for (int i = 0; i < 3000; ++i)
    rows.push_back({Value(names[random() % 8]), Value(names[random() % 8]), Value(std::string(4000, 'f'))});
  db::testing::makeTable(file("adr.dbf"), {{"NAME", 'C', 10, 0}, {"VNAME", 'C', 8, 0}, {"FILL", 'C', 4000, 0}}, rows);

  for (int mode = 0; mode < 3; ++mode) {
    db::OpenOptions options;
    options.exclusive = mode > 0;
    db::WorkArea& table = db::area(1);
    ASSERT_TRUE(table.use("adr", options));
    if (mode == 2)
      for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(table.appendBlank());
        table.put("NAME", Value(names[i % 8]));
        table.put("VNAME", Value(names[(i * 5) % 8]));
      }
    table.createIndex("xcut", "upper(name + vname)");
    const std::vector<db::RecNo> cut = walk(table);
    table.createIndex("xeval", "upper(name + vname) + ''");
    EXPECT_EQ(cut, walk(table)) << mode;
    EXPECT_EQ(cut.size(), mode == 2 ? 3040u : 3000u);
    table.close();
  }
}

}  // namespace
}  // namespace rt::expr

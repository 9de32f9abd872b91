/*
 * Evaluates the table functions as expressions against a small real table. SetUp() opens it for
 * each test in area 5 and on record 1; the tests then move through it directly and compare the
 * answers, written as a type letter and a value.
 */
#include <gtest/gtest.h>

#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/expr/expr_testing.h"

namespace rt::expr {
namespace {

using testing::evaluated;

class TableFunction : public db::testing::TableTest {
 protected:
  void SetUp() override {
    db::testing::makeTable(
        file("vers.dbf"), {{"VERSKZ", 'C', 5, 0}, {"NAME1", 'C', 20, 0}},
        {{Value("LEER"), Value("")}, {Value("KK001"), Value("AOK")}, {Value("KK002"), Value("BKK")}});
    db::select(5);
    db::OpenOptions options;
    options.exclusive = true;
    // A failure here ends SetUp(), and the test body is then not run on a missing table.
    ASSERT_TRUE(db::current().use(name("vers"), options));
    db::current().goTop();
  }
};

TEST_F(TableFunction, TellThePositionInTheTable) {
  EXPECT_EQ(evaluated("recno()"), "N:1");
  EXPECT_EQ(evaluated("lastrec()"), "N:3");
  EXPECT_EQ(evaluated("eof()"), "L:F");
  // From record 1 two steps on is record 3, the last. Deleting it only marks it, so the position
  // stays; the next skip() then passes the end.
  db::current().skip(2);
  db::current().deleteRecord();
  EXPECT_EQ(evaluated("recno()"), "N:3");
  EXPECT_EQ(evaluated("deleted()"), "L:T");
  db::current().skip();
  EXPECT_EQ(evaluated("eof()"), "L:T");
  db::current().goTop();
  // Only a step back from the first record sets bof(); goTop() alone is not enough to show it.
  db::current().skip(-1);
  EXPECT_EQ(evaluated("bof()"), "L:T");
}

TEST_F(TableFunction, TellTheFields) {
  EXPECT_EQ(evaluated("fcount()"), "N:2");
  EXPECT_EQ(evaluated("fieldpos('name1')"), "N:2");
  EXPECT_EQ(evaluated("fieldpos(' NAME1 ')"), "N:2");
  EXPECT_EQ(evaluated("fieldpos('gibtsnicht')"), "N:0");
  EXPECT_EQ(evaluated("fieldname(1)"), "C:VERSKZ");
  // One past the two fields: the name is an empty text, while the value of a field that does not
  // exist is nil, as below.
  EXPECT_EQ(evaluated("fieldname(3)"), "C:");
  // The field is five wide, so the four letters come back with a blank behind them.
  EXPECT_EQ(evaluated("fieldget(1)"), "C:LEER ");
  EXPECT_EQ(evaluated("fieldget(0)"), "U");
}

// With no table in the selected area they answer as for an empty table.
TEST_F(TableFunction, AnswerForAnAreaWithoutTable) {
  // The table stays open in area 5; the answers must come from the selected area and not from some
  // open one.
  db::select(9);
  EXPECT_EQ(evaluated("recno()"), "N:0");
  EXPECT_EQ(evaluated("lastrec()"), "N:0");
  EXPECT_EQ(evaluated("eof()"), "L:T");
  EXPECT_EQ(evaluated("bof()"), "L:T");
  EXPECT_EQ(evaluated("deleted()"), "L:F");
  EXPECT_EQ(evaluated("fcount()"), "N:0");
  EXPECT_EQ(evaluated("fieldpos('name1')"), "N:0");
  EXPECT_EQ(evaluated("fieldget(1)"), "U");
}

}  // namespace
}  // namespace rt::expr

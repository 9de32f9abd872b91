/*
 * Checks table extension against real table files and the array comparison against a list of
 * cases. The fixture creates kunde with one record, memo text included, and its helper opens the
 * table before extending it, because Erweiterung works on the current area. The tests then compare
 * directory contents, structures, column values and the alias left behind.
 */
#include <gtest/gtest.h>

#include "rt/db/db.h"
#include "rt/os/listing.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

using testing::InstallationTest;

const rt::db::Structure kBase = {{"NR", 'N', 6, 0}, {"NAME", 'C', 10, 0}, {"NOTIZ", 'M', 10, 0}};

class ExtensionTest : public InstallationTest {
 protected:
  ExtensionTest() {
    rt::db::createTable("C:\\QIRA\\kunde", kBase);
    append("kunde", {{{"NR", 1}, {"NAME", "Meier"}, {"NOTIZ", rt::Value::memo("Text")}}});
  }
  void extend(const rt::db::Structure& list) {
    DBaufmachen("kunde", "", "E");
    Erweiterung("kunde", list);
  }
};

TEST_F(ExtensionTest, NothingToDoTouchesNoFile) {
  const std::vector<std::string> before = files();
  // An empty list and a field identical to the one in place both leave the merged structure
  // unchanged, so no scratch table is made.
  for (const rt::db::Structure& list : {rt::db::Structure{}, rt::db::Structure{{"NAME", 'C', 10, 0}}}) {
    extend(list);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(rt::db::current().alias(), "KUNDE");
  }
}

TEST_F(ExtensionTest, RedefinesInPlaceAppendsAtTheEndAndKeepsTheRecords) {
  rt::db::createTable("C:\\QIRA\\tkunde", trackingLayout(kBase));
  rt::db::Structure twinWithMore = trackingLayout(kBase);
  // A field that the twin alone has: it is expected to vanish, because the twin's new structure
  // derives from the table's and not from its own.
  twinWithMore.push_back({"EIGEN", 'C', 3, 0});
  rt::db::createTable("C:\\QIRA\\tkunde", twinWithMore);
  extend({{"NAME", 'C', 20, 0}, {"DATUM", 'D', 8, 0}});
  const rt::db::Structure wanted = {
      {"NR", 'N', 6, 0}, {"NAME", 'C', 20, 0}, {"NOTIZ", 'M', 10, 0}, {"DATUM", 'D', 8, 0}};
  EXPECT_EQ(structure("kunde"), wanted);
  EXPECT_EQ(structure("tkunde"), trackingLayout(wanted));
  EXPECT_EQ(column("kunde", "NAME"), (std::vector<std::string>{"Meier"}));
  EXPECT_EQ(column("kunde", "NOTIZ"), (std::vector<std::string>{"Text"}));
  // DATUM, listed last, is new, so its position is 0 and both scratch names end in 000.
  for (const char* file : {"kunde000.dbf", "kunde_.dbf", "kunde_.dbt", "tkunde000.dbf", "tkunde_.dbf"})
    EXPECT_TRUE(rt::os::fileExists(std::string("C:\\QIRA\\") + file)) << file;
  // The twin is rewritten last, and its scratch table stays open in the area.
  EXPECT_EQ(rt::db::current().alias(), "TKUNDE000");

  // A second extension finds the backups: they keep the first state.
  extend({{"ORT", 'C', 5, 0}, {"NR", 'N', 6, 0}});
  // NR, listed last, is the first field, so the scratch name ends in 001 although NR itself is
  // unchanged.
  EXPECT_TRUE(rt::os::fileExists("C:\\QIRA\\kunde001.dbf"));
  EXPECT_EQ(structure("kunde_"), kBase);
  EXPECT_EQ(structure("kunde").back().name, "ORT");
  EXPECT_EQ(column("kunde", "NAME"), (std::vector<std::string>{"Meier"}));
}

TEST(ACompare, ComparesExactlyToAnyDepth) {
  using rt::Value;
  const rt::Array field = {Value("NAME"), Value("C"), Value(20), Value(0)};
  struct Case {
    rt::Array left, right;
    bool equal;
  };
  // The unequal cases differ in one respect each: trailing blank, prefix, type, order, length.
  const Case cases[] = {
      {{}, {}, true},
      {{Value::array(field)}, {Value::array(field)}, true},
      {{Value::array(field)}, {Value::array({Value("NAME "), Value("C"), Value(20), Value(0)})}, false},
      {{Value("NAME")}, {Value("NAM")}, false},
      {{Value(1)}, {Value("1")}, false},
      {{Value("A"), Value("B")}, {Value("B"), Value("A")}, false},
      {{Value("A")}, {Value("A"), Value("B")}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ACompare(c.left, c.right), c.equal);
}

}  // namespace
}  // namespace tables

/*
 * Checks which tables a mask opens, with which indexes, and that case keys take the form of the
 * set in area 1. Each test sets the mask and calls an opener through one helper, then looks at the
 * work areas. The key tests open the cases and the contracts in turn, since the same number is
 * keyed differently in each.
 */
#include <gtest/gtest.h>

#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

class TableSetTest : public testing::InstallationTest {
 protected:
  // The alias of each of the areas 1 to 7, "-" for an empty one.
  static std::string areas() {
    std::string aliases;
    for (int n = 1; n <= 7; ++n)
      aliases += (n > 1 ? " " : "") + (rt::db::area(n).isOpen() ? rt::db::area(n).alias() : std::string("-"));
    return aliases;
  }
  // Also checks that the opener leaves the mask as it was set.
  void open(void (*set)(), const char* mask) {
    rt::memvars().set("schdat", mask);
    set();
    EXPECT_EQ(rt::memvars().text("schdat"), mask);
  }
};

TEST_F(TableSetTest, TheMaskChoosesTheAreas) {
  struct Case {
    void (*set)();
    const char* mask;
    const char* aliases;
    int selected;
  };
  const Case cases[] = {
      {DATEI, "1111110", "BEST VV AUFTR ARB VERS ART -", 6},
      {VDATEI, "1111110", "VBEST VVV VAUFTR VARB VERS ART -", 6},
      {DATEI, "0000011", "- - - - - ART LZU", 7},
      {DATEI, "1100100", "BEST VV - - VERS - -", 5},
      {DATEI, "", "- - - - - - -", 9},
      {DATEI, "0000000", "- - - - - - -", 9},
      {DATEI, "       ", "- - - - - - -", 9},
  };
  for (const Case& c : cases) {
    rt::db::closeAll();
    // Area 9 belongs to neither set, so a 9 found afterwards shows that a mask without a "1"
    // selected nothing.
    rt::db::select(9);
    open(c.set, c.mask);
    EXPECT_EQ(areas(), c.aliases) << c.mask;
    EXPECT_EQ(rt::db::selected(), c.selected) << c.mask;
  }
}

TEST_F(TableSetTest, CasesGetBothIndexesAndPreNeedContractsOne) {
  open(DATEI, "1000000");
  EXPECT_EQ(rt::db::area(1).indexCount(), 2);
  EXPECT_EQ(rt::db::area(1).indexKey(), "str(auftrnr,6,0)");
  // The contracts take the place of the cases in area 1 without a close in between; a count of 1
  // shows that no index of the cases is left.
  open(VDATEI, "1000000");
  EXPECT_EQ(rt::db::area(1).indexCount(), 1);
  EXPECT_EQ(rt::db::area(1).indexKey(), "strZero(auftrnr,6,0)");
}

TEST_F(TableSetTest, ACaseNumberIsKeyedAsTheOpenSetsIndexKeysIt) {
  open(DATEI, "1000000");
  EXPECT_FALSE(isPreNeed());
  EXPECT_EQ(caseNumberKey(4711), "  4711");
  open(VDATEI, "1000000");
  EXPECT_TRUE(isPreNeed());
  EXPECT_EQ(caseNumberKey(4711), "004711");
}

// "004711" loses its zeros for the cases and keeps them for the contracts; text that is no number,
// blanks included, comes back at its full length.
TEST_F(TableSetTest, ATypedCaseNumberIsRightAlignedBeforeItsSeek) {
  const struct {
    const char* typed;
    const char* cases;
    const char* contracts;
  } rows[] = {
      {"5     ", "     5", "000005"}, {"     5", "     5", "000005"}, {"  4711", "  4711", "004711"},
      {"004711", "  4711", "004711"}, {"12ab  ", "12ab  ", "12ab  "}, {"1 2   ", "1 2   ", "1 2   "},
      {"      ", "      ", "      "}, {"!     ", "!     ", "!     "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    open(DATEI, "1000000");
    EXPECT_EQ(typedCaseKey(row.typed), row.cases);
    open(VDATEI, "1000000");
    EXPECT_EQ(typedCaseKey(row.typed), row.contracts);
  }
}

// The second mask has six characters, so area 7 is not reached and keeps the table of the first
// call, while area 1 is opened and selected.
TEST_F(TableSetTest, AShortMaskLeavesTheLastAreaAlone) {
  open(DATEI, "0000001");
  rt::db::area(7).goBottom();
  open(DATEI, "100000");
  EXPECT_EQ(areas(), "BEST - - - - - LZU");
  EXPECT_EQ(rt::db::selected(), 1);
}

}  // namespace
}  // namespace tables

/*
 * Checks wildcard matching and target names from tables of cases, each a pattern, a name and the
 * expected answer. The pattern and name are printed on failure, since all cases of a table share
 * one line.
 */
#include "rt/os/wildcard.h"

#include <gtest/gtest.h>

#include "rt/core/codepage.h"

namespace rt::os {
namespace {

using namespace rt::literals;

TEST(Wildcard, Matching) {
  struct Case {
    std::string_view pattern, name;
    bool matches;
  };
  // "Auf3*.dbf" takes "Auf3.dbf" because a star may stand for nothing, while "t*.db?" refuses
  // "tbest.db" because a question mark needs a character. "*.*" takes "abc" only by the rule for
  // names without a dot. The umlaut case is in CP850, where the small and capital letters are
  // different bytes.
  for (const Case& c : {Case{"*.dbf", "BEST.DBF", true},
                        Case{"*.dbf", "best.dbt", false},
                        Case{"Auf3*.dbf", "auf34529.dbf", true},
                        Case{"Auf3*.dbf", "Auf3.dbf", true},
                        Case{"Auf3*.dbf", "Auf5123.dbf", false},
                        Case{"Auf3*.dbf", "auf3.dbt", false},
                        Case{"t*.db?", "tbest.dbf", true},
                        Case{"t*.db?", "TVV.DBT", true},
                        Case{"t*.db?", "tbest.db", false},
                        Case{"t*.db?", "best.dbf", false},
                        Case{"Se8*.*", "Se8", true},
                        Case{"Se8*.*", "se8x.ntx", true},
                        Case{"Se8*.*", "Se7.dbf", false},
                        Case{"*.*", "abc", true},
                        Case{"*.*", "a.b.c", true},
                        Case{"*", "", true},
                        Case{"?", "ab", false},
                        Case{"??", "ab", true},
                        Case{"a*b*c", "aXbYbZc", true},
                        Case{"a*b", "aXbYc", false},
                        Case{"*.DB?", "artalt.dbf", true},
                        Case{"Müller.*"_cp850, "MÜLLER.TXT"_cp850, true},
                        Case{"mwstdat.dbf", "MWSTDAT.DBF", true}})
    EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
  EXPECT_TRUE(hasWildcards("t*.db?"));
  EXPECT_TRUE(hasWildcards("a?"));
  // Colon, backslash and dot are not wildcards.
  EXPECT_FALSE(hasWildcards("C:\\QIRA\\best.dbf"));
}

TEST(Wildcard, TargetNames) {
  struct Case {
    std::string_view pattern, source, target;
  };
  for (const Case& c :
       {Case{"t*.bk?", "tbest.dbf", "tbest.bkf"}, Case{"t*.bk?", "tvv.dbt", "tvv.bkt"},
        Case{"*.DB?", "best.dbf", "best.DBf"}, Case{"best.DB?", "best.dbt", "best.DBt"}, Case{"*", "x.dbf", "x.dbf"},
        Case{"*.*", "x", "x"}, Case{"*.*", "x.dbf", "x.dbf"}, Case{"*.bak", "x.dbf", "x.bak"},
        Case{"new.dbf", "old.dbf", "new.dbf"}, Case{"???x.txt", "abcdef.dbf", "abcx.txt"}, Case{"*.?", "a", "a"}})
    EXPECT_EQ(wildcardTarget(c.pattern, c.source), c.target) << c.pattern << " / " << c.source;
}

}  // namespace
}  // namespace rt::os

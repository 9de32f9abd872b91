// The screens' stores of a tracked record, cut off at each of their writes:
// the record, its triple and its change-log records stand together or not at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/store_testing.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "tables/catalogue.h"
#include "tables/opener.h"
#include "tables/tables_testing.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using rt::console::key::Enter;
using rt::console::key::Esc;
using rt::console::key::PgDn;

class TrackedStoreCut : public testing::ScreenTest {
 protected:
  TrackedStoreCut() {
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Schulz"}}});
    append("vers", {{{"VERSKZ", "AB"}, {"GRUPPE", "KK"}, {"NAME1", "Alpha"}},
                    {{"VERSKZ", "AOK"}, {"GRUPPE", "KK"}, {"NAME1", "AOK Quellbrunn"}}});
    for (const char* log : {"BEST", "VERS", "VV"})
      rt::db::createTable(std::string("C:\\QIRA\\TTFL\\F") + log,
                          tables::changeLogLayout(structure("t" + rt::lower(log))));
    keepDrive();
  }

  // Case 4711 changed in 1.1's "Ändern": its codes typed on the first page.
  void changeCase() {
    console_.type("2").type("4711").press(Enter).press(Enter).type("j");
    firstPage(true);
    console_.type("j");
    secondPage();
    console_.type("j").type("!").press(Enter).press(Esc);
    run("PRBEST");
  }
  // Address AB changed in its entry: its first name line.
  void changeAddress() {
    console_.type("2").type("ab").press(Enter).type("j").hesitate().press(Enter).type("Beta ").press(PgDn).type("j");
    leave();
    run("PRVERS");
  }
  // A new insurance line of case 4711 with the address AOK, appended as the frame does.
  void newSlot() {
    openCases();
    rt::Memvars& values = rt::memvars();
    values.set("zznr", "      ");
    values.set("nrverskz", "     ");
    values.set("cZeile", "3");
    values.set("nr", "  4711");
    values.set("funk", "1");
    ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
    console_.type("aok").press(Enter).press(Enter, 5).type("x").press(Enter).type("a").press(PgDn).type("j");
    rt::db::select(2);
    tables::Satzappend(true);
    UPVV2();
  }
};

TEST_F(TrackedStoreCut, EachStoreOfATrackedRecordIsWholeOrAsBeforeAtAnyWrite) {
  struct Kind {
    const char* name;
    std::vector<std::string> tables;
    std::function<void()> store;
  };
  const Kind kinds[] = {
      {"case", {"best", "tbest", "TTFL\\FBEST"}, [this] { changeCase(); }},
      {"address", {"vers", "tvers", "TTFL\\FVERS"}, [this] { changeAddress(); }},
      {"insurance line", {"vv", "tvv", "TTFL\\FVV"}, [this] { newSlot(); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    rt::db::testing::CutStore run;
    run.tables = tables::testing::watched(kind.tables);
    run.reset = [this] { restoreDrive(); };
    run.store = kind.store;
    run.heldElsewhere = {run.tables.front().table};
    EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 4u);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace screens

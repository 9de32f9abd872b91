/*
 * Prepares and clears the surroundings of a dialog test: the expression routines, cDatver, and
 * tables made as files and opened in work areas.
 */
#include "dialogs/dialogs_testing.h"

#include "rt/core/memvars.h"
#include "rt/db/db_testing.h"
#include "rt/db/workareas.h"
#include "rt/expr/install.h"
#include "rt/os/paths.h"

namespace dialogs::testing {

void DialogTest::SetUp() {
  GuiTest::SetUp();
  rt::expr::install();
  rt::memvars().set("cDatver", rt::Value("C:\\QIRA\\"));
}

void DialogTest::TearDown() {
  // root_ outlives TearDown(), so the tables are closed while their directory still stands.
  rt::db::closeAll();
  rt::db::select(1);
  rt::memvars().releaseAll();
  GuiTest::TearDown();
}

std::filesystem::path DialogTest::dataFile(std::string_view name) const {
  return rt::os::hostPath("C:\\QIRA\\" + std::string(name));
}

void DialogTest::openTable(int area, std::string_view name, const rt::db::Structure& fields,
                           const std::vector<std::vector<rt::Value>>& rows) {
  rt::db::testing::makeTable(dataFile(std::string(name) + ".DBF"), fields, rows);
  rt::db::select(area);
  // A failed ASSERT leaves this helper alone; the calling test runs on.
  ASSERT_TRUE(rt::db::current().use("C:\\QIRA\\" + std::string(name)));
}

}  // namespace dialogs::testing

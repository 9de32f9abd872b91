/*
 * Scripts keys for the text-mode screens and reads tables back for the tests built on ScreenTest.
 * The key helpers only add to the console script, so a test calls them before it runs the frame
 * that consumes the keys. The table helpers work in a free area and close it again.
 */
#include "textmode/screens/screens_testing.h"

#include <gtest/gtest.h>

#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "tables/catalogue.h"
#include "textmode/screens/screens.h"

namespace screens::testing {

ScreenTest::ScreenTest() { registerRoutines(); }

void ScreenTest::leave() { console_.type("!").press(rt::console::key::Enter).press(rt::console::key::Esc); }

void ScreenTest::firstPage(bool codes) {
  using namespace rt::console::key;
  console_.press(PgDn).press(PgDn);
  if (codes) console_.hesitate().type("oa\rw\ro\r");
  console_.press(PgDn);
}

void ScreenTest::secondPage() {
  using namespace rt::console::key;
  console_.press(PgDn).press(PgDn).press(Enter);
}

void ScreenTest::empty(std::string_view table) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions exclusive;
  // zap needs the table exclusively, and the indexes are opened first so that they are emptied
  // along with the records.
  exclusive.exclusive = true;
  ASSERT_TRUE(area.use("C:\\QIRA\\" + std::string(table), exclusive));
  for (const tables::IndexSpec& index : tables::findTable(table)->indexes) area.openIndex("C:\\QIRA\\" + index.file);
  area.zap();
  area.close();
}

std::vector<std::string> ScreenTest::records(std::string_view table, std::string_view field) {
  const bool hidden = rt::db::deletedHidden();
  // With deleted records hidden the loop would pass over those to be marked; the earlier setting
  // is put back at the end.
  rt::db::setDeletedHidden(false);
  std::vector<std::string> keys;
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
  for (area.goTop(); !area.eof(); area.skip()) {
    const rt::Value value = area.get(field);
    // A deleted record with 4711.0 gives "4711*".
    keys.push_back((value.isNumber() ? std::to_string(int(value.num())) : rt::trim(value.text())) +
                   (area.deleted() ? "*" : ""));
  }
  area.close();
  rt::db::setDeletedHidden(hidden);
  return keys;
}

std::string ScreenTest::value(std::string_view name) { return rt::memvars().text(name); }

}  // namespace screens::testing

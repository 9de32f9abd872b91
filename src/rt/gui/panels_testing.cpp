/*
 * Builds and clears the fixture shared by the panel tests. The order in SetUp counts: the
 * application exists before any widget, and the table is opened before it is indexed and placed on
 * its first record.
 */
#include "rt/gui/panels_testing.h"

#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/install.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"

namespace rt::gui::testing {

void PanelTest::SetUp() {
  application();
  setDesktopSize({800, 600});
  expr::install();
  // The records are not in name order, so a test can tell a record number from a row: "Anzeige" is
  // record 3 but row 0. Two dates are left empty.
  db::testing::makeTable(
      file("art.dbf"),
      {{"ART", 'C', 6, 0}, {"BEZ", 'C', 20, 0}, {"PREIS", 'N', 8, 2}, {"PREISEU", 'N', 8, 2}, {"DATUM", 'D', 8, 0}},
      {
          {"100", "Sarg Eiche", 1200.0, 613.55, Date::fromYmd(2024, 3, 1)},
          {"200", "Blumen", 80.0, 40.9, Date()},
          {"300", "Anzeige", 150.0, 76.69, Date::fromYmd(2023, 12, 24)},
          {"400", "Urne", 300.5, 153.64, Date()},
      });
  ASSERT_TRUE(area().use(name("art.dbf")));
  area().createIndex(name("artbez.ntx"), "bez");
  area().goTop();
  db::select(kArea);
  window = std::make_unique<QWidget>();
  window->resize(770, 500);
}

void PanelTest::TearDown() {
  window.reset();
  // Named values outlive the window and would reach the next test.
  memvars().releaseAll();
  clearDesktopSize();
}

db::WorkArea& PanelTest::area() { return db::area(kArea); }

PanelColumn PanelTest::column(const char* field, const char* heading, int width) {
  PanelColumn column;
  column.field = field;
  column.heading = heading;
  column.width = width;
  return column;
}

}  // namespace rt::gui::testing

#pragma once

#include <QWidget>
#include <memory>

#include "rt/db/db_testing.h"
#include "rt/gui/panel_column.h"

namespace rt::gui::testing {

// Panels over a fixture: an article table in work area 6 in the order of its
// names (records 1 to 4: "Sarg Eiche", "Blumen", "Anzeige", "Urne"), a
// window of 770 x 500 to put the panels in, an 800 x 600 desktop.
class PanelTest : public db::testing::TableTest {
 protected:
  static constexpr int kArea = 6;

  void SetUp() override;
  void TearDown() override;

  db::WorkArea& area();
  // A column of a field.
  static PanelColumn column(const char* field, const char* heading, int width = -1);

  std::unique_ptr<QWidget> window;
};

}  // namespace rt::gui::testing

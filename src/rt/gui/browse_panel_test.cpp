/*
 * Drives a panel over the fixture's work area and checks the link both ways: what the area holds
 * must show in the rows, and what the user does in the rows must move the area. The expected rows
 * come from four records sorted by text: Anzeige (record 3), Blumen (2), Sarg Eiche (1) and Urne
 * (4). Tests that use the browse helper first set the variable v_p_s, because its price column
 * finds its field through that variable.
 */
#include "rt/gui/browse_panel.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/dialog.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/panels_testing.h"

namespace rt::gui {
namespace {

using testing::press;

class BrowsePanelTest : public testing::PanelTest {
 protected:
  std::unique_ptr<BrowsePanel> browse(QWidget* parent = nullptr) {
    auto panel = std::make_unique<BrowsePanel>(parent != nullptr ? parent : window.get(), kArea,
                                               PanelPlace::docked(PanelPlace::Edge::Top, 100, 60), "8.Arial");
    panel->fieldDef(column("art", "Art-Nr."));
    panel->fieldDef(column("bez", "Leistung"));
    PanelColumn price;
    price.fieldVariable = "v_p_s";
    price.heading = "Preis";
    panel->fieldDef(price);
    panel->display();
    return panel;
  }

  static std::vector<std::string> columnTexts(const BrowsePanel& panel, int column) {
    std::vector<std::string> texts;
    // workAreaModel() has no const overload, so the cast is needed to read from a const panel;
    // only rowCount and text are called on it.
    auto& model = const_cast<BrowsePanel&>(panel).workAreaModel();
    for (int row = 0; row < model.rowCount(); ++row) texts.push_back(model.text(row, column));
    return texts;
  }
};

TEST_F(BrowsePanelTest, ShowsTheRecordsInTheAreasOrderWithoutTheDeletedOnes) {
  memvars().set("v_p_s", Value("preis"));
  ASSERT_TRUE(area().lock(2));
  area().goTo(2);
  area().deleteRecord();
  area().goTo(4);
  auto panel = browse();
  EXPECT_EQ(columnTexts(*panel, 1), (std::vector<std::string>{"Anzeige", "Sarg Eiche", "Urne"}));
  EXPECT_EQ(columnTexts(*panel, 2), (std::vector<std::string>{"150.00", "1200.00", "300.50"}));
  EXPECT_EQ(panel->workAreaModel().recordAt(0), 3u);
  EXPECT_EQ(panel->model()->headerData(1, Qt::Horizontal).toString(), "Leistung");
  EXPECT_EQ(
      panel->model()->data(panel->model()->index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
      Qt::AlignRight);
  // The area stays on its record.
  EXPECT_EQ(area().recNo(), 4u);
  // Urne is record 4; with Blumen deleted it moves up from row 3 to row 2.
  EXPECT_EQ(panel->currentIndex().row(), 2);
}

TEST_F(BrowsePanelTest, ShowsEveryFieldOfAnyTableUnderItsName) {
  BrowsePanel panel(window.get(), kArea, PanelPlace::docked(PanelPlace::Edge::Top, 100, 60));
  panel.fieldDefAll();
  panel.display();
  ASSERT_EQ(panel.model()->columnCount(), area().fieldCount());
  EXPECT_EQ(panel.model()->headerData(1, Qt::Horizontal).toString(), QString::fromStdString(area().field(2).name));
  EXPECT_EQ(columnTexts(panel, 1), (std::vector<std::string>{"Anzeige", "Blumen", "Sarg Eiche", "Urne"}));
}

TEST_F(BrowsePanelTest, DocksAtTheTopWithItsShareOfTheParent) {
  memvars().set("v_p_s", Value("preis"));
  auto panel = browse();
  EXPECT_EQ(panel->geometry(), QRect(0, 0, 770, 300));
  EXPECT_GT(panel->columnWidth(1), panel->columnWidth(0));
}

// A column defined narrower than its field ("Sarg Eiche" in 4 places) takes
// the room the panel has to spare, up to what the field holds; a panel with
// no room to spare keeps the widths as defined.
TEST_F(BrowsePanelTest, AColumnCutShortTakesTheRoomThePanelHas) {
  memvars().set("v_p_s", Value("preis"));
  // A share of 100 gives a panel 770 wide, with room to spare; a share of 5 leaves about 38
  // pixels, less than the columns need as defined.
  for (const int share : {100, 5}) {
    SCOPED_TRACE(share);
    BrowsePanel panel(window.get(), kArea, PanelPlace::docked(PanelPlace::Edge::Top, share, 60), "8.Arial");
    PanelColumn number = column("art", "Nr");
    number.width = 2;
    panel.fieldDef(number);
    PanelColumn name = column("bez", "Leistung");
    name.width = 4;
    panel.fieldDef(name);
    panel.display();
    const int character = panel.fontMetrics().averageCharWidth();
    if (share == 100) {
      EXPECT_EQ(panel.columnWidth(0), character * 6 + 12);
      EXPECT_EQ(panel.columnWidth(1), character * 20 + 12);
      EXPECT_GE(panel.columnWidth(1), panel.fontMetrics().horizontalAdvance("Sarg Eiche"));
    } else {
      EXPECT_EQ(panel.columnWidth(0), character * 2 + 12);
      // The heading sets a lower limit: "Leistung" has 8 letters, so the column is 8 characters
      // wide although its width was set to 4, while "Nr" fits in its 2.
      EXPECT_EQ(panel.columnWidth(1), character * 8 + 12);
    }
  }
}

TEST_F(BrowsePanelTest, FollowsTheCurrentRecordAndMovesIt) {
  memvars().set("v_p_s", Value("preis"));
  auto panel = browse();
  window->show();
  EXPECT_EQ(panel->currentIndex().row(), 0);  // Anzeige, record 3
  area().goTo(4);
  // The panel notices a move of the area while events are processed, so this waits up to 2 seconds
  // instead of checking at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel->currentIndex().row() == 3; }, 2000));
  panel->setFocus();
  // Up goes from row 3 to row 2, which is record 1; Ctrl+Home then goes to row 0, record 3.
  press(*panel, kUp);
  EXPECT_EQ(area().recNo(), 1u);
  press(*panel, ctrl(kHome));
  EXPECT_EQ(area().recNo(), 3u);
}

// A panel opened on a record far down shows it as its first row, with what
// follows it, as a search expects.
TEST_F(BrowsePanelTest, OpensWithTheCurrentRecordAsItsFirstRow) {
  memvars().set("v_p_s", Value("preis"));
  for (int n = 0; n < 60; ++n) {
    ASSERT_TRUE(area().appendBlank());
    // Numbers from 100 to 159 all have three digits, so text order is number order; "Zeile 130"
    // lands in row 34, after the 4 fixture records and 30 new ones.
    area().put("bez", Value("Zeile " + std::to_string(100 + n)));
  }
  area().unlockAll();
  ASSERT_TRUE(area().seek(Value("Zeile 130"), true));
  auto panel = browse();
  window->show();
  // The current row is brought to the top when the panel is first seen, so the check must wait
  // until the window is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(panel->rowAt(0), panel->currentIndex().row());
  EXPECT_EQ(panel->workAreaModel().text(panel->rowAt(0), 1), "Zeile 130");
}

TEST_F(BrowsePanelTest, SeesRecordsAddedAndChangedOutsideIt) {
  memvars().set("v_p_s", Value("preis"));
  auto panel = browse();
  ASSERT_TRUE(area().appendBlank());
  area().put("bez", Value("Kerzen"));
  area().commit();
  // look() reports whether it found a change: the first call takes in the new record, and the
  // second returns false because nothing has changed since.
  EXPECT_TRUE(panel->workAreaModel().look());
  EXPECT_EQ(columnTexts(*panel, 1), (std::vector<std::string>{"Anzeige", "Blumen", "Kerzen", "Sarg Eiche", "Urne"}));
  EXPECT_FALSE(panel->workAreaModel().look());
  // A money column follows its named value at the next reading.
  memvars().set("v_p_s", Value("preiseu"));
  panel->refresh();
  EXPECT_EQ(columnTexts(*panel, 2)[0], "76.69");
}

TEST_F(BrowsePanelTest, ARowIsChosenByDoubleClickOrEnter) {
  memvars().set("v_p_s", Value("preis"));
  Dialog dialog(nullptr, {10, 30}, {770, 500});
  auto panel = browse(&dialog);
  QSignalSpy chosen(panel.get(), &BrowsePanel::itemSelected);
  std::vector<std::pair<int, QWidget*>> events;
  dialog.setEventHandler([&](const Event& event) {
    if (event.code == Event::kDoubleClick) events.emplace_back(event.code, event.target);
  });
  dialog.bindKey(kEsc, [&](const Event&) { dialog.postClose(); });
  testing::DialogScript script;
  script.then("", [&](QWidget&) {
    panel->setFocus();
    press(*panel, kDown);
    press(*panel, kEnter);
    // visualRect is in viewport coordinates, so the mouse events go to the viewport and not to the
    // panel itself.
    QRect cell = panel->visualRect(panel->model()->index(0, 1));
    testing::click(*panel->viewport(), cell.center());
    testing::doubleClick(*panel->viewport(), cell.center());
    press(*panel, kEsc);
  });
  dialog.run();
  // Two choices, not three: Enter chose row 1 and the double click row 0, while the single click
  // before it chose nothing.
  ASSERT_EQ(chosen.count(), 2);
  EXPECT_EQ(chosen[0][0].toInt(), 1);
  EXPECT_EQ(chosen[1][0].toInt(), 0);
  EXPECT_EQ(area().recNo(), 3u);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].second, panel.get());
  EXPECT_EQ(events[1].second, panel.get());
}

}  // namespace
}  // namespace rt::gui

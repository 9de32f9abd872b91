/*
 * Drives a browse panel and an edit panel over one work area and checks when they follow changes
 * made by code. The fixture shows both, lets the event loop settle, and then counts model resets
 * as readings. Each test moves or writes the area directly, turns the loop, and compares row,
 * texts and count.
 */
#include "rt/gui/internal/panel_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "rt/db/notices.h"
#include "rt/db/workareas.h"
#include "rt/gui/browse_panel.h"
#include "rt/gui/edit_panel.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"
#include "rt/gui/panels_testing.h"

namespace rt::gui {
namespace {

// A browse over the upper half and an edit panel over the lower half of a
// shown window, both over the article fixture.
class PanelWatchTest : public testing::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    list = std::make_unique<BrowsePanel>(window.get(), kArea, PanelPlace::docked(PanelPlace::Edge::Top, 100, 45));
    list->fieldDef(column("bez", "Leistung"));
    list->fieldDef(column("preis", "Preis"));
    list->display();
    edit = std::make_unique<EditPanel>(window.get(), kArea, PanelPlace::docked(PanelPlace::Edge::Bottom, 100, 45));
    edit->fieldDef(column("bez", "Leistung"));
    edit->fieldDef(column("preis", "Preis"));
    edit->display();
    window->show();
    QCoreApplication::processEvents();
    // Attached after the first events have run, so that the readings of the set-up are not
    // counted.
    readings = std::make_unique<QSignalSpy>(&list->workAreaModel(), &QAbstractItemModel::modelReset);
  }

  // The spy goes before the model it watches, and the panels before the window: as their parent,
  // the window would otherwise delete them while the unique_ptrs still own them.
  void TearDown() override {
    readings.reset();
    edit.reset();
    list.reset();
    PanelTest::TearDown();
  }

  // A routine's change of the current record's price.
  void writePrice(double price) {
    ASSERT_TRUE(area().lock());
    area().put("preis", Value(price));
  }

  std::string shownName() { return edit->entryFields()[0]->editBuffer(); }
  std::string listedPrice(int row) { return list->workAreaModel().text(row, 1); }

  std::unique_ptr<BrowsePanel> list;
  std::unique_ptr<EditPanel> edit;
  std::unique_ptr<QSignalSpy> readings;
};

// One seek and two writes come before the loop turns, yet the list is read once and shows the last
// price, 344. "Urne" is record 4 and, in name order, also the last row, 3.
TEST_F(PanelWatchTest, ASeekAndAWriteShowAtTheNextTurnOfTheLoopWithOneReading) {
  ASSERT_EQ(list->currentIndex().row(), 0);  // Anzeige
  ASSERT_TRUE(area().seek(Value("Urne")));
  writePrice(333);
  writePrice(344);
  QCoreApplication::processEvents();
  EXPECT_EQ(list->currentIndex().row(), 3);
  EXPECT_EQ(listedPrice(3), "344.00");
  EXPECT_EQ(shownName(), "Urne");
  EXPECT_EQ(edit->entryFields()[1]->editBuffer(), "344.00");
  EXPECT_EQ(readings->count(), 1);
}

TEST_F(PanelWatchTest, NothingFollowsWhileSuspendedAndOnceOnResume) {
  {
    // The pause lasts to the end of this block; the loop turns inside it to show that neither
    // panel moves.
    db::NoticePause pause(kArea);
    for (area().goTop(); !area().eof(); area().skip()) writePrice(1);
    area().goTo(2);  // Blumen
    QCoreApplication::processEvents();
    EXPECT_EQ(readings->count(), 0);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(shownName(), "Anzeige");
  }
  // The four writes and the move held back by the pause arrive as one reading. Record 2, "Blumen",
  // is row 1 in name order.
  QCoreApplication::processEvents();
  EXPECT_EQ(readings->count(), 1);
  EXPECT_EQ(list->currentIndex().row(), 1);
  EXPECT_EQ(listedPrice(0), "1.00");
  EXPECT_EQ(shownName(), "Blumen");
}

// The message box runs its own event loop, so the panels read the area between the routine's seek
// and its look at found(). That reading has to leave the found flag, the bof flag and the record
// number as they were.
TEST_F(PanelWatchTest, ARoutineThatSeeksAndThenAsksStillFindsItsFoundFlag) {
  ASSERT_TRUE(area().seek(Value("Blumen")));
  writePrice(99);
  testing::DialogScript script;
  script.then("messageBox", [](QWidget& box) { testing::press(box, kEnter); });
  messageBox(window.get(), "Weiter?", "Frage", Buttons::Ok);
  EXPECT_EQ(readings->count(), 1);  // read inside the box's loop
  EXPECT_EQ(listedPrice(1), "99.00");
  EXPECT_TRUE(area().found());
  EXPECT_FALSE(area().bof());
  EXPECT_EQ(area().recNo(), 2u);
}

}  // namespace
}  // namespace rt::gui

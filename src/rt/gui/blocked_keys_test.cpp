#include "rt/gui/internal/blocked_keys.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDialog>
#include <QWindow>

#include "rt/gui/gui_testing.h"

namespace rt::gui {
namespace {

class BlockedKeysTest : public testing::GuiTest {
 protected:
  BlockedKeysTest() {
    behind.show();
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    owned.show();
  }

  // The window a key the window system sent to `sentTo` reaches.
  QWindow* reached(std::uint8_t type, QWidget& sentTo) {
    xcb_key_press_event_t key{};
    key.response_type = type;
    key.event = static_cast<xcb_window_t>(sentTo.windowHandle()->winId());
    EXPECT_FALSE(keys.nativeEventFilter("xcb_generic_event_t", &key, nullptr));
    for (QWindow* window : {behind.windowHandle(), box.windowHandle(), owned.windowHandle()})
      if (window->winId() == key.event) return window;
    return nullptr;
  }

  BlockedKeys keys;
  QWidget behind;
  QDialog box{&behind};
  QDialog owned{&box};
};

// While the box has not yet taken the keyboard, the keys sent to the window
// behind it reach the box, presses and releases alike; a window the box
// owns keeps its own.
TEST_F(BlockedKeysTest, AKeySentToAWindowABoxBlocksReachesTheBox) {
  for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
    SCOPED_TRACE(type == XCB_KEY_PRESS ? "press" : "release");
    EXPECT_EQ(reached(type, behind), box.windowHandle());
    EXPECT_EQ(reached(type, box), box.windowHandle());
    EXPECT_EQ(reached(type, owned), owned.windowHandle());
  }
}

TEST_F(BlockedKeysTest, WithTheBoxClosedEachWindowKeepsItsKeys) {
  box.hide();
  EXPECT_EQ(reached(XCB_KEY_PRESS, behind), behind.windowHandle());
  EXPECT_EQ(reached(XCB_KEY_PRESS, owned), owned.windowHandle());
}

}  // namespace
}  // namespace rt::gui

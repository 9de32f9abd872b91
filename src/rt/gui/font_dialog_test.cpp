/*
 * Drives the font dialog by a script, checking the family mapping in both directions and the empty
 * result on Esc.
 */
#include "rt/gui/font_dialog.h"

#include <gtest/gtest.h>

#include <QFontDialog>

#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"

namespace rt::gui {
namespace {

using testing::DialogScript;

class FontDialogTest : public testing::GuiTest {};

TEST_F(FontDialogTest, OpensOnTheStoredFontAndGivesTheChoiceWithItsWindowsFamily) {
  DialogScript script;
  script.then("fontDialog", [](QWidget& window) {
    auto& dialog = static_cast<QFontDialog&>(window);
    EXPECT_EQ(dialog.currentFont().family(), "Liberation Mono");
    EXPECT_EQ(dialog.currentFont().pointSize(), 12);
    dialog.setCurrentFont(QFont("Liberation Sans", 10));
    dialog.accept();
  });
  // Opened as 12-point Liberation Mono and accepted as 10-point Liberation Sans, the choice comes
  // back as 10 and Arial; bold and italic must be false for the two to compare equal.
  EXPECT_EQ(chooseFont(nullptr, "Courier New", 12), (FontName{10, "Arial"}));
}

TEST_F(FontDialogTest, CancellingChoosesNothing) {
  DialogScript script;
  script.then("fontDialog", [](QWidget& window) { testing::press(window, kEsc); });
  EXPECT_EQ(chooseFont(nullptr, "Arial", 8), std::nullopt);
}

}  // namespace
}  // namespace rt::gui

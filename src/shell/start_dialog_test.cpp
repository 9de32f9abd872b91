/*
 * Drives the start dialog through DisplayLogo and checks the letter it returns, its layout and its
 * picture. Each dialog test queues a script step before calling DisplayLogo, because the step has
 * to act on the window while that call is still waiting for a choice. The fixture fixes the
 * desktop size that the layout is computed from. The last two tests skip the dialog and call
 * bitViewBox and loadBitView directly.
 */
#include "shell/internal/start_dialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/picture.h"
#include "rt/os/paths.h"
#include "shell/internal/bit_view.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

using rt::gui::Picture;
using rt::gui::testing::DialogScript;
using rt::gui::testing::find;
using rt::gui::testing::press;

class StartDialog : public testing::ShellTest {
 protected:
  StartDialog() {
    rt::gui::testing::application();
    rt::gui::setDesktopSize({800, 600});
  }
  // The desktop size is set outside the fixture object, so it is cleared here to keep it from
  // reaching later tests.
  ~StartDialog() override { rt::gui::clearDesktopSize(); }

  // The format is passed explicitly, so the file holds BMP data whatever its name ends in; the
  // containment test depends on that.
  void writePicture(const std::string& drivePath, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(QString::fromStdString(rt::os::hostPath(drivePath).string()), "BMP"));
  }
};

TEST_F(StartDialog, OnlyTheSixKeysChooseAndTheCapitalsCountAsTheyAre) {
  // Lower-case o and t, digits, other letters and function keys choose nothing.
  const std::vector<int> ignored = {'o', 't', '1', '2', 'x', rt::gui::fKey(1), rt::gui::kEnter - 3};
  for (char key : std::string("LNlnOT")) {
    SCOPED_TRACE(key);
    DialogScript script;
    script.then("DisplayLogo", [&](QWidget& window) {
      for (int other : ignored) press(window, other);
      EXPECT_TRUE(window.isVisible());
      press(window, key);
    });
    // The case must survive: MAIN opens the case form at once for L and N, but not for l and n.
    EXPECT_EQ(DisplayLogo("x"), std::string(1, key));
    EXPECT_TRUE(script.done());
  }
}

// A letter chooses as a box's letter answers: the Enter typed with it, and
// its repeats while it is held, go with it and do not turn the appointment
// list the start shows next; an Enter typed a moment later acts there.
TEST_F(StartDialog, TheLetterTakesTheEnterTypedWithIt) {
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later ? "Enter later" : "Enter with the letter");
    // Lives outside the script step because the key has to stay down after the dialog has closed
    // and the next field has the focus.
    std::optional<rt::gui::testing::HeldKey> held;
    DialogScript script;
    script.then("DisplayLogo", [&](QWidget& window) {
      held.emplace(window, 'l');
      held->repeat(window, 3);
    });
    EXPECT_EQ(DisplayLogo("x"), "l");
    QLineEdit next;
    int enters = 0;
    QObject::connect(&next, &QLineEdit::returnPressed, [&] { ++enters; });
    next.show();
    next.activateWindow();
    held->repeat(next, 5);
    held.reset();
    if (later) rt::gui::testing::hesitate();
    press(next, rt::gui::kEnter);
    EXPECT_EQ(enters, later ? 1 : 0);
    EXPECT_EQ(next.text(), "") << "the held letter's repeats type nothing";
  }
}

TEST_F(StartDialog, TheButtonsChooseLocalAndNetworkWork) {
  for (const char* button : {"local", "network"}) {
    SCOPED_TRACE(button);
    DialogScript script;
    script.then("DisplayLogo", [&](QWidget& window) {
      window.close();  // the title bar's close does not end the start
      rt::gui::testing::click(*find<QPushButton>(window, button));
    });
    // A button gives the lower-case letter, so a click leads to the menu without the case form.
    EXPECT_EQ(DisplayLogo("x"), std::string(button) == "local" ? "l" : "n");
  }
}

TEST_F(StartDialog, LayoutFollowsTheDesktopWidth) {
  rt::gui::setDesktopSize({1600, 1200});
  DialogScript script;
  script.then("DisplayLogo", [](QWidget& window) {
    auto* local = find<QPushButton>(window, "local");
    auto* network = find<QPushButton>(window, "network");
    auto* picture = find<Picture>(window, "picture");
    EXPECT_EQ(rt::gui::position(*local), (rt::gui::Pos{20, 20}));
    EXPECT_EQ(local->height(), 60);
    // The expected numbers rest on a window of 1500 by 1100 for this desktop. The left button is
    // 750 - 40 = 710 wide and ends at 730; the right one starts at 770, leaving a gap of 40.
    EXPECT_EQ(local->width(), 1500 / 2 - 40);
    EXPECT_EQ(rt::gui::position(*network), (rt::gui::Pos{1500 / 2 + 20, 20}));
    EXPECT_EQ(rt::gui::position(*picture), (rt::gui::Pos{0, 100}));
    EXPECT_EQ(picture->height(), 1100 - 100);
    EXPECT_FALSE(picture->isLoaded()) << "no VEK.BMP: the picture stays white";
    press(window, 'n');
  });
  EXPECT_EQ(DisplayLogo("x"), "n");
}

TEST_F(StartDialog, ShowsTheFirmsPictureOfTheDataDirectory) {
  writePicture("C:\\QIRA\\VEK.BMP", 400, 100);
  DialogScript script;
  script.then("DisplayLogo", [](QWidget& window) {
    auto* picture = find<Picture>(window, "picture");
    ASSERT_TRUE(picture->isLoaded());
    EXPECT_EQ(picture->box(), bitViewBox({400, 100}, QSizeF(picture->size()), true));
    press(window, 'L');
  });
  EXPECT_EQ(DisplayLogo("x"), "L");
}

// Boxes are first and last coordinates, both inclusive. 400x100 on 800x600 is fitted to the width
// less a margin of 1 on each side: 798 wide, 199.5 high, top (600 - 199.5) / 2 = 200.25, bottom
// 200.25 + 199.5 - 1 = 398.75. In the third case centring would give a top of -99.5; it is held at
// 1, so the bottom, 499, runs past the canvas height of 300.
TEST(BitView, ScalesToThePicturesShapeAndCentres) {
  struct Case {
    QSizeF picture;
    QSizeF canvas;
    bool autoScale;
    Picture::Box box;
  };
  const Case cases[] = {
      {{400, 100}, {800, 600}, true, {1, 200.25, 798, 398.75}},
      {{100, 100}, {800, 600}, true, {101, 1, 698, 598}},    // square: full height, centred across
      {{200, 100}, {1000, 300}, true, {1, 1, 998, 499}},     // wide on wider: overflows at the top
      {{100, 50}, {800, 600}, false, {350, 275, 449, 324}},  // own size, centred
  };
  for (const Case& c : cases) EXPECT_EQ(bitViewBox(c.picture, c.canvas, c.autoScale), c.box) << c.picture.width();
}

TEST_F(StartDialog, PictureNamesAreTestedByContainment) {
  writePicture("C:\\QIRA\\LOGO.BMP.EMF", 10, 10);
  // Real BMP data under a name without .BMP: the refusal below can only come from the name.
  writePicture("C:\\QIRA\\bild.txt", 10, 10);
  Picture view(nullptr, {0, 0}, {100, 100});
  EXPECT_FALSE(loadBitView(view, "C:\\QIRA\\fehlt.bmp"));
  EXPECT_FALSE(loadBitView(view, "C:\\QIRA\\bild.txt"));
  EXPECT_FALSE(view.isLoaded());
  EXPECT_TRUE(loadBitView(view, "C:\\QIRA\\LOGO.BMP.EMF"));
  EXPECT_FALSE(loadBitView(view, "C:\\QIRA\\fehlt.bmp"));
  EXPECT_TRUE(view.isLoaded()) << "a missing file keeps the picture shown";
}

}  // namespace
}  // namespace shell

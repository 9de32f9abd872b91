/*
 * Checks the coordinate conversions, the move onto the desktop and the scale factors against
 * tables of worked numbers, then places real widgets. The plain tests call functions that get the
 * desktop or parent height as an argument. Those on the fixture depend on the stored desktop size,
 * which the fixture sets to 800 x 600 before each test and clears afterwards, so a size set in one
 * test does not reach the next.
 */
#include "rt/gui/geometry.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "rt/gui/gui_testing.h"

namespace rt::gui {
namespace {

class GeometryTest : public testing::GuiTest {};

TEST(Geometry, ConvertsLowerLeftPositionsToQtAndBack) {
  struct Case {
    Pos pos;
    Size size;
    int parentHeight;
    QRect qt;
  };
  const Case cases[] = {
      {{0, 0}, {100, 20}, 600, QRect(0, 580, 100, 20)},      // lower-left corner
      {{10, 30}, {770, 500}, 600, QRect(10, 70, 770, 500)},  // a register on 800 x 600
      {{5, 505}, {40, 20}, 570, QRect(5, 45, 40, 20)},       // the case form's top row
      {{20, 195}, {260, 30}, 300, QRect(20, 75, 260, 30)},   // first line of the message window
      {{0, 600}, {10, 10}, 600, QRect(0, -10, 10, 10)},      // above the parent
  };
  // Each row is checked in both directions, so an error in only one of the two formulas shows up.
  for (const Case& c : cases) {
    EXPECT_EQ(qtRect(c.pos, c.size, c.parentHeight), c.qt) << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(systemPos(c.qt, c.parentHeight), c.pos);
  }
}

TEST(Geometry, AWindowIsMovedWhollyOntoTheDesktopWithItsTitleBar) {
  const Size desktop{1024, 768};
  // The expected edges come from desktop minus window: 768 - 614 = 154 for the top, 1024 - 300 =
  // 724 for the left.
  const struct {
    const char* name;
    QRect window;
    QRect placed;
  } cases[] = {
      {"on it stays", QRect(100, 100, 600, 400), QRect(100, 100, 600, 400)},
      {"filling it stays", QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)},
      {"below the bottom comes up", QRect(200, 500, 600, 614), QRect(200, 154, 600, 614)},
      {"above the top comes down with its title bar", QRect(200, -40, 600, 400), QRect(200, kTitleBarRoom, 600, 400)},
      {"past the right edge comes left", QRect(900, 100, 300, 200), QRect(724, 100, 300, 200)},
      {"left of the desktop comes right", QRect(-50, 100, 300, 200), QRect(0, 100, 300, 200)},
      {"taller than the desktop keeps its title bar in reach", QRect(10, 300, 400, 900),
       QRect(10, kTitleBarRoom, 400, 900)},
  };
  for (const auto& c : cases) EXPECT_EQ(onDesktop(c.window, desktop), c.placed) << c.name;
}

// The negative case tells cutting from rounding down, which would give -3.
TEST(Geometry, CutsTowardZero) {
  EXPECT_EQ(cut(38.4), 38);
  EXPECT_EQ(cut(984.9999), 984);
  EXPECT_EQ(cut(-2.7), -2);
}

TEST_F(GeometryTest, ScalesByTheFactorsEachDialogNames) {
  struct Case {
    Size desktop;
    Scale (*scale)();
    double x, y;
    int scaledX, scaledY;
  };
  // The rows include products with a fraction to lose: 770 * 1.28 = 985.6 becomes 985, 460 * 0.96
  // = 441.6 becomes 441, and 72 * 0.9375 = 67.5 becomes 67.
  const Case cases[] = {
      {{800, 600}, Scale::widthAndHeight, 770, 500, 770, 500},
      {{1024, 768}, Scale::widthAndHeight, 770, 500, 985, 640},
      {{1024, 768}, Scale::widthAndHeight, 10, 30, 12, 38},
      {{1024, 768}, Scale::widthOnly, 300, 300, 384, 384},
      {{1024, 768}, Scale::widthAndHeightBy800, 740, 460, 947, 441},
      {{750, 600}, Scale::widthOnly, 450, 72, 421, 67},
      {{1600, 1200}, Scale::widthOnly, 50, 30, 100, 60},
  };
  for (const Case& c : cases) {
    // The size goes in before the factory is called, since a Scale keeps the factors it was made
    // with.
    setDesktopSize(c.desktop);
    Scale scale = c.scale();
    EXPECT_EQ(scale.x(c.x), c.scaledX) << c.desktop.width;
    EXPECT_EQ(scale.y(c.y), c.scaledY) << c.desktop.width;
  }
}

TEST_F(GeometryTest, DesktopSizeCanBeSetAndCleared) {
  for (Size size : {Size{750, 560}, Size{751, 560}, Size{1000, 750}, Size{1001, 750}}) {
    setDesktopSize(size);
    EXPECT_EQ(desktopSize(), size);
  }
  clearDesktopSize();
  // Once cleared, the size comes from whatever screen the platform reports, so only a positive
  // width can be expected.
  EXPECT_GT(desktopSize().width, 0);
}

TEST_F(GeometryTest, PlacesPartsInTheirParentAndWindowsOnTheDesktop) {
  setDesktopSize({1024, 768});
  QWidget window;
  place(window, {10, 38}, {985, 640});
  EXPECT_EQ(window.geometry(), QRect(10, 768 - 38 - 640, 985, 640));
  EXPECT_EQ(position(window), (Pos{10, 38}));
  QWidget child(&window);
  place(child, {500, 281}, {102, 32});
  EXPECT_EQ(child.geometry(), QRect(500, 640 - 281 - 32, 102, 32));
  EXPECT_EQ(position(child), (Pos{500, 281}));

  QWidget inner(&child);
  // The parents are placed first, outermost to innermost: this part's Qt top is 32 - 6 - 10 = 16,
  // counted from the child's final height.
  place(inner, {4, 6}, {20, 10});
  EXPECT_EQ(desktopPosition(inner), (Pos{10 + 500 + 4, 38 + 281 + 6}));
  EXPECT_EQ(desktopPosition(window), (Pos{10, 38}));
  // The Dialog flag makes this a window despite its parent, so its y counts from 768 and not from
  // the owner's 640, and the owner's position is not added.
  QWidget owned(&window, Qt::Dialog);
  place(owned, {100, 200}, {50, 50});
  EXPECT_EQ(desktopPosition(owned), (Pos{100, 200})) << "its owner is no parent on the desktop";
}

}  // namespace
}  // namespace rt::gui

/*
 * Checks BoxMenu and the ready-made menus by feeding scripted keys to a console and reading
 * characters and colours back from its screen. A test that runs a menu creates its ScriptedConsole
 * first and queues the keys before the call, because the menu reads keys until a line is chosen or
 * Esc comes. BoxMenu leaves its box on the screen, which is what lets the tests look at it after
 * the return. Layout and Ready carry the cases of the two parameterised tests.
 */
#include <gtest/gtest.h>

#include "rt/console/console.h"
#include "rt/console/console_testing.h"
#include "shell/box_menu.h"

namespace shell {
namespace {

namespace key = rt::console::key;
using rt::console::testing::colourAt;
using rt::console::testing::screenLine;
using rt::console::testing::ScriptedConsole;

std::vector<std::string> numberedLines(int count, int width) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(rt::padRight(std::to_string(i % 10), width));
  return lines;
}

const rt::console::Screen& screen() { return rt::console::console().screen(); }

// A box and the cells where its parts must lie. For main_menu the title's bracket stands at 2 +
// (34 - 29) / 2 = 4, and the first line begins at row 9, column 2 + (34 - 28) / 2 + 1 = 6.
struct Layout {
  const char* name;
  int lines;
  int longest;
  MenuBox box;
  int titleColumn;
  int firstRow;
  int column;
  int left;          // the box's left column as drawn
  int shadowColumn;  // the column the right shadow strip lies in
};

// googletest finds this overload through the argument's namespace and prints the case's name
// instead of the struct's raw bytes.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class BoxLayout : public ::testing::TestWithParam<Layout> {};

// The title sits on the top row, the lines are centred in the box, and the
// shadow lies below and right of it, cut to the screen.
TEST_P(BoxLayout, PlacesTitleLinesAndShadow) {
  const Layout& layout = GetParam();
  ScriptedConsole keys;
  keys.press(key::Enter);
  // W/B differs from the box's N/W and from the shadow's W/N, so the colour checks below can tell
  // background, box and shadow apart.
  rt::console::console().setColour("W/B");
  rt::console::console().clear();
  std::vector<std::string> lines = numberedLines(layout.lines, layout.longest);
  lines[0] = lines[0].substr(0, 3);  // a short line is padded to the longest
  ASSERT_EQ(BoxMenu(lines, layout.box), 1);

  const std::string title = "[" + layout.box.title.value() + "]";
  EXPECT_EQ(screenLine(screen(), layout.box.top.value()).substr(layout.titleColumn, title.size()), title);
  EXPECT_EQ(screen().at(layout.firstRow, layout.column).character, '1');
  EXPECT_EQ(screen().at(layout.firstRow + layout.lines - 1, layout.column).character, '0' + layout.lines % 10);
  // GR+/B is the second pair of the box's colours, the one the light bar is drawn in.
  EXPECT_EQ(colourAt(screen(), layout.firstRow, layout.column + layout.longest - 1), "GR+/B")
      << "the light bar is as wide on a short line";
  // The given last row holds in these cases: the lines need at most 6 + 13 + 2 = 21, which is less
  // than 22.
  const int bottom = layout.box.endRow.value();
  EXPECT_EQ(colourAt(screen(), bottom + 1, layout.left + 1), "W/N");
  EXPECT_EQ(colourAt(screen(), bottom + 1, layout.left), "W/B") << "the shadow starts one column in";
  EXPECT_EQ(colourAt(screen(), layout.box.top.value() + 1, layout.shadowColumn - 1), "N/W") << "the frame stays";
  EXPECT_EQ(colourAt(screen(), layout.box.top.value() + 1, layout.shadowColumn), "W/N");
  // The right strip begins one row down, so the cell beside the top of the frame is not in it.
  EXPECT_NE(colourAt(screen(), layout.box.top.value(), layout.shadowColumn), "W/N");
}

// The last two boxes are moved: their left columns are 78 - 37 = 41 and 78 - 41 = 37, and both end
// at column 78 with the shadow in 79.
INSTANTIATE_TEST_SUITE_P(
    Menus, BoxLayout,
    ::testing::Values(
        Layout{"main_menu", 12, 28, {6, 2, 22, 36, std::string(29, 'T'), {}, " ", "N/W,GR+/B"}, 4, 9, 6, 2, 37},
        Layout{"data_menu", 12, 31, {6, 42, 22, 76, std::string(28, 'T'), {}, " ", "N/W,GR+/B"}, 45, 9, 44, 42, 77},
        // 34 characters do not fit between columns 42 and 76, nor up to the
        // last column with the shadow beside it: the box moves left.
        Layout{"calendar_menu", 13, 34, {6, 42, 22, 76, std::string(24, 'T'), {}, " ", "N/W,GR+/B"}, 47, 8, 43, 41, 79},
        // A line of 38 characters from column 42 would run off the screen.
        Layout{
            "data_care_menu", 13, 38, {6, 42, 22, 76, std::string(24, 'T'), {}, " ", "N/W,GR+/B"}, 45, 8, 39, 37, 79}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxMenu, GrowsABoxGivenTooSmall) {
  ScriptedConsole keys;
  keys.press(key::Enter);
  rt::console::console().setColour("W/N");
  ASSERT_EQ(BoxMenu(numberedLines(3, 10), {5, 5, 5, 5, {}, {}, " ", "N/W"}), 1);
  // rows 5 to 5 + 3 + 2, columns 5 to 5 + 10 + 3
  EXPECT_EQ(colourAt(screen(), 10, 18), "N/W");
  // The shadow of the grown box takes row 11 from column 6 on and column 19 from row 6 on.
  EXPECT_EQ(colourAt(screen(), 11, 6), "W/N");
  EXPECT_EQ(colourAt(screen(), 10, 19), "W/N");
  EXPECT_EQ(colourAt(screen(), 6, 19), "W/N");
}

// The defaults make a box from row 0 to 24 and from column 0 to 79, so no room is left for a
// shadow outside it.
TEST(BoxMenu, WithoutCornersReachesTheScreenEdges) {
  ScriptedConsole keys;
  keys.press(key::Enter);
  ASSERT_EQ(BoxMenu(numberedLines(3, 10), {{}, {}, {}, {}, {}, {}, " ", "N/W"}), 1);
  EXPECT_EQ(colourAt(screen(), 0, 0), "N/W");
  EXPECT_EQ(colourAt(screen(), 24, 1), "W/N") << "the shadow lies on the box's own last row";
  EXPECT_EQ(colourAt(screen(), 1, 79), "W/N") << "and in its own last column";
}

TEST(BoxMenu, RefusesEmptyAndOverlongListsWithoutDrawing) {
  ScriptedConsole keys;
  // The text stands where the box would begin, so any drawing would destroy it. No key is queued
  // yet either, and a menu that ran would find none.
  rt::console::console().write(0, 0, "unberuehrt");
  EXPECT_EQ(BoxMenu({}), std::nullopt);
  EXPECT_EQ(BoxMenu(numberedLines(22, 5), {0, 0}), std::nullopt);
  EXPECT_EQ(screenLine(screen(), 0), "unberuehrt");

  // 21 lines are the limit, kLastRow - 3. End goes to the last line, which shows that it can be
  // reached too.
  keys.press(key::End).press(key::Enter);
  EXPECT_EQ(BoxMenu(numberedLines(21, 5), {0, 0}), 21);
}

TEST(BoxMenu, EscReturns19AndTheColoursComeBack) {
  ScriptedConsole keys;
  rt::console::console().setColour("W/B,N/W");
  const std::string before = rt::console::console().colours().text();
  keys.press(key::Esc);
  // The menu runs in its own GR+/R,W+/B, so equal texts before and after show that the way out by
  // Esc restores the colours as well.
  EXPECT_EQ(BoxMenu(numberedLines(4, 8), {6, 20, 15, 60, "T", {}, " ", "GR+/R,W+/B"}), kEscChoice);
  EXPECT_EQ(rt::console::console().colours().text(), before);
}

TEST(BoxMenu, StartsOnTheGivenLineAndChoosesByFirstCharacter) {
  ScriptedConsole keys;
  const std::vector<std::string> lines = {"1  eins", "a  zwei", "S  drei", "!, F10 oder ESC = Ende"};
  keys.press(key::Enter).type("s").type("A").type("!");
  EXPECT_EQ(BoxMenu(lines, {.choice = 2}), 2);
  EXPECT_EQ(BoxMenu(lines), 3);
  EXPECT_EQ(BoxMenu(lines), 2);
  EXPECT_EQ(BoxMenu(lines), 4);
}

TEST(MenuCode, DigitsBelowTheExitLineElseExit) {
  EXPECT_EQ(menuCode(1, 12), "1");
  EXPECT_EQ(menuCode(11, 12), "11");
  EXPECT_EQ(menuCode(12, 12), "!");
  // Esc needs no case of its own: 19 is not below 12, so the same comparison makes it "!".
  EXPECT_EQ(menuCode(kEscChoice, 12), "!");
}

struct Ready {
  const char* name;
  std::string (*menu)();
  std::vector<int> keys;
  std::string code;
};

void PrintTo(const Ready& ready, std::ostream* out) { *out << ready.name; }

class ReadyMenu : public ::testing::TestWithParam<Ready> {};

TEST_P(ReadyMenu, ReturnsTheLineCode) {
  ScriptedConsole keys;
  for (int k : GetParam().keys) keys.press(k);
  EXPECT_EQ(GetParam().menu(), GetParam().code);
  // The title's 29 characters include both brackets, so it covers columns 26 to 54.
  EXPECT_EQ(screenLine(screen(), 6).substr(26, 29), "[ Bitte Funktion eingeben : ]");
}

// The codes count lines and do not repeat the key pressed: 'l' in AalMenu gives "3" and 'N' in
// AalnMenu gives "4". Up from the first line wraps round to the exit line.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReadyMenu,
    ::testing::Values(Ready{"view", AdMenu, {'1'}, "1"},
                      Ready{"separator_by_cursor", AdMenu, {key::Down, key::Down, key::Enter}, "3"},
                      Ready{"esc", AdMenu, {key::Esc}, "!"}, Ready{"exit_line", AalMenu, {'!'}, "!"},
                      Ready{"delete_by_L", AalMenu, {'l'}, "3"}, Ready{"new_form", AalnMenu, {'N'}, "4"},
                      Ready{"overview", AaluMenu, {'4'}, "4"},
                      Ready{"wrap_to_exit", AaludMenu, {key::Up, key::Enter}, "!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadyMenu, NewFormMenuStartsOneColumnFurtherLeft) {
  ScriptedConsole keys;
  keys.press(key::Esc).press(key::Esc);
  AalMenu();
  EXPECT_EQ(screen().at(9, 29).character, '1');
  AalnMenu();
  EXPECT_EQ(screen().at(9, 28).character, '1');
  // These two cells belong to the second menu's shadow, below the box and to the right of it.
  EXPECT_EQ(colourAt(screen(), 16, 21), "W/N");
  EXPECT_EQ(colourAt(screen(), 15, 61), "W/N");
}

}  // namespace
}  // namespace shell

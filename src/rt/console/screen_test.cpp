/*
 * Checks the screen by drawing on a fresh one in each case and reading back cells, cursor or
 * observer calls. Whole rows are compared through screenLine, whose expected strings leave out
 * trailing blanks and show frame bytes as line-drawing characters. Attributes are checked cell by
 * cell with at(), since the row strings carry no colours.
 */
#include "rt/console/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/console/console_testing.h"

namespace rt::console {
namespace {

using testing::screenLine;

TEST(ScreenTest, WriteLeavesTheCursorAfterTheText) {
  Screen screen;
  screen.write(3, 5, "Hallo", 0x1E);
  EXPECT_EQ(screenLine(screen, 3), "     Hallo");
  EXPECT_EQ(screen.at(3, 5).attribute, 0x1E);
  EXPECT_EQ(screen.cursorRow(), 3);
  // Five characters from column 5 fill columns 5 to 9, so the cursor stands at 10.
  EXPECT_EQ(screen.cursorColumn(), 10);
}

TEST(ScreenTest, OutputOutsideTheScreenIsCutOff) {
  Screen screen;
  screen.fill(20, 70, 40, 100, Cell{'#', 0x07});
  // Only the top edge from column 77 and the left edge down to row 24 land on the screen; the next
  // write covers the left edge's last cell.
  screen.frame(22, 77, 30, 90, kSingleFrame, 0x07);
  screen.write(24, 75, "abcdefgh", 0x07);
  screen.write(25, 0, "lost", 0x07);
  screen.write(-1, 0, "lost", 0x07);
  // The x and y fall on columns -2 and -1, so only the z arrives, at column 0.
  screen.write(0, -2, "xyz", 0x07);
  EXPECT_EQ(screenLine(screen, 24).substr(70), "#####abcde");
  EXPECT_EQ(screenLine(screen, 0), "z");
  EXPECT_EQ(screenLine(screen, 22).substr(70), "#######┌──");
}

TEST(ScreenTest, FramesFromTheirCharacters) {
  Screen screen;
  screen.frame(0, 0, 2, 4, kSingleFrame, 0x07);
  screen.frame(3, 0, 5, 4, kDoubleFrame, 0x07);
  screen.frame(6, 0, 8, 4, "+-+|+-+|.", 0x07);
  // Top equals bottom, so the row is drawn from the top edge character alone, without corners.
  screen.frame(9, 0, 9, 4, kDoubleFrame, 0x07);
  screen.fill(10, 0, 12, 4, Cell{'x', 0x07});
  // A single blank stands for the eight edge characters but gives no ninth, so the inside keeps
  // its x.
  screen.frame(10, 0, 12, 4, " ", 0x07);
  EXPECT_EQ(screenLine(screen, 0), "┌───┐");
  EXPECT_EQ(screenLine(screen, 1), "│   │");
  EXPECT_EQ(screenLine(screen, 2), "└───┘");
  EXPECT_EQ(screenLine(screen, 3), "╔═══╗");
  EXPECT_EQ(screenLine(screen, 4), "║   ║");
  EXPECT_EQ(screenLine(screen, 5), "╚═══╝");
  EXPECT_EQ(screenLine(screen, 7), "|...|");
  EXPECT_EQ(screenLine(screen, 9), "═════");
  EXPECT_EQ(screenLine(screen, 11), " xxx");
}

TEST(ScreenTest, SaveAndRestoreKeepCharactersAndColours) {
  Screen screen;
  screen.write(5, 10, "Text", 0x1E);
  // One column wider than the text on both sides, so that restored blanks are checked too: column
  // 9 gets its old colour back, while column 15 lies outside and keeps the fill's.
  Region saved = screen.save(5, 9, 6, 14);
  screen.fill(0, 0, 24, 79, Cell{' ', 0x70});
  screen.restore(saved);
  EXPECT_EQ(screenLine(screen, 5), "          Text");
  EXPECT_EQ(screen.at(5, 10).attribute, 0x1E);
  EXPECT_EQ(screen.at(5, 9).attribute, 0x07);
  EXPECT_EQ(screen.at(5, 15).attribute, 0x70);

  Region edge = screen.save(23, 78, 30, 90);
  // Cut to rows 23 and 24 and columns 78 and 79, which makes four cells.
  EXPECT_EQ(edge.cells.size(), 4u);
  screen.restore(edge);
}

struct ShadowCase {
  const char* name;
  int top, left, bottom, right;
  // The shadow's cells: the lower strip's row and columns, the right strip's column and rows.
  int lowerRow, lowerFrom, lowerTo, rightColumn, rightFrom, rightTo;
};

TEST(ScreenTest, ShadowBelowAndRightOfTheBox) {
  // In the first case the box ends at row 15 and column 60, so the strips lie on row 16 and column
  // 61, each starting one cell in from the box's corner. In the other two the strips are pushed
  // back onto the box itself.
  const ShadowCase cases[] = {
      {"inside the screen", 6, 20, 15, 60, 16, 21, 61, 61, 7, 15},
      {"reaching the last column", 6, 42, 22, 79, 23, 43, 79, 79, 7, 22},
      {"reaching the lower right corner", 0, 0, 24, 79, 24, 1, 79, 79, 1, 24},
  };
  for (const ShadowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    // A character and colour that differ from a blank screen and from the shadow, so that a lost
    // character or a cell wrongly recoloured shows.
    screen.fill(0, 0, 24, 79, Cell{'.', 0x1E});
    screen.shadow(c.top, c.left, c.bottom, c.right);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        bool lower = row == c.lowerRow && column >= c.lowerFrom && column <= c.lowerTo;
        bool right = column == c.rightColumn && row >= c.rightFrom && row <= c.rightTo;
        // ASSERT ends the test at the first wrong cell instead of listing up to 2000 of them.
        ASSERT_EQ(screen.at(row, column).attribute, lower || right ? kShadow : 0x1E) << row << "," << column;
        ASSERT_EQ(screen.at(row, column).character, '.');
      }
    }
  }
}

// Reports count calls, not cells: the fill covers four cells and the write also moves the cursor,
// yet each adds one.
TEST(ScreenTest, EveryChangeIsReported) {
  Screen screen;
  int changes = 0;
  screen.setObserver([&] { ++changes; });
  screen.write(0, 0, "a", 0x07);
  screen.fill(0, 0, 1, 1, Cell{});
  screen.setCursor(2, 2);
  EXPECT_EQ(changes, 3);
}

// A box drawn anew over itself is reported once, whole; drawing that changes
// nothing reports nothing.
TEST(ScreenTest, ChangesDrawnTogetherAreReportedOnceWhenAllAreMade) {
  Screen screen;
  std::vector<std::string> reported;
  // Keeps the first four columns as they stand at each report, so a report made too early would
  // show up as a half-drawn row.
  screen.setObserver([&] {
    reported.emplace_back();
    for (int column = 0; column < 4; ++column) reported.back() += static_cast<char>(screen.at(0, column).character);
  });
  screen.write(0, 0, "alt ", 0x07);
  screen.together([&] {
    screen.fill(0, 0, 0, 3, Cell{' ', 0x1F});
    // The inner call ends with the outer one still running and must not report; its three letters
    // leave the fill's blank in column 3, hence "neu " below.
    screen.together([&] { screen.write(0, 0, "neu", 0x1F); });
    screen.setCursor(0, 3);
  });
  // Nothing is drawn here, so a mark left over from the call before would show as a third entry.
  screen.together([] {});
  EXPECT_EQ(reported, (std::vector<std::string>{"alt ", "neu "}));
}

}  // namespace
}  // namespace rt::console

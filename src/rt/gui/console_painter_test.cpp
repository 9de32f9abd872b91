#include "rt/gui/internal/console_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "rt/gui/gui_testing.h"

namespace rt::gui {
namespace {

using namespace rt::console;

constexpr QSizeF kCell(16, 30);

class ConsolePainterTest : public testing::GuiTest {
 protected:
  // The cell at row 0, column 0 painted with the character, white on black.
  QImage paintCell(unsigned char character, Attribute attribute = 0x0F) {
    Screen screen;
    screen.setCursorShape(CursorShape::Off);
    screen.write(0, 0, std::string(1, static_cast<char>(character)), attribute);
    QImage image(kColumns * int(kCell.width()), kRows * int(kCell.height()), QImage::Format_RGB32);
    QPainter painter(&image);
    paintScreen(painter, screen, kCell, QFont("Liberation Sans", 8));
    painter.end();
    return image.copy(0, 0, int(kCell.width()), int(kCell.height()));
  }
};

// How many separate stretches of foreground a line of pixels crosses.
int strokes(const QImage& cell, bool vertical, int at) {
  int count = 0;
  bool inside = false;
  int length = vertical ? cell.height() : cell.width();
  for (int i = 0; i < length; ++i) {
    bool lit = (vertical ? cell.pixelColor(at, i) : cell.pixelColor(i, at)) != QColor(Qt::black);
    if (lit && !inside) ++count;
    inside = lit;
  }
  return count;
}

TEST_F(ConsolePainterTest, LineCharactersReachTheEdgesTheyJoin) {
  const struct {
    const char* name;
    unsigned char character;
    int top, right, bottom, left;
  } cases[] = {
      {"─", 0xC4, 0, 1, 0, 1}, {"│", 0xB3, 1, 0, 1, 0}, {"┌", 0xDA, 0, 1, 1, 0}, {"┘", 0xD9, 1, 0, 0, 1},
      {"┼", 0xC5, 1, 1, 1, 1}, {"┴", 0xC1, 1, 1, 0, 1}, {"═", 0xCD, 0, 2, 0, 2}, {"║", 0xBA, 2, 0, 2, 0},
      {"╔", 0xC9, 0, 2, 2, 0}, {"╝", 0xBC, 2, 0, 0, 2}, {"╠", 0xCC, 2, 2, 2, 0}, {"╬", 0xCE, 2, 2, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QImage cell = paintCell(c.character);
    EXPECT_EQ(strokes(cell, false, 0), c.top);
    EXPECT_EQ(strokes(cell, true, cell.width() - 1), c.right);
    EXPECT_EQ(strokes(cell, false, cell.height() - 1), c.bottom);
    EXPECT_EQ(strokes(cell, true, 0), c.left);
  }
}

TEST_F(ConsolePainterTest, DoubleCornersAreClosed) {
  QImage cell = paintCell(0xC9);
  // The outer strokes of "╔" meet: a walk along the outer horizontal stroke
  // turns down the outer vertical one without a gap.
  int outerRow = -1;
  for (int y = 0; y < cell.height() && outerRow < 0; ++y)
    if (cell.pixelColor(cell.width() - 1, y) != QColor(Qt::black)) outerRow = y;
  int outerColumn = -1;
  for (int x = 0; x < cell.width() && outerColumn < 0; ++x)
    if (cell.pixelColor(x, cell.height() - 1) != QColor(Qt::black)) outerColumn = x;
  for (int x = outerColumn; x < cell.width(); ++x) EXPECT_NE(cell.pixelColor(x, outerRow), QColor(Qt::black)) << x;
  for (int y = outerRow; y < cell.height(); ++y) EXPECT_NE(cell.pixelColor(outerColumn, y), QColor(Qt::black)) << y;
}

TEST_F(ConsolePainterTest, BlocksAndColours) {
  QImage full = paintCell(0xDB, 0x1C);
  EXPECT_EQ(full.pixelColor(0, 0), consoleColour(12));
  EXPECT_EQ(full.pixelColor(15, 29), consoleColour(12));

  QImage upper = paintCell(0xDF, 0x1E);
  EXPECT_EQ(upper.pixelColor(8, 2), consoleColour(14));
  EXPECT_EQ(upper.pixelColor(8, 27), consoleColour(1));

  QImage letter = paintCell('A', 0x1E);
  EXPECT_EQ(letter.pixelColor(0, 0), consoleColour(1));
  int lit = 0;
  for (int y = 0; y < letter.height(); ++y)
    for (int x = 0; x < letter.width(); ++x) lit += letter.pixelColor(x, y) != consoleColour(1);
  EXPECT_GT(lit, 5);

  QImage hidden = paintCell('A', 0x00);
  for (int y = 0; y < hidden.height(); ++y)
    for (int x = 0; x < hidden.width(); ++x) ASSERT_EQ(hidden.pixelColor(x, y), QColor(Qt::black));
}

// A row of text as a text console shows it: letters as high and nearly as
// wide as their cells (a 1280 x 1024 desktop's), none running into the next.
TEST_F(ConsolePainterTest, LettersFillTheirCellsAndStayInThem) {
  const QSizeF cell(16, 1024 / 28.0);
  Screen screen;
  screen.setCursorShape(CursorShape::Off);
  screen.write(0, 0, "Verwalten W M", 0x07);
  QImage image(kColumns * 16, int(kRows * cell.height()) + 1, QImage::Format_RGB32);
  QPainter painter(&image);
  paintScreen(painter, screen, cell, sizedToCell(QFont("Liberation Sans", 8), cell));
  painter.end();
  // The lit columns and rows of a cell of row 0.
  auto extent = [&](int column) {
    QRect lit;
    for (int y = 0; y < int(cell.height()); ++y)
      for (int x = column * 16; x < column * 16 + 16; ++x)
        if (image.pixelColor(x, y) != QColor(Qt::black)) lit |= QRect(x, y, 1, 1);
    return lit;
  };
  for (int column : {0, 1, 3, 4, 8}) {  // V e w a n
    SCOPED_TRACE(column);
    EXPECT_GE(extent(column).width(), 9);
    EXPECT_GE(extent(column).height(), column == 0 ? 20 : 14);
  }
  for (int column : {10, 12}) {  // W M fit, their neighbours stay dark
    SCOPED_TRACE(column);
    EXPECT_GE(extent(column).width(), 12);
    EXPECT_TRUE(extent(column - 1).isEmpty());
    EXPECT_TRUE(extent(column + 1).isEmpty());
  }
}

// Control bytes in a text (the printer's control strings) show as the
// console's graphics, each its own, not as one missing-glyph box.
TEST_F(ConsolePainterTest, ControlBytesShowTheirOwnGraphics) {
  const QImage escape = paintCell(0x1b);
  const QImage shiftIn = paintCell(0x0f);
  const QImage dc2 = paintCell(0x12);
  EXPECT_NE(escape, shiftIn);
  EXPECT_NE(escape, dc2);
  EXPECT_NE(shiftIn, dc2);
  EXPECT_NE(escape, paintCell(' ')) << "the escape shows";
}

TEST_F(ConsolePainterTest, TheCursorInItsShape) {
  Screen screen;
  screen.setCursor(0, 0);
  QImage image(kColumns * int(kCell.width()), kRows * int(kCell.height()), QImage::Format_RGB32);
  for (CursorShape shape : {CursorShape::Normal, CursorShape::Insert, CursorShape::Off}) {
    screen.setCursorShape(shape);
    QPainter painter(&image);
    paintScreen(painter, screen, kCell, QFont("Liberation Sans", 8));
    painter.end();
    EXPECT_EQ(image.pixelColor(8, 29) == consoleColour(7), shape != CursorShape::Off);
    EXPECT_EQ(image.pixelColor(8, 20) == consoleColour(7), shape == CursorShape::Insert);
  }
}

}  // namespace
}  // namespace rt::gui

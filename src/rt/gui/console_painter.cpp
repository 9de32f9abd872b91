#include "rt/gui/internal/console_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "rt/core/codepage.h"

namespace rt::gui {

namespace {

// The arms of a line character: 0 none, 1 single, 2 double.
struct Arms {
  int up = 0;
  int right = 0;
  int down = 0;
  int left = 0;
};

struct LineCharacter {
  char32_t codePoint;
  Arms arms;
};

constexpr std::array<LineCharacter, 22> kLineCharacters = {{
    {U'─', {0, 1, 0, 1}}, {U'│', {1, 0, 1, 0}}, {U'┌', {0, 1, 1, 0}}, {U'┐', {0, 0, 1, 1}}, {U'└', {1, 1, 0, 0}},
    {U'┘', {1, 0, 0, 1}}, {U'├', {1, 1, 1, 0}}, {U'┤', {1, 0, 1, 1}}, {U'┬', {0, 1, 1, 1}}, {U'┴', {1, 1, 0, 1}},
    {U'┼', {1, 1, 1, 1}}, {U'═', {0, 2, 0, 2}}, {U'║', {2, 0, 2, 0}}, {U'╔', {0, 2, 2, 0}}, {U'╗', {0, 0, 2, 2}},
    {U'╚', {2, 2, 0, 0}}, {U'╝', {2, 0, 0, 2}}, {U'╠', {2, 2, 2, 0}}, {U'╣', {2, 0, 2, 2}}, {U'╦', {0, 2, 2, 2}},
    {U'╩', {2, 2, 0, 2}}, {U'╬', {2, 2, 2, 2}},
}};

std::optional<Arms> lineArms(char32_t codePoint) {
  for (const LineCharacter& line : kLineCharacters)
    if (line.codePoint == codePoint) return line.arms;
  return std::nullopt;
}

// Line characters are drawn, not taken from the font, so that frames close
// whatever the font and the cell size.
void paintLines(QPainter& painter, const QRectF& cell, Arms arms, const QColor& colour) {
  double width = std::max(1.0, std::round(cell.width() / 9));
  double gap = std::max(width + 1, std::round(cell.width() / 5));
  double cx = std::round(cell.center().x());
  double cy = std::round(cell.center().y());
  // Strokes from `from` to `to` along one axis, centred on `at` across it.
  auto horizontal = [&](double from, double to, double at) {
    painter.fillRect(QRectF(std::min(from, to), at - width / 2, std::abs(to - from), width), colour);
  };
  auto vertical = [&](double from, double to, double at) {
    painter.fillRect(QRectF(at - width / 2, std::min(from, to), width, std::abs(to - from)), colour);
  };
  // Where a double arm's stroke on one side ends, from the centre towards the
  // arm: short of the centre when the arm on that side joins, at the centre
  // when the opposite arm carries the stroke on, past it to close a corner;
  // half a stroke further, so that the strokes meet without a notch.
  auto reach = [&](int sideArm, int oppositeArm) {
    return (sideArm == 2 ? gap : oppositeArm == 2 ? 0.0 : -gap) - width / 2;
  };

  if (arms.right == 1) horizontal(cell.right(), cx - width / 2, cy);
  if (arms.left == 1) horizontal(cell.left(), cx + width / 2, cy);
  if (arms.down == 1) vertical(cell.bottom(), cy - width / 2, cx);
  if (arms.up == 1) vertical(cell.top(), cy + width / 2, cx);
  if (arms.right == 2) {
    horizontal(cell.right(), cx + reach(arms.up, arms.left), cy - gap);
    horizontal(cell.right(), cx + reach(arms.down, arms.left), cy + gap);
  }
  if (arms.left == 2) {
    horizontal(cell.left(), cx - reach(arms.up, arms.right), cy - gap);
    horizontal(cell.left(), cx - reach(arms.down, arms.right), cy + gap);
  }
  if (arms.down == 2) {
    vertical(cell.bottom(), cy + reach(arms.left, arms.up), cx - gap);
    vertical(cell.bottom(), cy + reach(arms.right, arms.up), cx + gap);
  }
  if (arms.up == 2) {
    vertical(cell.top(), cy - reach(arms.left, arms.down), cx - gap);
    vertical(cell.top(), cy - reach(arms.right, arms.down), cx + gap);
  }
}

// Shades and blocks; false for any other character.
bool paintBlock(QPainter& painter, const QRectF& cell, char32_t codePoint, const QColor& colour) {
  QColor shade = colour;
  switch (codePoint) {
    case U'░': shade.setAlphaF(0.25); break;
    case U'▒': shade.setAlphaF(0.5); break;
    case U'▓': shade.setAlphaF(0.75); break;
    case U'█': break;
    case U'▀': painter.fillRect(QRectF(cell.topLeft(), QSizeF(cell.width(), cell.height() / 2)), colour); return true;
    case U'▄':
      painter.fillRect(QRectF(cell.left(), cell.center().y(), cell.width(), cell.height() / 2), colour);
      return true;
    case U'■': {
      double side = cell.width() / 2;
      painter.fillRect(QRectF(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side), colour);
      return true;
    }
    default: return false;
  }
  painter.fillRect(cell, shade);
  return true;
}

// A character of the face, centred in its cell on the face's baseline. The
// face is narrowed as a whole so that a lower-case letter leaves a little
// room, and a wider character further, to its cell: text reads as words,
// not as letters spaced apart, and nothing runs into the next cell.
class GlyphPainter {
 public:
  GlyphPainter(const QFont& font, QSizeF cell) : metrics_(font), cell_(cell) {
    narrowing_ = std::min(1.0, 0.9 * cell.width() / metrics_.horizontalAdvance(QLatin1Char('n')));
    baseline_ = (cell.height() - metrics_.ascent() - metrics_.descent()) / 2 + metrics_.ascent();
  }

  void paint(QPainter& painter, const QRectF& area, char32_t codePoint) const {
    const QString text(QChar(static_cast<char16_t>(codePoint)));
    const double advance = metrics_.horizontalAdvance(text);
    if (advance <= 0) return;
    const double scale = std::min(narrowing_, cell_.width() / advance);
    painter.save();
    painter.translate(area.center().x(), area.top() + baseline_);
    painter.scale(scale, 1);
    painter.drawText(QPointF(-advance / 2, 0), text);
    painter.restore();
  }

 private:
  QFontMetricsF metrics_;
  QSizeF cell_;
  double narrowing_ = 1;
  double baseline_ = 0;
};

// What a text console shows for a control byte: the graphic of its place in
// the character set rather than a glyph the face does not have (ESC an arrow).
char32_t shownCodePoint(unsigned char character) {
  static constexpr std::array<char16_t, 32> kControlGraphics = {
      u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
      u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
      u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
      u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
  };
  return character < kControlGraphics.size() ? kControlGraphics[character] : cp850ToUnicode(character);
}

void paintCursor(QPainter& painter, const console::Screen& screen, QSizeF cell) {
  int row = screen.cursorRow();
  int column = screen.cursorColumn();
  if (screen.cursorShape() == console::CursorShape::Off || !console::Screen::contains(row, column)) return;
  QColor colour = consoleColour(screen.at(row, column).attribute & 0x0F);
  double height =
      screen.cursorShape() == console::CursorShape::Insert ? cell.height() / 2 : std::max(2.0, cell.height() / 8);
  painter.fillRect(QRectF(column * cell.width(), (row + 1) * cell.height() - height, cell.width(), height), colour);
}

}  // namespace

QColor consoleColour(int number) {
  static constexpr std::array<QRgb, 16> kPalette = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
  };
  return QColor(kPalette[number & 0x0F]);
}

QFont sizedToCell(QFont face, QSizeF cell) {
  // The height of a line of the face is 1.15 times its size, for Arial and
  // the families that share its metrics.
  face.setPixelSize(std::max(1, static_cast<int>(cell.height() / 1.15)));
  return face;
}

void paintScreen(QPainter& painter, const console::Screen& screen, QSizeF cell, const QFont& font) {
  painter.save();
  painter.setFont(font);
  const GlyphPainter glyphs(font, cell);
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const console::Cell& c = screen.at(row, column);
      QRectF area(column * cell.width(), row * cell.height(), cell.width(), cell.height());
      QColor foreground = consoleColour(c.attribute & 0x0F);
      painter.fillRect(area, consoleColour(c.attribute >> 4));
      if (c.character == ' ') continue;
      char32_t codePoint = shownCodePoint(c.character);
      if (std::optional<Arms> arms = lineArms(codePoint)) {
        paintLines(painter, area, *arms, foreground);
      } else if (!paintBlock(painter, area, codePoint, foreground)) {
        painter.setPen(foreground);
        glyphs.paint(painter, area, codePoint);
      }
    }
  }
  paintCursor(painter, screen, cell);
  painter.restore();
}

}  // namespace rt::gui

/*
 * Builds the content stream of one PDF page as text operators, pictures and filled outlines. Text
 * is written inside a text object that moveTo opens when needed and that pictures, outlines and
 * finish() close again, since those may not stand inside one. Font, narrowing, position and
 * visibility are remembered, so that an operator is written only where something changes. The
 * glyph methods expect a moveTo before them; finish() hands out the buffer and clear() readies it
 * for the next page.
 */
#include "rt/printer/internal/pdf_content.h"

#include <algorithm>
#include <cmath>

#include "rt/printer/internal/pdf_file.h"

namespace rt::printer {

namespace {

// Two bytes a glyph in a literal string, half the size of hex; a byte that
// would end the string, escape, or be read as a line break is escaped.
constexpr std::size_t kGlyphRoom = 4;

// Writes the low 16 bits of the glyph number, high byte first, and returns the end of what it
// wrote. Glyph 0x0028 becomes the bytes 00, backslash, 28, while 0x5C0D needs escapes for both
// bytes and fills the room of four.
char* putGlyph(char* at, quint32 id) {
  for (const auto byte : {static_cast<char>((id >> 8) & 0xFF), static_cast<char>(id & 0xFF)}) {
    switch (byte) {
      case '(':
      case ')':
      case '\\':
        *at++ = '\\';
        *at++ = byte;
        break;
      case '\r':
        *at++ = '\\';
        *at++ = 'r';
        break;
      case '\n':
        *at++ = '\\';
        *at++ = 'n';
        break;
      default: *at++ = byte;
    }
  }
  return at;
}

void appendGlyph(QByteArray& out, quint32 id) {
  char text[kGlyphRoom];
  out.append(text, putGlyph(text, id) - text);
}

}  // namespace

void PdfContent::moveTo(double x, double y, int font, double size, double narrowing) {
  if (!inText_) {
    out_ += "BT\n";
    inText_ = true;
    font_ = -1;
    narrowing_ = 1;
    // A new text object starts at the origin, so the first move in it carries the full position.
    x_ = y_ = 0;
  }
  if (font != font_ || size != size_) {
    out_ += "/F" + QByteArray::number(font) + ' ';
    appendNumber(out_, size);
    out_ += " Tf\n";
    font_ = font;
    size_ = size;
  }
  if (narrowing != narrowing_) {
    // The operator takes a percentage: a narrowing of 0.9 gives 90000 thousandths, written as 90.
    appendThousandths(out_, std::llround(narrowing * 100000));
    out_ += " Tz\n";
    narrowing_ = narrowing;
  }
  // Moved by the difference of rounded positions, so that no rounding adds up.
  const long long x1000 = std::llround(x * 1000);
  const long long y1000 = std::llround(y * 1000);
  char move[2 * kThousandthsSize + 4];
  // With x at 10.0004 and then 20.0008, the rounded positions are 10000 and 20001 and the move is
  // 10.001.
  char* at = putThousandths(move, x1000 - x_);
  *at++ = ' ';
  at = putThousandths(at, y1000 - y_);
  out_.append(move, std::copy_n(" Td", 3, at) - move);
  x_ = x1000;
  y_ = y1000;
}

void PdfContent::setInvisible(bool invisible) {
  // The render mode outlasts a text object, so it is tracked apart from what moveTo resets.
  if (invisible == invisible_) return;
  out_ += invisible ? "3 Tr\n" : "0 Tr\n";
  invisible_ = invisible;
}

void PdfContent::glyphs(const quint32* ids, std::size_t count) {
  const qsizetype start = out_.size();
  // Makes room for the worst case, four bytes a glyph plus the bracket and the closing operator,
  // and cuts the buffer to the real length afterwards.
  out_.resize(start + 1 + static_cast<qsizetype>(count * kGlyphRoom) + 4);
  char* at = out_.data() + start;
  *at++ = '(';
  for (std::size_t i = 0; i < count; ++i) at = putGlyph(at, ids[i]);
  at = std::copy_n(")Tj\n", 4, at);
  out_.resize(at - out_.data());
}

void PdfContent::spacedGlyphs(const quint32* ids, const double* moves, std::size_t count) {
  out_ += "[(";
  for (std::size_t i = 0; i < count; ++i) {
    appendGlyph(out_, ids[i]);
    const long long move = std::llround(moves[i] * 1000);
    // A move after the last glyph would shift nothing, and a zero one would only split the string.
    // Moves are in thousandths of the font size and are subtracted: 12.5 at size 12 pulls the next
    // glyph back by 0.15 points.
    if (move == 0 || i + 1 == count) continue;
    out_ += ')';
    appendThousandths(out_, move);
    out_ += '(';
  }
  out_ += ")]TJ\n";
}

void PdfContent::picture(int picture, Box box, Box shown) {
  endText();
  // Saves the graphics state, so that the clip to the shown part and the matrix end with this
  // picture. The matrix stretches the picture's unit square over the box.
  out_ += "q ";
  for (double number : {shown.x, shown.y, shown.width, shown.height}) {
    appendNumber(out_, number);
    out_ += ' ';
  }
  out_ += "re W n ";
  for (double number : {box.width, 0.0, 0.0, box.height, box.x, box.y}) {
    appendNumber(out_, number);
    out_ += ' ';
  }
  out_ += "cm /Im" + QByteArray::number(picture) + " Do Q\n";
}

void PdfContent::outline(const QPainterPath& path, const QTransform& toPoints) {
  if (path.isEmpty()) return;
  endText();
  auto point = [&](const QPainterPath::Element& element) {
    const QPointF mapped = toPoints.map(QPointF(element.x, element.y));
    appendNumber(out_, mapped.x());
    out_ += ' ';
    appendNumber(out_, mapped.y());
    out_ += ' ';
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element& element = path.elementAt(i);
    point(element);
    if (element.isMoveTo()) {
      out_ += "m\n";
    } else if (element.isLineTo()) {
      out_ += "l\n";
    } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
      // A curve is stored as three elements, its two control points and its end, and they are
      // consumed together here.
      point(path.elementAt(++i));
      point(path.elementAt(++i));
      out_ += "c\n";
    }
  }
  out_ += path.fillRule() == Qt::WindingFill ? "f\n" : "f*\n";
}

QByteArray& PdfContent::finish() {
  endText();
  // Each page's stream starts out with visible text, so the remembered mode must go back too.
  invisible_ = false;
  return out_;
}

void PdfContent::clear() {
  // The next page's stream grows into this one's room.
  out_.resize(0);
}

void PdfContent::endText() {
  if (!inText_) return;
  out_ += "ET\n";
  inText_ = false;
}

}  // namespace rt::printer

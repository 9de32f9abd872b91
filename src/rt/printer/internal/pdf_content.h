#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QTransform>

#include <cstdint>

namespace rt::printer {

// A page's content stream in points from the lower left corner. Texts stay
// in one text object until a picture comes between them; each text is moved
// to from the last one, and its font, size and narrowing are set only when
// they change.
class PdfContent {
 public:
  // Where the next glyphs go: their baseline's start, the font's resource
  // number and size in points, and the narrowing of their advances.
  void moveTo(double x, double y, int font, double size, double narrowing);
  // Whether the glyphs that follow are only there to be found and copied,
  // drawn by outlines instead.
  void setInvisible(bool invisible);
  void glyphs(const quint32* ids, std::size_t count);
  // Glyphs moved against their advances by thousandths of the font size.
  void spacedGlyphs(const quint32* ids, const double* moves, std::size_t count);
  // A box in points: its lower left corner and its size.
  struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };
  // The picture stretched over `box`, only its part inside `shown` drawn.
  void picture(int picture, Box box, Box shown);
  // A filled outline, mapped to points.
  void outline(const QPainterPath& path, const QTransform& toPoints);
  // The stream as it is finished; it may be swapped for another buffer,
  // whose room the next page grows into.
  QByteArray& finish();
  // An empty page.
  void clear();

 private:
  void endText();

  QByteArray out_;
  bool inText_ = false;
  bool invisible_ = false;
  int font_ = -1;
  double size_ = 0;
  double narrowing_ = 1;
  long long x_ = 0;
  long long y_ = 0;
};

}  // namespace rt::printer

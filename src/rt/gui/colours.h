#pragma once

#include <QColor>

class QWidget;

namespace rt::gui {

// A colour as the parts take it: an index 0 to 15 of the 16-colour palette
// (0 the palette's background, 1 blue, 2 red, 3 pink, 4 green, 5 cyan, 6 yellow,
// 7 neutral, 8 to 14 their dark shades and brown, 15 pale grey), a negative
// system colour, or an RGB value.
class Colour {
 public:
  // The system colour of an entry field's background.
  static constexpr int kEntryFieldBackground = -47;

  // An Argument error for a number that is neither a palette index nor a known system colour.
  static Colour index(int number);
  static Colour rgb(int red, int green, int blue);

  QColor resolve() const;
  bool operator==(const Colour&) const = default;

 private:
  int number_ = 0;
  bool isRgb_ = false;
  QRgb rgb_ = 0;
};

// Presentation colours of a part: the text, and the area behind it (which the
// part then fills itself). Neutral text takes the system's text colour.
void setForeground(QWidget& widget, Colour colour);
void setBackground(QWidget& widget, Colour colour);

}  // namespace rt::gui

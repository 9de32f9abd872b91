#pragma once

#include <string_view>

namespace print {

// The standard frame of a text screen: the firm line, the currency and work
// mode, and the double-line boxes of header and body. Screens write their
// number at row 2, column 2 and their title in row 2 after it.
void BILD();

// The inside of the frame's body, rows 5 to 23 and columns 1 to 78, from the
// row and column on: blanked, so that what a screen clears for its next
// question leaves the frame's borders standing.
void clearBody(int row, int column = 0);

// Columns `left` to `right` of a row blanked where they lie inside the
// frame's borders, which stay.
void clearInBody(int row, int left, int right);

// A text in a row of the body that ends inside the right border: at its
// column where it fits, else as far left as it needs down to `leftmost`, cut
// after its last word that fits there where it is longer still. The row is
// blanked from `leftmost` first, so that no longer text before it shows.
void writeInBody(int row, int column, int leftmost, std::string_view text);

// The body's last row and column inside its borders.
inline constexpr int kBodyLastRow = 23;
inline constexpr int kBodyLastColumn = 78;

}  // namespace print

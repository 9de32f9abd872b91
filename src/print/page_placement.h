#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/printer/page_printer.h"

namespace print {

// The rows of the line printer's form: eleven inches at six rows to the inch.
inline constexpr int kLineFormRows = 66;

// The font list that FdrG uses when it is handed an empty one; slot 1 is Sage's.
const std::vector<std::string>& defaultFonts();

// Places a text on the page at the row nZei and column nSpa with the pitches
// and offsets of the print state, in font slot `slot` (from 1) of `fonts` (the
// default list when empty). Rows below 80 are text rows counted down from the
// top of the printable area; where the layout states no pitch, the font's
// cell makes the line printer's page of 80 columns and 66 rows, shrunk with
// the font where it would not fit between the offset and as far from the
// paper's right edge (never nearer than 5 mm), so that the page stands
// centred. The text is set into its columns, narrowed where it is wider than
// they are. Rows of 80 and more, and their columns, are distances in 0.1 mm.
// A text in rows is set narrower where it would run past that right end, or
// where it is longer than `columns` (when above 0), its trailing blanks
// counted: as high as it was where it stays 60 % of its width, else smaller
// as well, never below 8 points. Leaves nZei and nSpa at the row and column where the text ends and
// aPenPos at the returned concatenation point.
rt::printer::PagePoint FdrG(rt::printer::PagePrinter& page, std::string_view text, int slot,
                            const std::vector<std::string>& fonts, int columns = 0);
// FdrG at `row` and `column` in the named font rather than at nZei and nSpa.
rt::printer::PagePoint placeText(rt::printer::PagePrinter& page, std::string_view text, double row, double column,
                                 std::string_view font, int columns = 0);

// A point on the paper in 0.1 mm: a baseline's distance from the top edge,
// a text's start from the left edge.
struct PaperSpot {
  double top = 0;
  double left = 0;
};
// Where Sage's text row `row` and column `column` in the named font stand on
// the paper, as placeText sets them.
PaperSpot gridSpot(rt::printer::PagePrinter& page, double row, double column, std::string_view font);
// Draws the text in the named font from the spot, set narrower as placeText
// sets it where it is wider than `width` (0.1 mm, 0 for any width); the box
// it took.
rt::printer::TextBox placeAt(rt::printer::PagePrinter& page, std::string_view text, PaperSpot spot,
                             std::string_view font, double width = 0);

// A letterhead picture covers the whole first page. Its head stands above
// kLetterheadHeadBottom and its foot below kLetterheadFootTop (0.1 mm from the
// paper's top edge); the first row of a page (6) begins below the head, and a
// page that carries a letterhead ends its rows above the foot.
inline constexpr int kLetterheadHeadBottom = 250;
inline constexpr int kLetterheadFootTop = 2650;

// Whether text row `row` in the named font stands wholly on the printable
// area of the page, and above `floor` (0.1 mm from the paper's top edge, 0
// for none): a row of 80 or more is a distance, never a row.
bool rowOnPage(rt::printer::PagePrinter& page, double row, std::string_view font, int floor = 0);

// A page printer job on the named printer (the default one when blank);
// orientation 2 is landscape, anything else portrait.
rt::printer::PagePrinter PrinterPS(std::string_view printerName = {}, int orientation = 1);

// A picture file over one whole page of the default printer, in a job of its own.
void BitmapDr(std::string_view file);

}  // namespace print

#include "print/page_placement.h"

#include <algorithm>
#include <cmath>

#include "print/print_state.h"
#include "print/print_values.h"
#include "print/value_names.h"
#include "rt/os/paths.h"
#include "rt/printer/font.h"

namespace print {

namespace {

constexpr int kPageRowLimit = 80;
// The line printer's page that every list and form is laid out on: 80
// columns, and its form's rows.
constexpr int kGridColumns = 80;
constexpr int kGridRows = kLineFormRows;

// A pitch of 0 means the font's cell; a cell of no size would divide by zero.
double pitch(double stated, double cell) {
  double value = stated > 0 ? stated : cell;
  return value > 0 ? value : 1;
}

// The pitches of text rows and columns on the page, and the font's cell.
struct Grid {
  double rowPitch = 1;
  double columnPitch = 1;
  rt::printer::FontCell cell;
};

// What a printer cannot reach at the paper's side at the least, whatever the
// printer says (a PDF says nothing): common printers need up to 5 mm.
constexpr double kLeastMargin = 50;

// Where the text grid's columns stand across the paper, from its left edge.
struct Band {
  double left = 0;
  double right = 0;
};

// From the layout's offset to as far from the right edge, so that the grid
// stands centred, and never nearer to the right edge than a printer reaches.
Band gridBand(const rt::printer::PaperSize& paper, const Geometry& layout) {
  const double least =
      std::max({kLeastMargin, static_cast<double>(paper.x0), static_cast<double>(paper.width - paper.x1)});
  const double left = 2.0 * paper.x0 + layout.offsetX;
  return {left, std::min<double>(paper.x1, paper.width - std::max(left, least))};
}

// The pitches the layout states, or, where it states none, the font's cell
// made smaller where the grid would not fit its band (its last row leaves a
// row's height for the descent); the font shrinks alike, as a page printed to fit.
Grid textGrid(rt::printer::PagePrinter& page, const Geometry& layout, rt::printer::FontCell cell) {
  const rt::printer::PaperSize paper = page.paperSize();
  const Band band = gridBand(paper, layout);
  const double fitRow = std::max((paper.y1 - paper.y0 - layout.offsetY) / (kGridRows + 1), 1.0);
  const double fitColumn = std::max((band.right - band.left) / kGridColumns, 1.0);
  Grid grid{pitch(layout.rowPitch, cell.height), pitch(layout.columnPitch, cell.width), cell};
  double factor = 1;
  if (layout.rowPitch <= 0 && grid.rowPitch > fitRow) {
    // Rows stand at whole units: the font leaves the one a row may lose.
    factor = (fitRow - 1) / grid.rowPitch;
    grid.rowPitch = fitRow;
  }
  if (layout.columnPitch <= 0 && grid.columnPitch > fitColumn) {
    factor = std::min(factor, fitColumn / grid.columnPitch);
    grid.columnPitch = fitColumn;
  }
  if (factor < 1) grid.cell = page.shrinkFont(factor);
  return grid;
}

std::string_view fontName(int slot, const std::vector<std::string>& fonts) {
  const std::vector<std::string>& list = fonts.empty() ? defaultFonts() : fonts;
  if (slot < 1 || slot > static_cast<int>(list.size())) return {};
  return list[slot - 1];
}

// A PDF's page is its paper rounded down to whole points.
constexpr double kEdgeSlack = 1;

// A text too wide for its room is set narrower, as high as it was, down to
// this share of its width; only beyond that its letters go smaller as well,
// never below kLeastPoints, and narrower still for what remains.
constexpr double kNarrowest = 0.6;
constexpr double kLeastPoints = 8;

// The current font made to take the factor of its width.
void fitFont(rt::printer::PagePrinter& page, double factor) {
  if (factor >= 1 || factor <= 0) return;
  const double least = std::min(1.0, kLeastPoints / page.font().points);
  const double height = std::clamp(factor / kNarrowest, least, 1.0);
  page.shrinkFont(height);
  page.narrowFont(factor / height);
}

// The pitch that keeps the text in the grid's band and inside its columns;
// the font is made narrower by as much, so that no text is cut off.
double narrowed(rt::printer::PagePrinter& page, const rt::printer::PaperSize& paper, const Geometry& layout, double x,
                std::string_view text, double textPitch, int columns) {
  const std::size_t visible = text.find_last_not_of(' ') + 1;
  if (visible == 0) return textPitch;
  // Texts set into columns are padded alike by their caller, so that their
  // figures stand under one another: the blanks count as they do. A text of
  // its own is as wide as it is drawn: a line in a proportional font, mostly
  // narrower than its columns, keeps its size where it ends before the edge.
  double width = static_cast<double>(text.size()) * textPitch;
  if (columns <= 0) {
    const rt::printer::TextBox drawn = page.measure(text.substr(0, visible), textPitch);
    width = drawn.right - drawn.left;
  }
  const double room = gridBand(paper, layout).right - paper.x0 - kEdgeSlack - x;
  double factor = std::min(1.0, room / width);
  if (columns > 0) factor = std::min(factor, static_cast<double>(columns) / static_cast<double>(text.size()));
  if (factor >= 1 || factor <= 0) return textPitch;
  fitFont(page, factor);
  return textPitch * factor;
}

}  // namespace

const std::vector<std::string>& defaultFonts() {
  static const std::vector<std::string> fonts = {
      "12.Courier New",     "12.Arial",           "10.Arial",      "12.Courier New Fett",
      "12.Times New Roman", "10.Times New Roman", "12.Arial Fett", "12.Arial Kursiv Fett",
  };
  return fonts;
}

rt::printer::PagePoint FdrG(rt::printer::PagePrinter& page, std::string_view text, int slot,
                            const std::vector<std::string>& fonts, int columns) {
  return placeText(page, text, numberValue(var::nZei), numberValue(var::nSpa), fontName(slot, fonts), columns);
}

rt::printer::PagePoint placeText(rt::printer::PagePrinter& page, std::string_view text, double row, double column,
                                 std::string_view font, int columns) {
  rt::printer::PaperSize paper = page.paperSize();
  double height = paper.y1 - paper.y0;
  rt::printer::FontCell cell = page.setFont(font);
  Geometry layout = geometry();
  double rowPitch = pitch(layout.rowPitch, cell.height);
  double columnPitch = pitch(layout.columnPitch, cell.width);

  rt::printer::PagePoint at;
  // Distances count from the layout's offset, text columns from the grid's band.
  double origin = layout.offsetX + paper.x0;
  // Text rows and columns set the text into its columns; distances place it as it is.
  double textPitch = 0;
  if (row < kPageRowLimit) {
    const Grid grid = textGrid(page, layout, cell);
    rowPitch = grid.rowPitch;
    columnPitch = textPitch = grid.columnPitch;
    at.y = height - layout.offsetY - std::trunc(row * rowPitch);
    origin = gridBand(paper, layout).left - paper.x0;
    at.x = origin + std::trunc(column * columnPitch);
    textPitch = narrowed(page, paper, layout, at.x, text, textPitch, columns);
  } else {
    at.y = height - layout.offsetY - row;
    at.x = origin + column;
  }
  rt::printer::PagePoint end = page.drawText(at, text, textPitch).concatenation;
  setPenPosition(end.x, end.y);
  setValue(var::nZei, std::trunc((height - layout.offsetY - at.y - end.y) / rowPitch));
  setValue(var::nSpa, std::trunc((at.x + end.x - origin) / columnPitch));
  return end;
}

PaperSpot gridSpot(rt::printer::PagePrinter& page, double row, double column, std::string_view font) {
  const rt::printer::PaperSize paper = page.paperSize();
  const Geometry layout = geometry();
  const Grid grid = textGrid(page, layout, page.setFont(font));
  // placeText's baseline counts up from the printable area's foot.
  return {paper.height - paper.y1 + layout.offsetY + std::trunc(row * grid.rowPitch),
          gridBand(paper, layout).left + std::trunc(column * grid.columnPitch)};
}

rt::printer::TextBox placeAt(rt::printer::PagePrinter& page, std::string_view text, PaperSpot spot,
                             std::string_view font, double width) {
  const rt::printer::PaperSize paper = page.paperSize();
  page.setFont(font);
  if (width > 0) {
    const rt::printer::TextBox drawn = page.measure(text);
    if (const double wide = drawn.right - drawn.left; wide > width) fitFont(page, width / wide);
  }
  return page.drawText({spot.left - paper.x0, paper.height - spot.top - paper.y0}, text);
}

bool rowOnPage(rt::printer::PagePrinter& page, double row, std::string_view font, int floor) {
  if (row >= kPageRowLimit) return false;
  rt::printer::PaperSize paper = page.paperSize();
  Geometry layout = geometry();
  const Grid grid = textGrid(page, layout, page.setFont(font));
  double baseline = paper.y1 - paper.y0 - layout.offsetY - std::trunc(row * grid.rowPitch);
  // The baseline counts from the printable area's foot, which stands y0 above the paper's edge.
  const double lowest = floor > 0 ? std::max(0.0, static_cast<double>(paper.height - floor - paper.y0)) : 0.0;
  return baseline - grid.cell.descent >= lowest;
}

rt::printer::PagePrinter PrinterPS(std::string_view printerName, int orientation) {
  return rt::printer::openPagePrinter(
      printerName, orientation == 2 ? rt::printer::Orientation::Landscape : rt::printer::Orientation::Portrait);
}

void BitmapDr(std::string_view file) { tellPrintOutcome(rt::printer::printPicturePage(rt::os::hostPath(file))); }

}  // namespace print

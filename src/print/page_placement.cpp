#include "print/page_placement.h"

#include <cmath>

#include "print/print_values.h"
#include "print/value_names.h"
#include "rt/os/paths.h"
#include "rt/printer/font.h"

namespace print {

namespace {

constexpr int kPageRowLimit = 80;

// A pitch of 0 means the font's cell; a cell of no size would divide by zero.
double pitch(double stated, double cell) {
  double value = stated > 0 ? stated : cell;
  return value > 0 ? value : 1;
}

std::string fontName(int slot, const std::vector<std::string>& fonts) {
  const std::vector<std::string>& list = fonts.empty() ? defaultFonts() : fonts;
  if (slot < 1 || slot > static_cast<int>(list.size())) return {};
  return list[slot - 1];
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
                            const std::vector<std::string>& fonts) {
  rt::printer::PaperSize paper = page.paperSize();
  double height = paper.y1 - paper.y0;
  rt::printer::FontCell cell = page.setFont(fontName(slot, fonts));
  Geometry layout = geometry();
  double rowPitch = pitch(layout.rowPitch, cell.height);
  double columnPitch = pitch(layout.columnPitch, cell.width);

  double row = numberValue(var::nZei);
  double column = numberValue(var::nSpa);
  rt::printer::PagePoint at;
  if (row < kPageRowLimit) {
    at.y = height - layout.offsetY - std::trunc(row * rowPitch);
    at.x = layout.offsetX + paper.x0 + std::trunc(column * columnPitch);
  } else {
    at.y = height - layout.offsetY - row;
    at.x = layout.offsetX + paper.x0 + column;
  }
  rt::printer::PagePoint end = page.drawText(at, text).concatenation;
  setValue(var::aPenPos, rt::Value::array({end.x, end.y}));
  setValue(var::nZei, std::trunc((height - layout.offsetY - at.y - end.y) / rowPitch));
  setValue(var::nSpa, std::trunc((at.x + end.x - layout.offsetX - paper.x0) / columnPitch));
  return end;
}

bool rowOnPage(rt::printer::PagePrinter& page, double row, const std::vector<std::string>& fonts) {
  if (row >= kPageRowLimit) return false;
  rt::printer::PaperSize paper = page.paperSize();
  rt::printer::FontCell cell = page.setFont(fontName(1, fonts));
  Geometry layout = geometry();
  double baseline = paper.y1 - paper.y0 - layout.offsetY - std::trunc(row * pitch(layout.rowPitch, cell.height));
  return baseline - cell.descent >= 0;
}

rt::printer::PagePrinter PrinterPS(std::string_view printerName, int orientation) {
  return rt::printer::openPagePrinter(
      printerName, orientation == 2 ? rt::printer::Orientation::Landscape : rt::printer::Orientation::Portrait);
}

void BitmapDr(std::string_view file) { rt::printer::printPicturePage(rt::os::hostPath(file)); }

}  // namespace print

/*
 * Runs a print job over a page surface and keeps the current font with its measured cells.
 * startDocument only marks the job open; the first drawing begins the surface's first page, and
 * endDocument ends it. Surface calls that begin, change, draw or end pages run through guarded,
 * which abandons the document on an error and passes the error on. Fonts are read once by name,
 * then made current, shrunk or narrowed as a copy.
 */
#include "rt/printer/page_printer.h"

#include <utility>

#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/printer/printers.h"

namespace rt::printer {

PagePrinter::PagePrinter(std::unique_ptr<PageSurface> surface)
    : surface_(std::move(surface)), font_(parseFont(kDefaultFont)) {}

PagePrinter::~PagePrinter() { abandon(); }

// Moving the map keeps its fonts at their addresses, so named_ still points into fonts_. The
// source is left not open, so its destructor abandons nothing.
PagePrinter::PagePrinter(PagePrinter&& other) noexcept
    : surface_(std::move(other.surface_)),
      font_(std::move(other.font_)),
      fonts_(std::move(other.fonts_)),
      named_(std::exchange(other.named_, nullptr)),
      cells_(std::move(other.cells_)),
      open_(std::exchange(other.open_, false)),
      begun_(std::exchange(other.begun_, false)) {}

PagePrinter& PagePrinter::operator=(PagePrinter&& other) noexcept {
  if (this != &other) {
    // Must come before surface_ is replaced, as the open document belongs to the old surface.
    abandon();
    surface_ = std::move(other.surface_);
    font_ = std::move(other.font_);
    fonts_ = std::move(other.fonts_);
    named_ = std::exchange(other.named_, nullptr);
    cells_ = std::move(other.cells_);
    open_ = std::exchange(other.open_, false);
    begun_ = std::exchange(other.begun_, false);
  }
  return *this;
}

PaperSize PagePrinter::paperSize() const { return surface_->paperSize(); }

template <class Step>
void PagePrinter::guarded(Step&& step) {
  try {
    step();
  } catch (...) {
    // Also clears open_, so that drawing on after a failure is refused by requireOpen.
    abandon();
    throw;
  }
}

void PagePrinter::requireOpen(const char* operation) const {
  if (!open_) throw Error(Error::Kind::Internal, operation, "kein Dokument begonnen");
}

void PagePrinter::startDocument() {
  if (open_) throw Error(Error::Kind::Internal, "Druckbeginn", "Dokument schon begonnen");
  open_ = true;
  begun_ = false;
}

void PagePrinter::beginFirstPage() {
  if (begun_) return;
  guarded([&] { surface_->begin(); });
  begun_ = true;
}

void PagePrinter::newPage() {
  requireOpen("Seitenwechsel");
  if (!begun_) return;
  guarded([&] { surface_->newPage(); });
}

std::string PagePrinter::endDocument() {
  requireOpen("Druckende");
  if (!begun_) {
    abandon();
    return {};
  }
  guarded([&] { surface_->end(); });
  // Cleared only after end has succeeded: abandon does nothing once open_ is false, so a failing
  // end could not drop the document.
  open_ = begun_ = false;
  return surface_->notice();
}

void PagePrinter::abandon() {
  if (!open_) return;
  open_ = begun_ = false;
  surface_->abandon();
}

FontCell PagePrinter::setFont(std::string_view name) {
  auto known = fonts_.find(name);
  if (known == fonts_.end()) {
    Font font = parseFont(name);
    // The family found is kept under the name asked for, so the surface is not asked again for
    // that name.
    font.face = surface_->family(font.face);
    known = fonts_.emplace(std::string(name), std::move(font)).first;
  }
  // Only size and narrowing can have changed since the font was named, so these are restored and
  // the measured cells stay valid.
  if (&known->second == named_) {
    font_.points = named_->points;
    font_.narrowing = named_->narrowing;
    return cell();
  }
  // Measured before font_, named_ and cells_ change, so that an error here leaves the three
  // matching each other.
  const FontCell cell = surface_->cell(known->second);
  font_ = known->second;
  named_ = &known->second;
  cells_.assign(1, {{font_.points, font_.narrowing}, cell});
  return cell;
}

FontCell PagePrinter::shrinkFont(double factor) {
  // Factors add up until setFont restores the size: 12 points shrunk twice by 0.5 are 3. A factor
  // of 1 or more changes nothing.
  if (factor < 1) font_.points *= factor;
  return cell();
}

FontCell PagePrinter::narrowFont(double factor) {
  if (factor < 1) font_.narrowing *= factor;
  return cell();
}

FontCell PagePrinter::cell() const {
  const std::pair size{font_.points, font_.narrowing};
  for (const auto& [measured, cell] : cells_)
    if (measured == size) return cell;
  // Texts narrowed each to its own size are measured anew; the font's few
  // sizes of every text stay.
  constexpr std::size_t kSizesKept = 4;
  // Only the last place changes hands: a fifth size replaces the fourth, and the first three stay
  // until setFont names another font.
  if (cells_.size() == kSizesKept) cells_.pop_back();
  return cells_.emplace_back(size, surface_->cell(font_)).second;
}

TextBox PagePrinter::box(double width) const {
  const FontCell cell = this->cell();
  return {0, -cell.descent, width, cell.ascent, {width, 0}};
}

TextBox PagePrinter::measure(std::string_view text, double pitch) const {
  return box(surface_->width(font_, text, pitch));
}

TextBox PagePrinter::drawText(PagePoint at, std::string_view text, double pitch) {
  requireOpen("Text");
  beginFirstPage();
  double width = 0;
  guarded([&] { width = surface_->drawText(font_, at, text, pitch); });
  return box(width);
}

void PagePrinter::drawPicture(const std::filesystem::path& file, PageRect rect) { drawPicture(file, rect, rect); }

void PagePrinter::drawPicture(const std::filesystem::path& file, PageRect rect, PageRect shown) {
  requireOpen("Bild");
  beginFirstPage();
  guarded([&] {
    // Checked inside guarded, so that a missing file drops the document just as a failed drawing
    // does.
    if (!std::filesystem::is_regular_file(file))
      throw Error(Error::Kind::File, "Bild", "Bilddatei fehlt", file.string());
    surface_->drawPicture(file, rect, shown);
  });
}

PagePrinter openPagePrinter(std::string_view printerName, Orientation orientation) {
  return PagePrinter(printers().openPage(trim(printerName), orientation));
}

std::string printPicturePage(const std::filesystem::path& file) {
  PagePrinter printer = openPagePrinter();
  PaperSize paper = printer.paperSize();
  printer.startDocument();
  printer.drawPicture(file, {0, 0, static_cast<double>(paper.width), static_cast<double>(paper.height)});
  return printer.endDocument();
}

}  // namespace rt::printer

/*
 * Wraps the PDF surface so that a finished file is passed on to a callback. Drawing and measuring
 * go straight to the wrapped surface; begin, end and notice add the callback's answer, which is
 * kept until the next begin.
 */
#include "rt/printer/internal/handed_on_surface.h"

#include <utility>

#include "rt/printer/pdf_surface.h"

namespace rt::printer {

namespace {

class HandedOnSurface : public PageSurface {
 public:
  HandedOnSurface(const std::filesystem::path& file, Orientation orientation, HandOn handOn)
      : file_(file), pdf_(openPdfFile(file, orientation)), handOn_(std::move(handOn)) {}

  PaperSize paperSize() const override { return pdf_->paperSize(); }
  std::string family(std::string_view face) const override { return pdf_->family(face); }
  void begin() override {
    notice_.clear();
    pdf_->begin();
  }
  void newPage() override { pdf_->newPage(); }
  // The file must be complete before handOn_ gets it, so the PDF is ended first. If either step
  // throws, notice_ stays as begin left it, empty.
  void end() override {
    pdf_->end();
    notice_ = handOn_(file_);
  }
  // An abandoned document never reaches handOn_.
  void abandon() noexcept override { pdf_->abandon(); }
  std::string notice() const override { return notice_; }
  FontCell cell(const Font& font) const override { return pdf_->cell(font); }
  double width(const Font& font, std::string_view text, double pitch) const override {
    return pdf_->width(font, text, pitch);
  }
  double drawText(const Font& font, PagePoint at, std::string_view text, double pitch) override {
    return pdf_->drawText(font, at, text, pitch);
  }
  void drawPicture(const std::filesystem::path& file, PageRect rect, PageRect shown) override {
    pdf_->drawPicture(file, rect, shown);
  }

 private:
  std::filesystem::path file_;
  std::unique_ptr<PageSurface> pdf_;
  HandOn handOn_;
  std::string notice_;
};

}  // namespace

// The PDF is opened while the surface is constructed, so whatever openPdfFile throws comes out of
// this call.
std::unique_ptr<PageSurface> openHandedOnPdf(const std::filesystem::path& file, Orientation orientation,
                                             HandOn handOn) {
  return std::make_unique<HandedOnSurface>(file, orientation, std::move(handOn));
}

}  // namespace rt::printer

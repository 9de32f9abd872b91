#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/printer/font.h"
#include "rt/printer/page_geometry.h"
#include "rt/printer/page_surface.h"

namespace rt::printer {

// The box of a text in 0.1 mm, relative to its start point on the baseline,
// and the concatenation point where following text would start.
struct TextBox {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  PagePoint concatenation;
};

// One page printer job: a document of pages on a printer or in a PDF file.
// Its first page begins with the first thing drawn on it, so that a job that
// draws nothing ends without a sheet. When a drawing or a page change fails,
// the document is dropped before the error travels on, so that nothing
// half-printed comes out; a job destroyed before its end is dropped as well.
class PagePrinter {
 public:
  explicit PagePrinter(std::unique_ptr<PageSurface> surface);
  ~PagePrinter();
  PagePrinter(PagePrinter&&) noexcept;
  PagePrinter& operator=(PagePrinter&&) noexcept;

  PaperSize paperSize() const;

  void startDocument();
  // Before anything is drawn there is no page to leave: nothing happens.
  void newPage();
  // What the user is to be told of the print: where it went when no printer
  // took it, or that it waits in a stopped queue; empty when it simply printed.
  [[nodiscard]] std::string endDocument();
  void abandon();
  bool documentOpen() const { return open_; }

  // Makes the font current for what follows; a blank name is the default
  // font. A family this machine does not have is drawn with the nearest one
  // the system substitutes, in the same size and style; a name that cannot be
  // read is a Printer error, and the current font stays.
  FontCell setFont(std::string_view name);
  // The current font made smaller by the factor (up to 1), as it is drawn from now on.
  FontCell shrinkFont(double factor);
  // The current font set narrower by the factor (up to 1), as high as it was.
  FontCell narrowFont(double factor);
  const Font& font() const { return font_; }

  // A pitch above 0 sets the text into columns of that width (PageSurface::width).
  TextBox measure(std::string_view text, double pitch = 0) const;
  // Draws the text with its baseline starting at the point; the box of what was drawn.
  TextBox drawText(PagePoint at, std::string_view text, double pitch = 0);
  // A .BMP or .JPG file stretched over the rectangle; a missing or unreadable
  // file is an error.
  void drawPicture(const std::filesystem::path& file, PageRect rect);
  // The same with only the part of it inside `shown` drawn, the rest left blank.
  void drawPicture(const std::filesystem::path& file, PageRect rect, PageRect shown);

 private:
  template <class Step>
  void guarded(Step&& step);
  void requireOpen(const char* operation) const;
  void beginFirstPage();
  // The box of a text of that width in the current font.
  TextBox box(double width) const;
  FontCell cell() const;

  std::unique_ptr<PageSurface> surface_;
  Font font_;
  // The fonts named so far, read and found once: a list names its font for every text.
  std::map<std::string, Font, std::less<>> fonts_;
  // The one of them that font_ is, in its own size or made smaller or
  // narrower, and the cells measured of it in these sizes and widths: a list
  // sets the same font again for every text and makes it smaller alike.
  const Font* named_ = nullptr;
  mutable std::vector<std::pair<std::pair<double, double>, FontCell>> cells_;
  bool open_ = false;
  bool begun_ = false;
};

// The default printer (a blank name) or the named one, in the orientation.
PagePrinter openPagePrinter(std::string_view printerName = {}, Orientation orientation = Orientation::Portrait);

// A picture file over one whole page of the default printer, in a job of its
// own; what the user is to be told of it, as endDocument gives it.
[[nodiscard]] std::string printPicturePage(const std::filesystem::path& file);

}  // namespace rt::printer

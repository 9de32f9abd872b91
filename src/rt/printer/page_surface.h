#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "rt/printer/font.h"
#include "rt/printer/page_geometry.h"

namespace rt::printer {

// What a page printer draws on: a system printer, a PDF file or a recording.
// Texts are CP850; every measure is in 0.1 mm. A failure is an rt::Error.
class PageSurface {
 public:
  virtual ~PageSurface() = default;

  virtual PaperSize paperSize() const = 0;
  // The installed family a face is drawn with: itself where this machine has
  // it, else the nearest one the system's font substitution finds.
  virtual std::string family(std::string_view face) const = 0;

  virtual void begin() = 0;
  virtual void newPage() = 0;
  // Hands the document to the printer or writes the file.
  virtual void end() = 0;
  // Drops the document: nothing of it is printed or kept. Never fails.
  virtual void abandon() noexcept = 0;
  // What the user is to be told of the ended document, such as where it went
  // when no printer took it; empty when it went where it was sent.
  virtual std::string notice() const { return {}; }

  // The font's cell, as wide as the font's narrowing makes it.
  virtual FontCell cell(const Font& font) const = 0;
  // A pitch above 0 sets the text into columns that wide, as a line printer
  // would: it is narrowed where it would be wider than its columns, so that
  // it never reaches into the next one, and a text of a fixed-pitch font
  // fills them. A narrowed font's text is narrower alike. The width is that
  // of what is drawn.
  virtual double width(const Font& font, std::string_view text, double pitch) const = 0;
  // The text's baseline starts at the point; the width of what is drawn, as width() gives it.
  virtual double drawText(const Font& font, PagePoint at, std::string_view text, double pitch) = 0;
  // The picture stretched over the rectangle, only its part inside `shown`.
  virtual void drawPicture(const std::filesystem::path& file, PageRect rect, PageRect shown) = 0;
};

}  // namespace rt::printer

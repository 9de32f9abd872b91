#pragma once

#include <QIODevice>
#include <QRawFont>
#include <QSizeF>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/printer/internal/pdf_content.h"
#include "rt/printer/internal/pdf_file.h"
#include "rt/printer/internal/pdf_font.h"

namespace rt::printer {

// A picture of the document, written once however often it is drawn.
struct PdfPicture {
  int resource = 0;
  int number = 0;
};

// A PDF document of pages of one size, written to the device as each page
// is done. Every page shares one resource dictionary of all fonts and
// pictures, written with the fonts at the end.
class PdfDocument {
 public:
  PdfDocument(QIODevice& out, std::string target, QSizeF pagePoints);

  PdfContent& page() { return page_; }
  // The document's font at the size of a font as Qt resolved it; only a
  // font that can be embedded goes into the file.
  PdfFace face(const QRawFont& raw);
  // A Printer error for a picture that cannot be read.
  const PdfPicture& picture(const std::filesystem::path& file);
  void endPage();
  void finish();

 private:
  PdfFile file_;
  QSizeF pagePoints_;
  int catalog_;
  int pages_;
  int resources_;
  int info_;
  PdfContent page_;
  std::vector<int> pageNumbers_;
  std::map<QString, int> fontIndex_;
  std::vector<std::unique_ptr<PdfFont>> fonts_;
  // By resource number.
  std::vector<PdfFace> faces_;
  std::map<std::filesystem::path, PdfPicture> pictures_;
};

}  // namespace rt::printer

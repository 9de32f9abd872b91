/*
 * Assembles a whole PDF out of pages, fonts and pictures, writing through a PdfFile. Objects refer
 * to each other by numbers reserved in advance, so pages and pictures can be written as they come
 * while fonts, resources and the page tree wait for finish(). Each page is filled through its
 * content stream and closed with endPage(). Fonts come last because their subsets depend on the
 * glyphs that all pages used. Call finish() once, after the last endPage().
 */
#include "rt/printer/internal/pdf_document.h"

#include <QImage>

#include "rt/core/error.h"

namespace rt::printer {

namespace {

// A page of 595 by 842 points gives [0 0 595 842].
QByteArray rectangle(QSizeF size) {
  QByteArray out = "[0 0 ";
  appendNumber(out, size.width());
  out += ' ';
  appendNumber(out, size.height());
  return out + ']';
}

// An image XObject of the picture's colours, its transparency as a soft mask.
void writePicture(PdfFile& file, int number, const QImage& image) {
  const QByteArray size = "/Width " + QByteArray::number(image.width()) + "/Height " +
                          QByteArray::number(image.height()) + "/BitsPerComponent 8";
  // Stays empty for a picture without transparency, which then gets no mask entry.
  QByteArray mask;
  if (image.hasAlphaChannel()) {
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    QByteArray bytes;
    bytes.reserve(alpha.width() * alpha.height());
    for (int row = 0; row < alpha.height(); ++row)
      bytes.append(reinterpret_cast<const char*>(alpha.constScanLine(row)), alpha.width());
    // The mask is an object of its own, written first, and the picture refers to it by number.
    const int maskNumber = file.reserve();
    file.stream(maskNumber, "/Type/XObject/Subtype/Image/ColorSpace/DeviceGray" + size, bytes);
    mask = "/SMask " + QByteArray::number(maskNumber) + " 0 R";
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  QByteArray bytes;
  bytes.reserve(rgb.width() * rgb.height() * 3);
  // Copied row by row, since QImage pads its rows to four bytes while the PDF expects them packed:
  // a row three pixels wide holds 9 bytes of colour but takes 12 in memory.
  for (int row = 0; row < rgb.height(); ++row)
    bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(row)), rgb.width() * 3);
  file.stream(number, "/Type/XObject/Subtype/Image/ColorSpace/DeviceRGB/Interpolate true" + size + mask, bytes);
}

}  // namespace

PdfDocument::PdfDocument(QIODevice& out, std::string target, QSizeF pagePoints)
    : file_(out, std::move(target)), pagePoints_(pagePoints) {
  // Reserved before anything else, because every page names the page tree as its parent long
  // before the tree itself is written.
  catalog_ = file_.reserve();
  pages_ = file_.reserve();
  resources_ = file_.reserve();
  info_ = file_.reserve();
}

PdfFace PdfDocument::face(const QRawFont& raw) {
  // The pixel size is left out of the key, so that all sizes of a font share one PdfFont and one
  // embedded program. The line breaks keep neighbouring fields from running together.
  const QString key = raw.familyName() + '\n' + raw.styleName() + '\n' + QString::number(raw.weight()) + '\n' +
                      QString::number(static_cast<int>(raw.style()));
  auto known = fontIndex_.find(key);
  if (known == fontIndex_.end()) {
    known = fontIndex_.emplace(key, static_cast<int>(fonts_.size())).first;
    fonts_.push_back(std::make_unique<PdfFont>(raw));
  }
  // The fonts are held by pointer, so this address, which the faces keep, stays valid when the
  // list grows.
  PdfFont& font = *fonts_[known->second];
  const int size = font.size(raw);
  // A size that already has an object number has its face in the list. A new size reserves a
  // number and takes the next resource index: the first face is F0, the second F1.
  if (font.number(size) >= 0)
    for (const PdfFace& face : faces_)
      if (face.font == &font && face.size == size) return face;
  font.setNumber(size, file_.reserve());
  faces_.push_back({&font, size, static_cast<int>(faces_.size())});
  return faces_.back();
}

const PdfPicture& PdfDocument::picture(const std::filesystem::path& file) {
  auto known = pictures_.find(file);
  if (known != pictures_.end()) return known->second;
  const QImage image(QString::fromStdString(file.string()));
  // Thrown before a number is reserved or the path remembered, so a file that cannot be read
  // leaves nothing behind in the document.
  if (image.isNull()) throw Error(Error::Kind::File, "Bild", "Bilddatei kann nicht gelesen werden", file.string());
  const PdfPicture picture{static_cast<int>(pictures_.size()), file_.reserve()};
  writePicture(file_, picture.number, image);
  // Remembered by path: a letterhead drawn on fifty pages is decoded and written once.
  return pictures_.emplace(file, picture).first->second;
}

void PdfDocument::endPage() {
  const int content = file_.reserve();
  const int number = file_.reserve();
  // The page names neither its size nor its resources; it inherits both from the page tree that
  // finish() writes.
  file_.object(number, "<</Type/Page/Parent " + QByteArray::number(pages_) + " 0 R/Contents " +
                           QByteArray::number(content) + " 0 R>>");
  pageNumbers_.push_back(number);
  // Only the number is needed by now, as the content may be written later. The call swaps buffers,
  // so clear() has to empty whatever came back.
  file_.laterStream(content, page_.finish());
  page_.clear();
}

void PdfDocument::finish() {
  for (const auto& font : fonts_)
    if (font->embeddable()) font->write(file_);
  // Faces of fonts that cannot be embedded are left out here just as their fonts were not written
  // above.
  QByteArray fonts;
  for (const PdfFace& face : faces_)
    if (face.font->embeddable())
      fonts +=
          "/F" + QByteArray::number(face.resource) + ' ' + QByteArray::number(face.font->number(face.size)) + " 0 R";
  QByteArray pictures;
  for (const auto& [path, picture] : pictures_)
    pictures += "/Im" + QByteArray::number(picture.resource) + ' ' + QByteArray::number(picture.number) + " 0 R";
  file_.object(resources_, "<</Font<<" + fonts + ">>/XObject<<" + pictures + ">>/ProcSet[/PDF/Text/ImageB/ImageC]>>");
  QByteArray kids;
  for (int number : pageNumbers_) kids += QByteArray::number(number) + " 0 R\n";
  file_.object(pages_, "<</Type/Pages/Resources " + QByteArray::number(resources_) + " 0 R/MediaBox" +
                           rectangle(pagePoints_) + "/Count " +
                           QByteArray::number(static_cast<qulonglong>(pageNumbers_.size())) + "/Kids[" + kids + "]>>");
  file_.object(catalog_, "<</Type/Catalog/Pages " + QByteArray::number(pages_) + " 0 R>>");
  file_.object(info_, "<</Creator(qira)/Producer(qira)>>");
  // The cross-reference table needs the offsets of all objects, so this has to come after the last
  // of them.
  file_.finish(catalog_, info_);
}

}  // namespace rt::printer

#include "rt/printer/qt_page_surface.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QSaveFile>

#include <array>
#include <map>
#include <optional>
#include <tuple>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/os/memory.h"
#include "rt/printer/internal/glyph_table.h"

namespace rt::printer {

namespace {

QString toQt(std::string_view cp850) { return QString::fromStdString(cp850ToUtf8(cp850)); }

QPageLayout::Orientation qtOrientation(Orientation orientation) {
  return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

[[noreturn]] void fail(const char* operation, std::string_view description, const std::string& target) {
  throw Error(Error::Kind::Printer, operation, std::string(description), target);
}

// What the printer and the PDF surfaces share: the painter, the fonts and
// the conversion from page points to device pixels.
class QtPageSurface : public PageSurface {
 public:
  // The page keeps its layout for the whole job.
  PaperSize paperSize() const override {
    if (paper_) return *paper_;
    QPageLayout layout = device().pageLayout();
    QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    paper_ = paperFromMillimetres(paper.width(), paper.height(), margins.left(), margins.top(), margins.right(),
                                  margins.bottom());
    return *paper_;
  }

  std::string family(std::string_view face) const override {
    auto known = families_.find(face);
    if (known == families_.end()) {
      const std::string found = QFontInfo(QFont(QString::fromStdString(std::string(face)))).family().toStdString();
      known = families_.emplace(std::string(face), found).first;
    }
    return known->second;
  }

  void begin() override {
    // Nothing of a dropped document goes into the next one.
    row_ = GlyphRow();
    if (!painter_.begin(&device())) fail("Druckbeginn", "Drucker kann nicht beginnen", target_);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  }

  void newPage() override {
    drawRow();
    if (!device().newPage()) fail("Seitenwechsel", "Drucker nimmt keine neue Seite an", target_);
    check();
  }

  FontCell cell(const Font& font) const override { return measured(font).cell; }

  double width(const Font& font, std::string_view text, double pitch) const override {
    return setting(advance(measured(font), text), text.size(), pitch).width;
  }

  double drawText(const Font& font, PagePoint at, std::string_view text, double pitch) override {
    const Measured& kept = measured(font);
    const DevicePoint point = toDevice(paperSize(), device().logicalDpiY(), at);
    const Setting set = setting(advance(kept, text), text.size(), pitch);
    if (set.narrowing == 1 && kept.glyphs.spells(text)) {
      if (!row_.takes(kept.glyphs, point.y)) drawRow();
      row_.add(kept.glyphs, QPointF(point.x, point.y), text);
      return set.width;
    }
    drawRow();
    if (&kept != painterFont_) {
      painter_.setFont(kept.font);
      painterFont_ = &kept;
    }
    const QString qtText = toQt(text);
    if (set.narrowing == 1) {
      painter_.drawText(QPointF(point.x, point.y), qtText);
    } else {
      painter_.save();
      painter_.translate(point.x, point.y);
      painter_.scale(set.narrowing, 1);
      painter_.drawText(QPointF(0, 0), qtText);
      painter_.restore();
    }
    check();
    return set.width;
  }

  void drawPicture(const std::filesystem::path& file, PageRect rect) override {
    QImage picture(QString::fromStdString(file.string()));
    if (picture.isNull()) throw Error(Error::Kind::File, "Bild", "Bilddatei kann nicht gelesen werden", file.string());
    drawRow();
    double dpi = device().logicalDpiY();
    DevicePoint topLeft = toDevice(paperSize(), dpi, {rect.x0, rect.y1});
    DevicePoint bottomRight = toDevice(paperSize(), dpi, {rect.x1, rect.y0});
    painter_.drawImage(QRectF(QPointF(topLeft.x, topLeft.y), QPointF(bottomRight.x, bottomRight.y)), picture);
    check();
  }

 protected:
  explicit QtPageSurface(std::string target) : target_(std::move(target)) { rt::os::keepLargeBlocks(); }

  virtual QPagedPaintDevice& device() const = 0;
  // A Printer error when the device reports one.
  virtual void check() const {}

  // How a text goes into its columns: narrowed by a factor where it is wider
  // than they are, and its width as drawn.
  struct Setting {
    double narrowing = 1;
    double width = 0;
  };

  // A font as drawn, with its measures; a list prints in a few fonts, each
  // made once.
  struct Measured {
    QFont font;
    QFontMetricsF metrics;
    FontCell cell;
    GlyphTable glyphs;
  };

  const Measured& measured(const Font& font) const {
    auto key = std::make_tuple(font.face, font.points, font.bold, font.italic);
    auto known = fonts_.find(key);
    if (known != fonts_.end()) return known->second;
    QFont qt = qtFont(font);
    QFontMetricsF metrics(qt, &device());
    const double dpi = device().logicalDpiY();
    const FontCell cell{toPageUnits(metrics.averageCharWidth(), dpi), toPageUnits(metrics.lineSpacing(), dpi),
                        toPageUnits(metrics.ascent(), dpi), toPageUnits(metrics.descent(), dpi)};
    return fonts_.emplace(key, Measured{qt, metrics, cell, GlyphTable(QFont(qt, &device()), metrics)})
        .first->second;
  }

  // The texts gathered on the current row go on the page, so that whatever
  // comes next is drawn after them, as it was asked for.
  void drawRow() {
    if (row_.empty()) return;
    const double baseline = row_.baseline();
    painter_.drawGlyphRun(QPointF(0, baseline), row_.take());
    check();
  }

  // A text's natural advance in device pixels, unshaped where the font's
  // glyph table spells it.
  static double advance(const Measured& kept, std::string_view text) {
    return kept.glyphs.spells(text) ? kept.glyphs.advance(text) : kept.metrics.horizontalAdvance(toQt(text));
  }

  // A text of `characters` whose natural advance is in device pixels.
  Setting setting(double advance, std::size_t characters, double pitch) const {
    const double natural = toPageUnits(advance, device().logicalDpiX());
    const double columns = pitch * static_cast<double>(characters);
    if (pitch <= 0 || natural <= columns) return {1, natural};
    return {columns / natural, columns};
  }

  QFont qtFont(const Font& font) const {
    QFont qt(QString::fromStdString(font.face));
    qt.setPointSizeF(font.points);
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    qt.setHintingPreference(QFont::PreferNoHinting);
    return qt;
  }

  QPainter painter_;
  std::string target_;

 private:
  mutable std::optional<PaperSize> paper_;
  mutable std::map<std::string, std::string, std::less<>> families_;
  mutable std::map<std::tuple<std::string, double, bool, bool>, Measured> fonts_;
  const Measured* painterFont_ = nullptr;
  GlyphRow row_;
};

class PrinterSurface : public QtPageSurface {
 public:
  PrinterSurface(const QPrinterInfo& info, Orientation orientation)
      : QtPageSurface(info.printerName().toStdString()), printer_(info, QPrinter::HighResolution) {
    printer_.setPageOrientation(qtOrientation(orientation));
  }

  ~PrinterSurface() override { abandon(); }

  void end() override {
    drawRow();
    bool ended = painter_.end();
    if (!ended || printer_.printerState() == QPrinter::Error) fail("Druckende", "Druckauftrag fehlgeschlagen", target_);
  }

  void abandon() noexcept override {
    if (!painter_.isActive()) return;
    printer_.abort();
    painter_.end();
  }

 protected:
  QPagedPaintDevice& device() const override { return printer_; }
  void check() const override {
    if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted)
      fail("Drucken", "Drucker meldet einen Fehler", target_);
  }

 private:
  mutable QPrinter printer_;
};

class PdfSurface : public QtPageSurface {
 public:
  PdfSurface(const std::filesystem::path& file, Orientation orientation, Sheet sheet)
      : QtPageSurface(file.string()), file_(QString::fromStdString(file.string())) {
    if (!file_.open(QIODevice::WriteOnly)) fail("PDF", "PDF-Datei kann nicht angelegt werden", target_);
    writer_ = std::make_unique<QPdfWriter>(&file_);
    const QPageSize size(sheet == Sheet::Letter ? QPageSize::Letter : QPageSize::A4);
    writer_->setPageLayout(QPageLayout(size, qtOrientation(orientation), QMarginsF()));
    writer_->setCreator("qira");
  }

  ~PdfSurface() override { abandon(); }

  void end() override {
    drawRow();
    painter_.end();
    if (!file_.commit()) fail("PDF", "PDF-Datei kann nicht geschrieben werden", target_);
  }

  void abandon() noexcept override {
    if (painter_.isActive()) painter_.end();
    file_.cancelWriting();
  }

 protected:
  QPagedPaintDevice& device() const override { return *writer_; }

 private:
  QSaveFile file_;
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace

std::unique_ptr<PageSurface> openSystemPrinter(std::string_view printerName, Orientation orientation) {
  QPrinterInfo info = printerName.empty() ? QPrinterInfo::defaultPrinter()
                                          : QPrinterInfo::printerInfo(QString::fromStdString(std::string(printerName)));
  if (info.isNull()) return nullptr;
  return std::make_unique<PrinterSurface>(info, orientation);
}

std::unique_ptr<PageSurface> openPdfFile(const std::filesystem::path& file, Orientation orientation, Sheet sheet) {
  return std::make_unique<PdfSurface>(file, orientation, sheet);
}

}  // namespace rt::printer

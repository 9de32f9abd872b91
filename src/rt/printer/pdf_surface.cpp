#include "rt/printer/pdf_surface.h"

#include <QGlyphRun>
#include <QPageLayout>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/os/file.h"
#include "rt/os/memory.h"
#include "rt/os/paths.h"
#include "rt/printer/internal/font_measures.h"
#include "rt/printer/internal/measuring_device.h"
#include "rt/printer/internal/pdf_document.h"
#include "rt/printer/internal/qt_paper.h"

namespace rt::printer {

namespace {

// Fonts are measured and texts placed in the pixels of a 1200 dpi page, as
// printers of that resolution set them; the file holds points.
constexpr int kDpi = 1200;
constexpr double kPoints = 72.0 / kDpi;

class PdfSurface : public MeasuredSurface {
 public:
  PdfSurface(const std::filesystem::path& file, Orientation orientation, Sheet sheet)
      : MeasuredSurface(device_),
        target_(file.string()),
        layout_(QPageSize(sheet == Sheet::Letter ? QPageSize::Letter : QPageSize::A4),
                orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()),
        device_(kDpi, layout_.fullRectPixels(kDpi).size()),
        file_(QString::fromStdString(target_)),
        top_(layout_.fullRectPoints().height()) {
    rt::os::keepLargeBlocks();
    if (!file_.open(QIODevice::WriteOnly))
      throw Error(Error::Kind::Printer, "PDF", "PDF-Datei kann nicht angelegt werden", rt::os::pathText(target_));
  }

  ~PdfSurface() override { abandon(); }

  PaperSize paperSize() const override {
    if (!paper_) paper_ = paperOf(layout_);
    return *paper_;
  }

  void begin() override {
    // Nothing of a dropped document goes into the next one.
    fonts_.clear();
    document_.emplace(file_, target_, layout_.fullRectPoints().size());
  }

  void newPage() override { document_->endPage(); }

  void end() override {
    document_->endPage();
    document_->finish();
    document_.reset();
    // The file's last bytes leave its buffer and reach the disk within
    // commit(), which reports neither failing; a file so cut goes, as any.
    if (!file_.flush() || !rt::os::handToDisk(file_.handle())) file_.cancelWriting();
    if (!file_.commit()) failWriting(target_);
  }

  void abandon() noexcept override {
    document_.reset();
    file_.cancelWriting();
  }

  double drawText(const Font& font, PagePoint at, std::string_view text, double pitch) override {
    const Measured& kept = measures_.measured(font);
    const Setting set = measures_.setting(font, text, pitch);
    const DevicePoint point = toDevice(paperSize(), kDpi, at);
    if (set.spelled)
      drawSpelled(kept, point, text, set.narrowing);
    else
      drawShaped(kept, point, text, set.narrowing);
    return set.width;
  }

  void drawPicture(const std::filesystem::path& file, PageRect rect, PageRect shown) override {
    const PdfPicture& picture = document_->picture(file);
    document_->page().picture(picture.resource, inPoints(rect), inPoints(shown));
  }

 private:
  double top() const { return top_; }

  PdfContent::Box inPoints(PageRect rect) const {
    const DevicePoint topLeft = toDevice(paperSize(), kDpi, {rect.x0, rect.y1});
    const DevicePoint bottomRight = toDevice(paperSize(), kDpi, {rect.x1, rect.y0});
    return {topLeft.x * kPoints, top() - bottomRight.y * kPoints, (bottomRight.x - topLeft.x) * kPoints,
            (bottomRight.y - topLeft.y) * kPoints};
  }

  // The faces of the fonts drawn, with their size in points and the
  // characters drawn in them so far; a list draws text after text in the
  // same font, mostly in characters it has drawn before.
  struct Face : PdfFace {
    double points = 0;
    std::array<bool, 256> drawn{};
  };

  Face& faceOf(const Measured& kept) {
    auto known = fonts_.find(&kept);
    if (known == fonts_.end()) {
      const QRawFont& raw = kept.glyphs.rawFont();
      known = fonts_.emplace(&kept, Face{document_->face(raw), raw.pixelSize() * kPoints}).first;
    }
    return known->second;
  }

  // A text the font's glyph table spells: one glyph a character.
  void drawSpelled(const Measured& kept, DevicePoint point, std::string_view text, double narrowing) {
    Face& used = faceOf(kept);
    glyphs_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      glyphs_[i] = kept.glyphs.glyph(text[i]);
      if (used.drawn[byte]) continue;
      used.font->use(glyphs_[i], cp850ToUnicode(byte));
      used.drawn[byte] = true;
    }
    if (used.font->embeddable()) {
      document_->page().moveTo(point.x * kPoints, top() - point.y * kPoints, used.resource, used.points, narrowing);
      document_->page().glyphs(glyphs_.data(), glyphs_.size());
      return;
    }
    offsets_.clear();
    double offset = 0;
    for (char byte : text) {
      offsets_.push_back(offset);
      offset += kept.glyphs.advance(std::string_view(&byte, 1));
    }
    drawOutlines(kept.glyphs.rawFont(), used, point, narrowing);
  }

  // Any other text as Qt shapes it, kerned and with the characters its font
  // lacks taken from another one.
  void drawShaped(const Measured& kept, DevicePoint point, std::string_view text, double narrowing) {
    QTextLayout layout(toQt(text), kept.font, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<uint> characters = layout.text().toUcs4();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      const QRawFont raw = run.rawFont();
      const PdfFace face = document_->face(raw);
      for (const char32_t character : characters) {
        const QList<quint32> glyph = raw.glyphIndexesForString(QString::fromUcs4(&character, 1));
        if (glyph.size() == 1) face.font->spell(glyph.front(), character);
      }
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      if (glyphs.isEmpty()) continue;
      glyphs_.assign(glyphs.begin(), glyphs.end());
      offsets_.clear();
      for (qsizetype i = 0; i < glyphs.size(); ++i) {
        face.font->use(glyphs[i], 0);
        offsets_.push_back(positions[i].x());
      }
      if (face.font->embeddable())
        drawPlaced(face, raw.pixelSize(), point, narrowing);
      else
        drawOutlines(raw, face, point, narrowing);
    }
  }

  // The glyphs each at its offset along the baseline, moved against the
  // advances the font's widths give them where they differ.
  void drawPlaced(const PdfFace& face, double size, DevicePoint point, double narrowing) {
    moves_.assign(glyphs_.size(), 0);
    bool spaced = false;
    for (std::size_t i = 0; i + 1 < glyphs_.size(); ++i) {
      moves_[i] = face.width(glyphs_[i]) - (offsets_[i + 1] - offsets_[i]) * 1000 / size;
      spaced = spaced || std::abs(moves_[i]) >= 0.0005;
    }
    document_->page().moveTo((point.x + offsets_.front() * narrowing) * kPoints, top() - point.y * kPoints,
                             face.resource, size * kPoints, narrowing);
    if (spaced)
      document_->page().spacedGlyphs(glyphs_.data(), moves_.data(), glyphs_.size());
    else
      document_->page().glyphs(glyphs_.data(), glyphs_.size());
  }

  // A font the file cannot hold (no TrueType or CFF tables) is drawn by its
  // outlines, with its characters in the default font, unseen, above them so
  // that they can still be found and copied.
  void drawOutlines(const QRawFont& raw, const PdfFace& face, DevicePoint point, double narrowing) {
    for (std::size_t i = 0; i < glyphs_.size(); ++i)
      document_->page().outline(raw.pathForGlyph(glyphs_[i]),
                                QTransform(narrowing * kPoints, 0, 0, -kPoints,
                                           (point.x + offsets_[i] * narrowing) * kPoints, top() - point.y * kPoints));
    QFont fallback(QString::fromStdString(parseFont(kDefaultFont).face));
    fallback.setPixelSize(std::max(1, static_cast<int>(std::lround(raw.pixelSize()))));
    const QRawFont seen = QRawFont::fromFont(fallback);
    const PdfFace unseen = document_->face(seen);
    if (!unseen.font->embeddable()) return;
    for (quint32& glyph : glyphs_) {
      const char32_t character = face.font->character(glyph);
      const QList<quint32> replaced =
          character ? seen.glyphIndexesForString(QString::fromUcs4(&character, 1)) : QList<quint32>();
      glyph = replaced.size() == 1 ? replaced.front() : 0;
      unseen.font->use(glyph, character);
    }
    document_->page().setInvisible(true);
    drawPlaced(unseen, seen.pixelSize(), point, narrowing);
    document_->page().setInvisible(false);
  }

  std::string target_;
  QPageLayout layout_;
  MeasuringDevice device_;
  QSaveFile file_;
  // A page's height in whole points, as pages are laid out.
  double top_;
  mutable std::optional<PaperSize> paper_;
  std::optional<PdfDocument> document_;
  std::unordered_map<const Measured*, Face> fonts_;
  // The glyphs of the text being drawn, their offsets along the baseline
  // and how far they move against their advances.
  std::vector<quint32> glyphs_;
  std::vector<double> offsets_;
  std::vector<double> moves_;
};

}  // namespace

std::unique_ptr<PageSurface> openPdfFile(const std::filesystem::path& file, Orientation orientation, Sheet sheet) {
  return std::make_unique<PdfSurface>(file, orientation, sheet);
}

}  // namespace rt::printer

#pragma once

#include <QByteArray>
#include <QRawFont>

#include <vector>

#include "rt/printer/internal/pdf_file.h"

namespace rt::printer {

// A font of the document as composite fonts of glyph ids, one a size: its
// glyphs are gathered as pages use them and the font is written once, at the
// end, with those glyphs and the characters they stand for, and each size
// with the widths its glyphs were measured with there.
class PdfFont {
 public:
  explicit PdfFont(const QRawFont& raw);

  // The size of the font as Qt resolved it there.
  int size(const QRawFont& raw);
  // The object the size's composite font is to be.
  void setNumber(int size, int number) { sizes_[size].number = number; }
  int number(int size) const { return sizes_[size].number; }
  // Whether the font's outlines can go into the file.
  bool embeddable() const { return embeddable_; }
  // A glyph drawn for the character.
  void use(quint32 glyph, char32_t character) {
    if (glyph >= used_.size()) return;
    used_[glyph] = true;
    spell(glyph, character);
  }
  // The character a glyph stands for, where no other was named for it; the
  // missing glyph and control characters stand for none.
  void spell(quint32 glyph, char32_t character) {
    if (glyph != 0 && character >= 0x20 && glyph < characters_.size() && characters_[glyph] == 0)
      characters_[glyph] = character;
  }
  // The character named for a glyph, 0 for none.
  char32_t character(quint32 glyph) const { return glyph < characters_.size() ? characters_[glyph] : 0; }
  // The glyph's advance at the size in thousandths of it, as measured there
  // and as the size's width list gives it.
  double width(int size, quint32 glyph) const;
  void write(PdfFile& file) const;

 private:
  struct Size {
    QRawFont raw;
    int number = 0;
    // By glyph, below 0 where not yet asked for.
    mutable std::vector<double> widths;
  };

  QByteArray widths(int size) const;
  QByteArray toUnicode() const;
  // By glyph: the character each used glyph stands for, 0 for none.
  std::vector<char32_t> characters() const;

  QRawFont raw_;
  bool embeddable_ = false;
  QByteArray name_;
  unsigned unitsPerEm_ = 1000;
  std::vector<Size> sizes_;
  std::vector<bool> used_;
  std::vector<char32_t> characters_;
};

// A font at one size, as pages name it.
struct PdfFace {
  PdfFont* font = nullptr;
  int size = 0;
  int resource = 0;
  double width(quint32 glyph) const { return font->width(size, glyph); }
};

}  // namespace rt::printer

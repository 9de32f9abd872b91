#pragma once

#include <QByteArray>
#include <QRawFont>

#include <vector>

#include "rt/printer/internal/pdf_file.h"

namespace rt::printer {

// A font of the document as a composite font of glyph ids: its glyphs are
// gathered as pages use them and the font is written once, at the end, with
// those glyphs, their widths and the characters they stand for.
class PdfFont {
 public:
  PdfFont(const QRawFont& raw, int number);

  int number() const { return number_; }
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
  // The glyph's advance in thousandths of the font size, as the width list gives it.
  double width(quint32 glyph) const;
  void write(PdfFile& file) const;

 private:
  QByteArray widths() const;
  QByteArray toUnicode() const;
  // By glyph: the character each used glyph stands for, 0 for none.
  std::vector<char32_t> characters() const;

  QRawFont raw_;
  int number_;
  bool embeddable_ = false;
  QByteArray name_;
  unsigned unitsPerEm_ = 1000;
  QByteArray hmtx_;
  unsigned longMetrics_ = 0;
  std::vector<bool> used_;
  std::vector<char32_t> characters_;
};

}  // namespace rt::printer

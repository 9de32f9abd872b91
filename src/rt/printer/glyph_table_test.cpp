#include "rt/printer/internal/glyph_table.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>

#include <string>

#include "rt/core/codepage.h"
#include "rt/printer/printer_testing.h"

namespace rt::printer {
namespace {

using namespace rt::literals;

class GlyphTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ensureGuiApplication(); }

  // The font as a page surface draws it, resolved for the PDF writer.
  QFont font(const char* family, bool bold = false) {
    QFont qt(family);
    qt.setPointSizeF(12);
    qt.setBold(bold);
    qt.setHintingPreference(QFont::PreferNoHinting);
    return QFont(qt, &writer_);
  }

  QBuffer file_;
  QPdfWriter writer_{&file_};
};

TEST_F(GlyphTableTest, AFixedPitchFontSpellsEveryCharacterItHasWithTheAdvanceShapingGivesIt) {
  for (bool bold : {false, true}) {
    const QFont mono = font("Liberation Mono", bold);
    const QFontMetricsF metrics(mono, &writer_);
    const GlyphTable table(mono, metrics);
    int spelt = 0;
    for (int byte = 0x20; byte < 0x100; ++byte) {
      const std::string text(1, static_cast<char>(byte));
      if (!table.spells(text)) continue;
      ++spelt;
      EXPECT_DOUBLE_EQ(table.advance(text), metrics.horizontalAdvance(QString::fromStdString(cp850ToUtf8(text))))
          << byte;
    }
    // Letters, digits, umlauts, box lines: all of the code page's printable characters but a few.
    EXPECT_GT(spelt, 200) << bold;
    for (const std::string_view text : {"Müller Straße 12,50 ÄÖÜ"_cp850, "┌──┬──┐ │½│ ±"_cp850}) {
      ASSERT_TRUE(table.spells(text)) << text;
      EXPECT_DOUBLE_EQ(table.advance(text), metrics.horizontalAdvance(QString::fromStdString(cp850ToUtf8(text))));
    }
    // Control characters are left to shaping, and so is nothing at all.
    EXPECT_FALSE(table.spells("Zeile\x01"));
    EXPECT_FALSE(table.spells("\t"));
    EXPECT_FALSE(table.spells(""));
  }
}

TEST_F(GlyphTableTest, AProportionalFontSpellsNothingForItsPairsMayBeKerned) {
  for (const char* family : {"Liberation Sans", "Liberation Serif"}) {
    const QFont proportional = font(family);
    const GlyphTable table(proportional, QFontMetricsF(proportional, &writer_));
    EXPECT_FALSE(table.spells("AV")) << family;
    EXPECT_FALSE(table.spells("i")) << family;
  }
}

}  // namespace
}  // namespace rt::printer

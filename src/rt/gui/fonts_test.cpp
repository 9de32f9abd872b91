/*
 * Checks font names as plain values first, parsed, written and mapped between Windows and desktop
 * families, and then as applied to a widget. The value tests need no fixture; the widget test uses
 * one built on GuiTest.
 */
#include "rt/gui/fonts.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "rt/gui/gui_testing.h"

namespace rt::gui {
namespace {

class FontTest : public testing::GuiTest {};

TEST(FontNames, ParseSizeFamilyAndStyleWords) {
  struct Case {
    const char* name;
    std::optional<FontName> font;
  };
  // The family is expected in the case it was written, while style words match in any case. The
  // entries without a font cover a missing dot, an empty or non-numeric size, a missing family and
  // an empty text.
  const Case cases[] = {
      {"10.Arial", FontName{10, "Arial"}},
      {" 8.Arial", FontName{8, "Arial"}},
      {"12.Courier New Fett", FontName{12, "Courier New", true}},
      {"12.COURIER NEW fett", FontName{12, "COURIER NEW", true}},
      {"11.Times New Roman Kursiv", FontName{11, "Times New Roman", false, true}},
      {"9.Arial Fett Kursiv", FontName{9, "Arial", true, true}},
      {"7.Courier", FontName{7, "Courier"}},
      {"12.Fettdruck", FontName{12, "Fettdruck"}},  // a family that merely begins like a style word
      {"Arial", std::nullopt},
      {".Arial", std::nullopt},
      {"x.Arial", std::nullopt},
      {"10.", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseFontName(c.name), c.font) << c.name;
}

TEST(FontNames, WriteTheCompoundNameBack) {
  EXPECT_EQ(fontNameText({12, "Courier New", true}), "12.Courier New Fett");
  // Bold is written before italic, whatever order a parsed name had.
  EXPECT_EQ(fontNameText({10, "Arial", true, true}), "10.Arial Fett Kursiv");
  EXPECT_EQ(fontNameText({8, "Arial"}), "8.Arial");
}

TEST(FontNames, MapWindowsFamiliesToTheirMetricTwinsAndBack) {
  EXPECT_EQ(desktopFamily("Arial"), "Liberation Sans");
  // The lookup ignores case for Windows names; a family outside the table passes through unchanged
  // in both directions.
  EXPECT_EQ(desktopFamily("courier new"), "Liberation Mono");
  EXPECT_EQ(desktopFamily("Courier"), "Liberation Mono");
  EXPECT_EQ(desktopFamily("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(desktopFamily("DejaVu Sans"), "DejaVu Sans");
  EXPECT_EQ(windowsFamily("Liberation Sans"), "Arial");
  EXPECT_EQ(windowsFamily("Liberation Mono"), "Courier New");
  EXPECT_EQ(windowsFamily("Liberation Serif"), "Times New Roman");
  EXPECT_EQ(windowsFamily("DejaVu Sans"), "DejaVu Sans");
}

TEST_F(FontTest, PartsTakeTheirFontByName) {
  QWidget part;
  setFontName(part, "12.Courier New Fett");
  EXPECT_EQ(part.font().family(), "Liberation Mono");
  EXPECT_EQ(part.font().pointSize(), 12);
  EXPECT_TRUE(part.font().bold());
  // Without a dot the name does not parse, so the 12 points set before must remain.
  setFontName(part, "no font");
  EXPECT_EQ(part.font().pointSize(), 12);
}

}  // namespace
}  // namespace rt::gui

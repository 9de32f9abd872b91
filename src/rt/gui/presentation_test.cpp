/*
 * Checks colours first by themselves, then as set on single widgets, then through
 * applyPresentation. The expected values are read back from the widgets' palettes and fonts, so
 * nothing has to be shown or painted. System colours are compared with the application's palette,
 * since they differ between desktops.
 */
#include "rt/gui/presentation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "rt/core/error.h"
#include "rt/gui/gui_testing.h"

namespace rt::gui {
namespace {

class PresentationTest : public testing::GuiTest {};

TEST_F(PresentationTest, PaletteIndicesAndSystemColours) {
  EXPECT_EQ(Colour::index(0).resolve(), QColor(Qt::white));
  EXPECT_EQ(Colour::index(1).resolve(), QColor(Qt::blue));
  EXPECT_EQ(Colour::index(2).resolve(), QColor(Qt::red));
  EXPECT_EQ(Colour::index(3).resolve(), QColor(Qt::magenta));
  EXPECT_EQ(Colour::index(13).resolve(), QColor(Qt::darkCyan));
  EXPECT_EQ(Colour::index(Colour::kEntryFieldBackground).resolve(), QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(Colour::rgb(230, 180, 100).resolve(), QColor(230, 180, 100));
  // The index is checked when the colour is made, not when it is resolved; 16 and -1 are tried.
  EXPECT_THROW(Colour::index(16), Error);
  EXPECT_THROW(Colour::index(-1), Error);
}

// Each kind of part paints text and background in its own palette roles.
TEST_F(PresentationTest, ColoursGoToTheRolesThePartPaints) {
  QLineEdit field;
  setForeground(field, Colour::index(0));
  setBackground(field, Colour::index(3));
  EXPECT_EQ(field.palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(field.palette().color(QPalette::Base), QColor(Qt::magenta));

  QLabel label;
  setBackground(label, Colour::index(7));
  EXPECT_EQ(label.palette().color(QPalette::Window), Colour::index(7).resolve());
  // A label does not fill its own background by default, so the palette colour alone would not
  // show.
  EXPECT_TRUE(label.autoFillBackground());
  // Neutral text is the system's text, readable on a light area.
  setForeground(label, Colour::index(7));
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));

  QListWidget list;
  setForeground(list, Colour::index(1));
  setBackground(list, Colour::index(6));
  // A list paints its rows on the viewport, so that is the palette that has to carry the colours.
  EXPECT_EQ(list.viewport()->palette().color(QPalette::Base), QColor(Qt::yellow));
  EXPECT_EQ(list.viewport()->palette().color(QPalette::Text), QColor(Qt::blue));
}

TEST_F(PresentationTest, PresentationParametersApplyInOrder) {
  QLineEdit field;
  // Two fonts in one list: the later one must win, giving 8 points and not 10, while the
  // foreground set before them has to survive the pairs that follow.
  applyPresentation(field, {{PresParam::Foreground, Colour::index(1)},
                            {PresParam::Font, std::string("10.Arial")},
                            {PresParam::Font, std::string("8.Arial")},
                            {PresParam::Background, Colour::index(0)}});
  EXPECT_EQ(field.font().pointSize(), 8);
  EXPECT_EQ(field.palette().color(QPalette::Text), QColor(Qt::blue));
  EXPECT_EQ(field.palette().color(QPalette::Base), QColor(Qt::white));
  // A colour under the font number matches no branch and must throw.
  EXPECT_THROW(applyPresentation(field, {{PresParam::Font, Colour::index(1)}}), Error);
}

}  // namespace
}  // namespace rt::gui

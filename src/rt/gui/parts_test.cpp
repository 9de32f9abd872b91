/*
 * Tests the single parts of a dialog: captions, labels, list boxes, buttons, pictures, menus and
 * the clipboard. Most checks set up a part and read it back; the list box and the menu need a
 * running event loop, so a DialogScript acts when the named window appears, and its step ends the
 * loop. Positions are given from the lower left, while Qt's geometry counts from the top.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/gui/clipboard.h"
#include "rt/gui/dialog.h"
#include "rt/gui/group_box.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/list_box.h"
#include "rt/gui/picture.h"
#include "rt/gui/popup_menu.h"
#include "rt/gui/push_button.h"
#include "rt/gui/text.h"

namespace rt::gui {
namespace {

using testing::DialogScript;

class PartsTest : public testing::GuiTest {};

// Qt marks a mnemonic with "&", so the tilde becomes one and a literal "&" has to be doubled to
// stay visible.
TEST_F(PartsTest, CaptionsMarkTheirMnemonicAndKeepLiteralAmpersands) {
  EXPECT_EQ(mnemonicCaption("~Speichern"), "&Speichern");
  EXPECT_EQ(mnemonicCaption("Ku~vert"), "Ku&vert");
  EXPECT_EQ(mnemonicCaption("Bild & Text"), "Bild && Text");
  EXPECT_EQ(mnemonicCaption("|<<"), "|<<");
  // \x81 is "ü" in code page 850. The literal is split because "f" is a hex digit and would be
  // read as part of the escape.
  EXPECT_EQ(toQt("Pr\x81"
                 "flauf"),
            QString::fromUtf8("Prüflauf"));
  // The code page has no euro sign, so it turns into "?".
  EXPECT_EQ(fromQt(QString::fromUtf8("Größe €")),
            "Gr\x94\xE1"
            "e ?");
}

TEST_F(PartsTest, LabelsUnderlineTheirLetterAndKeepTheirBlanks) {
  Label label(nullptr, {0, 0}, {200, 25}, "~Formular-Name:  x<y", Qt::AlignRight | Qt::AlignVCenter);
  // The label text is rich text: "<" must be escaped, and the two blanks would shrink to one if
  // they were not non-breaking.
  EXPECT_EQ(label.text(), "<u>F</u>ormular-Name:&nbsp;&nbsp;x&lt;y");
  EXPECT_EQ(label.caption(), "~Formular-Name:  x<y");
  EXPECT_EQ(label.alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

TEST_F(PartsTest, PartsInsideAGroupBoxArePlacedFromItsLowerLeftCorner) {
  Dialog dialog(nullptr, {5, 30}, {790, 570});
  GroupBox box(&dialog, {10, 450}, {770, 80}, "Wie wurden Sie auf uns aufmerksam?");
  Label inside(&box, {10, 40}, {181, 20}, "Internet");
  // 570 high, 450 from below and 80 tall leaves 40 above the box. The label inside is measured
  // against the box's height of 80 instead: 80 - 40 - 20 = 20.
  EXPECT_EQ(box.geometry(), QRect(10, 570 - 450 - 80, 770, 80));
  EXPECT_EQ(inside.geometry(), QRect(10, 80 - 40 - 20, 181, 20));
  EXPECT_EQ(box.title(), "Wie wurden Sie auf uns aufmerksam?");
}

TEST_F(PartsTest, ListBoxMarksRowsAndReportsTheChosenOne) {
  Dialog dialog(nullptr, {5, 30}, {300, 200});
  dialog.setObjectName("dialog");
  auto* list = new ListBox(&dialog, {10, 10}, {200, 180});
  list->setItems({"001234 - Anna Meier", "001233 - Karl Schulz", "000017 - Eva M\x81ller"});
  list->markItem(1);
  EXPECT_EQ(list->markedItems(), std::vector<int>{1});
  EXPECT_EQ(list->itemText(3), "000017 - Eva M\x81ller");
  // Items count from 1; a number past the end gives an empty text.
  EXPECT_EQ(list->itemText(4), "");
  std::vector<int> chosen;
  list->setItemSelectedHandler([&](int item) { chosen.push_back(item); });
  list->setFocus();
  DialogScript script;
  script.then("dialog", [&](QWidget& window) {
    // Down moves the mark from item 1 to item 2 without reporting it; Enter reports 2. The double
    // click then marks and reports item 3.
    testing::press(window, {kDown, kEnter});
    testing::doubleClickItem(*list, 3);
    // Without this, run() below would not return.
    dialog.endLoop();
  });
  dialog.run();
  EXPECT_EQ(chosen, (std::vector<int>{2, 3}));
  EXPECT_EQ(list->markedItems(), std::vector<int>{3});

  // The last argument allows several marks. They are listed in item order, not in the order they
  // were set.
  ListBox several(nullptr, {0, 0}, {100, 100}, true);
  several.setItems({"a", "b", "c"});
  several.markItem(3);
  several.markItem(1);
  EXPECT_EQ(several.markedItems(), (std::vector<int>{1, 3}));
  several.markItem(3, false);
  EXPECT_EQ(several.markedItems(), std::vector<int>{1});
}

TEST_F(PartsTest, PictureButtonsShowTheirPicture) {
  PushButton save(nullptr, {0, 0}, {40, 25}, PushButton::kSavePicture);
  EXPECT_EQ(save.pictureNumber(), 27);
  EXPECT_FALSE(save.icon().isNull());
  PushButton text(nullptr, {0, 0}, {40, 25}, "~Such");
  EXPECT_EQ(text.pictureNumber(), 0);
  EXPECT_EQ(text.caption(), "~Such");
  // In a QDialog an auto-default button would answer Enter when it has the focus.
  EXPECT_FALSE(text.autoDefault());
}

class PictureTest : public PartsTest {
 protected:
  // The format argument decides what is written, not the extension in the name. The folder and its
  // files go when the fixture is destroyed.
  std::string write(const char* name, const char* format, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    std::string path = (std::filesystem::path(directory.path().toStdString()) / name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path), format));
    return path;
  }
  QTemporaryDir directory;
};

TEST_F(PictureTest, LoadsBitmapsAndJpegsAndRefusesWhatItCannotRead) {
  Picture picture(nullptr, {0, 0}, {800, 600});
  std::string bitmap = write("VEK.BMP", "BMP", {400, 100});
  EXPECT_TRUE(picture.load(bitmap));
  EXPECT_EQ(picture.pictureSize(), QSize(400, 100));
  EXPECT_EQ(picture.file(), bitmap);

  EXPECT_FALSE(picture.load(bitmap + ".missing"));  // nothing there: the picture stays
  EXPECT_TRUE(picture.isLoaded());

  std::string metafile = (std::filesystem::path(directory.path().toStdString()) / "LOGO.EMF").string();
  std::filesystem::copy_file(bitmap, metafile);
  // Ten bytes are less than a bitmap's file header, so the file exists but holds no readable
  // picture.
  std::filesystem::resize_file(metafile, 10);
  EXPECT_FALSE(picture.load(metafile));  // there, but no picture: the part is empty
  EXPECT_FALSE(picture.isLoaded());
  EXPECT_EQ(picture.file(), "");

  // A failed load does not block the part: the next picture loads as usual.
  EXPECT_TRUE(picture.load(write("BRIEF.JPG", "JPG", {30, 60})));
  EXPECT_EQ(picture.pictureSize(), QSize(30, 60));
}

TEST_F(PictureTest, DrawsStretchedIntoItsBoxOnWhite) {
  Picture picture(nullptr, {0, 0}, {80, 60});
  picture.load(write("A.PNG", "PNG", {10, 10}));
  QImage drawn(picture.size(), QImage::Format_RGB32);
  picture.render(&drawn);
  // Two opposite corners are red, so the 10 x 10 picture fills the whole 80 x 60 part.
  EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(drawn.pixelColor(79, 59), QColor(Qt::red));

  // Half the width and height at the lower-left origin: 40 x 30, which covers the rows from 30
  // down in the image.
  picture.setPlacement([](QSizeF, QSizeF part) { return Picture::Box{0, 0, part.width() / 2, part.height() / 2}; });
  EXPECT_EQ(picture.box(), (Picture::Box{0, 0, 40, 30}));
  // Draws over the red image from before, so the white pixels show that the part paints its own
  // background.
  picture.render(&drawn);
  EXPECT_EQ(drawn.pixelColor(10, 50), QColor(Qt::red));    // lower left
  EXPECT_EQ(drawn.pixelColor(10, 10), QColor(Qt::white));  // upper left
  EXPECT_EQ(drawn.pixelColor(70, 50), QColor(Qt::white));
}

TEST_F(PartsTest, PopupMenuItemsAreNumberedWithTheirSeparators) {
  PopupMenu menu("Feld");
  menu.setObjectName("menu");
  EXPECT_EQ(menu.addItem("~Pr\x81"
                         "fen"),
            1);
  EXPECT_EQ(menu.addItem("~R\x81"
                         "ckg\x84"
                         "ngig"),
            2);
  // The separator takes number 3, which is why the next item is 4.
  EXPECT_EQ(menu.addSeparatorItem(), 3);
  EXPECT_EQ(menu.addItem("~Ausschneiden"), 4);
  EXPECT_EQ(menu.itemCount(), 4);
  menu.setItemEnabled(2, false);
  EXPECT_FALSE(menu.isItemEnabled(2));
  EXPECT_TRUE(menu.isItemEnabled(4));
  // A number without an item counts as disabled.
  EXPECT_FALSE(menu.isItemEnabled(9));

  Dialog dialog(nullptr, {5, 30}, {300, 200});
  dialog.setObjectName("dialog");
  std::vector<int> chosen;
  menu.setItemSelectedHandler([&](int item) { chosen.push_back(item); });
  DialogScript script;
  script
      .then("dialog",
            [&](QWidget&) {
              // popUp waits for the choice, so the "menu" step runs while this one is still under
              // way.
              EXPECT_EQ(menu.popUp(dialog, {10, 150}), 4);
              dialog.endLoop();
            })
      .then("menu", [](QWidget& window) {
        // The first Down reaches item 1; the second passes the disabled item 2 and the separator
        // and lands on 4.
        testing::press(window, {kDown, kDown, kEnter});
      });
  dialog.run();
  EXPECT_EQ(chosen, std::vector<int>{4});
}

// \xE1 is "ß" in code page 850; the text must survive the way to Unicode and back.
TEST_F(PartsTest, ClipboardHoldsText) {
  setClipboardText(
      "Stra\xE1"
      "e");
  EXPECT_EQ(clipboardText(),
            "Stra\xE1"
            "e");
}

}  // namespace
}  // namespace rt::gui

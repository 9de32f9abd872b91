/*
 * Tests the font and path dialog by scripting the windows it opens and then reading the tables
 * back. A DialogScript gets its steps, by window name, before Zeichen is called; Zeichen returns
 * only when the dialog has closed, so the checks on tables, variables and work areas follow it.
 * Nested windows are answered while the step that opened them is still running.
 */
#include "print/printer_fonts_dialog.h"

#include <gtest/gtest.h>

#include <QFontDialog>
#include <QMessageBox>

#include "print/form_print_testing.h"
#include "print/print_values.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace print {
namespace {

using namespace rt::literals;
using rt::gui::ListBox;
using rt::gui::testing::DialogScript;
using rt::gui::testing::find;
using rt::gui::testing::press;

// Starts with a drubef of one record, so opening the dialog appends the font record as record 2,
// and a settings table with both paths filled.
class PrinterFontsDialog : public testing::FormPrintTest {
 protected:
  void SetUp() override {
    FormPrintTest::SetUp();
    makeTable("drubef", "drubef", {{{"HPNORM", "(s0p10h12v0s0b4099T"}}});
    makeTable("MWSTDAT", "MWSTDAT", {{{"TEXTPROG", "C:\\WORD\\WINWORD.EXE"}, {"COMCOM", "CMD.EXE"}}});
  }

  // The field of the last record of a table, trimmed.
  std::string stored(const char *table, const char *field, rt::db::RecNo record = 0) {
    // Record 0 stands for the last record. The table is opened in area 30 and closed again, and
    // the scope restores the selection, so a check leaves the dialog's areas 22 and 23 alone.
    rt::db::SelectScope scope(30);
    tables::DBaufmachen(table, "", "S");
    rt::db::WorkArea &area = rt::db::current();
    area.goTo(record ? record : area.lastRec());
    std::string value = rt::trim(area.get(field).text());
    area.close();
    return value;
  }
};

TEST_F(PrinterFontsDialog, AChosenFontGoesIntoBothFieldsOfItsSlotAndThePathsWhenItCloses) {
  std::vector<std::string> before;
  std::vector<std::string> after;
  std::vector<int> marked;
  DialogScript script;
  script.then("printerFonts", [&](QWidget &window) {
    ListBox &fonts = *find<ListBox>(window, "fonts");
    for (int i = 1; i <= fonts.itemCount(); ++i) before.push_back(fonts.itemText(i));
    // The double click returns after the font dialog has been answered, so the item texts read
    // next already show the new font.
    rt::gui::testing::doubleClickItem(fonts, 2);
    for (int i = 1; i <= fonts.itemCount(); ++i) after.push_back(fonts.itemText(i));
    marked = fonts.markedItems();
    find<QLineEdit>(window, "interpreter")->setText("COMMAND.COM");
    press(window, rt::gui::kEsc);
  });
  script.then("fontDialog", [](QWidget &window) {
    // The font dialog works with the installed family; the name stored for it is the Windows one,
    // hence Arial in the checks below.
    QFont font("Liberation Sans", 10);
    font.setBold(true);
    static_cast<QFontDialog &>(window).setCurrentFont(font);
    static_cast<QFontDialog &>(window).accept();
  });
  Zeichen(owner_.get());
  // Seven blank names: the list shows the appended font record, not the control string in record
  // 1.
  EXPECT_EQ(before, std::vector<std::string>(7, ""));
  EXPECT_EQ(after[1], "10.Arial Fett");
  EXPECT_EQ(marked, std::vector<int>{2});
  EXPECT_EQ(stored("drubef", "HP12P", 2), "10.Arial Fett");
  EXPECT_EQ(stored("drubef", "EP12P", 2), "10.Arial Fett");
  // Record 1, the line printers' own, is untouched by the choice.
  EXPECT_EQ(stored("drubef", "HPNORM", 1), "(s0p10h12v0s0b4099T");
  EXPECT_EQ(stored("mwstdat", "COMCOM"), "COMMAND.COM");
  EXPECT_EQ(stored("mwstdat", "TEXTPROG"), "C:\\WORD\\WINWORD.EXE");
  EXPECT_EQ(rt::memvars().text("cComCom"), "COMMAND.COM");
  EXPECT_FALSE(rt::db::area(22).isOpen());
  EXPECT_FALSE(rt::db::area(23).isOpen());
  // Zeichen selects areas 22 and 23 for its tables and must give back the selection it found.
  EXPECT_EQ(rt::db::selected(), 5);
}

// The page printer chosen in the settings panel prints the next page, not
// only after the next menu pass has loaded the settings again.
TEST_F(PrinterFontsDialog, APrinterChosenInTheSettingsPanelIsInForceAtOnce) {
  // Starts from a line printer of the HP kind, so the checks at the end can only hold if the
  // panel's values took effect.
  setValue("cLPT", "LPT1");
  setValue("cDrucker", "HP");
  DialogScript script;
  script.then("printerFonts", [](QWidget &window) {
    rt::gui::testing::click(*find<rt::gui::PushButton>(window, "param"));
    press(window, rt::gui::kEsc);
  });
  script.then("recordPanel", [](QWidget &panel) {
    // f10 and f11 take the place of cLPT and cDrucker set above; the text in f08 becomes row pitch
    // 50 and column pitch 25.
    rt::gui::testing::retype(panel, *find<rt::gui::EntryField>(panel, "f10"), "LPTA");
    rt::gui::testing::retype(panel, *find<rt::gui::EntryField>(panel, "f11"), "EP");
    rt::gui::testing::retype(panel, *find<rt::gui::EntryField>(panel, "f08"), "50 25");
    // F10 stores the typing and closes the panel; the Esc of the outer step then closes the
    // dialog, which puts the settings in force.
    press(panel, rt::gui::fKey(10));
  });
  Zeichen(owner_.get());
  EXPECT_TRUE(script.done());
  EXPECT_EQ(stored("mwstdat", "F10"), "LPTA");
  EXPECT_TRUE(pagePrinterSelected());
  EXPECT_FALSE(hpPrinter());
  EXPECT_EQ(geometry().rowPitch, 50);
  EXPECT_EQ(geometry().columnPitch, 25);
}

TEST_F(PrinterFontsDialog, TheFontDialogOpensOnTheStoredFamilyAndSize) {
  // A second record exists already, so none is appended. The blank before the 8 keeps the dot in
  // third place, and "Fett" must be cut off to get the family "Courier New".
  makeTable("drubef", "drubef", {{}, {{"HPNORM", " 8.Arial"}, {"HP12P", "12.Courier New Fett"}}});
  std::vector<std::pair<std::string, int>> opened;
  DialogScript script;
  script.then("printerFonts", [](QWidget &window) {
    ListBox &fonts = *find<ListBox>(window, "fonts");
    rt::gui::testing::doubleClickItem(fonts, 1);
    rt::gui::testing::doubleClickItem(fonts, 2);
    press(window, rt::gui::fKey(10));
  });
  // One step for each of the two font dialogs. Esc chooses nothing, so ZeichenSatz returns before
  // it writes, and HP12P keeps its text.
  for (int i = 0; i < 2; ++i)
    script.then("fontDialog", [&](QWidget &window) {
      QFont font = static_cast<QFontDialog &>(window).currentFont();
      opened.push_back({rt::gui::windowsFamily(font.family()), font.pointSize()});
      press(window, rt::gui::kEsc);
    });
  Zeichen(owner_.get());
  EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{"Arial", 8}, {"Courier New", 12}}));
  EXPECT_EQ(stored("drubef", "HP12P", 2), "12.Courier New Fett");
}

TEST_F(PrinterFontsDialog, ATableHeldElsewhereIsReportedAndNothingOpens) {
  // The other station holds drubef exclusively. Zeichen opens mwstdat first and fails on the
  // second table, so the checks below also show that the first one is closed again.
  tables::testing::OtherStation other([] {
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    return rt::db::area(1).use("C:\\QIRA\\drubef", exclusive);
  });
  ASSERT_TRUE(other.holding());
  std::string said;
  DialogScript script;
  script.then("messageBox", [&](QWidget &window) {
    said = static_cast<QMessageBox &>(window).text().toStdString();
    press(window, rt::gui::kEnter);
  });
  Zeichen(owner_.get());
  EXPECT_NE(said.find("anderen Arbeitsplatz"), std::string::npos) << said;
  EXPECT_FALSE(rt::db::area(22).isOpen());
  EXPECT_FALSE(rt::db::area(23).isOpen());
}

}  // namespace
}  // namespace print

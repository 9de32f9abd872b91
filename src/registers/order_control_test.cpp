/*
 * Drives the order control through scripted windows and checks what its panes, the case table and
 * its printouts hold afterwards. The dialog tests go through run(), which opens case 4711; PgDn
 * leads from there to 4712. The print tests mostly call KontrDruck directly and choose the way out
 * with the variable cLPT: LPT1 gives the bytes and sheets of a line printer, LPTA together with
 * printToPdf a PDF that is read back with command line tools. The two differ on long lines, which
 * the line printer wraps and the PDF sets narrower.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <map>
#include <regex>

#include "letters/account.h"
#include "registers/internal/order_control.h"
#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "rt/gui/gui_testing.h"
#include "rt/os/command_output_testing.h"
#include "tables/tables.h"

namespace registers {
namespace {

using namespace rt::gui;
using namespace rt::gui::testing;
using namespace rt::literals;
using rt::Value;

// Adds to the shared fixture what this dialog needs: a case with a note and a date of death, and a
// way to run the dialog with a script.
class OrderControlTest : public testing::RegistersTest {
 protected:
  // The note tells case 4711 from 4712, which has none. The date comes back in the printouts as
  // 01.05.2004.
  OrderControlTest() {
    writeCase({{"NOTIZ", "Angehörige melden sich"_cp850}, {"GESTORBEN", rt::Date::fromYmd(2004, 5, 1)}});
  }
  // Opens the dialog on case 4711 and hands it to the step, which must also end it, or
  // AuftrKontrolle does not return. Steps for windows that open on top of the dialog are added
  // through the second function. Area 3 is selected beforehand, so each run also checks that the
  // caller's selection comes back.
  void run(const std::function<void(OrderControl&)>& step, const std::function<void(DialogScript&)>& more = {}) {
    rt::db::select(3);
    DialogScript script;
    script.then("orderControl", [&](QWidget& window) { step(static_cast<OrderControl&>(window)); });
    if (more) more(script);
    EXPECT_TRUE(AuftrKontrolle("  4711", nullptr));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(rt::db::selected(), 3);
  }
  // Asks the table, not the dialog, so it also tells where the case area stands once the dialog
  // has closed.
  static double shownCase() { return rt::db::area(tables::kCaseArea).get("auftrnr").num(); }
  static std::string lines(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
  }
  std::string printedText() const {
    std::string text;
    for (const auto& printed : printed()) text += printed.text + "\n";
    return text;
  }
};

// The expected statement is built by the same MahnTab2 the dialog uses, so only the search for
// "Sarg Eiche" and "Urne" ties it to a certain case.
TEST_F(OrderControlTest, ShowsTheCaseItsStatementAndNoteAndPagesThroughTheCases) {
  run([&](OrderControl& dialog) {
    EXPECT_EQ(dialog.title(), "Kontroll-Übersicht für einzelnen Auftrag"_cp850);
    EXPECT_EQ(dialog.edit().entryFields()[2]->editBuffer(), "Brenner, Karl");
    EXPECT_TRUE(dialog.edit().entryFields()[0]->isReadOnly());
    // The statement is the dunning dialog's, built for the case shown.
    EXPECT_EQ(dialog.statement().editBuffer(), letters::MahnTab2());
    EXPECT_EQ(rt::memvars().text("cString"), letters::MahnTab2());
    EXPECT_NE(dialog.statement().editBuffer().find("Sarg Eiche"), std::string::npos);
    EXPECT_EQ(dialog.note().editBuffer(), "Angehörige melden sich"_cp850);
    EXPECT_TRUE(dialog.note().isReadOnly());
    press(dialog, kPgDn);
    EXPECT_EQ(shownCase(), 4712);
    EXPECT_NE(dialog.statement().editBuffer().find("Urne"), std::string::npos);
    // The first case's article must be gone: the new statement replaces the old one and is not
    // added to it.
    EXPECT_EQ(dialog.statement().editBuffer().find("Sarg Eiche"), std::string::npos);
    EXPECT_EQ(dialog.note().editBuffer(), "");
    press(dialog, kEsc);
  });
  EXPECT_EQ(shownCase(), 4712) << "area 1 stays on the case shown last";
}

// PgDn pages the cases, not the statement pane as well: the next case's
// statement opens at its heading even where it is longer than the pane.
TEST_F(OrderControlTest, AfterPgDnTheStatementOpensAtItsHeading) {
  rt::db::WorkArea& orders = rt::db::area(tables::kOrderLineArea);
  for (int line = 1; line <= 120; ++line) {
    ASSERT_TRUE(orders.appendBlank());
    for (const auto& [field, value] : tables::Record{{"AUFTRNR", line <= 60 ? 4711.0 : 4712.0},
                                                     {"KENNZ", "1"},
                                                     {"ZEILE", rt::padLeft(std::to_string(line % 60 + 10), 2)},
                                                     {"BEZEICH", "Kerze " + std::to_string(line)},
                                                     {"BETRAGEU", 10.0}})
      orders.put(field, value);
  }
  orders.unlockAll();
  run([&](OrderControl& dialog) {
    EXPECT_EQ(dialog.statement().verticalScrollBar()->value(), 0) << "the first statement opens at its heading";
    // With the focus in the statement, PgDn is a key the pane itself would scroll on, which is the
    // case to be checked.
    dialog.statement().setFocus();
    press(dialog, kPgDn);
    ASSERT_EQ(shownCase(), 4712);
    // Without an overflowing text the scroll bar could stand nowhere but at 0, and the next check
    // would prove nothing.
    ASSERT_GT(dialog.statement().verticalScrollBar()->maximum(), 0) << "the statement is longer than the pane";
    EXPECT_EQ(dialog.statement().verticalScrollBar()->value(), 0);
    press(dialog, kEsc);
  });
}

TEST_F(OrderControlTest, PrintsWhatThePaneShowsAndEndsOnItsButton) {
  rt::memvars().set("cLPT", Value("LPT1"));
  run([&](OrderControl& dialog) {
    // This text is not part of a built statement, so finding it on the printer shows that the
    // pane's own content was printed.
    dialog.statement().setData("von Hand geändert");
    press(dialog, alt('D'));
    click(*find<PushButton>(dialog, "end"));
  });
  const std::string bytes = printer_->lineBytes();
  EXPECT_NE(bytes.find("von Hand"), std::string::npos);
  // The print puts the first name in front, where the panel shows "Brenner, Karl".
  EXPECT_NE(bytes.find("Verstorbener:    Karl Brenner"), std::string::npos);
}

// Names without first names stand alone: no comma after them in the order
// control, no blank before them in its print.
TEST_F(OrderControlTest, NamesWithoutFirstNamesStandAlone) {
  // One first name is empty and the other is made of blanks; both have to count as missing.
  writeCase({{"VORNAME", ""}, {"ANSP_VNAME", "   "}, {"ANSP_BEZ", "Tochter"}});
  rt::memvars().set("cLPT", Value("LPT1"));
  run([&](OrderControl& dialog) {
    EXPECT_EQ(dialog.edit().entryFields()[2]->editBuffer(), "Brenner");
    EXPECT_EQ(dialog.edit().entryFields()[4]->editBuffer(), "Brenner");
    press(dialog, alt('D'));
    click(*find<PushButton>(dialog, "end"));
  });
  const std::string bytes = printer_->lineBytes();
  // The line end belongs to the search: it shows that nothing follows the name.
  EXPECT_NE(bytes.find("Verstorbener:    Brenner\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Ansprechpartner: Brenner, Tochter\r\n"), std::string::npos) << bytes;
}

// Two message boxes are expected in this order: the question before the transfer, which Esc breaks
// off, and the refusal of the statement of costs while DM leads.
TEST_F(OrderControlTest, ShiftF11TransfersTheCaseShownAndTheStatementOfCostsNeedsEuro) {
  leadingCurrency("D");
  std::vector<std::string> told;
  run(
      [&](OrderControl& dialog) {
        press(dialog, shift(fKey(11)));
        click(*find<PushButton>(dialog, "statementOfCosts"));
        press(dialog, fKey(10));
      },
      [&](DialogScript& script) {
        // The box number is copied into each step, because the steps run only after this loop has
        // ended.
        for (int box = 0; box < 2; ++box)
          script.then("messageBox", [&, box](QWidget& window) {
            // The second, the refusal, comes on its own: it is read before it is answered.
            if (box == 1) rt::gui::testing::hesitate();
            auto& question = static_cast<QMessageBox&>(window);
            told.push_back(question.windowTitle().toStdString() + ": " + question.text().toStdString());
            press(window, kEsc);
          });
      });
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], "Die Daten dieser Maske wirklich übertragen?: abbrechen mit <Esc>");
  EXPECT_TRUE(told[1].starts_with("Kostenaufstellung: Die Kostenaufstellung wird nur in Euro gedruckt."));
}

// Pages to 4712 and then asks for the statement of costs. Account 2 must be stored in 4711, the
// opening case, while the dialog goes on showing 4712.
TEST_F(OrderControlTest, TheStatementOfCostsIsTheOpeningCasesWhicheverCaseIsShown) {
  run(
      [&](OrderControl& dialog) {
        press(dialog, kPgDn);
        click(*find<PushButton>(dialog, "statementOfCosts"));
        // The print had to move the area to 4711, so this checks the way back.
        EXPECT_EQ(shownCase(), 4712);
        EXPECT_EQ(dialog.edit().entryFields()[0]->editBuffer(), "4712");
        press(dialog, kEsc);
      },
      [](DialogScript& script) {
        script.then("modalDialog", [](QWidget& window) {
          find<QLineEdit>(window, "entry")->setText("2");
          click(*find<QPushButton>(window, "ok"));
        });
        script.then("valueForm", [](QWidget& window) {
          click(*find<QPushButton>(window, "ok"));
          press(window, kEsc);
        });
      });
  rt::db::area(tables::kCaseArea).close();
  // The first record is 4711 with the account typed, the second 4712, still without one.
  EXPECT_EQ(column("best", "konto"), (std::vector<std::string>{"2", ""}));
  EXPECT_FALSE(printer_->documents().empty());
}

TEST_F(OrderControlTest, ThePrintoutWrapsLongLinesAndFeedsOneSheet) {
  rt::memvars().set("cLPT", Value("LPT1"));
  // 67 blanks and 26 more characters make 93. At a width of 79, "eine" ends in column 76 and
  // "andere" would reach 83, so the line breaks between them and "andere Summe: <-" goes to the
  // next row.
  const std::string heading93 = std::string(67, ' ') + "     eine andere Summe: <-";
  EXPECT_TRUE(KontrDruck("kurz\r\n" + std::string(52, ' ') + "Rechnung JETZT: | ->letzter Druck hatte \r\n" + heading93,
                         nullptr));
  const std::string bytes = printer_->lineBytes();
  // One form feed for the whole print: the rows gained by wrapping must not start a second sheet.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 1);
  EXPECT_NE(bytes.find("Kontrollübersicht für Auftrag   4711   - gedruckt am: 20.05.2004"_cp850), std::string::npos);
  EXPECT_NE(bytes.find("Sterbe-Datum:    01.05.2004"), std::string::npos);
  EXPECT_NE(bytes.find("Ansprechpartner: Erika Brenner\r\n"), std::string::npos);
  // The 93 characters of the heading's second line take two rows.
  EXPECT_EQ(wrappedLines(heading93, 79), (std::vector<std::string>{std::string(72, ' ') + "eine", "andere Summe: <-"}));
}

// The statement's heading and a total with its stored one, as the statement
// pane holds them.
const std::string kStatement = std::string(52, ' ') + "Rechnung JETZT: | ->letzter Druck hatte \r\n" +
                               std::string(67, ' ') + "     eine andere Summe: <-\r\n" + std::string(56, '_') +
                               "   1190.00        1000.00<-";

// A contact longer than a row: on the page it keeps its row, set narrower.
const tables::Record kLongContact = {{"ANSP_VNAME", "Hildegard-Marianne Josefine"},
                                     {"ANSP_NAME", "Brenner-Schulze-Wittgenstein"},
                                     {"ANSP_BEZ", "Schwiegertochter der Witwe"},
                                     {"ANSP_TELP", "05141 2233"}};

// On the page every line keeps its row, set narrower alike, so the totals
// stand under their heads and every word on the page.
TEST_F(OrderControlTest, ThePageKeepsEachLineOnItsRowWithTheTotalsUnderTheirHeads) {
  writeCase(kLongContact);
  rt::memvars().set("cLPT", Value("LPTA"));
  printToPdf();
  EXPECT_TRUE(KontrDruck(kStatement, nullptr));
  // The tool lists each word with the corners of its box, measured from the top left of the page,
  // so rows and columns can be compared by position.
  const std::string boxes =
      rt::os::testing::commandOutput("pdftotext -bbox '" + (pdfFolder() / "print-0001.pdf").string() + "' -");
  std::smatch page;
  // The raw strings need a delimiter of their own, as the pattern contains a bracket followed by a
  // quote, which would end a plain one.
  ASSERT_TRUE(std::regex_search(boxes, page, std::regex(R"re(<page width="([\d.]+)")re"))) << boxes;
  struct Box {
    double left, top, right;
  };
  std::map<std::string, Box> words;
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
    const Box box{std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])};
    // Checked for each word found, also for one that occurs again and is not kept in the map
    // below.
    EXPECT_LE(box.right, std::stod(page[1])) << (*it)[4];
    // The first box of a word stays: emplace leaves an existing entry alone.
    words.emplace((*it)[4], box);
  }
  // The boxes write "<" and ">" as XML.
  for (const char* text : {"Rechnung", "JETZT:", "-&gt;letzter", "hatte", "eine", "Summe:", "1190.00", "1000.00&lt;-",
                           "Ansprechpartner:", "Witwe"})
    ASSERT_TRUE(words.contains(text)) << text << "\n" << boxes;
  // The first and last words of a line at the same height, within one unit, mean that the line was
  // not wrapped.
  EXPECT_NEAR(words["Witwe"].top, words["Ansprechpartner:"].top, 1) << "the contact on one row";
  EXPECT_NEAR(words["hatte"].top, words["Rechnung"].top, 1) << "the first heading on one row";
  EXPECT_NEAR(words["Summe:"].top, words["eine"].top, 1) << "the second heading on one row";
  EXPECT_NEAR(words["1000.00&lt;-"].top, words["1190.00"].top, 1) << "the total on one row";
  // In the text the amount takes columns 60 to 66 and its head "Rechnung JETZT:" columns 53 to 67.
  // The bar stands in column 69 and the stored total begins in 75. Narrowing one line more than
  // another would break this alignment.
  EXPECT_GE(words["1190.00"].left, words["Rechnung"].left);
  EXPECT_LE(words["1190.00"].right, words["JETZT:"].right + 1) << "under Rechnung JETZT:";
  EXPECT_GE(words["1000.00&lt;-"].left, words["|"].right) << "under ->letzter Druck hatte";
}

// A line printer cannot narrow: it wraps every line inside the page's 80 columns.
TEST_F(OrderControlTest, TheLinePrinterWrapsEveryLineInsideThePage) {
  rt::memvars().set("cLPT", Value("LPT1"));
  EXPECT_TRUE(KontrDruck(kStatement, nullptr));
  const auto printed = sheets();
  ASSERT_EQ(printed.size(), 1u);
  std::string all;
  for (const std::string& row : printed[0]) {
    EXPECT_LE(rt::trimRight(row).size(), 80u) << row;
    // Joined with one blank, a phrase split between two rows, such as "eine" and "andere Summe:
    // <-", can be found whole again.
    all += row + " ";
  }
  for (const char* text : {"Rechnung JETZT:", "->letzter Druck hatte", "eine andere Summe: <-", "1190.00", "1000.00<-"})
    EXPECT_NE(all.find(text), std::string::npos) << text;
}

// A contact too long for its row goes on in the next, as the statement's
// lines do, and the rows below it move down by as much.
TEST_F(OrderControlTest, OnTheLinePrinterALongContactTakesTheRowsItNeeds) {
  writeCase(kLongContact);
  rt::memvars().set("cLPT", Value("LPT1"));
  EXPECT_TRUE(KontrDruck("kurz", nullptr));
  const auto printed = sheets();
  ASSERT_EQ(printed.size(), 1u);
  const std::vector<std::string>& rows = printed[0];
  // Row 11 is the last one read below, so twelve have to be there.
  ASSERT_GE(rows.size(), 12u);
  for (const std::string& row : rows) EXPECT_LE(rt::trimRight(row).size(), 80u) << row;
  EXPECT_EQ(rt::trim(rows[5]), "Sterbe-Datum:    01.05.2004");
  // The contact line has 101 characters and takes rows 6 and 7. That moves the telephone to row 8
  // and, after two blank rows, the statement to row 11; with a contact on one row it would begin
  // at 10.
  EXPECT_EQ(rt::trim(rows[6]) + " " + rt::trim(rows[7]),
            "Ansprechpartner: Hildegard-Marianne Josefine Brenner-Schulze-Wittgenstein, Schwiegertochter der Witwe");
  EXPECT_EQ(rt::trim(rows[8]), "Telefon:         05141 2233");
  EXPECT_EQ(rt::trim(rows[9]), "");
  EXPECT_EQ(rt::trim(rows[10]), "");
  EXPECT_EQ(rt::trim(rows[11]), "kurz");
}

// On the line printer a long statement goes on on the next sheet at the
// form's 66 rows.
TEST_F(OrderControlTest, OnTheLinePrinterALongStatementGoesOnAtTheFormsEnd) {
  rt::memvars().set("cLPT", Value("LPT1"));
  std::string text;
  for (int line = 1; line <= 70; ++line) text += "Zeile" + std::to_string(line) + "\r\n";
  EXPECT_TRUE(KontrDruck(text, nullptr));
  const auto printed = sheets();
  ASSERT_EQ(printed.size(), 2u);
  std::string all;
  for (const auto& sheet : printed) {
    EXPECT_LE(sheet.size(), 66u);
    for (const std::string& row : sheet) all += rt::trim(row) + "\n";
  }
  for (int line : {1, 56, 57, 70})
    EXPECT_NE(all.find("Zeile" + std::to_string(line) + "\n"), std::string::npos) << line;
}

TEST_F(OrderControlTest, LinesAreWrappedAtBlanks) {
  // An empty text still gives one empty line, and a word longer than the row is cut, as it has no
  // blank to break at.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"eins\r\nzwei", {"eins", "zwei"}},
      {"", {""}},
      {"aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},
      {"abcdefghij", {"abcde", "fghij"}},
  };
  // Texts of more than 10 characters are wrapped at 9, the others at 5. "aaaa bbbb" fills its 9
  // places exactly and must stay together; "abcdefghij" is cut after 5.
  for (const auto& c : cases) EXPECT_EQ(wrappedLines(c.text, c.text.size() > 10 ? 9 : 5), c.lines) << c.text;
}

TEST_F(OrderControlTest, ALongStatementGoesOnToASecondPageInsideThePrintableArea) {
  rt::memvars().set("cLPT", Value("LPTA"));
  printToPdf();
  std::string text;
  for (int line = 1; line <= 70; ++line) text += "Zeile" + std::to_string(line) + "\r\n";
  EXPECT_TRUE(KontrDruck(text, nullptr));
  std::vector<std::filesystem::path> pdfs;
  for (const auto& file : std::filesystem::directory_iterator(pdfFolder())) pdfs.push_back(file.path());
  // A single file with two pages is wanted: the second page belongs to the same print and is not a
  // print of its own.
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string pages = rt::os::testing::commandOutput("pdfinfo '" + pdfs[0].string() + "' | grep Pages");
  EXPECT_NE(pages.find(" 2"), std::string::npos) << pages;
  const std::string all = rt::os::testing::commandOutput("pdftotext '" + pdfs[0].string() + "' -");
  // The first and the last line stand for the whole: if both can be read, the text neither began
  // late nor broke off at the end of a page.
  for (int line : {1, 70}) EXPECT_NE(all.find("Zeile" + std::to_string(line) + "\n"), std::string::npos) << line;
}

}  // namespace
}  // namespace registers

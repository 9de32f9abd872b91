/*
 * Works the cost statement editor through scripted dialogs and checks what it shows, stores,
 * prints and locks. The fixture lays down one case whose invoice lines and statement lines share a
 * table; a test then hands statement() a step that operates the open dialog and the answers to the
 * questions that follow. Within the step the scratch table can be read directly; once the editor
 * has ended, the stored tables, files and locks are compared. The expected sums and record numbers
 * derive from the fixture's lines, so a change there reaches into most checks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/window_value.h"
#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "invoices/invoices_testing.h"
#include "rt/core/clock.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/gui/gui.h"
#include "rt/os/listing.h"
#include "tables/work_areas.h"

namespace invoices {
namespace {

using rt::gui::fKey;
using rt::gui::kEnter;
using rt::gui::kEsc;
using Rows = std::vector<std::string>;

// The section code decides where a line belongs: "3" makes it a statement line, while the other
// codes used here count in the invoice sums. The line number is text aligned to two characters,
// such as " 1".
tables::Record line(const char* rn, const char* article, const char* text, double euro, const char* number) {
  return {{"RN", rn}, {"ZUGR_Z_ST", article}, {"BEZEICHF1", text}, {"BETRAGEU", euro}, {"ZEILE", number}};
}

// Case 4711 with invoice lines of the sections " ", "1", "2", "A" and of the
// code "4", which no editor writes, five statement lines between them, and
// insurance lines with and without a payment.
class CostStatementTest : public testing::InvoiceTest {
 protected:
  CostStatementTest() {
    append("art",
           {{{"ART_LEI", "5000"}, {"AUSG", "2"}, {"BEZF1", "Standesamt"}, {"BEZF2", "Gebuehr"}, {"VK_PREISEU", 25}}});
    // Statement lines alternate with the others and so become records 2, 4, 6, 8 and 10, which the
    // lock and write-back checks rely on. They add up to 120 + 30 + 10 + 5 + 2.50 = 167.50.
    addLines({line(" ", "1000", "Sarg", 1000, " 1"), line("3", "5000", "Zeitung", 120, " 1"),
              line("1", "1500", "Blumen", 20, " 2"), line("3", "", "Kapelle", 30, " 2"),
              line("2", "2900", "Amt", 50, " 3"), line("3", "", "Musik", 10, " 3"),
              line("A", "2850", "Grab", 102.26, " 4"), line("3", "", "Porto", 5, " 4"), line("4", "", "Alt", 7, " 5"),
              line("3", "", "Kopien", 2.5, " 5")});
    // A statement line and, below, a payment of another case, each over 99.00: if either were
    // taken in, the sums expected for case 4711 would no longer match.
    addLines({{{"AUFTRNR", 4712}, {"RN", "3"}, {"BEZEICHF1", "anderer Fall"}, {"BETRAGEU", 99}}});
    append("vv", {{{"AUFTRNR", 4711}, {"BB", " 1"}, {"BEZ_BETREU", 500}},
                  {{"AUFTRNR", 4711}, {"BB", " 2"}},
                  {{"AUFTRNR", 4712}, {"BB", " 1"}, {"BEZ_BETREU", 99}}});
    openCase();
  }

  // The case number goes in blank-padded to six characters, which is also how the title shows it.
  // `step` operates the open dialog; `later` holds the answers to the questions that come up.
  bool statement(const Step& step, const Later& later = {}) {
    return run(
        "costStatement", [] { return Rech5Eingabe("  4711", nullptr); }, step, later);
  }

  // The seven total fields as shown, trimmed.
  static Rows shownTotals(const EditorDialog& editor) {
    Rows shown;
    for (const std::string& text : totals(editor)) shown.push_back(rt::trim(text));
    return shown;
  }

  // The statement lines the dialog shows: "article|text 1|amount|line".
  static Rows statementRows() {
    // Reads the scratch table's work area instead of the panel, so it has to be called from within
    // a step, while that table is open. A blank line comes out as "||0.00|".
    rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
    Rows rows;
    lines.walk([&] {
      rows.push_back(rt::trim(lines.get("zugr_z_st").text()) + "|" + rt::trim(lines.get("bezeichf1").text()) + "|" +
                     rt::trim(rt::formatNumber(lines.get("betrageu").num(), 8, 2)) + "|" +
                     rt::trim(lines.get("zeile").text()));
    });
    return rows;
  }
};

TEST_F(CostStatementTest, ShowsTheStatementLinesBesideTheInvoiceTotalsThePaymentsAndTheBalance) {
  // Taken before the editor opens, so that both the rows and the table file as a whole can be
  // compared after it has closed.
  const Rows before = storedRows("bezeichf1");
  const std::string lines = dataFile("auftr.dbf");
  EXPECT_TRUE(statement(
      [](EditorDialog& editor) {
        EXPECT_EQ(editor.title(), "Aufstellung zu Auftrag   4711 / Meyer, Anna / Schulz, Eva");
        Rows expected = {"5000|Zeitung|120.00|1", "|Kapelle|30.00|2", "|Musik|10.00|3", "|Porto|5.00|4",
                         "|Kopien|2.50|5"};
        // The table is filled up to 20 lines, so 15 blank ones follow the five statement lines.
        expected.resize(20, "||0.00|");
        EXPECT_EQ(statementRows(), expected);
        // Codes "1" and "4" count in Summe I; the other case's payment nowhere.
        EXPECT_EQ(shownTotals(editor), (Rows{"1027.00", "50.00", "102.26", "1179.26", "500.00", "167.50", "846.76"}));
        // Direct children only, so that the captions of the totals row are measured and not labels
        // inside the panels. A caption narrower than its size hint would be cut off, which
        // showWhole is there to prevent.
        for (const rt::gui::Label* caption : editor.findChildren<rt::gui::Label*>(Qt::FindDirectChildrenOnly))
          EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->caption();
        // Only the statement lines are held.
        EXPECT_EQ(rt::db::area(tables::kOrderLineArea).lockedRecords(), (std::vector<rt::db::RecNo>{2, 4, 6, 8, 10}));
        // What is typed into a total field is never read back.
        editor.totalFields()[4]->setFocus();
        // Field 4 holds the payments. If the 1 were taken from it, the balance would become
        // 1179.26 - 1 + 167.50 = 1345.76.
        rt::gui::testing::retype(editor, *editor.totalFields()[4], "1");
        press(editor, kEnter);
        EXPECT_EQ(rt::trim(totals(editor)[6]), "846.76");
        // Nothing changed, and leaving asks all the same: "Abbrechen" stays, "Ja" writes nothing.
        press(editor, kEsc);
        EXPECT_TRUE(editor.isVisible());
        press(editor, kEsc);
      },
      leavingAsked("Programm AUFSTELLUNG beenden.", "yes")));
  EXPECT_EQ(storedRows("bezeichf1"), before);
  EXPECT_EQ(dataFile("auftr.dbf"), lines);
  EXPECT_EQ(recordsIn("tauftr"), 0);
  EXPECT_TRUE(rt::db::area(tables::kOrderLineArea).lockedRecords().empty());
  // The scratch table's files must be gone once the editor has ended; the first four characters of
  // a name are enough to recognise them.
  for (const std::string& file : files()) EXPECT_NE(file.substr(0, 4), "auf5") << file;
}

// The dialog opens on Zeitung with 120.00, so that line goes: 167.50 - 120 = 47.50 and 846.76 -
// 120 = 726.76. The first answer confirms the deletion, the second declines to save.
TEST_F(CostStatementTest, DeletingALineLowersTheStatementSumAndTheBalanceByItsAmount) {
  EXPECT_TRUE(statement(
      [](EditorDialog& editor) {
        click(editor, "delete");
        EXPECT_EQ(statementRows().front(), "|Kapelle|30.00|2");
        EXPECT_EQ(shownTotals(editor)[5], "47.50");
        EXPECT_EQ(shownTotals(editor)[6], "726.76");
        press(editor, kEsc);
      },
      {{"messageBox", choosing("yes")}, {"messageBox", choosing("no")}}));
}

// Two searches enclose F5 and F6, which makes four pickers. The first finds the register on
// article 1000; either key puts it on 5000, and the second search shows that it stays there.
TEST_F(CostStatementTest, F5AndF6OpenTheRegisterOnTheDisbursementArticleForEverySearchAfter) {
  Rows offered;
  // Notes where the register stands at the moment a picker opens, then leaves with Esc so that no
  // article is taken into the line.
  const auto look = [&offered](QWidget& picker) {
    offered.push_back(rt::trim(rt::db::area(tables::kArticleArea).get("art_lei").text()));
    press(picker, kEsc);
  };
  EXPECT_TRUE(statement(
      [](EditorDialog& editor) {
        click(editor, "search");
        press(editor, fKey(5));
        press(editor, fKey(6));
        click(editor, "search");
        press(editor, kEsc);
      },
      {{"articlePicker", look},
       {"articlePicker", look},
       {"articlePicker", look},
       {"articlePicker", look},
       {"messageBox", choosing("no")}}));
  EXPECT_EQ(offered, (Rows{"1000", "5000", "5000", "5000"}));
}

// Each pass starts from what the one before it stored. The text typed differs every time, so a
// save that did nothing would leave the older text and fail the check.
TEST_F(CostStatementTest, F10StoresWhatWasTypedIntoThePanelWhereverTheFocusIs) {
  const struct {
    const char* where;
    int total;  // -1: the edit panel's text field
    bool stored;
  } cases[] = {{"panel", -1, true}, {"Summe III", 2, true}, {"Summe", 3, true}, {"Zahlung", 4, true}};
  // The stored line of article 5000.
  const auto disbursement = [this] {
    // The prefix "4711|5000|" is ten characters long, so searching from position 10 finds the bar
    // behind the text: "4711|5000|Zeitung|..." yields "4711|5000|Zeitung". Without such a row the
    // result is empty.
    for (const std::string& row : storedRows("bezeichf1"))
      if (row.starts_with("4711|5000|")) return row.substr(0, row.find('|', 10));
    return std::string();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const std::string before = disbursement();
    EXPECT_TRUE(statement([&](EditorDialog& editor) {
      // The line sorts first no longer once it has its article's kind.
      rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
      // Looked up by article, since the line's position can change between passes. The cancel()
      // after it has the edit panel take up the line the area now stands on, before anything is
      // typed.
      EXPECT_TRUE(lines.locate([&lines] { return rt::trim(lines.get("zugr_z_st").text()) == "5000"; }));
      editor.edit().cancel();
      retype(editor, "bezeichf1", c.where);
      // Moves the focus away after typing, so that F10 must store text from a field that no longer
      // has it. With -1 the focus stays in the panel.
      if (c.total >= 0) editor.totalFields()[static_cast<std::size_t>(c.total)]->setFocus();
      press(editor, fKey(10));
    }));
    EXPECT_EQ(disbursement(), c.stored ? "4711|5000|" + std::string(c.where) : before);
  }
}

TEST_F(CostStatementTest, SavingReusesTheLowestLoadedRecordsNumberedFromOneAndTracksEveryLine) {
  EXPECT_TRUE(statement(
      [](EditorDialog& editor) {
        // Removes Porto (5.00) and Zeitung (120.00); Kapelle, Musik and Kopien remain.
        for (int record : {4, 1}) {
          goToLine(editor, record);
          click(editor, "delete");
        }
        press(editor, fKey(10));
      },
      {{"messageBox", choosing("yes")}, {"messageBox", choosing("yes")}}));
  // Three statement lines are left for five loaded records: they go into records 2, 4 and 6 with
  // the numbers 1 to 3. Records 8 and 10 are given up by negating their case number to -4711 and
  // keep their old contents. The invoice lines and case 4712 stay as they were.
  EXPECT_EQ(storedRows("bezeichf1"), (Rows{
                                         "4711|1000|Sarg|0.00/1000.00|||1|",
                                         "4711||Kapelle|0.00/30.00|3||1|",
                                         "4711|1500|Blumen|0.00/20.00|1||2|",
                                         "4711||Musik|0.00/10.00|3||2|",
                                         "4711|2900|Amt|0.00/50.00|2||3|",
                                         "4711||Kopien|0.00/2.50|3||3|",
                                         "4711|2850|Grab|0.00/102.26|A||4|",
                                         "-4711||Porto|0.00/5.00|3||4|",
                                         "4711||Alt|0.00/7.00|4||5|",
                                         "-4711||Kopien|0.00/2.50|3||5|",
                                         "4712||anderer Fall|0.00/99.00|3|||",
                                     }));
  EXPECT_EQ(recordsIn("tauftr"), 9);
  EXPECT_EQ(recordsIn("TTFL\\FAUFTR"), 9);
  // The case keeps the sums of its stored lines: I (with "1"), II, III and the disbursements.
  rt::db::closeAll();
  // The table is opened anew in a free area after everything was closed, so the sums read come
  // from the file and not from the editor's work area.
  rt::db::WorkArea& cases = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(cases.use("C:\\QIRA\\best"));
  Rows stored;
  for (const char* field : {"RECHBTR1EU", "RECHBTR2EU", "RECHBETR1", "RECHBETR2"})
    stored.push_back(rt::trim(rt::formatNumber(cases.get(field).num(), 9, 2)));
  cases.close();
  EXPECT_EQ(stored, (Rows{"1020.00", "50.00", "102.26", "42.50"}));
}

TEST_F(CostStatementTest, PrintsWithTheStatementDateOfTheCaseOrToday) {
  recordCalls("Rechdr2uni");
  // A date stored in the case goes before today's: 20240203 reaches the print as 03.02.2024. The
  // recorded calls are cleared in each pass, so that exactly one print is counted per opening.
  for (const char* stored : {"", "20240203"}) {
    SCOPED_TRACE(stored);
    calls.clear();
    rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
    ASSERT_TRUE(cases.lock());
    cases.put("abr_datum", rt::Value(rt::Date::fromDtos(stored)));
    cases.unlockAll();
    EXPECT_TRUE(statement(
        [this](EditorDialog& editor) {
          click(editor, "print");
          EXPECT_EQ(editor.focusWidget(), &editor.printButton());
          press(editor, kEsc);
        },
        {{"messageBox", choosing("no")}}));
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<rt::Value>& a = calls[0].arguments;
    // The arguments come in the order printLines gives them: case, printer, date, "J", copies, a
    // false and the dialog. Seven means that this editor adds nothing after the dialog.
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0].text(), "  4711");
    EXPECT_EQ(a[2].text(), *stored != 0 ? "03.02.2024" : rt::today().text());
    EXPECT_EQ(a[3].text(), "J");
    EXPECT_EQ(a[4].num(), 1);
  }
}

// The statement's print asks no second time for an article the picker took
// nothing for: it names the line and prints nothing.
TEST_F(CostStatementTest, ThePrintNamesALineWhoseArticleThePickerTookNothingFor) {
  recordCalls("Rechdr2uni");
  Rows said;
  EXPECT_TRUE(statement(
      [this](EditorDialog& editor) {
        const Rows before = statementRows();
        // Five lines are loaded, so record 6 is the first blank one and holds no earlier article.
        goToLine(editor, 6);
        retype(editor, "zugr_z_st", "9999");
        press(editor, kEnter);
        press(editor, rt::gui::alt('D'));
        // Alt+D only posts the button's activation. Unless the posted events are handled here, the
        // checks below would run before the print was even tried.
        QApplication::processEvents();
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(typed(editor, "zugr_z_st"), "9999");
        EXPECT_EQ(statementRows(), before);
        press(editor, kEsc);
      },
      {{"articlePicker", pressing(kEsc)},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("no")}}));
  EXPECT_EQ(said, Rows(2,
                       "Zeile 6 ist nicht übernommen: eine Art-Nr. 9999 gibt es nicht.\n"
                       "Bitte erst eine gültige Art-Nr. eingeben; Enter darin öffnet die Auswahl der Artikel."));
}

TEST_F(CostStatementTest, AStatementLineHeldElsewhereAsksAndEscLeavesNothingWhileTheInvoiceOpens) {
  // Record 6 is the statement line Musik. `other` lives to the end of the test, so the lock is
  // still there when the invoice editor opens in the last step.
  auto other = holdingLine(6);
  ASSERT_TRUE(other->holding());
  Rows said;
  {
    rt::gui::testing::DialogScript script;
    script.then("messageWindow", [&said](QWidget& window) {
      said.push_back(told(window));
      press(window, kEsc);
    });
    EXPECT_FALSE(Rech5Eingabe("  4711", nullptr));
    EXPECT_TRUE(script.done());
  }
  // The held line and the station holding it, then the question.
  EXPECT_EQ(said, Rows{"Satz 6 zu Auftrag 4711 in AUFTR.DBF ist an der\nStation KASSE gesperrt.\n"
                       "Aufstellung wird schon bearbeitet! Nochmal?"});
  // Giving up at one line must also release whatever locks were already taken on the case's other
  // statement lines.
  EXPECT_TRUE(rt::db::area(tables::kOrderLineArea).lockedRecords().empty());
  EXPECT_FALSE(rt::db::area(tables::kScratchLineArea).isOpen());
  for (const std::string& file : files()) EXPECT_NE(file.substr(0, 4), "auf5") << file;
  // The invoice lines are not the statement's: their editor opens meanwhile.
  EXPECT_TRUE(edit([](EditorDialog& editor) { press(editor, kEsc); }, {{"messageBox", choosing("no")}}));
}

}  // namespace
}  // namespace invoices

/*
 * Drives Rech4Eingabe through its real dialog: each test passes a step for the editor and a list
 * of answers for the windows that open after it, in the order they are expected. The results are
 * read from three places: the current scratch record through line(), the whole table through
 * scratchRows(), and the displayed totals. Together the tests cover opening and leaving, picking,
 * inserting, changing, deleting and printing. Leaving with Esc brings up a question, which is why
 * most answer lists end with a messageBox entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/window_value.h"
#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "invoices/invoices_testing.h"
#include "print/print_state.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/gui/gui.h"
#include "tables/work_areas.h"

namespace invoices {
namespace {

using namespace rt::literals;
using rt::gui::alt;
using rt::gui::fKey;
using rt::gui::kEnter;
using rt::gui::kEsc;
using Rows = std::vector<std::string>;

// The rows expected of an untouched editor. Only the last piece differs, running from 1 to 20 as
// numberBlankLines writes it.
Rows numberedBlanks() {
  Rows rows;
  for (int line = 1; line <= 20; ++line) rows.push_back("||0.00|||" + std::to_string(line));
  return rows;
}

// A one-off invoice over case 4711, which has stored lines of its own, and
// articles of every kind.
class OneOffInvoiceTest : public testing::InvoiceTest {
 protected:
  OneOffInvoiceTest() {
    // These articles add the kinds blank, 0 and 3. They have a euro price only, so lines filled
    // from them are expected to show 0.00 in DM.
    append("art", {{{"ART_LEI", "4100"}, {"AUSG", " "}, {"BEZ", "Trauerkarten"}, {"VK_PREISEU", 5}},
                   {{"ART_LEI", "4200"}, {"AUSG", "0"}, {"BEZ", "Porto"}, {"VK_PREISEU", 6}},
                   {{"ART_LEI", "4300"}, {"AUSG", "3"}, {"BEZ", "Sonstiges"}, {"VK_PREISEU", 7}}});
    // The stored lines give the editor something it could wrongly touch, and the first one is also
    // what F5 offers from the series.
    addLines({{{"RN", " "}, {"ZUGR_Z_ST", "1000"}, {"BEZEICH", "Sarg Eiche"}, {"BETRAGEU", 1000}, {"ZEILE", " 1"}},
              {{"RN", "3"}, {"BEZEICHF1", "Auslage"}, {"BETRAGEU", 5.11}, {"ZEILE", " 1"}}});
    openCase();
  }

  bool oneOff(const Step& step, const Later& later = {}) {
    // The step is meant for the window with the object name that buildEditor sets; the two strings
    // must agree. The case number is padded to six places.
    return run(
        "oneOffInvoice", [] { return Rech4Eingabe("  4711", nullptr); }, step, later);
  }

  // The current line: "case|article|text|DM/EUR|section|kind|line|VAT".
  static std::string line() {
    const rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
    // Numbers are trimmed after formatting, so that expected rows can be written without padding.
    std::string row = rt::trim(rt::formatNumber(lines.get("auftrnr").num(), 6, 0));
    for (const char* field : {"zugr_z_st", "bezeich"}) row += "|" + rt::trim(lines.get(field).text());
    row += "|" + rt::trim(rt::formatNumber(lines.get("betrag").num(), 10, 2)) + "/" +
           rt::trim(rt::formatNumber(lines.get("betrageu").num(), 10, 2));
    for (const char* field : {"rn", "kennz", "zeile", "mwst_schl"}) row += "|" + rt::trim(lines.get(field).text());
    return row;
  }

  // The article picker's step that takes `article` (F10 takes where the register stands).
  static std::pair<std::string, std::function<void(QWidget&)>> taking(std::string article) {
    // The lambda keeps its own copy of the article number, because it runs long after this
    // function has returned. The seek moves the register behind the picker, and F10 then takes
    // that record.
    return {"articlePicker", [article](QWidget& picker) {
              EXPECT_TRUE(rt::db::area(tables::kArticleArea).seek(rt::Value(article)));
              press(picker, fKey(10));
            }};
  }
  // Opens the article picker through the edit panel's search action.
  static void pick(EditorDialog& editor) { click(editor, "search"); }
};

TEST_F(OneOffInvoiceTest, OpensTwentyNumberedBlankLinesAndLeavesTheStoredLinesAloneWhicheverWayItEnds) {
  enum class Leave { EscYes, EscNo, F10, CloseBox };
  // The order table and its index are compared as a whole before and after, so a single altered
  // record would show.
  const std::string orders = dataFile("auftr.dbf");
  const std::string index = dataFile("xaufauf.ntx");
  for (Leave leave : {Leave::EscYes, Leave::EscNo, Leave::F10, Leave::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(leave));
    Later answer = {taking("1000")};
    // Only the two Esc cases queue an answer to the question on leaving; F10 and the close box are
    // expected to end the editor without one.
    if (leave == Leave::EscYes) answer.push_back({"messageBox", choosing("yes")});
    if (leave == Leave::EscNo) answer.push_back({"messageBox", choosing("no")});
    EXPECT_TRUE(oneOff(
        [&](EditorDialog& editor) {
          EXPECT_EQ(editor.title(), "Rechnung zu Auftrag   4711 / Meyer, Anna / Schulz, Eva");
          EXPECT_EQ(scratchRows(), numberedBlanks());
          EXPECT_EQ(totals(editor), Rows(3, "    0.00"));
          pick(editor);
          EXPECT_EQ(totals(editor), (Rows{" 1000.00", "    0.00", " 1000.00"}));
          if (leave == Leave::CloseBox)
            editor.close();
          else
            press(editor, leave == Leave::F10 ? fKey(10) : kEsc);
        },
        answer));
    EXPECT_EQ(dataFile("auftr.dbf"), orders);
    EXPECT_EQ(dataFile("xaufauf.ntx"), index);
    // No scratch file may remain in the data directory under the name given to ScratchTable.
    for (const std::string& file : files()) EXPECT_NE(file.substr(0, 4), "auf3") << file;
    EXPECT_FALSE(rt::db::area(tables::kScratchLineArea).isOpen());
    // The caller's surroundings must be as before: deleted records hidden and the case record
    // still current.
    EXPECT_TRUE(rt::db::deletedHidden());
    EXPECT_EQ(rt::db::area(tables::kCaseArea).get("auftrnr").num(), 4711);
  }
}

TEST_F(OneOffInvoiceTest, APickFillsALineOfNoCaseWhoseKindDecidesItsSectionAndTotal) {
  // The totals add up from row to row: 5.00, then 5.00 + 6.00 = 11.00, then 31.00 with the 20.00
  // of article 1500. The 50.00 of kind 2 go to Summe II, and the 7.00 of kind 3 are written to the
  // line but counted nowhere, so the total stays at 81.00.
  const struct {
    const char* article;
    const char* line;
    Rows totals;
  } picks[] = {
      {"4100", "0|4100|Trauerkarten|0.00/5.00|||1|", {"    5.00", "    0.00", "    5.00"}},
      {"4200", "0|4200|Porto|0.00/6.00||0|2|", {"   11.00", "    0.00", "   11.00"}},
      {"1500", "0|1500|Blumen|39.12/20.00||1|3|2", {"   31.00", "    0.00", "   31.00"}},
      {"2900", "0|2900|Friedhofsgebühr|97.79/50.00|2|2|4|", {"   31.00", "   50.00", "   81.00"}},
      {"4300", "0|4300|Sonstiges|0.00/7.00|2|3|5|", {"   31.00", "   50.00", "   81.00"}},
  };
  Later pickers;
  // One picker answer for each pick, in table order, since each pick opens a picker of its own.
  for (const auto& p : picks) pickers.push_back(taking(p.article));
  pickers.push_back({"messageBox", choosing("no")});
  EXPECT_TRUE(oneOff(
      [&](EditorDialog& editor) {
        for (const auto& p : picks) {
          SCOPED_TRACE(p.article);
          // From the first line, which holds an article after the first pick.
          goToLine(editor, 1);
          pick(editor);
          // The tables hold text in code page 850, which matters for the umlaut in
          // Friedhofsgebühr.
          EXPECT_EQ(line(), rt::utf8ToCp850(p.line));
          EXPECT_EQ(totals(editor), p.totals);
        }
        press(editor, kEsc);
      },
      pickers));
}

TEST_F(OneOffInvoiceTest, APickOnALineWithAnArticleFillsTheFirstLineWithoutOneOrAppendsLine21) {
  EXPECT_TRUE(oneOff(
      [](EditorDialog& editor) {
        // F5 on the series' first line offers its article for the blank first line.
        press(editor, fKey(5));
        EXPECT_EQ(line(), "0|1000|Sarg Eiche|1955.83/1000.00||1|1|3");
        rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
        // Writes article numbers straight into the records to occupy them, past the handlers and
        // the totals. Only record 7 stays free.
        for (rt::db::RecNo record = 2; record <= 20; ++record) {
          if (record == 7) continue;
          lines.goTo(record);
          lines.put("zugr_z_st", rt::Value("1500"));
        }
        goToLine(editor, 1);
        pick(editor);
        EXPECT_EQ(lines.recNo(), 7u);
        EXPECT_EQ(line(), "0|2850|Grabstelle|200.00/102.26|2|2|7|3");
        goToLine(editor, 1);
        pick(editor);
        // Now no line is free: the pick appends record 21, which takes its record number as line
        // number.
        EXPECT_EQ(lines.recNo(), 21u);
        EXPECT_EQ(line(), "0|1500|Blumen|39.12/20.00||1|21|2");
        press(editor, kEsc);
      },
      {{"articlePicker", pressing(kEnter)}, taking("2850"), taking("1500"), {"messageBox", choosing("no")}}));
}

TEST_F(OneOffInvoiceTest, AltEPutsABlankUnnumberedLineInFrontAndOneAtTheEndWhichAPickNumbers) {
  EXPECT_TRUE(oneOff(
      [](EditorDialog& editor) {
        goToLine(editor, 3);
        // The insertion brings up a window of the same name again, so the remaining steps stand in
        // the answer list under oneOffInvoice and not in this lambda.
        press(editor, alt('E'));
      },
      {{"oneOffInvoice",
        [](QWidget& window) {
          auto& editor = static_cast<EditorDialog&>(window);
          Rows expected = numberedBlanks();
          expected.insert(expected.begin() + 2, "||0.00|||");
          expected.push_back("||0.00|||");
          EXPECT_EQ(scratchRows(), expected);
          // The three picks fill records 1, 2 and 3 in turn. Record 3 is the inserted blank, which
          // had no number and now gets 3 from its record number.
          for (int fill = 0; fill < 3; ++fill) {
            goToLine(editor, 1);
            pick(editor);
          }
          EXPECT_EQ(line(), "0|1000|Sarg Eiche|1955.83/1000.00||1|3|3");
          // Deleting an unnumbered blank line asks nothing; a numbered one asks.
          goToLine(editor, 22);
          // Row 22 holds nothing, so it goes without a question and 21 rows remain.
          click(editor, "delete");
          EXPECT_EQ(scratchRows().size(), 21u);
          goToLine(editor, 4);
          click(editor, "delete");
          EXPECT_EQ(scratchRows().size(), 21u);
          press(editor, kEsc);
        }},
       taking("1500"),
       taking("2850"),
       taking("1000"),
       {"messageBox", choosing("no")},
       {"messageBox", choosing("no")}}));
}

TEST_F(OneOffInvoiceTest, TheChangeHandlerTakesAKnownArticleOrALineThatHasAKind) {
  // Each step types into the first line and stores it with the panel's save button.
  const struct {
    const char* article;
    const char* text;
    const char* amount;
    const char* line;  // nothing: not taken
    const char* total;
  } steps[] = {
      {"1500", "", "0", "0|1500|Blumen|39.12/20.00||1|1|2", "   20.00"},
      // The kind stays; what was typed stays, and DM follows the typed euro.
      {"2900", "Blumen", "20,00", "0|2900|Blumen|39.12/20.00||1|1|", "   20.00"},
      {"2900", "Blumen", "0", "0|2900|Blumen|97.79/50.00||1|1|", "   50.00"},
      {"9999", "Kranz", "12,50", "0|9999|Kranz|24.45/12.50||1|1|", "   12.50"},
  };
  Rows said;
  EXPECT_TRUE(oneOff(
      [&](EditorDialog& editor) {
        for (const auto& s : steps) {
          SCOPED_TRACE(s.article);
          retype(editor, "zugr_z_st", s.article);
          retype(editor, "bezeich", s.text);
          retype(editor, "betrageu", s.amount);
          click(editor, "save");
          EXPECT_EQ(line(), s.line);
          EXPECT_EQ(totals(editor)[0], s.total);
        }
        // An unknown article on a line without a kind is not taken.
        goToLine(editor, 2);
        retype(editor, "zugr_z_st", "9999");
        retype(editor, "bezeich", "Kranz");
        retype(editor, "betrageu", "30");
        click(editor, "save");
        // The stored line is still blank apart from its number, while the panel keeps what was
        // typed so that it can be corrected.
        EXPECT_EQ(line(), "0|||0.00/0.00|||2|");
        EXPECT_EQ(typed(editor, "bezeich"), "Kranz");
        EXPECT_EQ(totals(editor)[2], "   12.50");
        press(editor, kEsc);
      },
      {{"messageBox", choosing("ok", &said)}, {"messageBox", choosing("no")}}));
  // Only the first message box records its text; the second is the question on leaving.
  EXPECT_EQ(said, Rows{"Zeile nicht übernommen: kein gültiger Artikel."});
}

TEST_F(OneOffInvoiceTest, DeletingALineTakesItsStoredAmountOutOfTheTotalOfItsKind) {
  EXPECT_TRUE(oneOff(
      [](EditorDialog& editor) {
        pick(editor);
        // The pick has put 50.00 into Summe II. Saving 100 must replace that amount, not add to
        // it.
        retype(editor, "betrageu", "100");
        click(editor, "save");
        EXPECT_EQ(totals(editor), (Rows{"    0.00", "  100.00", "  100.00"}));
        // The 999 is typed but not saved. If the deletion used the panel's value, Summe II would
        // end at -899.00 instead of 0.00.
        retype(editor, "betrageu", "999");
        click(editor, "delete");
        EXPECT_EQ(totals(editor), Rows(3, "    0.00"));
        press(editor, kEsc);
      },
      {taking("2900"), {"messageBox", choosing("yes")}, {"messageBox", choosing("no")}}));
}

TEST_F(OneOffInvoiceTest, APrinterThatFailsIsNamedAndOfferedAgainAndTheLinesStayWithTheDialogOnItsLine) {
  // The print has read the lines to their end when the printer fails; it
  // offers the printer again itself, so that it asks nothing anew.
  int attempts = 0;
  // Each attempt leaves the table past its last record and then fails. The first question is
  // answered yes and the second no, which makes two attempts within a single call of Rechdruni.
  recordCalls("Rechdruni", [&attempts] {
    static_cast<void>(print::printRetrying([&attempts] {
      ++attempts;
      rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
      lines.goBottom();
      lines.skip();
      throw rt::Error(rt::Error::Kind::Printer, "START", "Drucker antwortet nicht", "LPT1");
    }));
  });
  Rows said;
  EXPECT_TRUE(oneOff(
      [](EditorDialog& editor) {
        pick(editor);
        click(editor, "print");
        EXPECT_TRUE(editor.isVisible());
        // The print left the table at its end, so this row can only be right if the editor has
        // gone back to its own line.
        EXPECT_EQ(line(), "0|1500|Blumen|39.12/20.00||1|1|2");
        EXPECT_EQ(editor.focusWidget(), &editor.printButton());
        press(editor, kEsc);
      },
      {taking("1500"),
       {"messageBox", choosing("yes", &said)},
       {"messageBox", choosing("no", &said)},
       {"messageBox", choosing("no")}}));
  const std::string question = "Nicht gedruckt: Drucker antwortet nicht (LPT1).\nNochmal drucken?";
  EXPECT_EQ(said, (Rows{question, question}));
  EXPECT_EQ(calls.size(), 1u) << "asked once";
  EXPECT_EQ(attempts, 2) << "tried again once";
}

TEST_F(OneOffInvoiceTest, PrintsOneCopyAsAOneOffOverItsDialog) {
  recordCalls("Rechdruni");
  EXPECT_TRUE(oneOff(
      [this](EditorDialog& editor) {
        click(editor, "print");
        // An assertion that stops the step, because the checks below index into the recorded call;
        // the same holds for the argument count.
        ASSERT_EQ(calls.size(), 1u);
        const std::vector<rt::Value>& a = calls[0].arguments;
        ASSERT_EQ(a.size(), 8u);
        EXPECT_EQ(a[0].text(), "  4711");
        EXPECT_EQ(a[1].text(), "HP");
        EXPECT_EQ(a[2].text(), rt::today().text());
        EXPECT_EQ(a[3].text(), "J");
        EXPECT_EQ(a[4].num(), 1);
        EXPECT_FALSE(a[5].logical());
        EXPECT_EQ(dialogs::windowOf(a[6]), &editor);
        // The eighth argument is the extra value that oneOffLayout hands to printLines to mark the
        // one-off.
        EXPECT_TRUE(a[7].logical());
        EXPECT_EQ(editor.focusWidget(), &editor.printButton());
        // Printing must leave the scratch table selected, since the editor goes on working with
        // it.
        EXPECT_EQ(rt::db::selected(), tables::kScratchLineArea);
        press(editor, kEsc);
      },
      {{"messageBox", choosing("no")}}));
}

}  // namespace
}  // namespace invoices

/*
 * Checks the fixed-column lines, their variable names, the currency pair read back from them and
 * the redraw of the list. The tests build lines with lineFromEntry and compare whole texts, so a
 * value shifted by one column fails. The redraw test runs AUFBAU against the recorded screen with
 * scripted keys. The fixture supplies the case, its tables and the settings, with the euro leading
 * unless a test switches it.
 */
#include <gtest/gtest.h>

#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/line_table.h"
#include "textmode/invoicing/internal/run.h"
#include "textmode/invoicing/invoicing_testing.h"

namespace invoicing {
namespace {

using testing::InvoicingTest;

class LineTable : public InvoicingTest {
 protected:
  // Lines 1 to `count`, each of an amount of its number.
  static void fill(EditorRun& editor, int count) {
    // Blanking the table first removes the lines of an earlier, longer case.
    createTable(125);
    for (int n = 1; n <= count; ++n) {
      Entry entry;
      entry.article = std::to_string(1000 + n);
      entry.text = "Zeile " + std::to_string(n);
      entry.amount = n;
      entry.kind = "1";
      setLine(n, lineFromEntry(n, entry, Form::OneLine));
    }
    // AUFBAU draws its last page up to merkzei - 1, so this has to be one past the last line.
    editor.merkzei = count + 1;
  }
};

TEST_F(LineTable, LinesFromAnEntryAndFromAStoredLineInBothForms) {
  // The euro leads here, so 1250 is the euro amount for column 62 and 2444.79 the DM amount that
  // goes with it.
  Entry entry{"1000  ", "Sarg Eiche", "Eiche massiv", 1250, 2444.79, "1", "3"};
  const std::string invoiceText = "Sarg Eiche" + std::string(35, ' ');
  // The 41 blanks at the end are the 37 up to column 119 and the four of ttmm, blank because no
  // line is replaced. That makes 82 + 41 = 123 characters.
  const std::string fromEntry = " 3 1000        " + invoiceText + "  1250.00 13   2444.79" + std::string(41, ' ');
  EXPECT_EQ(lineFromEntry(3, entry, Form::OneLine), fromEntry);
  EXPECT_EQ(fromEntry.size(), 123u);

  entry.text = "Sarg Eiche";
  const std::string statementText = "Sarg Eiche" + std::string(25, ' ');
  // Here the second text takes columns 75 to 89; 30 blanks and an empty ttmm follow, and the DM
  // amount ends the line at column 131.
  const std::string statementLine = " 3 1000      " + std::string("  ") + statementText + std::string(11, ' ') +
                                    " 1250.00 13  Eiche massiv   " + std::string(34, ' ') + " 2444.79";
  EXPECT_EQ(lineFromEntry(3, entry, Form::TwoLines), statementLine);
  EXPECT_EQ(statementLine.size(), 131u);

  // BETRAG holds DM and BETRAGEU euro, so the line read back must match the entered one except for
  // TTMM and KZBEZ, which an entry does not supply.
  addLines({{{"ZUGR_Z_ST", "1000"},
             {"BEZEICH", "Sarg Eiche"},
             {"BEZEICHF1", "Sarg Eiche"},
             {"BEZEICHF2", "Eiche massiv"},
             {"BETRAG", 2444.79},
             {"BETRAGEU", 1250},
             {"KENNZ", "1"},
             {"MWST_SCHL", "3"},
             {"TTMM", "1503"},
             {"KZBEZ", "b"},
             {"RN", " "}}});
  openCase();
  rt::db::WorkArea& lines = rt::db::area(tables::kOrderLineArea);
  lines.goTop();
  const std::string reloaded = lineFromStored(3, lines, Form::OneLine);
  const std::string invoiceReloaded = fromEntry.substr(0, 119) + "1503";
  EXPECT_EQ(reloaded, invoiceReloaded);
  std::string statementReloaded = statementLine;
  // Index 13 is column 14, the place of KZBEZ, and index 119 is column 120, where ttmm begins. The
  // one-line form does not show KZBEZ at all.
  statementReloaded.replace(13, 1, "b");
  statementReloaded.replace(119, 4, "1503");
  EXPECT_EQ(lineFromStored(3, lines, Form::TwoLines), statementReloaded);
  // Entered again in its place, the line keeps its paid mark and ttmm.
  EXPECT_EQ(lineFromEntry(3, entry, Form::OneLine, reloaded), invoiceReloaded);
  EXPECT_EQ(lineFromEntry(3, entry, Form::TwoLines, statementReloaded), statementReloaded);
}

TEST_F(LineTable, NamesHaveNoBlankOrLeadingZero) {
  EditorRun editor(Kind::Invoice);
  fill(editor, 10);
  EXPECT_EQ(lineName(9), "t9");
  EXPECT_EQ(lineName(10), "t10");
  EXPECT_TRUE(rt::memvars().exists("t10"));
  // Number in two places, a blank, then the article padded to six.
  EXPECT_EQ(rt::memvars().text("t10").substr(0, 9), "10 1010  ");
  EXPECT_FALSE(rt::memvars().exists("t 9"));
  EXPECT_FALSE(rt::memvars().exists("t09"));
}

// The line is written and read back in both forms, since each keeps the other amount in its own
// columns.
TEST_F(LineTable, TheStoredPairKeepsTheLeadingSideAndFollowsItOnlyWhenApart) {
  struct Case {
    bool dmLeads;
    double lead;
    double other;
    double factor;
    shell::MoneyPair stored;
  };
  // With factor 2 and DM leading at 100, an other amount of 49.99 is a cent off 50 and stays,
  // while 40 is replaced by 50. With the euro leading, 150 becomes 200. A factor of 0 allows no
  // conversion, so the pair is kept. In the last case 51129.19 euro times 1.95583 gives 100000.00
  // DM, a figure too wide for a line's eight columns, and the entry carries 0 in its place.
  const Case cases[] = {
      {true, 100, 50, 2, {100, 50}},
      {true, 100, 49.99, 2, {100, 49.99}},
      {true, 100, 40, 2, {100, 50}},
      {false, 100, 200, 2, {200, 100}},
      {false, 100, 150, 2, {200, 100}},
      {false, 100, 150, 0, {150, 100}},
      {false, 51129.19, 0, 1.95583, {100000.00, 51129.19}},
  };
  for (const Case& c : cases) {
    settings(c.dmLeads);
    rt::memvars().set("xfaktor", c.factor);
    createTable(133);
    Entry entry{"1000", "Text", "", c.lead, c.other, "1", "3"};
    setLine(1, lineFromEntry(1, entry, Form::OneLine));
    setLine(2, lineFromEntry(2, entry, Form::TwoLines));
    for (Form form : {Form::OneLine, Form::TwoLines}) {
      const shell::MoneyPair pair = storedPair(form == Form::OneLine ? 1 : 2, form);
      EXPECT_DOUBLE_EQ(pair.dm, c.stored.dm) << c.lead << " " << c.other << " " << c.factor;
      EXPECT_DOUBLE_EQ(pair.eur, c.stored.eur) << c.lead << " " << c.other << " " << c.factor;
    }
  }
  // The limits follow from eight characters with two decimals: 99999.99 and -9999.99 use all
  // eight, the next amounts up and down need nine.
  EXPECT_FALSE(fitsLine(100000.00));
  EXPECT_TRUE(fitsLine(99999.99));
  EXPECT_TRUE(fitsLine(-9999.99));
  EXPECT_FALSE(fitsLine(-10000));
}

TEST_F(LineTable, TheRedrawCountsSumsAndTurnsToTheLastPage) {
  struct Case {
    int lines;
    bool waits;
    int az;
    double sum;
    const char* row3;
    const char* row4;
    const char* row18;
    const char* row19;
  };
  const Case cases[] = {
      {0, false, 3, 0, "", "", "", ""},
      {16, false, 19, 136, " 1 1001        Zeile 1", " 2 1002        Zeile 2", "16 1016        Zeile 16", ""},
      {17, true, 20, 153, "", " 3 1003        Zeile 3", "17 1017        Zeile 17", ""},
      {27, true, 20, 378, "", "13 1013        Zeile 13", "27 1027        Zeile 27", ""},
  };
  for (const Case& c : cases) {
    EditorRun editor(Kind::Invoice);
    fill(editor, c.lines);
    // Enter is queued only where a pause is expected; scriptDone below then shows that the redraw
    // has consumed it.
    if (c.waits) console_.press(rt::console::key::Enter);
    AUFBAU(editor);
    EXPECT_TRUE(console_.scriptDone()) << c.lines;
    EXPECT_EQ(editor.aufzei, c.lines);
    EXPECT_EQ(editor.az, c.az) << c.lines;
    EXPECT_DOUBLE_EQ(editor.sumrech, c.sum) << c.lines;
    EXPECT_EQ(shown(3).substr(72), rt::formatNumber(c.sum, 8, 2)) << c.lines;
    EXPECT_TRUE(shown(3).starts_with(c.row3)) << c.lines << ": " << shown(3);
    // An empty row3 matches any beginning, so the empty table gets its own check that nothing
    // stands to the left of the sum.
    if (c.lines == 0) {
      EXPECT_EQ(rt::trim(shown(3).substr(0, 72)), "");
    }
    EXPECT_TRUE(shown(4).starts_with(c.row4)) << c.lines << ": " << shown(4);
    EXPECT_TRUE(shown(18).starts_with(c.row18)) << c.lines << ": " << shown(18);
    EXPECT_EQ(shown(19).substr(0, std::string(c.row19).size()), c.row19) << c.lines;
    // Built in UTF-8, as shown returns it, while the editor writes the rule in code page 850.
    std::string rule;
    for (int n = 0; n < 80; ++n) rule += "─";
    EXPECT_EQ(shown(21), rule);
    EXPECT_EQ(shown(24), "ä-ndern  l-öschen  e-infügen  g-ruppe  dru-cken  anz-eigen  ende");
  }
}

}  // namespace
}  // namespace invoicing

/*
 * Tests what a save in the editors leaves in the order lines, the tracking table and the change
 * log. The fixture's `save` opens the case, lets a step change the lines and presses F10; the
 * tests then compare whole rows, in record order, with what they expect. The tracking table holds
 * three rows for each written line, namely the before image, the after image and the difference,
 * so row 3 * n starts the triple of line n, counted from 0. The last test has another station
 * store lines while the editor is open.
 */
#include "invoices/write_back.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "invoices/invoices_testing.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/gui/gui.h"
#include "rt/os/listing.h"
#include "tables/work_areas.h"

namespace invoices {
namespace {

using rt::gui::fKey;
using Rows = std::vector<std::string>;

tables::Record line(const char* rn, const char* article, const char* text, double euro, const char* number) {
  return {{"RN", rn}, {"ZUGR_Z_ST", article}, {"BEZEICH", text}, {"BETRAGEU", euro}, {"ZEILE", number}};
}

// Saving in the invoice editor: what lands in which record of the order lines
// and what the tracking table and the change log receive.
class WriteBackTest : public testing::InvoiceTest {
 protected:
  // A record of a tracking table or log: "case|article|text|section|line|flag",
  // the flag being this workstation's (14th) character of TTFLAG.
  Rows tracked(std::string_view table) {
    Rows rows;
    // A free work area leaves the tables that are already open where they stand.
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    // An ASSERT cannot be used here, since it returns without a value and this function returns
    // rows.
    EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
    for (area.goTop(); !area.eof(); area.skip()) {
      // The case number is formatted six wide and trimmed, so 4711 appears without leading blanks.
      std::string row = rt::trim(rt::formatNumber(area.get("auftrnr").num(), 6, 0));
      for (const char* field : {"zugr_z_st", "bezeich", "rn", "zeile"}) row += "|" + rt::trim(area.get(field).text());
      rows.push_back(row + "|" + area.get("ttflag").text().substr(13, 1));
    }
    area.close();
    return rows;
  }
  int records(std::string_view table) { return static_cast<int>(tracked(table).size()); }

  // Opens the editor, lets `change` work, saves with F10.
  void save(const Step& change = {}, const Later& later = {}) {
    openCase();
    EXPECT_TRUE(edit(
        [&](EditorDialog& editor) {
          if (change) change(editor);
          press(editor, fKey(10));
        },
        later));
  }
  // A blank line added at the end of the table: the editor has something to save.
  static void touch(EditorDialog& editor) { click(editor, "insert"); }
};

TEST_F(WriteBackTest, FewerLinesReuseTheLowestRecordsAndMarkTheRestDeletedWithoutTracking) {
  // The other case's line becomes record 3, so the lines of case 4711 being edited lie in records
  // 1, 2, 4, 5 and 6, with a gap the writer has to respect.
  addLines({line(" ", "1000", "Sarg", 1000, " 1"), line(" ", "1500", "Blumen", 20, " 2")});
  addLines({{{"AUFTRNR", 4712}, {"BEZEICH", "anderer Fall"}, {"ZEILE", " 1"}}});
  addLines({line(" ", "1500", "Kranz", 20, " 3"), line(" ", "1500", "Gesteck", 20, " 4"),
            line(" ", "1500", "Schleife", 20, " 5"), line("3", "", "Auslage", 5, " 1")});
  Rows said;
  save(
      [](EditorDialog& editor) {
        for (int record : {4, 2}) {
          goToLine(editor, record);
          click(editor, "delete");
        }
        EXPECT_EQ(scratchRows()[1], "1500|Kranz|20.00|||3");
      },
      {{"messageBox", choosing("yes", &said)}, {"messageBox", choosing("yes", &said)}});
  EXPECT_EQ(said, Rows(2, "Soll der Datensatz gelöscht werden?"));
  // Three lines remain for five records: Sarg goes into record 1, Kranz into 2 and Schleife into
  // 4. Records 5 and 6 are left over and marked deleted, shown by the minus sign, with their old
  // contents. Record 7 is of section 3, which this editor does not touch.
  EXPECT_EQ(storedRows(), (Rows{
                              "4711|1000|Sarg|0.00/1000.00|||1|",
                              "4711|1500|Kranz|0.00/20.00|||2|",
                              "4712||anderer Fall|0.00/0.00|||1|",
                              "4711|1500|Schleife|0.00/20.00|||3|",
                              "-4711|1500|Gesteck|0.00/20.00|||4|",
                              "-4711|1500|Schleife|0.00/20.00|||5|",
                              "4711||Auslage|0.00/5.00|3||1|",
                          }));
  // One line of the table per written record. Record 2 held Blumen and gets Kranz under the same
  // number 2, so its difference names only the text. The two deleted records do not appear.
  const Rows triples = {
      "4711|1000|Sarg||1|0",   "4711|1000|Sarg||1|0",     "4711|||||0",       //
      "4711|1500|Blumen||2|0", "4711|1500|Kranz||2|0",    "4711||Kranz|||0",  //
      "4711|1500|Kranz||3|0",  "4711|1500|Schleife||3|0", "4711||Schleife|||0",
  };
  EXPECT_EQ(tracked("tauftr"), triples);
  EXPECT_EQ(tracked("TTFL\\FAUFTR"), triples);
}

TEST_F(WriteBackTest, MoreLinesAppendRecordsWhoseBeforeImagesAreBlankButTheKey) {
  addLines({line(" ", "1000", "Sarg", 1000, " 1"), line(" ", "1500", "Blumen", 20, " 2"),
            line(" ", "1500", "Kranz", 20, " 3")});
  save([](EditorDialog& editor) {
    // The loaded lines fill rows 1 to 3, so 4 and 5 are new and find no record to reuse.
    for (const auto& [record, article] : {std::pair{4, "1500"}, std::pair{5, "2900"}}) {
      goToLine(editor, record);
      retype(editor, "zugr_z_st", article);
      press(editor, rt::gui::kEnter);
    }
  });
  const Rows stored = storedRows();
  ASSERT_EQ(stored.size(), 5u);
  // Typing the article also fills in text and amounts: 20.00 euros at 1.95583 DM make 39.12 DM.
  EXPECT_EQ(stored[3], "4711|1500|Blumen|39.12/20.00||1|4|2");
  EXPECT_EQ(stored[4], "4711|2900|Friedhofsgeb\x81hr|97.79/50.00|2|2|5|");
  const Rows triples = tracked("tauftr");
  // Five lines of three rows each. Row 9 is the before image of the fourth line, rows 12 and 13
  // are the before and after images of the fifth.
  ASSERT_EQ(triples.size(), 15u);
  EXPECT_EQ(triples[9], "4711|||||0");
  // Besides the case number, the section code is filled in the before image of the new record.
  EXPECT_EQ(triples[12], "4711|||2||0");
  EXPECT_EQ(triples[13], "4711|2900|Friedhofsgeb\x81hr|2|5|0");
}

TEST_F(WriteBackTest, SectionsGoIntoTheRecordsInIndexOrderAndOnlyTheNumberedOnesAreLogged) {
  // The sections are stored out of order on purpose, with the section 3 line in record 4 between
  // those of the invoice.
  addLines({line("A", "2850", "Grabstelle", 102.26, " 4"), line("2", "2900", "Geb\x81hr", 50, " 3"),
            line(" ", "1000", "Sarg", 1000, " 1"), line("3", "", "Auslage", 5, " 1"),
            line("1", "1500", "Blumen", 20, " 2")});
  // With no log beforehand, each row found in it later comes from this save.
  ASSERT_FALSE(rt::os::fileExists("C:\\QIRA\\TTFL\\FAUFTR.dbf"));
  save(touch);
  // The four invoice lines go into records 1, 2, 3 and 5 in the order blank, 1, 2, A, and are
  // numbered 1 to 4 in that order. Record 4 keeps its line.
  EXPECT_EQ(storedRows(), (Rows{
                              "4711|1000|Sarg|0.00/1000.00|||1|",
                              "4711|1500|Blumen|0.00/20.00|1||2|",
                              "4711|2900|Geb\x81hr|0.00/50.00|2||3|",
                              "4711||Auslage|0.00/5.00|3||1|",
                              "4711|2850|Grabstelle|0.00/102.26|A||4|",
                          }));
  const Rows triples = tracked("tauftr");
  ASSERT_EQ(triples.size(), 12u);
  // The first record held section III and holds section I now.
  EXPECT_EQ(triples[0], "4711|2850|Grabstelle||4|0");
  EXPECT_EQ(triples[1], "4711|1000|Sarg||1|0");
  EXPECT_EQ(triples[10], "4711|2850|Grabstelle|A|4|0");
  // The first nine rows are the triples of sections blank, 1 and 2. The last three belong to
  // section A, whose pass is not logged, so they stand in the tracking table only.
  EXPECT_EQ(tracked("TTFL\\FAUFTR"), Rows(triples.begin(), triples.begin() + 9));
  rt::db::WorkArea& log = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(log.use("C:\\QIRA\\TTFL\\FAUFTR"));
  for (log.goTop(); !log.eof(); log.skip()) {
    EXPECT_EQ(rt::trim(log.get("USERNAME").text()), "anna");
    EXPECT_EQ(rt::trim(log.get("PCNAME").text()), "PC-ANNA");
    EXPECT_EQ(log.get("PCART").text(), "C");
  }
  log.close();
}

TEST_F(WriteBackTest, ALineSavedAsItStoodGetsATripleWhoseDifferenceHoldsTheKeyAlone) {
  addLines({line(" ", "1000", "Sarg", 1000, " 1"), line("2", "2900", "Geb\x81hr", 50, " 2"),
            line("A", "2850", "Grabstelle", 102.26, " 3")});
  const Rows before = storedRows();
  // The inserted line has neither article nor text and is dropped before the store, which leaves
  // the three loaded lines to be written back unchanged.
  save(touch);
  EXPECT_EQ(storedRows(), before);
  const Rows triples = tracked("tauftr");
  ASSERT_EQ(triples.size(), 9u);
  // Rows 2, 5 and 8 are the differences. Text, article and line number are blank because nothing
  // changed; the case number and the section code are there all the same.
  EXPECT_EQ(triples[2], "4711|||||0");
  EXPECT_EQ(triples[5], "4711|||2||0");
  EXPECT_EQ(triples[8], "4711|||A||0");
}

// Both stations found the section empty, so neither held a line; the other
// one stored first, a line of this editor's section and one beside it.
TEST_F(WriteBackTest, LinesAnotherStationStoredMeanwhileAreReplacedOnlyWhenTheUserSaysSo) {
  // `before` is the first row expected in the tracking table, empty when nothing may be written.
  // `textField` picks the text column for the stored rows, since the cost statement uses another
  // one than the invoice.
  const struct {
    const char* editor;
    bool (*open)();
    const char* textField;
    const char* answer;
    Rows stored;
    Rows said;
    const char* before;
  } cases[] = {
      {"invoiceEditor",
       [] { return Rech3Eingabe("  4711", nullptr); },
       "bezeich",
       "yes",
       {"4711|1500|Blumen|39.12/20.00||1|1|2", "4711|||0.00/0.00|3||1|"},
       {"Rechnung inzwischen an anderer Station gespeichert! Ersetzen?"},
       "4711|1000|Sarg||1|0"},
      {"invoiceEditor",
       [] { return Rech3Eingabe("  4711", nullptr); },
       "bezeich",
       "no",
       {"4711|1000|Sarg|0.00/1000.00|||1|", "4711|||0.00/0.00|3||1|"},
       {"Rechnung inzwischen an anderer Station gespeichert! Ersetzen?",
        "Rechnung nicht gespeichert: die Zeilen der anderen Station bleiben."},
       ""},
      {"costStatement",
       [] { return Rech5Eingabe("  4711", nullptr); },
       "bezeichf1",
       "yes",
       {"4711|1000||0.00/1000.00|||1|", "4711|1500||39.12/20.00|3|1|1|2"},
       {"Aufstellung inzwischen an anderer Station gespeichert! Ersetzen?"},
       "4711|||3|1|0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.editor) + " " + c.answer);
    // The tables are emptied for each case, so that the other station's lines are records 1 and 2
    // and the first tracking row belongs to this case.
    rt::db::closeAll();
    emptyTable("auftr");
    emptyTable("tauftr");
    openCase();
    Rows said;
    Later later = {{"messageBox", choosing(c.answer, &said)}};
    // Only a No brings the second box, the warning that nothing was saved.
    if (std::string_view(c.answer) == "no") later.push_back({"messageBox", choosing("ok", &said)});
    EXPECT_TRUE(run(
        c.editor, c.open,
        [&](EditorDialog& editor) {
          // One line has a blank section and one has section 3, so each editor finds one line of
          // its own and one it must leave alone.
          const tables::testing::OtherStation storing([this] {
            rt::db::closeAll();
            addLines({line(" ", "1000", "Sarg", 1000, " 1"), line("3", "", "", 0, " 1")});
            return true;
          });
          // The other station's lines have to be stored before F10 is pressed, or there would be
          // nothing to ask about.
          ASSERT_TRUE(storing.holding());
          retype(editor, "zugr_z_st", "1500");
          press(editor, rt::gui::kEnter);
          press(editor, fKey(10));
        },
        later));
    EXPECT_EQ(said, c.said);
    // The invoice editor writes over record 1 and the cost statement over record 2. The other
    // record stays as the other station stored it.
    EXPECT_EQ(storedRows(c.textField), c.stored);
    // On yes the other station's line is the before image of the line written over it.
    const Rows triples = tracked("tauftr");
    EXPECT_EQ(triples.empty() ? "" : triples.front(), c.before);
    // A Yes writes one line and so one triple; a No leaves the tracking table empty.
    EXPECT_EQ(triples.size(), c.before[0] != '\0' ? 3u : 0u);
    // Whichever answer was given, no order line may stay locked once the editor is closed.
    EXPECT_TRUE(rt::db::area(tables::kOrderLineArea).lockedRecords().empty());
  }
}

}  // namespace
}  // namespace invoices

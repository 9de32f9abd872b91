#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "invoices/batch_filing.h"
#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "invoices/invoices_testing.h"
#include "invoices/scratch_table.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/db/store_testing.h"
#include "rt/gui/gui.h"
#include "tables/catalogue.h"
#include "tables/table_sets.h"
#include "tables/tables_testing.h"
#include "tables/work_areas.h"

namespace invoices {
namespace {

using rt::gui::alt;
using rt::gui::fKey;
using rt::gui::kEnter;
using rt::gui::kEsc;
using Rows = std::vector<std::string>;

// Case 4711 with the statement lines 1, 2 and 5 and an invoice line; case
// 4712 without lines; a disbursement article with its two statement texts.
class SupplierBatchTest : public testing::InvoiceTest {
 protected:
  SupplierBatchTest() {
    append("best", {{{"AUFTRNR", 4712}}});
    append("art", {{{"ART_LEI", "5000"},
                    {"AUSG", "1"},
                    {"BEZF1", "Standesamt"},
                    {"BEZF2", "Gebuehr"},
                    {"VK_PREIS", 48.9},
                    {"VK_PREISEU", 25},
                    {"MWST_SCHL", "3"}}});
    addLines({{{"RN", "3"}, {"BEZEICHF1", "Zeitung"}, {"BETRAGEU", 120}, {"ZEILE", " 1"}},
              {{"RN", " "}, {"ZUGR_Z_ST", "1000"}, {"BEZEICH", "Sarg"}, {"BETRAGEU", 1000}, {"ZEILE", " 1"}},
              {{"RN", "3"}, {"BEZEICHF1", "Kapelle"}, {"BETRAGEU", 30}, {"ZEILE", " 2"}},
              {{"RN", "3"}, {"BEZEICHF1", "Musik"}, {"BETRAGEU", 10}, {"ZEILE", " 5"}}});
    openCase();
  }

  bool batch(const Step& step, const Later& later = {}) {
    return run(
        "supplierBatch", [] { return StapelEingabe(nullptr); }, step, later);
  }

  // Writes a batch line as a handler would have left it.
  static void putLine(rt::db::RecNo record, int number, const char* text, double euro, const char* rn = "3") {
    rt::db::WorkArea& lines = rt::db::area(tables::kBatchLineArea);
    lines.goTo(record);
    lines.put("auftrnr", rt::Value(number));
    lines.put("bezeichf1", rt::Value(text));
    lines.put("betrageu", rt::Value(euro));
    lines.put("rn", rt::Value(rn));
  }

  // The batch line the edit panel stands on: "case|article|text 1|text 2|DM/EUR|section|kind|VAT".
  static std::string batchLine() {
    const rt::db::WorkArea& lines = rt::db::area(tables::kBatchLineArea);
    std::string row = rt::trim(rt::formatNumber(lines.get("auftrnr").num(), 6, 0));
    for (const char* field : {"zugr_z_st", "bezeichf1", "bezeichf2"}) row += "|" + rt::trim(lines.get(field).text());
    row += "|" + rt::trim(rt::formatNumber(lines.get("betrag").num(), 10, 2)) + "/" +
           rt::trim(rt::formatNumber(lines.get("betrageu").num(), 10, 2));
    for (const char* field : {"rn", "kennz", "mwst_schl"}) row += "|" + rt::trim(lines.get(field).text());
    return row;
  }

  // The after images of the tracked triples: "case|text 1|section|line".
  Rows trackedLines() {
    Rows rows;
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use("C:\\QIRA\\tauftr"));
    for (area.goTo(2); !area.eof(); area.skip(3)) {
      rows.push_back(rt::trim(rt::formatNumber(area.get("auftrnr").num(), 6, 0)) + "|" +
                     rt::trim(area.get("bezeichf1").text()) + "|" + area.get("rn").text() + "|" +
                     area.get("zeile").text());
    }
    area.close();
    return rows;
  }

  static std::string orderNumber(EditorDialog& editor) {
    auto* field = rt::gui::testing::find<rt::gui::EntryField>(editor, "orderNumber");
    EXPECT_NE(field, nullptr);
    return field != nullptr ? field->editBuffer() : std::string();
  }

  bool batchFiles() {
    for (const std::string& file : files())
      if (file.starts_with("auf5") && file.ends_with(".dbf")) return true;
    return false;
  }
};

TEST_F(SupplierBatchTest, OpensFiftyBlankLinesWithTheCaseInTheOrderNumberFieldAndNoSaveLeavesAllAsItWas) {
  const std::string orders = dataFile("auftr.dbf");
  EXPECT_TRUE(batch(
      [this](EditorDialog& editor) {
        EXPECT_EQ(editor.title(),
                  "Eingabe von erhaltenen Rechnungen \xEF"
                  "auf Stapel\xEF");
        EXPECT_EQ(rt::db::area(tables::kBatchLineArea).lastRec(), 50u);
        EXPECT_EQ(orderNumber(editor), "4711");
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "orderNumber");
        EXPECT_EQ(editor.findChild<QWidget*>(QStringLiteral("print")), nullptr);
        putLine(1, 4711, "Kranz", 50);
        // Cancel goes on, No leaves.
        press(editor, kEsc);
        EXPECT_TRUE(editor.isVisible());
        press(editor, kEsc);
      },
      {{"messageBox",
        [](QWidget& box) {
          EXPECT_EQ(told(box), "Eingaben speichern?");
          EXPECT_EQ(box.windowTitle().toStdString(), "Programm STAPEL-EINGABE beenden.");
          choosing("cancel")(box);
        }},
       {"messageBox", choosing("no")}}));
  EXPECT_EQ(dataFile("auftr.dbf"), orders);
  EXPECT_EQ(recordsIn("tauftr"), 0);
  EXPECT_TRUE(batchFiles());
}

TEST_F(SupplierBatchTest, FilesEachCasesLinesTogetherAfterItsStatementLinesAndTracksTheWholeStatement) {
  Rows warned;
  EXPECT_TRUE(batch(
      [](EditorDialog& editor) {
        putLine(1, 4711, "Kranz", 50);
        putLine(2, 4712, "Anzeige", 80);
        // Typed apart from its case's first line, and never given a section.
        putLine(30, 4711, "Musik", 30, " ");
        // Without a case and without article or first text: not filed.
        putLine(4, 0, "", 0);
        press(editor, fKey(10));
      },
      {{"messageWindow", [&warned](QWidget& window) {
          warned.push_back(told(window));
          // However the warning is left, the filing goes on.
          press(window, kEsc);
        }}}));
  EXPECT_EQ(warned,
            Rows{"K E I N Benutzer darf jetzt \n während der Eingliederung \n Rechnungen  bearbeiten! \n  Weiter?"});
  EXPECT_EQ(storedRows("bezeichf1"), (Rows{
                                         "4711||Zeitung|0.00/120.00|3||1|",
                                         "4711|1000||0.00/1000.00|||1|",
                                         "4711||Kapelle|0.00/30.00|3||2|",
                                         "4711||Musik|0.00/10.00|3||5|",
                                         "4711||Kranz|0.00/50.00|3||4|",
                                         "4711||Musik|0.00/30.00|3||5|",
                                         "4712||Anzeige|0.00/80.00|3||1|",
                                     }));
  EXPECT_EQ(trackedLines(), (Rows{"4711|Zeitung|3| 1", "4711|Kapelle|3| 2", "4711|Musik|3| 5", "4711|Kranz|3| 4",
                                  "4711|Musik|3| 5", "4712|Anzeige|3| 1"}));
  // Each case keeps the disbursements of its stored lines, beside its invoice.
  rt::db::closeAll();
  EXPECT_EQ(column("best", "RECHBETR2"), (Rows{"240", "80"}));
  EXPECT_EQ(column("best", "RECHBTR1EU"), (Rows{"1000", "0"}));
  EXPECT_TRUE(batchFiles());
}

TEST_F(SupplierBatchTest, ALineOfNoCaseIsNamedAndTheDialogStaysWithEveryLineUntilItIsMended) {
  Rows said;
  EXPECT_TRUE(batch(
      [this](EditorDialog& editor) {
        putLine(1, 4711, "Kranz", 50);
        putLine(3, 0, "Anzeige", 80);
        putLine(7, 4171, "Blumen", 20);
        press(editor, fKey(10));
        QApplication::processEvents();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(recordsIn("tauftr"), 0);
        EXPECT_EQ(rt::db::area(tables::kBatchLineArea).lastRec(), 50u);
        EXPECT_EQ(rt::db::area(tables::kCaseArea).get("auftrnr").num(), 4711);
        // Lines deleted in the list do not count as rows.
        goToLine(editor, 2);
        click(editor, "delete");
        editor.close();
        EXPECT_TRUE(editor.isVisible());
        putLine(3, 4712, "Anzeige", 80);
        putLine(7, 4711, "Blumen", 20);
        press(editor, fKey(10));
      },
      {{"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("ok", &said)},
       {"messageWindow", pressing(kEnter)}}));
  const char* const heading = "Diese Zeilen können keinem Auftrag zugeordnet werden:\n";
  EXPECT_EQ(said,
            (Rows{std::string(heading) + "Auftrags-Nr. fehlt (Zeile 3)\nAuftrag 4171 nicht vorhanden (Zeile 7)",
                  std::string(heading) + "Auftrags-Nr. fehlt (Zeile 2)\nAuftrag 4171 nicht vorhanden (Zeile 6)"}));
  EXPECT_EQ(trackedLines().size(), 6u);
}

// A contract's number stands in its table's index with leading zeros; the
// batch files into the contracts' lines, and a number only a funeral case has
// is no contract.
TEST_F(SupplierBatchTest, OverPreNeedContractsTheLinesOfAContractAreFiledAndACasesNumberIsNamed) {
  append("vbest", {{{"AUFTRNR", 4711}}});
  rt::memvars().set("schdat", "1111110");
  tables::VDATEI();
  Rows said;
  EXPECT_TRUE(batch(
      [](EditorDialog& editor) {
        putLine(1, 4711, "Kranz", 50);
        putLine(2, 4712, "Anzeige", 80);
        press(editor, fKey(10));
        QApplication::processEvents();
        putLine(2, 4711, "Anzeige", 80);
        press(editor, fKey(10));
      },
      {{"messageBox", choosing("ok", &said)}, {"messageWindow", pressing(kEnter)}}));
  EXPECT_EQ(said,
            Rows{"Diese Zeilen können keinem Auftrag zugeordnet werden:\nAuftrag 4712 nicht vorhanden (Zeile 2)"});
  rt::db::closeAll();
  EXPECT_EQ(column("vauftr", "BEZEICHF1"), (Rows{"Kranz", "Anzeige"}));
  EXPECT_EQ(column("auftr", "BEZEICHF1").size(), 4u);
}

TEST_F(SupplierBatchTest, TheKeysWalkTheListAddAndDeleteLines) {
  EXPECT_TRUE(batch(
      [](EditorDialog& editor) {
        const rt::db::WorkArea& lines = rt::db::area(tables::kBatchLineArea);
        const struct {
          int key;
          rt::db::RecNo record;
        } steps[] = {{fKey(4), 2}, {fKey(5), 50}, {fKey(3), 49}, {fKey(2), 1}, {fKey(8), 51}};
        for (const auto& step : steps) {
          press(editor, step.key);
          EXPECT_EQ(lines.recNo(), step.record);
        }
        // The new line is blank: it goes without a question.
        press(editor, fKey(9));
        QApplication::processEvents();
        rt::db::RecNo shown = 0;
        rt::db::current().walk([&shown] { ++shown; });
        EXPECT_EQ(shown, 50u);
        press(editor, alt('A'));
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "orderNumber");
        press(editor, kEsc);
      },
      {{"messageBox", choosing("no")}}));
}

// An empty batch kept with F10 or "Ja" writes nothing, but the warning is
// shown; Esc asks over a batch nothing was typed into too, and "Nein" leaves
// without the warning.
TEST_F(SupplierBatchTest, AnEmptyBatchWritesNothingWhicheverWayItIsLeft) {
  const std::string orders = dataFile("auftr.dbf");
  const struct {
    const char* name;
    int key;
    Later later;
  } cases[] = {{"F10", fKey(10), {{"messageWindow", pressing(kEnter)}}},
               {"Esc Ja", kEsc, {{"messageBox", choosing("yes")}, {"messageWindow", pressing(kEnter)}}},
               {"Esc Nein", kEsc, {{"messageBox", choosing("no")}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(batch([&c](EditorDialog& editor) { press(editor, c.key); }, c.later));
    EXPECT_EQ(dataFile("auftr.dbf"), orders);
    EXPECT_EQ(recordsIn("tauftr"), 0);
  }
}

TEST_F(SupplierBatchTest, TheChangeHandlerMakesAStatementLineOfTheTypedCaseOrTheFieldsWithTheArticlesTexts) {
  const struct {
    const char* number;
    const char* article;
    const char* first;
    const char* second;
    const char* amount;
    const char* line;
  } typed[] = {
      {"", "5000", "", "", "0", "4711|5000|Standesamt|Gebuehr|48.90/25.00|3|2|0"},
      {"4712", "5000", "Eigene", "", "30", "4712|5000|Eigene|Gebuehr|58.67/30.00|3|2|0"},
      // An unknown article keeps what was typed, also where a number begins with it.
      {"", "9999", "Kranz", "Schleife", "12,50", "4711|9999|Kranz|Schleife|24.45/12.50|3|2|0"},
      {"", "50", "Kranz", "", "12,50", "4711|50|Kranz||24.45/12.50|3|2|0"},
  };
  EXPECT_TRUE(batch(
      [&](EditorDialog& editor) {
        rt::db::RecNo record = 1;
        for (const auto& t : typed) {
          SCOPED_TRACE(t.article);
          goToLine(editor, static_cast<int>(record++));
          retype(editor, "auftrnr", t.number);
          retype(editor, "bezeichf1", t.first);
          retype(editor, "bezeichf2", t.second);
          retype(editor, "betrageu", t.amount);
          retype(editor, "zugr_z_st", t.article);
          press(editor, kEnter);
          EXPECT_EQ(batchLine(), t.line);
        }
        press(editor, kEsc);
      },
      {{"messageBox", choosing("no")}}));
}

TEST_F(SupplierBatchTest, ThePickersFillALineWithTheArticleOrGiveItACaseNumber) {
  rt::db::closeAll();
  addLines({{{"AUFTRNR", 4713}, {"RN", "3"}, {"BEZEICHF1", "Blumen"}}});
  openCase();
  EXPECT_TRUE(batch(
      [](EditorDialog& editor) {
        // The article picker from a line without a case, while the field shows 4711.
        press(editor, fKey(6));
        EXPECT_EQ(batchLine(), "4711|5000|Standesamt|Gebuehr|48.90/25.00|3|1|3");
        // Return turns it into a supplier's line, keeping texts and amount.
        retype(editor, "zugr_z_st", "5000");
        press(editor, kEnter);
        EXPECT_EQ(batchLine(), "4711|5000|Standesamt|Gebuehr|48.90/25.00|3|2|0");
        // A line holding an article sends the next article to the first line without one.
        press(editor, fKey(6));
        EXPECT_EQ(rt::db::area(tables::kBatchLineArea).recNo(), 2u);
        EXPECT_EQ(batchLine(), "4711|1000|||1955.83/1000.00|3|1|3");
        // The order-line list gives its number only to a line without one.
        auto* field = rt::gui::testing::find<rt::gui::EntryField>(editor, "orderNumber");
        field->setFocus();
        field->selectAll();
        rt::gui::testing::type(editor, "4712");
        press(editor, alt('S'));
        QApplication::processEvents();
        EXPECT_EQ(rt::trim(orderNumber(editor)), "4713");
        EXPECT_EQ(batchLine().substr(0, 5), "4711|");
        goToLine(editor, 3);
        press(editor, alt('S'));
        QApplication::processEvents();
        EXPECT_EQ(batchLine().substr(0, 5), "4713|");
        press(editor, kEsc);
      },
      {{"articlePicker",
        [](QWidget& picker) {
          EXPECT_EQ(picker.windowTitle().toStdString(), "Artikel/Leistung auswählen");
          EXPECT_TRUE(rt::db::area(tables::kArticleArea).seek(rt::Value("5000")));
          press(picker, fKey(10));
        }},
       {"articlePicker",
        [](QWidget& picker) {
          // The list opens at the register's first article, whatever was taken before.
          EXPECT_EQ(rt::trim(rt::db::area(tables::kArticleArea).get("art_lei").text()), "1000");
          press(picker, fKey(10));
        }},
       {"orderPicker",
        [](QWidget& picker) {
          EXPECT_EQ(picker.windowTitle().toStdString(), "Aufstellung zu   4712");
          rt::db::area(tables::kOrderLineArea).goTo(5);
          press(picker, fKey(10));
        }},
       {"orderPicker",
        [](QWidget& picker) {
          rt::db::area(tables::kOrderLineArea).goTo(5);
          press(picker, fKey(10));
        }},
       {"messageBox", choosing("no")}}));
}

// Filed by a station cut off before its writes in turn: the order
// lines, their triples, the cases' totals and their triples are as before the
// filing or as after it.
TEST_F(SupplierBatchTest, TheFilingCutAtAnyWriteLeavesEveryTableAsBeforeOrAsAfterIt) {
  rt::db::createTable("C:\\QIRA\\TTFL\\FBEST", tables::changeLogLayout(structure("tbest")));
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"auftr", "tauftr", "best", "tbest", "TTFL\\FBEST"});
  run.reset = [this] { restoreDrive(); };
  run.store = [this] {
    openCase();
    ScratchTable batch(tables::kBatchLineArea, "auf5");
    batch.fillTo(3);
    putLine(1, 4711, "Kranz", 50);
    putLine(2, 4712, "Anzeige", 80);
    putLine(3, 4711, "Musik", 30);
    fileBatch(batch, nullptr);
  };
  // Every other write: each line and triple repeats the writes of the one before.
  run.next = [](std::size_t cut) { return cut + 2; };
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 50u);
}

}  // namespace
}  // namespace invoices

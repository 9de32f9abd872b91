/*
 * Works the invoice editor's dialog over prepared order lines and checks what typing, keys and
 * buttons do to the scratch lines, the total fields, the messages and the stored lines. Each test
 * hands edit() a step that works in the open dialog and a list of answers for the windows that
 * open after it, in the order they appear; a listed window that never comes fails the test. Esc
 * leads to the save question, answered here with no, while F10 closes and writes back unless it
 * refused an entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoices/editor_dialog.h"
#include "invoices/invoices_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/gui/gui.h"
#include "tables/work_areas.h"

namespace invoices {
namespace {

using namespace rt::literals;
using rt::gui::fKey;
using rt::gui::kEnter;
using rt::gui::kEsc;
using Rows = std::vector<std::string>;

const char* const kNotTaken = "Zeile nicht übernommen: kein gültiger Artikel.";

// The line handlers and the picker on a case with one line, the coffin of
// article 1000 at 1000.00 EUR.
class InvoiceLinesTest : public testing::InvoiceTest {
 protected:
  // The amounts belong together: 1000 EUR times 1.95583 gives 1955.83 DM. The line names no case,
  // so addLines() files it under 4711, and it is stored before the case is opened.
  InvoiceLinesTest() {
    addLines({{{"RN", " "},
               {"ZUGR_Z_ST", "1000"},
               {"BEZEICH", "Sarg Eiche"},
               {"BETRAG", 1955.83},
               {"BETRAGEU", 1000},
               {"KENNZ", "1"},
               {"ZEILE", " 1"},
               {"MWST_SCHL", "3"}}});
    openCase();
  }

  // The current scratch line's amount pair, "DM/EUR".
  static std::string pair() {
    const rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
    return rt::trim(rt::formatNumber(lines.get("betrag").num(), 10, 2)) + "/" +
           rt::trim(rt::formatNumber(lines.get("betrageu").num(), 10, 2));
  }
  static std::string stored(const char* field) {
    return rt::trim(rt::db::area(tables::kScratchLineArea).get(field).text());
  }
};

TEST_F(InvoiceLinesTest, ATypedAmountIsReadAsItIsMeantAndTheOtherCurrencyFollows) {
  const struct {
    const char* typed;
    const char* pair;  // nothing: refused
    const char* total;
  } cases[] = {
      {"12,50", "24.45/12.50", "   12.50"},     {"1.234,50", "2414.47/1234.50", " 1234.50"},
      {"1.234", "2413.49/1234.00", " 1234.00"}, {"12.50", "24.45/12.50", "   12.50"},
      {"-20,00", "-39.12/-20.00", "  -20.00"},  {"-5", "-9.78/-5.00", "   -5.00"},
      {"0", "1955.83/1000.00", " 1000.00"},     {"12a", nullptr, " 1000.00"},
      {"zwölf", nullptr, " 1000.00"},           {"12,555", nullptr, " 1000.00"},
      {"1.2.3", nullptr, " 1000.00"},
  };
  // Windows are answered in order: one box for each of the four refused entries, a fifth for F10,
  // and last the save question.
  Later answers;
  Rows said;
  for (const auto& c : cases)
    if (c.pair == nullptr) answers.push_back({"messageBox", choosing("ok", &said)});
  answers.push_back({"messageBox", choosing("ok", &said)});
  answers.push_back({"messageBox", choosing("no")});
  EXPECT_TRUE(edit(
      [&](EditorDialog& editor) {
        for (const auto& c : cases) {
          SCOPED_TRACE(c.typed);
          // The entry fields work in code page 850, which matters for the umlaut in zwölf.
          retype(editor, "betrageu", rt::utf8ToCp850(c.typed));
          press(editor, fKey(7));
          EXPECT_EQ(pair(), c.pair != nullptr ? c.pair : "1955.83/1000.00");
          EXPECT_EQ(totals(editor)[0], c.total);
          if (c.pair == nullptr) {
            EXPECT_EQ(typed(editor, "betrageu"), rt::utf8ToCp850(c.typed));
          }
        }
        // F10 does not close over an entry it refused.
        press(editor, fKey(10));
        EXPECT_TRUE(editor.isVisible());
        press(editor, kEsc);
      },
      answers));
  // 1.2.3 is reported twice, once for F7 and once for F10, which tries the entry still standing in
  // the field.
  EXPECT_EQ(said, (Rows{"Betrag/EUR: \"12a\" ist keine Zahl.", "Betrag/EUR: \"zwölf\" ist keine Zahl.",
                        "Betrag/EUR: \"12,555\" hat mehr als 2 Nachkommastellen.",
                        "Betrag/EUR: \"1.2.3\" ist keine Zahl.", "Betrag/EUR: \"1.2.3\" ist keine Zahl."}));
}

TEST_F(InvoiceLinesTest, TheTotalFieldsShowEightPlacesWithTwoDecimalsAndAWiderTotalWhole) {
  rt::db::closeAll();
  // Ten times 0.1 added up in binary falls just short of 1, so this case shows that the total is
  // rounded to 1.00 and not cut to 0.99.
  std::vector<tables::Record> tenths(10, {{"AUFTRNR", 4712}, {"RN", " "}, {"BEZEICH", "Kerze"}, {"BETRAGEU", 0.1}});
  addLines(tenths);
  // The two sections come to 50000.00 each, which fits eight places; their sum, 100000.00, needs
  // nine.
  addLines({{{"AUFTRNR", 4713}, {"RN", " "}, {"BEZEICH", "Gruft"}, {"BETRAGEU", 50000}},
            {{"AUFTRNR", 4713}, {"RN", "2"}, {"BEZEICH", "Gruft"}, {"BETRAGEU", 50000}}});
  openCase();
  const struct {
    int number;
    Rows totals;
  } cases[] = {
      {4712, {"    1.00", "    0.00", "    0.00", "    1.00"}},
      {4713, {"50000.00", "50000.00", "    0.00", "100000.00"}},
  };
  for (const auto& c : cases) {
    Rows shown;
    // The case area still stands on 4711; the editor gets its case from the number passed here.
    EXPECT_TRUE(edit(
        [&](EditorDialog& editor) {
          shown = totals(editor);
          press(editor, kEsc);
        },
        {{"messageBox", choosing("no")}}, c.number));
    EXPECT_EQ(shown, c.totals) << c.number;
  }
}

TEST_F(InvoiceLinesTest, EveryHandlerTakesTheArticlesVatKeyEvenAnEmptyOne) {
  EXPECT_TRUE(edit(
      [](EditorDialog& editor) {
        // The change handler, from a known number.
        retype(editor, "zugr_z_st", "2900");
        press(editor, kEnter);
        EXPECT_EQ(stored("mwst_schl"), "");
        retype(editor, "zugr_z_st", "1500");
        press(editor, kEnter);
        EXPECT_EQ(stored("mwst_schl"), "2");
        // The picker, for a number the register lacks.
        retype(editor, "zugr_z_st", "2899");
        press(editor, kEnter);
        EXPECT_EQ(stored("zugr_z_st"), "2900");
        EXPECT_EQ(stored("mwst_schl"), "");
        // Each number typed over a filled line went to the next free one.
        EXPECT_EQ(scratchRows()[0], "1000|Sarg Eiche|1000.00||1|1");
        // Record numbers count from 1 and the rows from 0. The line number expected at the end of
        // the row is the record number.
        const rt::db::RecNo line = rt::db::area(tables::kScratchLineArea).recNo();
        EXPECT_EQ(scratchRows()[line - 1], std::string("2900|Friedhofsgebühr|50.00|2|2|"_cp850) + std::to_string(line));
        press(editor, kEsc);
      },
      {{"articlePicker", pressing(kEnter)}, {"messageBox", choosing("no")}}));
}

// A number typed with a blank before, a point after or a leading zero is the
// article's, and the line keeps it in the article's form.
TEST_F(InvoiceLinesTest, AnArticleNumberIsTakenHoweverItIsTyped) {
  EXPECT_TRUE(edit(
      [](EditorDialog& editor) {
        // No picker is scripted, so a form not recognised as 1500 would open a window that nothing
        // here answers.
        for (const char* typed : {" 1500", "1500.", "01500"}) {
          retype(editor, "zugr_z_st", typed);
          press(editor, kEnter);
          EXPECT_EQ(stored("zugr_z_st"), "1500") << typed;
          EXPECT_EQ(stored("mwst_schl"), "2") << typed;
        }
        press(editor, kEsc);
      },
      {{"messageBox", choosing("no")}}));
}

TEST_F(InvoiceLinesTest, ALineTheHandlerDoesNotTakeKeepsItsValuesAndWhatWasTyped) {
  Rows said;
  EXPECT_TRUE(edit(
      [&](EditorDialog& editor) {
        const Rows before = scratchRows();
        // Esc in the picker that an unknown number opened.
        retype(editor, "bezeich", "Sarg Kiefer");
        retype(editor, "zugr_z_st", "2000");
        press(editor, kEnter);
        EXPECT_EQ(typed(editor, "bezeich"), "Sarg Kiefer");
        EXPECT_EQ(typed(editor, "zugr_z_st"), "2000");
        // An article that is no invoice item on a line without a section.
        goToLine(editor, 2);
        retype(editor, "zugr_z_st", "3000");
        retype(editor, "betrageu", "5");
        press(editor, fKey(7));
        EXPECT_EQ(typed(editor, "betrageu"), "5");
        // An amount whose DM side has no room in the line.
        goToLine(editor, 1);
        // 60000 EUR times 1.95583 is 117349.80 DM; the whole entry is refused, not just its DM
        // side.
        retype(editor, "betrageu", "60.000,00");
        press(editor, fKey(7));
        EXPECT_EQ(typed(editor, "betrageu"), "60.000,00");
        EXPECT_EQ(scratchRows(), before);
        EXPECT_EQ(totals(editor)[3], " 1000.00");
        press(editor, kEsc);
      },
      {{"articlePicker", pressing(kEsc)},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("no")}}));
  EXPECT_EQ(said, (Rows{"Zeile 2 ist nicht übernommen: eine Art-Nr. 2000 gibt es nicht.\nBitte erst eine gültige "
                        "Art-Nr. eingeben; Enter darin öffnet die Auswahl der Artikel.",
                        kNotTaken, "Der Betrag ergibt 117349.80 DM, das passt nicht in die Zeile."}));
}

TEST_F(InvoiceLinesTest, DeletingAskedOnlyForALineThatHoldsSomethingAndNoKeepsIt) {
  Rows said;
  EXPECT_TRUE(edit(
      [&](EditorDialog& editor) {
        goToLine(editor, 5);
        click(editor, "delete");
        EXPECT_EQ(scratchRows().size(), 19u);
        goToLine(editor, 1);
        click(editor, "delete");
        EXPECT_EQ(scratchRows().size(), 19u);
        EXPECT_EQ(totals(editor)[0], " 1000.00");
        press(editor, fKey(10));
      },
      {{"messageBox", choosing("no", &said)}}));
  EXPECT_EQ(said, Rows{"Soll der Datensatz gelöscht werden?"});
  // The deletion counts as a change: the line is written back.
  EXPECT_EQ(storedRows(), Rows{"4711|1000|Sarg Eiche|1955.83/1000.00||1|1|3"});
}

}  // namespace
}  // namespace invoices

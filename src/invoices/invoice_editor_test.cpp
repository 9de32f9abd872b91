#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "invoices/invoices_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/gui/gui.h"
#include "rt/os/listing.h"
#include "tables/work_areas.h"

namespace invoices {
namespace {

using namespace rt::literals;
using rt::gui::alt;
using rt::gui::fKey;
using rt::gui::kEnter;
using rt::gui::kEsc;
using Rows = std::vector<std::string>;

const std::string kBlank = "||0.00|||";

Rows withBlanks(Rows rows, std::size_t count = 20) {
  while (rows.size() < count) rows.push_back(kBlank);
  return rows;
}

// A case whose lines stand in another order than the sections: III, I, II,
// the older section code 1, a statement line and a line of another case.
class InvoiceEditorTest : public testing::InvoiceTest {
 protected:
  InvoiceEditorTest() {
    addLines({
        {{"RN", "A"},
         {"ZUGR_Z_ST", "2850"},
         {"BEZEICH", "Grabstelle"},
         {"BETRAG", 200},
         {"BETRAGEU", 102.26},
         {"KENNZ", "2"},
         {"ZEILE", " 4"},
         {"MWST_SCHL", "3"}},
        {{"RN", " "},
         {"ZUGR_Z_ST", "1000"},
         {"BEZEICH", "Sarg Eiche"},
         {"BETRAG", 1955.83},
         {"BETRAGEU", 1000},
         {"KENNZ", "1"},
         {"ZEILE", " 1"},
         {"MWST_SCHL", "3"}},
        {{"RN", "2"},
         {"ZUGR_Z_ST", "2900"},
         {"BEZEICH", "Friedhofsgebühr"_cp850},
         {"BETRAG", 97.79},
         {"BETRAGEU", 50},
         {"KENNZ", "2"},
         {"ZEILE", " 3"}},
        {{"RN", "1"},
         {"ZUGR_Z_ST", "1500"},
         {"BEZEICH", "Blumen"},
         {"BETRAG", 39.12},
         {"BETRAGEU", 20},
         {"KENNZ", "1"},
         {"ZEILE", " 2"},
         {"MWST_SCHL", "2"}},
        {{"RN", "3"}, {"BEZEICH", "Auslage"}, {"BETRAG", 10}, {"BETRAGEU", 5.11}, {"ZEILE", " 1"}},
        {{"AUFTRNR", 4712}, {"ZUGR_Z_ST", "1000"}, {"BEZEICH", "Sarg"}, {"BETRAGEU", 1000}, {"ZEILE", " 1"}},
    });
    openCase();
  }

  static Rows loaded() {
    return withBlanks({"1000|Sarg Eiche|1000.00||1|1", "1500|Blumen|20.00|1|1|2",
                       "2900|Friedhofsgebühr|50.00|2|2|3"_cp850.data(), "2850|Grabstelle|102.26|A|2|4"});
  }
};

TEST_F(InvoiceEditorTest, ShowsTheCaseLinesSectionBySectionWithTheirTotalsOnEveryDesktop) {
  const struct {
    rt::gui::Size desktop;
    QRect window, firstTotal, print;
  } desktops[] = {
      {{800, 600}, {10, 70, 770, 500}, {80, 320, 80, 25}, {650, 320, 50, 25}},
      {{1024, 768}, {10, 90, 985, 640}, {102, 410, 102, 32}, {832, 410, 64, 32}},
  };
  const Rows before = storedRows();
  for (const auto& d : desktops) {
    SCOPED_TRACE(d.desktop.width);
    rt::gui::setDesktopSize(d.desktop);
    EXPECT_TRUE(edit(
        [&](EditorDialog& editor) {
          EXPECT_EQ(editor.geometry(), d.window);
          EXPECT_EQ(editor.title(), "Rechnung zu Auftrag   4711 / Meyer, Anna / Schulz, Eva");
          EXPECT_EQ(editor.totalFields().front()->geometry(), d.firstTotal);
          EXPECT_EQ(editor.printButton().geometry(), d.print);
          EXPECT_EQ(scratchRows(), loaded());
          EXPECT_EQ(totals(editor), (Rows{" 1020.00", "   50.00", "  102.26", " 1172.26"}));
          EXPECT_EQ(QApplication::focusWidget(), editor.edit().entryFields().front());
          EXPECT_EQ(rt::db::area(tables::kOrderLineArea).lockedRecords(), (std::vector<rt::db::RecNo>{2, 4, 3}));
          // Something typed is asked about: Cancel goes on editing, No leaves without a word.
          retype(editor, "bezeich", "Sarg");
          press(editor, kEsc);
          EXPECT_TRUE(editor.isVisible());
          press(editor, kEsc);
        },
        leavingAsked("Programm RECHNUNG beenden.", "no")));
    EXPECT_EQ(storedRows(), before);
    EXPECT_TRUE(rt::db::area(tables::kOrderLineArea).lockedRecords().empty());
    EXPECT_FALSE(rt::db::area(tables::kScratchLineArea).isOpen());
    for (const std::string& file : files()) EXPECT_NE(file.substr(0, 4), "auf3") << file;
  }
}

TEST_F(InvoiceEditorTest, LeavingWritesBackOnlyWhenALineWasTakenAndTheUserKeepsIt) {
  enum class Leave { Esc, F10, CloseBox };
  // Each run that changes stores "Sarg" with F7, then types "Eiche" over it:
  // F10 and "Ja" store that too before the dialog closes, "Nein" keeps the
  // stored "Sarg" and drops "Eiche". Esc asks without a change as well, and
  // neither answer writes anything then.
  const struct {
    const char* name;
    bool change;
    Leave leave;
    Later answers;
    const char* kept;
  } cases[] = {
      {"F10 unchanged", false, Leave::F10, {}, nullptr},
      {"Esc unchanged Yes", false, Leave::Esc, {{"messageBox", choosing("yes")}}, nullptr},
      {"Esc unchanged No", false, Leave::Esc, {{"messageBox", choosing("no")}}, nullptr},
      {"Esc No", true, Leave::Esc, {{"messageBox", choosing("no")}}, nullptr},
      {"Esc Yes", true, Leave::Esc, {{"messageBox", choosing("yes")}}, "Eiche"},
      {"F10", true, Leave::F10, {}, "Eiche"},
      {"close box, the typed line Yes", true, Leave::CloseBox, {{"messageBox", choosing("yes")}}, "Eiche"},
      {"close box, the typed line No", true, Leave::CloseBox, {{"messageBox", choosing("no")}}, "Sarg"},
  };
  const auto coffin = [this] {
    for (const std::string& row : storedRows())
      if (row.starts_with("4711|1000|")) return row.substr(0, row.find('|', 10));
    return std::string();
  };
  int written = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = coffin();
    const std::string lines = dataFile("auftr.dbf");
    EXPECT_TRUE(edit(
        [&](EditorDialog& editor) {
          if (c.change) {
            retype(editor, "bezeich", "Sarg");
            press(editor, fKey(7));
            EXPECT_EQ(scratchRows()[0], "1000|Sarg|1000.00||1|1");
            retype(editor, "bezeich", "Eiche");
          }
          if (c.leave == Leave::CloseBox)
            editor.close();
          else
            press(editor, c.leave == Leave::F10 ? fKey(10) : kEsc);
        },
        c.answers));
    if (c.kept != nullptr) ++written;
    EXPECT_EQ(coffin(), c.kept != nullptr ? "4711|1000|" + std::string(c.kept) : before);
    EXPECT_EQ(recordsIn("tauftr"), 12 * written);
    if (c.kept == nullptr) EXPECT_EQ(dataFile("auftr.dbf"), lines) << "not a byte written";
  }
}

// An amount typed into a line and not stored is stored or dropped as the
// user answers before a click shows another line; "Abbrechen" keeps the line
// with what was typed, for F10 to store.
TEST_F(InvoiceEditorTest, ARowClickedAsksAboutTheAmountTypedIntoTheLineBefore) {
  // Each case starts from what the one before stored.
  const struct {
    const char* answer;
    const char* typed;
    int shownRow;
    const char* shownAmount;
    const char* stored;
  } cases[] = {
      {"no", "88,88", 1, "20.00", "/1000.00|"},
      {"cancel", "77,77", 0, "77.77", "/77.77|"},
      {"yes", "99,99", 1, "20.00", "/99.99|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    rt::db::closeAll();
    openCase();
    std::vector<std::string> said;
    EXPECT_TRUE(edit(
        [&](EditorDialog& editor) {
          goToLine(editor, 1);
          retype(editor, "betrageu", c.typed);
          rt::gui::testing::clickRow(editor.browse(), 1);
          QApplication::processEvents();
          EXPECT_EQ(editor.browse().currentIndex().row(), c.shownRow);
          EXPECT_EQ(typed(editor, "betrageu"), c.shownAmount);
          press(editor, fKey(10));
        },
        {{"messageBox", choosing(c.answer, &said)}}));
    EXPECT_EQ(said, std::vector<std::string>{"Die Eingabe in diesem Datensatz speichern?"});
    const Rows stored = storedRows();
    const auto coffin = std::find_if(stored.begin(), stored.end(),
                                     [](const std::string& row) { return row.starts_with("4711|1000|"); });
    ASSERT_NE(coffin, stored.end());
    EXPECT_NE(coffin->find(c.stored), std::string::npos) << *coffin;
  }
}

TEST_F(InvoiceEditorTest, AltEInsertsABlankLineBeforeTheCurrentOneAndOneAtTheEndKeepingTheTotals) {
  EXPECT_TRUE(edit(
      [](EditorDialog& editor) {
        goToLine(editor, 3);
        press(editor, alt('E'));
      },
      {{"invoiceEditor",
        [](QWidget& window) {
          auto& editor = static_cast<EditorDialog&>(window);
          Rows expected = loaded();
          expected.insert(expected.begin() + 2, kBlank);
          expected.push_back(kBlank);
          EXPECT_EQ(scratchRows(), expected);
          EXPECT_EQ(totals(editor), (Rows{" 1020.00", "   50.00", "  102.26", " 1172.26"}));
          EXPECT_EQ(rt::db::area(tables::kScratchLineArea).recNo(), 3u);
          press(editor, kEsc);
        }},
       {"messageBox", choosing("no")}}));
}

TEST_F(InvoiceEditorTest, F5AndF6OfferTheSeriesArticlesAndStopAtItsEnds) {
  // Where the picker's list stands each time, and what it then takes.
  const Rows offered = {"1000", "1000", "1500", "2850", "", "", "2850"};
  const int keys[] = {fKey(5), fKey(5), fKey(6), fKey(6), fKey(6), fKey(6), fKey(5)};
  Rows seen;
  Later pickers;
  for (std::size_t k = 0; k < offered.size(); ++k) {
    pickers.push_back({"articlePicker", [&seen](QWidget& picker) {
                         const rt::db::WorkArea& articles = rt::db::area(tables::kArticleArea);
                         seen.push_back(articles.eof() ? "" : rt::trim(articles.get("art_lei").text()));
                         press(picker, kEsc);
                       }});
  }
  pickers.push_back({"messageBox", choosing("no")});
  EXPECT_TRUE(edit(
      [&](EditorDialog& editor) {
        for (int key : keys) press(editor, key);
        // Esc in the picker takes nothing.
        EXPECT_EQ(scratchRows(), loaded());
        press(editor, kEsc);
      },
      pickers));
  EXPECT_EQ(seen, offered);
}

// Typed over the coffin's line, the number goes to the first free line: the
// coffin stays.
TEST_F(InvoiceEditorTest, AnUnknownArticleNumberOpensThePickerOnTheNextArticleWhichFillsTheNextFreeLine) {
  EXPECT_TRUE(edit(
      [](EditorDialog& editor) {
        retype(editor, "zugr_z_st", "2000");
        press(editor, kEnter);
        EXPECT_EQ(scratchRows()[0], "1000|Sarg Eiche|1000.00||1|1");
        EXPECT_EQ(scratchRows()[4], "2850|Grabstelle|102.26|A|2|5");
        EXPECT_EQ(rt::db::area(tables::kScratchLineArea).recNo(), 5u);
        EXPECT_EQ(totals(editor), (Rows{" 1020.00", "   50.00", "  204.52", " 1274.52"}));
        press(editor, kEsc);
      },
      {{"articlePicker",
        [](QWidget& picker) {
          EXPECT_EQ(rt::trim(rt::db::area(tables::kArticleArea).get("art_lei").text()), "2850");
          press(picker, kEnter);
        }},
       {"messageBox", choosing("no")}}));
}

// "9999", Enter, Esc in the picker: the line is not taken. The print, F10
// and F7 say which line to mend and open no picker; only Enter in the number
// field asks for it again. What was typed stays until a number is taken.
TEST_F(InvoiceEditorTest, AnArticleNumberThePickerTookNothingForIsNamedByThePrintAndEveryKeyWithoutThePickerAgain) {
  recordCalls("Rechdruni");
  const std::string mend =
      "Zeile 5 ist nicht übernommen: eine Art-Nr. 9999 gibt es nicht.\n"
      "Bitte erst eine gültige Art-Nr. eingeben; Enter darin öffnet die Auswahl der Artikel.";
  Rows said;
  int pickers = 0;
  const auto leaving = [&pickers](QWidget& picker) {
    ++pickers;
    press(picker, kEsc);
  };
  EXPECT_TRUE(edit(
      [&](EditorDialog& editor) {
        goToLine(editor, 5);
        retype(editor, "bezeich", "Kranz");
        retype(editor, "zugr_z_st", "9999");
        press(editor, kEnter);
        for (int key : {alt('D'), fKey(10), fKey(7)}) {
          press(editor, key);
          // Alt+D posts the print button's press.
          QApplication::processEvents();
          EXPECT_TRUE(editor.isVisible());
        }
        click(editor, "print");
        EXPECT_EQ(pickers, 1);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(typed(editor, "zugr_z_st"), "9999");
        EXPECT_EQ(typed(editor, "bezeich"), "Kranz");
        EXPECT_EQ(scratchRows(), loaded());
        // Asked for by Enter, the picker opens again.
        editor.edit().entryFields().front()->setFocus();
        press(editor, kEnter);
        EXPECT_EQ(pickers, 2);
        // Another number is looked up afresh and taken.
        retype(editor, "zugr_z_st", "2000");
        press(editor, fKey(7));
        EXPECT_EQ(scratchRows()[4], "2850|Grabstelle|102.26|A|2|5");
        press(editor, alt('D'));
        QApplication::processEvents();
        EXPECT_EQ(calls.size(), 1u);
        press(editor, fKey(10));
      },
      {{"articlePicker", leaving},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("ok", &said)},
       {"messageBox", choosing("ok", &said)},
       {"articlePicker", leaving},
       {"messageBox", choosing("ok", &said)},
       {"articlePicker", pressing(kEnter)}}));
  EXPECT_EQ(said, Rows(6, mend));
  const Rows stored = storedRows();
  EXPECT_NE(std::find(stored.begin(), stored.end(), "4711|2850|Grabstelle|200.00/102.26|A|2|5|3"), stored.end());
}

// Number after number into the article field, each with Enter: a line each,
// none typed over, the field marked for the next number.
TEST_F(InvoiceEditorTest, ArticleNumbersTypedOneAfterAnotherTakeALineEach) {
  EXPECT_TRUE(edit(
      [](EditorDialog& editor) {
        goToLine(editor, 5);
        retype(editor, "zugr_z_st", "2900");
        press(editor, kEnter);
        for (const char* number : {"1500", "1000"}) {
          rt::gui::testing::type(editor, number);
          press(editor, kEnter);
        }
        const Rows rows = scratchRows();
        EXPECT_EQ(Rows(rows.begin(), rows.begin() + 7),
                  (Rows{"1000|Sarg Eiche|1000.00||1|1", "1500|Blumen|20.00|1|1|2",
                        "2900|Friedhofsgebühr|50.00|2|2|3"_cp850.data(), "2850|Grabstelle|102.26|A|2|4",
                        "2900|Friedhofsgebühr|50.00|2|2|5"_cp850.data(), "1500|Blumen|20.00||1|6",
                        "1000|Sarg Eiche|1000.00||1|7"}));
        press(editor, kEsc);
      },
      {{"messageBox", choosing("no")}}));
}

// A service bought in keeps its text where the statement takes it from; an
// own service without an invoice text shows its other one. The picker shows
// and the line takes the text the article has, typed or picked.
TEST_F(InvoiceEditorTest, EveryArticleIsShownAndTakenWithTheTextItKeeps) {
  rt::db::closeAll();
  append(
      "art",
      {{{"ART_LEI", "2950"},
        {"KENNZ", "E"},
        {"AUSG", "2"},
        {"BEZ", ""},
        {"BEZF1", "Standesamt Kestorf"},
        {"VK_PREISEU", 30}},
       {{"ART_LEI", "2960"}, {"KENNZ", "E"}, {"AUSG", "1"}, {"BEZ", ""}, {"BEZF1", "Trauerhalle"}, {"VK_PREISEU", 40}},
       {{"ART_LEI", "2970"},
        {"KENNZ", "E"},
        {"AUSG", "2"},
        {"BEZ", "Gebühr laut Satzung"_cp850},
        {"BEZF1", "Friedhofsamt"},
        {"VK_PREISEU", 50}}});
  openCase();
  Rows listed;
  const auto look = [&listed](QWidget& picker) {
    const auto* list = picker.findChild<QAbstractItemView*>("list");
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      const std::string number = list->model()->index(row, 0).data().toString().trimmed().toStdString();
      if (number.starts_with("29"))
        listed.push_back(number + "|" + list->model()->index(row, 1).data().toString().trimmed().toStdString());
    }
    press(picker, kEnter);
  };
  EXPECT_TRUE(edit(
      [](EditorDialog& editor) {
        goToLine(editor, 5);
        retype(editor, "zugr_z_st", "2950");
        press(editor, kEnter);
        for (const char* number : {"2960", "2970", "2955"}) {
          rt::gui::testing::type(editor, number);
          press(editor, kEnter);
        }
        const Rows rows = scratchRows();
        EXPECT_EQ(Rows(rows.begin() + 4, rows.begin() + 8),
                  (Rows{"2950|Standesamt Kestorf|30.00|2|2|5", "2960|Trauerhalle|40.00|2|1|6",
                        "2970|Gebühr laut Satzung|50.00|2|2|7"_cp850.data(), "2960|Trauerhalle|40.00|2|1|8"}));
        press(editor, kEsc);
      },
      {{"articlePicker", look}, {"messageBox", choosing("no")}}));
  EXPECT_EQ(listed,
            (Rows{"2900|Friedhofsgebühr", "2950|Standesamt Kestorf", "2960|Trauerhalle", "2970|Gebühr laut Satzung"}));
}

// The help box gives the keyboard back to the amount that had it: what the
// clerk types on goes into the line, where the platform sends the keys.
TEST_F(InvoiceEditorTest, AfterTheHelpBoxTheAmountTypedGoesIntoTheLine) {
  EXPECT_TRUE(edit(
      [](EditorDialog& editor) {
        goToLine(editor, 2);
        retype(editor, "betrageu", "");
        press(editor, fKey(1));
        rt::gui::testing::typeAtKeyboard("1200");
        rt::gui::testing::pressAtKeyboard(fKey(7));
        EXPECT_TRUE(scratchRows()[1].starts_with("1500|Blumen|1200.00|")) << scratchRows()[1];
        press(editor, kEsc);
      },
      {{"modalDialog", pressing(kEsc)}, {"messageBox", choosing("no")}}));
}

TEST_F(InvoiceEditorTest, AfterPicksChangesDeletesAndInsertsTheTotalsAreTheSumsOfTheLines) {
  const auto check = [](EditorDialog& editor) { EXPECT_EQ(totals(editor), sumsOverLines()); };
  EXPECT_TRUE(edit(
      [&](EditorDialog& editor) {
        press(editor, fKey(6));  // Blumen into the first line without an article
        check(editor);
        goToLine(editor, 2);
        retype(editor, "betrageu", "25,50");
        press(editor, fKey(7));
        check(editor);
        goToLine(editor, 3);
        retype(editor, "betrageu", "999");  // typed over, then deleted
        click(editor, "delete");
        check(editor);
        goToLine(editor, 4);
        retype(editor, "zugr_z_st", "2900");  // the grave stays; 2900 takes a free line
        press(editor, kEnter);
        check(editor);
        press(editor, alt('E'));
      },
      {{"articlePicker", pressing(kEnter)},
       {"messageBox", choosing("yes")},
       {"invoiceEditor",
        [&](QWidget& window) {
          auto& editor = static_cast<EditorDialog&>(window);
          check(editor);
          EXPECT_EQ(totals(editor), (Rows{" 1045.50", "   50.00", "  102.26", " 1197.76"}));
          press(editor, kEsc);
        }},
       {"messageBox", choosing("no")}}));
}

TEST_F(InvoiceEditorTest, WithTheDMLeadingATypedAmountIsTheDMAmount) {
  lead(true);
  EXPECT_TRUE(edit(
      [](EditorDialog& editor) {
        EXPECT_EQ(totals(editor)[0], " 1994.95");
        retype(editor, "betrag", "100,00");
        press(editor, fKey(7));
        const rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
        EXPECT_EQ(lines.get("betrag").num(), 100);
        EXPECT_EQ(lines.get("betrageu").num(), 51.13);
        EXPECT_EQ(totals(editor)[0], "  139.12");
        press(editor, kEsc);
      },
      {{"messageBox", choosing("no")}}));
}

TEST_F(InvoiceEditorTest, ThePrintButtonAndItsKeyCallTheInvoicePrint) {
  recordCalls("Rechdruni");
  const std::string lines = dataFile("auftr.dbf");
  EXPECT_TRUE(edit(
      [](EditorDialog& editor) {
        press(editor, alt('D'));
        click(editor, "print");
        EXPECT_EQ(editor.focusWidget(), &editor.printButton());
        // The invoice form of a new installation has nothing to print.
        press(editor, alt('G'));
        EXPECT_EQ(rt::db::selected(), tables::kScratchLineArea);
        press(editor, kEsc);
      },
      {{"fieldCorrection", pressing(kEsc)}, {"messageBox", choosing("yes")}}));
  EXPECT_EQ(calls.size(), 2u);
  // Printing changes nothing: "Ja" at the end writes nothing.
  EXPECT_EQ(dataFile("auftr.dbf"), lines);
  EXPECT_EQ(recordsIn("tauftr"), 0);
}

TEST_F(InvoiceEditorTest, ALineHeldByAnotherWorkstationAsksUntilTheUserGivesUpAndLeavesNothingBehind) {
  // The Blumen line of section 1 is taken after the Sarg line of section 0.
  auto other = holdingLine(4);
  ASSERT_TRUE(other->holding());
  Rows said;
  const auto asked = [&said](QWidget& window) { said.push_back(told(window)); };
  rt::gui::testing::DialogScript script;
  script.then("messageWindow", [&](QWidget& window) {
    asked(window);
    EXPECT_EQ(window.windowTitle().toStdString(), "A C H T U N G !");
    press(window, kEnter);
  });
  script.then("messageWindow", [&](QWidget& window) {
    asked(window);
    press(window, kEsc);
  });
  EXPECT_FALSE(Rech3Eingabe("  4711", nullptr));
  EXPECT_TRUE(script.done());
  EXPECT_EQ(said, Rows(2,
                       "Satz 4 zu Auftrag 4711 in AUFTR.DBF ist an der\nStation KASSE gesperrt.\n"
                       "Rechnung wird schon bearbeitet! Nochmal?"));
  EXPECT_TRUE(rt::db::area(tables::kOrderLineArea).lockedRecords().empty());
  EXPECT_FALSE(rt::db::area(tables::kScratchLineArea).isOpen());
  for (const std::string& file : files()) EXPECT_NE(file.substr(0, 4), "auf3") << file;
  other.reset();
  // The line the editor had taken is free for others again.
  EXPECT_TRUE(holdingLine(2)->holding());
}

TEST_F(InvoiceEditorTest, ASecondWorkstationWaitsAtTheQuestionUntilTheFirstOneLetsGo) {
  auto other = holdingLine(2);
  ASSERT_TRUE(other->holding());
  rt::gui::testing::DialogScript script;
  script.then("messageWindow", [&other](QWidget& window) {
    other.reset();
    press(window, kEnter);
  });
  script.then("invoiceEditor", [](QWidget& editor) {
    EXPECT_EQ(scratchRows(), loaded());
    press(editor, kEsc);
  });
  script.then("messageBox", choosing("no"));
  EXPECT_TRUE(Rech3Eingabe("  4711", nullptr));
  EXPECT_TRUE(script.done());
}

}  // namespace
}  // namespace invoices

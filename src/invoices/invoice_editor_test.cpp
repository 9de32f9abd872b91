#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <string>
#include <vector>

#include "invoices/editor_dialog.h"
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
          // Cancel goes on editing, No leaves without a word.
          press(editor, kEsc);
          EXPECT_TRUE(editor.isVisible());
          press(editor, kEsc);
        },
        {{"messageBox",
          [](QWidget& box) {
            EXPECT_EQ(told(box), "Änderungen speichern?");
            EXPECT_EQ(box.windowTitle().toStdString(), "Programm RECHNUNG beenden.");
            choosing("cancel")(box);
          }},
         {"messageBox", choosing("no")}}));
    EXPECT_EQ(storedRows(), before);
    EXPECT_TRUE(rt::db::area(tables::kOrderLineArea).lockedRecords().empty());
    EXPECT_FALSE(rt::db::area(tables::kScratchLineArea).isOpen());
    for (const std::string& file : files()) EXPECT_NE(file.substr(0, 4), "auf3") << file;
  }
}

}  // namespace
}  // namespace invoices

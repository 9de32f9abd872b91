/*
 * Fixture and helpers for tests that print forms. SetUp prepares the variables, the printer table
 * and one case; makeForm and openLines add the tables a test needs, and after printing placed()
 * and printedTexts() read back what the recorder caught. placed() turns recorded positions into
 * text rows and columns again, so tests can compare them with the values in the form table.
 */
#include "print/form_print_testing.h"

#include <QLineEdit>
#include <cmath>

#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/install.h"
#include "rt/gui/geometry.h"
#include "rt/gui/keys.h"
#include "tables/tables.h"

namespace print::testing {

namespace {

// placed() reckons with these, so they have to equal the geometry in force when the test prints.
constexpr double kRowPitch = 42;
constexpr double kColumnPitch = 25;
constexpr double kOffset = 100;

}  // namespace

// The font is not compared, so texts in different fonts at one place count as equal.
bool operator==(const Placed &a, const Placed &b) {
  return a.page == b.page && a.row == b.row && a.column == b.column && a.text == b.text;
}

void PrintTo(const Placed &placed, std::ostream *out) {
  *out << "{page " << placed.page << ", " << placed.row << ", " << placed.column << ", \"" << placed.text << "\"}";
}

void FormPrintTest::SetUp() {
  rt::gui::testing::application();
  PrintTest::SetUp();
  rt::expr::install();
  rt::gui::setDesktopSize({800, 600});
  owner_ = std::make_unique<QWidget>();
  rt::Memvars &values = rt::memvars();
  values.declare("xFaktor", 2);
  values.declare("xdmeu", "E");
  values.declare("b_g", "betrag");
  values.declare("zschl_voll", 19);
  makeTable("drubef", "drubef",
            {{{"HPNORM", "(s0p10h12v0s0b4099T"}},
             {{"HPNORM", "12.Courier New"}, {"HP12P", "10.Arial"}, {"HPRES5", "100100042025"}}});
  makeTable("best", "best", {{{"AUFTRNR", 4711}, {"NAME", "Meier"}, {"FAMSTAND", "vh"}, {"KONF", "r.k."}}});
  // The case stays open in area 1 and area 5 is left selected; tests check that the printing code
  // returns to it.
  rt::db::select(1);
  tables::DBaufmachen("best", "", "S");
  rt::db::select(5);
}

void FormPrintTest::TearDown() {
  script_.reset();
  owner_.reset();
  rt::gui::clearDesktopSize();
  PrintTest::TearDown();
}

// A feld that is not text is stored blank, since the table holds expressions only as text.
void FormPrintTest::makeForm(std::string_view name, const std::vector<Row> &rows) const {
  std::vector<Fields> records;
  for (const Row &row : rows)
    records.push_back({{"SEITE", row.seite},
                       {"NA", row.na},
                       {"PROMPT", row.prompt},
                       {"TEXT", row.text},
                       {"TFONT", row.tfont},
                       {"BEREICH", row.bereich},
                       {"FELD", row.feld.isText() ? row.feld : rt::Value("")},
                       {"FFONT", row.ffont},
                       {"ZEILE", row.zeile},
                       {"SPALTE", row.spalte}});
  makeTable(name, "bl_1", records);
}

void FormPrintTest::openLines(const std::vector<Fields> &lines) const {
  makeTable("auftr", "auftr", lines);
  rt::db::SelectScope scope(3);
  tables::DBaufmachen("auftr", "", "S");
  rt::db::current().createIndex("C:\\QIRA\\xaufauf", "str(auftrnr,6,0)");
}

std::vector<Placed> FormPrintTest::placed() const {
  std::vector<Placed> result;
  for (const auto &document : recorder_->documents()) {
    // Pages are counted anew for each document, so two documents both have a page 1.
    int page = 0;
    for (const auto &sheet : document.pages) {
      ++page;
      // Heights count from the bottom of the page: y 2644 gives (2870 - 100 - 2644) / 42 = row 3,
      // and x 250 gives (250 - 100 - 50) / 25 = column 4. Rounding to tenths removes small
      // remainders.
      for (const auto &text : sheet.texts) {
        // A4 with 5 mm margins: the printable area is 2870 high and starts 50
        // from the left.
        double row = std::round((2870 - kOffset - text.at.y) / kRowPitch * 10) / 10;
        double column = std::round((text.at.x - kOffset - 50) / kColumnPitch * 10) / 10;
        result.push_back({page, row, column, text.font, text.text});
      }
    }
  }
  return result;
}

std::vector<std::string> FormPrintTest::printedTexts() const {
  std::vector<std::string> texts;
  for (const auto &text : recorder_->texts()) texts.push_back(text.text);
  return texts;
}

// Replaces an earlier script; the test gives the number of correction windows it expects, and F10
// answers each.
void FormPrintTest::acceptCorrections(int windows) {
  script_ = std::make_unique<rt::gui::testing::DialogScript>();
  for (int i = 0; i < windows; ++i)
    script_->then("fieldCorrection", [](QWidget &window) { rt::gui::testing::press(window, rt::gui::fKey(10)); });
}

// Fields are numbered from 1 without gaps; the first number not found ends the list.
std::vector<std::string> entryTexts(QWidget &window) {
  std::vector<std::string> texts;
  for (int i = 1;; ++i) {
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("field%1").arg(i));
    if (!field) return texts;
    texts.push_back(field->text().toStdString());
  }
}

}  // namespace print::testing

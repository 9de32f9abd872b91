/*
 * Sets up a print run against a recording printer and turns what was printed into plain strings
 * that a test can compare. The constructor puts the named values and the page geometry in place
 * before a print runs. Page printer output is read back from the recorded text positions as rows
 * and columns, line printer output from the raw bytes. Table helpers write fields before a print
 * and read the case and the archive after it, through work areas of their own where a table has to
 * be opened.
 */
#include "invoiceprint/invoiceprint_testing.h"

#include <cmath>

#include "invoiceprint/invoiceprint.h"
#include "print/print_state.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "tables/catalogue.h"
#include "tables/work_areas.h"

namespace invoiceprint::testing {

namespace {

constexpr double kPrintableHeight = 2870;
constexpr double kLeftMargin = 50;
constexpr double kRowPitch = 50;
constexpr double kColumnPitch = 30;

// Row 0 lies at the top and y falls by 50 a row, so y 2720 gives (2870 - 2720) / 50 = row 3.
// Rounding absorbs small offsets.
int rowOf(const rt::printer::RecordingPrinter::Text& text) {
  return static_cast<int>(std::lround((kPrintableHeight - text.at.y) / kRowPitch));
}

// x 350 gives (350 - 50) / 30 = column 10, the place where the text begins.
int columnOf(const rt::printer::RecordingPrinter::Text& text) {
  return static_cast<int>(std::lround((text.at.x - kLeftMargin) / kColumnPitch));
}

}  // namespace

PrintRunTest::PrintRunTest() {
  registerRoutines();
  leadCurrency(false);
  rt::Memvars& values = rt::memvars();
  values.set("cLPT", "LPTA");
  values.set("cLPTSCR", "S");
  values.set("cBriefKopf", "n");
  values.set("aFonts", rt::Value::array());
  values.set("zschl_voll", 19);
  values.set("zschl_halb", 7);
  // The geometry the grid reads rows and columns by, whatever a new installation has.
  setFields("drubef", {{"HPRES5", "000000050030"}});
}

// This body runs before the members are destroyed, so printing ends while the recording printer is
// still in place.
PrintRunTest::~PrintRunTest() {
  print::Drucker_aus();
  scratch_.reset();
}

void PrintRunTest::leadCurrency(bool dm) { lead(dm); }

// A form feed opens a new sheet with one empty row, so "A\r\nB\f" gives the rows A and B, then a
// last sheet holding one blank row.
std::vector<std::vector<std::string>> PrintRunTest::lineSheets() const {
  std::vector<std::vector<std::string>> sheets(1, std::vector<std::string>(1));
  for (char c : recorder_->lineBytes()) {
    if (c == '\n')
      sheets.back().emplace_back();
    else if (c == '\f')
      sheets.emplace_back(1);
    else if (c != '\r')
      sheets.back().back() += c;
  }
  return sheets;
}

// A second call replaces the earlier table. The final goTop leaves the area on the first line
// instead of the last one appended.
void PrintRunTest::scratchLines(const std::vector<tables::Record>& rows) {
  scratch_.emplace(tables::kScratchLineArea, "auf3");
  rt::db::WorkArea& lines = scratch_->area();
  for (const tables::Record& row : rows) {
    EXPECT_TRUE(lines.appendBlank());
    for (const auto& [field, value] : row) lines.put(field, value);
  }
  lines.commit();
  lines.goTop();
}

// A document or page that was not printed throws from at() instead of giving an empty list.
std::vector<std::string> PrintRunTest::grid(std::size_t document, std::size_t page) const {
  std::vector<std::string> placed;
  for (const auto& text : recorder_->documents().at(document).pages.at(page).texts) {
    const std::string shown = rt::trimRight(text.text);
    if (!shown.empty())
      placed.push_back(std::to_string(rowOf(text)) + " " + std::to_string(columnOf(text)) + " " +
                       rt::cp850ToUtf8(shown));
  }
  return placed;
}

const rt::printer::RecordingPrinter::Text* PrintRunTest::textAt(int row, int column, std::size_t document,
                                                                std::size_t page) const {
  for (const auto& text : recorder_->documents().at(document).pages.at(page).texts)
    if (rowOf(text) == row && columnOf(text) == column && !rt::trimRight(text.text).empty()) return &text;
  return nullptr;
}

std::string PrintRunTest::at(int row, int column, std::size_t document, std::size_t page) const {
  const auto* text = textAt(row, column, document, page);
  return text != nullptr ? rt::trimRight(text->text) : std::string();
}

void PrintRunTest::setFields(std::string_view table, const tables::Record& fields) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions options;
  options.alias = "CHANGED";
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table), options));
  area.goTop();
  EXPECT_TRUE(area.lock());
  for (const auto& [field, value] : fields) area.put(field, value);
  area.commit();
  area.close();
  // The write went through another area, so an open case area skips by 0 to take its current
  // record again without moving.
  if (rt::db::area(tables::kCaseArea).isOpen()) rt::db::area(tables::kCaseArea).skip(0);
}

std::string PrintRunTest::caseField(std::string_view field) {
  const rt::Value value = rt::db::area(tables::kCaseArea).get(field);
  if (value.isDate()) return rt::trim(value.date().dtos());
  // Whole numbers get two decimals as well: 250 reads "250.00".
  if (value.isNumber()) return rt::trim(rt::formatNumber(value.num(), 12, 2));
  return rt::trim(value.text());
}

std::vector<std::string> PrintRunTest::archived() {
  std::vector<std::string> rows;
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use("C:\\QIRA\\AUFTR_B"));
  for (area.goTop(); !area.eof(); area.skip())
    rows.push_back(rt::trim(rt::formatNumber(area.get("auftrnr").num(), 6, 0)) + "|" + area.get("rn").text() + "|" +
                   area.get("zeile").text() + "|" + rt::trim(area.get("bezeich").text()));
  area.close();
  return rows;
}

}  // namespace invoiceprint::testing

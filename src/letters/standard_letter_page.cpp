/*
 * Prints one page of the standard letter at fixed rows, from the address down to the client's
 * details. The addressee and the lines a1 to a12 come from working variables, which the caller
 * must have filled; the client comes from the current record of the case table. Selecting the
 * printer and ending the page are left to the caller.
 */
#include <string>

#include "letters/internal/standard_letter.h"
#include "letters/letter_parts.h"
#include "print/print_state.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/firm.h"
#include "tables/work_areas.h"

namespace letters {

namespace {

using namespace rt::literals;

constexpr int kColumn = 8;
constexpr int kAddressRow = 8;
// As wide as "Auftraggeber: ", so the client's lines stand under the text after that label.
const std::string kClientIndent(14, ' ');

void line(int row, const rt::Value& value) { print::Sage(row, kColumn, value); }

void workingLine(int row, std::string_view name) { line(row, rt::memvars().get(name)); }

// Line `first` goes to `firstRow`: a5 to a9 from row 28 end at 28 + 9 - 5 = 32.
void workingLines(int firstRow, int first, int last) {
  for (int n = first; n <= last; ++n) workingLine(firstRow + n - first, "a" + std::to_string(n));
}

}  // namespace

void printStandardLetterPage(bool namingSender) {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  const auto field = [&cases](const char* name) { return cases.get(name).text(); };
  if (namingSender) shell::printSender(kAddressRow, kColumn);
  workingLine(kAddressRow, "zname1");
  int row = kAddressRow + 1;
  // Without a second name the street moves up to row 9 and the town to row 11; with one they stand
  // at 10 and 12, the town then sharing its row with the date at column 65.
  if (!rt::trim(rt::memvars().text("zname2")).empty()) workingLine(row++, "zname2");
  workingLine(row, "zstrasse");
  workingLine(row + 2, "zplz_ort");
  print::Sage(12, 65, rt::today());
  workingLines(20, 1, 3);
  workingLine(26, "a4");
  workingLines(28, 5, 9);
  line(34, std::string("Mit freundlichen Grüßen"_cp850));
  line(37, "Beerdigungs-Institut");
  line(38, Unterschrift());
  workingLines(40, 10, 12);
  line(45, "Auftraggeber: " + field("ansp_bez"));
  line(46, kClientIndent + field("ansp_anr"));
  line(47, kClientIndent + rt::joinedParts(" ", {field("ansp_vname"), field("ansp_name")}));
  line(48, kClientIndent + field("ansp_str"));
  line(49, kClientIndent + field("ansp_ort"));
  line(50, kClientIndent + "Tel: " + field("ansp_telp"));
}

}  // namespace letters

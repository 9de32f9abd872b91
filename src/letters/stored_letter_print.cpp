/*
 * Prints the current stored letter as one-page sheets, either to the address in the letter or, for
 * a serial letter, to the client of each case in a number range. TXDR picks the kind from the
 * letter's key and hands the printing to printCopies as a callback. Both kinds end in printPage,
 * which takes the address as a parameter and the rest from the stored letter.
 */
#include <array>
#include <string>

#include "letters/internal/copies.h"
#include "letters/letters.h"
#include "print/print_state.h"
#include "rt/console/pause.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace letters {

namespace {

using print::Sage;

constexpr int kColumn = 8;
constexpr int kBodyLines = 33;
// Line n of the body stands on row kBodyRow + n.
constexpr int kBodyRow = 28;

// Name lines, street and town of the addressee.
using Address = std::array<rt::Value, 4>;

void printPage(const Address& address) {
  Sage(12, kColumn, address[0]);
  Sage(13, kColumn, address[1]);
  Sage(14, kColumn, address[2]);
  Sage(16, kColumn, address[3]);
  // A series comes here with the case area selected, but the body is read from the current area.
  rt::db::select(tables::kStoredTextArea);
  const rt::db::WorkArea& letter = rt::db::current();
  std::string date = print::valueText(letter.get("datum"));
  const std::string sign = letter.get("kennz").text();
  if (!sign.starts_with("  ")) date += "/" + sign;
  Sage(20, 65, date);
  Sage(23, kColumn, letter.get("betrz"));
  Sage(24, kColumn, letter.get("betrz2"));
  Sage(25, kColumn, letter.get("betrz3"));
  for (int line = 1; line <= kBodyLines; ++line) Sage(kBodyRow + line, kColumn, letter.get("z" + std::to_string(line)));
  print::NeueSeite();
}

Address clientOf(const rt::db::WorkArea& cases) {
  return {cases.get("ansp_anr"),
          rt::Value(rt::joinedParts(" ", {cases.get("ansp_vname").text(), cases.get("ansp_name").text()})),
          cases.get("ansp_str"), cases.get("ansp_ort")};
}

// One page for each case of the range; false when its first case is missing.
bool printSeries(const rt::db::WorkArea& letter) {
  // In a serial letter the name lines hold the range: n1 its first case number, n2 its last.
  const std::string first = letter.get("n1").text().substr(0, 6);
  const double last = rt::expr::val(letter.get("n2").text().substr(0, 6)).value;
  rt::db::select(tables::kCaseArea);
  rt::db::WorkArea& cases = rt::db::current();
  if (!cases.seek(rt::Value(tables::typedCaseKey(first)))) {
    rt::console::Console& console = rt::console::console();
    console.clear();
    rt::console::pause(console, "Achtung!!! Auftrags-Nr -von- nicht vorhanden ... ENTER",
                       rt::console::Coming::OnItsOwn);
    console.clear();
    return false;
  }
  // Relies on the cases following in number order. A range from 103 to 100 prints nothing and
  // still counts as done.
  while (!cases.eof() && cases.get("auftrnr").num() <= last) {
    printPage(clientOf(cases));
    rt::db::select(tables::kCaseArea);
    cases.skip();
  }
  return true;
}

}  // namespace

bool serialLetterKey(std::string_view adrschl) { return rt::upper(adrschl).starts_with("SERIE"); }

void TXDR() {
  const rt::db::WorkArea& letter = rt::db::area(tables::kStoredTextArea);
  const bool serial = serialLetterKey(letter.get("adrschl").text());
  // Runs for each copy, and a series seeks its first case anew each time. A false result ends the
  // copies, so a missing case is reported once.
  printCopies([&letter, serial] {
    if (serial) return printSeries(letter);
    printPage({letter.get("n1"), letter.get("n2"), letter.get("str"), letter.get("ort")});
    return true;
  });
  // A series leaves the case area selected.
  rt::db::select(tables::kStoredTextArea);
}

}  // namespace letters

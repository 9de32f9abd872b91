/*
 * Shows on the text screen what a case costs, what its insurances paid and the difference. KONTR
 * asks for order numbers until one starts with "!", seeks each in the case area and calls
 * showAccount for a number that is found. showAccount takes the case's fields from the record the
 * area stands on, so the seek has to come before it.
 */
#include "caseops/caseops.h"
#include "letters/account.h"
#include "print/print.h"
#include "print/screen_questions.h"
#include "registers/registers.h"
#include "rt/console/console.h"
#include "rt/console/pause.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "shell/firm.h"
#include "shell/settings.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;
using print::Sage;
using rt::Value;

namespace {

// The rows above hold the heading and the sums; they stay on the screen when the insurance lines
// go on after a pause.
constexpr int kFirstInsuranceRow = 12;
// Eleven insurance lines, their sum and the difference fill the screen.
constexpr int kLastInsuranceRow = 22;

// An amount alone on its row ending where Str(value, width, 2) at the column would.
void amount(int row, int column, double value, int width) {
  static_cast<void>(print::ListLine().figure(column, width, value).write(row));
}

void showAccount() {
  rt::console::Console& console = rt::console::console();
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  const auto text = [&cases](const char* field) { return rt::trim(cases.get(field).text()); };
  console.clear();
  // Empty parts are left out together with their separator, so a blank first name gives "Herr
  // Brenner" with one blank between.
  Sage(1, 5, Value("Bestattung:  " + rt::joinedParts(" ", {text("anrede"), text("vorname"), text("name")})));
  Sage(2, 5, Value("Best-Datum:  "));
  Sage(2, 18, cases.get("beerd_dat"));

  const letters::Account account = letters::readAccount();
  Sage(4, 5, Value("Rechnung - Beerdigungsinstitut"));
  amount(4, 63, account.sum(letters::Section::I), 9);
  Sage(5, 5, Value("Rechnung - Fa. " + shell::firmShortName()));
  amount(5, 63, account.sum(letters::Section::II), 9);
  Sage(6, 5, Value("Rechnung - Auslagen"));
  amount(6, 63, account.sum(letters::Section::Disbursements), 9);
  // The total may exceed the three rows above it, as it also counts a section without a row of its
  // own: 1080.30, 300.00 and 150.00 make 1530.30, and with 200.00 from section III the total is
  // 1730.30.
  amount(8, 63, account.costs(), 9);

  Sage(10, 5, Value("Name"));
  Sage(10, 35, Value("Erf-Dat."));
  Sage(10, 46, Value("Pol-Betr"));
  Sage(10, 55, Value("bez.am"));
  Sage(10, 66, Value("bez.-" + shell::settingText(shell::var::w_g)));
  Sage(11, 5, Value(std::string(69, '-')));
  int row = kFirstInsuranceRow;
  for (const letters::InsuranceLine& line : account.insurances) {
    // Tested before a line is written, so the pause comes only when another line is waiting.
    // Eleven lines of one row each bring row to 23 and end without a pause, with the sum on row 23
    // and the difference on row 24.
    if (row > kLastInsuranceRow) {
      rt::console::pause(console, "     Weiter mit ENTER ...");
      console.clear(kFirstInsuranceRow, 0, rt::console::kLastRow, rt::console::kLastColumn);
      row = kFirstInsuranceRow;
    }
    // The row moves on by what write returns, not by a fixed one.
    row += print::ListLine()
               .text(5, rt::trim(line.insurer))
               .fixed(35, Value(line.entered))
               .figure(45, 9, line.policy)
               .fixed(55, Value(line.paidOn))
               .figure(65, 9, line.paid)
               .write(row);
  }
  // Column 64 with width 10 ends where column 65 with width 9 does, so the sum stands flush under
  // the payments.
  amount(row, 64, account.paid, 10);
  static_cast<void>(print::ListLine().text(54, "Differenz").figure(64, 10, account.balance()).write(row + 1));
}

}  // namespace

void KONTR() {
  rt::console::Console& console = rt::console::console();
  // The variables declared here last until KONTR returns, and its caller does not see them.
  rt::Memvars::PrivateScope values(rt::memvars());
  values.declare("auf", Value(std::string(6, ' ')));
  values.declare("nr", Value(std::string(6, ' ')));
  values.declare(tables::var::schdat, Value("1110000"));
  tables::DATEI();
  for (;;) {
    // Blanked at every round, so that the previous case's number does not stay in it.
    rt::memvars().set("auf", Value(std::string(6, ' ')));
    console.clear();
    print::BILD();
    Sage(2, 2, Value("1.9  "));
    Sage(2, 9, Value("Anzeigen Kontroll-Übersicht"_cp850));
    print::showDateAndTime();
    const std::string number = caseops::askOrderNumber();
    if (number.starts_with("!")) break;
    if (!rt::db::area(tables::kCaseArea).seek(Value(number), false)) {
      Sage(12, 19, Value("Auftrags-Nr nicht vorhanden"));
      rt::console::pause(console, std::string(19, ' ') + "Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
      continue;
    }
    showAccount();
    rt::console::pause(console, "     Weiter mit ENTER ...");
  }
  print::endScreen();
}

}  // namespace registers

#include "caseops/caseops.h"
#include "letters/account.h"
#include "print/print.h"
#include "print/screen_questions.h"
#include "registers/registers.h"
#include "rt/console/console.h"
#include "rt/console/pause.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;
using print::Sage;
using rt::Value;

namespace {

constexpr int kFirstInsuranceRow = 12;
// Eleven insurance lines, their sum and the difference fill the screen.
constexpr int kLastInsuranceRow = 22;

Value amount(double value, int width) { return Value(rt::formatNumber(value, width, 2)); }

void showAccount() {
  rt::console::Console& console = rt::console::console();
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  const auto text = [&cases](const char* field) { return rt::trim(cases.get(field).text()); };
  console.clear();
  Sage(1, 5, Value("Bestattung:  " + text("anrede") + " " + text("vorname") + " " + cases.get("name").text()));
  Sage(2, 5, Value("Best-Datum:  "));
  Sage(2, 18, cases.get("beerd_dat"));

  const letters::Account account = letters::readAccount();
  Sage(4, 5, Value("Rechnung - Beerdigungsinstitut"));
  Sage(4, 63, amount(account.sum(letters::Section::I), 9));
  Sage(5, 5, Value("Rechnung - Fa. Vorlandtke"));
  Sage(5, 63, amount(account.sum(letters::Section::II), 9));
  Sage(6, 5, Value("Rechnung - Auslagen"));
  Sage(6, 63, amount(account.sum(letters::Section::Disbursements), 9));
  Sage(8, 63, amount(account.costs(), 9));

  Sage(10, 5, Value("Name"));
  Sage(10, 35, Value("Erf-Dat."));
  Sage(10, 46, Value("Pol-Betr"));
  Sage(10, 55, Value("bez.am"));
  Sage(10, 66, Value("bez.-" + shell::settingText(shell::var::w_g)));
  Sage(11, 5, Value(std::string(69, '-')));
  int row = kFirstInsuranceRow;
  for (const letters::InsuranceLine& line : account.insurances) {
    if (row > kLastInsuranceRow) {
      rt::console::pause(console, "     Weiter mit ENTER ...");
      console.clear(kFirstInsuranceRow, 0, rt::console::kLastRow, rt::console::kLastColumn);
      row = kFirstInsuranceRow;
    }
    Sage(row, 4, Value(" " + rt::trim(line.insurer)));
    Sage(row, 35, Value(line.entered));
    Sage(row, 45, amount(line.policy, 9));
    Sage(row, 55, Value(line.paidOn));
    Sage(row, 65, amount(line.paid, 9));
    ++row;
  }
  Sage(row, 64, amount(account.paid, 10));
  Sage(row + 1, 54, Value("Differenz"));
  Sage(row + 1, 64, amount(account.balance(), 10));
}

}  // namespace

void KONTR() {
  rt::console::Console& console = rt::console::console();
  rt::Memvars::PrivateScope values(rt::memvars());
  values.declare("auf", Value(std::string(6, ' ')));
  values.declare("nr", Value(std::string(6, ' ')));
  values.declare(tables::var::schdat, Value("1110000"));
  tables::DATEI();
  for (;;) {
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
      rt::console::pause(console, std::string(19, ' ') + "Weiter mit ENTER ...");
      continue;
    }
    showAccount();
    rt::console::pause(console, "     Weiter mit ENTER ...");
  }
  print::endScreen();
}

}  // namespace registers

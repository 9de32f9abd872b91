/*
 * Finds an archived case by its order number and shows or prints it: the case data, its order
 * lines with subtotals, then its insurance payments. ARBEGES runs the dialogue: it opens the
 * archive tables, asks for output and number, seeks the case and calls LBEGES, orderLines and
 * insuranceLines in turn. insuranceLines prints the total that orderLines returns, so their order
 * is fixed. The steps share the selected work area and the variables nr and funk.
 */
#include <string>

#include "caseops/caseops.h"
#include "print/list_line.h"
#include "print/list_report.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/os/file_ops.h"
#include "shell/settings.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using print::Sage;
using rt::Value;

constexpr int kLastRow = 20;

// DBaufmachen opens in the selected work area, so select has to come first. The last area of the
// list stays selected, so a reader must select its own.
void openArchive() {
  const struct {
    int area;
    const char* table;
    const char* index;
  } archive[] = {{tables::kCaseArea, "abest", "xaauftrn"},
                 {tables::kInsuranceLineArea, "avv", "xavvauf"},
                 {tables::kOrderLineArea, "aauftr", "xaaufauf"},
                 {tables::kWorkLineArea, "aarb", "xaarbauf"}};
  for (const auto& table : archive) {
    rt::db::select(table.area);
    tables::DBaufmachen(table.table, table.index, "S");
  }
}

std::string text(const rt::db::WorkArea& area, const char* field) { return area.get(field).text(); }

// An amount through the field name the leading currency gives.
double amount(const rt::db::WorkArea& area, std::string_view fieldVariable) {
  // The variable holds a field name, not an amount: with b_g set to "betrag" the figure comes from
  // BETRAG.
  return area.get(rt::memvars().text(fieldVariable)).num();
}

std::string amountText(double value, int width) { return print::figureText(value, width); }

// A sum alone on its row, ending where Str(value, width, 2) at the column would.
void sum(int row, int column, double value, int width) {
  static_cast<void>(print::ListLine().figure(column, width, value).write(row));
}

// The number typed, "!" to leave; asked until it is one of them.
std::string askNumber(rt::console::Console& console) {
  rt::Memvars& values = rt::memvars();
  for (;;) {
    // The check comes before the question, so a valid number already in nr is returned unasked.
    // Blanks count as 0 and bring up the question.
    const std::string nr = values.text("nr");
    const double number = rt::expr::val(nr).value;
    if ((number >= 1 && number <= 999999) || nr.starts_with("!")) return nr;
    console.write(17, 19, "Bitte Auftr-Nr angeben: ");
    console.addField(rt::console::bindNamedValue("nr"));
    console.read();
  }
}

void waitForEnter(std::string_view prompt) { rt::console::pause(rt::console::console(), prompt); }

// Order lines in groups of their code, each group with its subtotal; lines of
// section 4 are listed but count nowhere. Gives the total.
double orderLines(const std::string& nr, const std::string& key, double number) {
  rt::console::Console& console = rt::console::console();
  rt::db::select(tables::kOrderLineArea);
  rt::db::WorkArea& lines = rt::db::current();
  double sbetr = 0, grsu = 0;
  int zae = 3;
  // Without order lines the loop below ends at once, leaving a subtotal and a total of 0.00 on
  // rows 3 and 4.
  lines.seek(Value(key));
  // Starting with the first line's own code keeps an empty subtotal from appearing above it.
  std::string gr = text(lines, "KENNZ");
  Sage(1, 2, "Auftrags-Nr: " + nr);
  for (; !lines.eof() && lines.get("AUFTRNR").num() == number; lines.skip()) {
    const std::string kennz = text(lines, "KENNZ");
    if (kennz != gr) {
      gr = kennz;
      // A subtotal needs a free row of its own. On paper, going back to row 1 also ejects the
      // sheet.
      if (zae > kLastRow) {
        waitForEnter("Weiter mit ENTER ... ");
        console.clear();
        zae = 1;
      }
      sum(zae++, 55, grsu, 8);
      grsu = 0;
    }
    // Tested again because the subtotal may have taken row 20: zae is then 21 and the line moves
    // to row 1.
    if (zae > kLastRow) {
      waitForEnter("Weiter mit ENTER ...");
      console.clear();
      zae = 1;
    }
    const double betrag = amount(lines, "b_g");
    const std::string rn = text(lines, "RN");
    // Field texts keep their trailing blanks, which holds the amount and the marks in the same
    // columns from line to line.
    Sage(zae, 2,
         text(lines, "BEZEICH") + amountText(betrag, 8) + std::string(13, ' ') + kennz + " " + text(lines, "TTMM") +
             text(lines, "GEBUCHT"));
    if (rn != " ") Sage(zae, 78, "N" + rn);
    ++zae;
    if (rn != "4") {
      // Rounding to cents after each addition keeps binary fractions from piling up in long lists.
      sbetr = rt::toCents(sbetr + betrag);
      grsu = rt::toCents(grsu + betrag);
    }
  }
  // The loop writes a subtotal when the code changes, so the last group still lacks its own.
  sum(zae++, 55, grsu, 8);
  sum(zae, 55, sbetr, 8);
  return sbetr;
}

void insuranceLines(const std::string& nr, const std::string& key, double number, double rechbetr) {
  rt::db::select(tables::kInsuranceLineArea);
  rt::db::WorkArea& lines = rt::db::current();
  int zae = 5;
  lines.seek(Value(key));
  Sage(1, 0, "Auftrags-Nr: " + nr);
  Sage(3, 0, "Name der Versicherung");
  Sage(3, 42, "Erf-Dat");
  Sage(3, 55, "bez-" + rt::memvars().text(shell::var::w_g));
  Sage(3, 63, "bez am");
  double suvers = 0;
  for (; !lines.eof() && lines.get("AUFTRNR").num() == number; lines.skip()) {
    const double paid = amount(lines, "b_b_g");
    // write gives the number of rows used, and zae moves on by that much. Two lines of one row
    // each take rows 5 and 6, and the sums follow on 8 and 9.
    zae += print::ListLine()
               .text(0, lines.get("NAME1").text())
               .text(21, lines.get("NAME2").text())
               .fixed(42, lines.get("ERF_DATUM"))
               .figure(53, 9, paid)
               .fixed(63, lines.get("BEZ_AM"))
               .write(zae);
    suvers += paid;
  }
  ++zae;
  zae += print::ListLine().text(50, "Summe-Vers.").figure(63, 9, suvers).write(zae);
  static_cast<void>(print::ListLine().text(50, "Rech-Ges.").figure(63, 9, rechbetr).write(zae));
}

}  // namespace

void ARBEGES() {
  rt::console::Console& console = rt::console::console();
  rt::Memvars& values = rt::memvars();
  openArchive();
  for (;;) {
    // Blanked on each round so that the last choice and number are not taken over as new answers.
    values.set("funk", " ");
    values.set("nr", "      ");
    values.set("unr", "7.3  ");
    values.set("ueb", "Archiv-Auskunft");
    print::UEBDR();
    if (values.text("funk").starts_with("!")) break;
    const std::string nr = askNumber(console);
    console.clear(17, 0, 24, 79);
    if (nr.starts_with("!")) break;
    // The number ends the loops over a case's lines, while the key below is what the indexes are
    // searched with.
    const double number = rt::expr::val(nr).value;
    rt::db::select(tables::kCaseArea);
    const std::string key = tables::typedCaseKey(nr);
    // An unknown number prints nothing and goes back to the output choice.
    if (!rt::db::current().seek(Value(key))) {
      console.write(17, 19, "Auftrags-Nr nicht im Archiv");
      waitForEnter(std::string(19, ' ') + "Weiter mit ENTER ...");
      continue;
    }
    static_cast<void>(print::printRetrying([&] {
      if (!print::SCPR()) return;
      const bool screen = values.text("funk") == "1";
      // LBEGES reads whatever area is current, and orderLines and insuranceLines leave theirs
      // selected.
      rt::db::select(tables::kCaseArea);
      console.clear();
      LBEGES();
      console.clear();
      const double rechbetr = orderLines(nr, key, number);
      // Paper needs no stop here. LBEGES has its own pause at its end for the screen.
      if (screen) waitForEnter("  Weiter mit ENTER ...");
      console.clear();
      insuranceLines(nr, key, number, rechbetr);
      if (screen) waitForEnter("  Weiter mit ENTER ...");
      console.clear();
      // The last sheet has no later output that would eject it, so it is sent out here, before
      // Drucker_aus.
      if (!screen) print::NeueSeite();
      print::Drucker_aus();
    }));
  }
  shell::endAction();
  // Mostly there is none to erase.
  static_cast<void>(rt::os::eraseFile("temp1.ntx"));
  print::setPrintMargin(0);
}

}  // namespace caseops

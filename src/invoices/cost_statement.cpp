/*
 * Runs the editor for the cost statement of one case. Rech5Eingabe loads the statement lines into
 * a scratch table while holding the stored ones locked, lets the clerk edit the copy, and writes
 * it back only on saving. A StatementRun on its stack carries the totals, and the line handlers
 * reach it through statementRun while the editor is open. Invoice sums and payments are read once
 * at the start; only the statement sum follows the editing.
 */
#include "invoices/cost_statement.h"

#include <memory>

#include "invoices/current_run.h"
#include "invoices/invoices.h"
#include "invoices/line_values.h"
#include "invoices/loaded_lines.h"
#include "invoices/scratch_table.h"
#include "invoices/write_back.h"
#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/transform.h"
#include "rt/gui/gui.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using namespace rt::gui;
using rt::db::WorkArea;

constexpr rt::db::RecNo kLines = 20;

// Every statement line in one pass, logged; the records left over that still
// hold statement lines of the case are marked deleted.
const WriteBackRules& statementRules() {
  static const WriteBackRules rules = [] {
    WriteBackRules made;
    // The single pass accepts every section code, so the scratch lines are written in their own
    // order and not grouped by section.
    made.passes.push_back({[](std::string_view) { return true; }, true});
    made.textField = "bezeichf1";
    // Must match only statement lines: the invoice lines of the same case lie in the same table
    // and may not be deleted from here.
    made.surplus = [](std::string_view rn) { return val(rn) == 3; };
    made.name = "Aufstellung";
    return made;
  }();
  return rules;
}

// The statement's own rule: any code but "2" and "A" counts in Summe I.
Section statementSection(std::string_view rn) {
  if (rn == "A") return Section::III;
  // The code "3" does not reach this point, since load keeps statement lines apart. A "1" or any
  // other remaining code falls to Summe I.
  return rn == "2" ? Section::II : Section::I;
}

// Copies the case's statement lines into the scratch table, each held
// locked, and sums its invoice lines. False when the user gave up at a line
// another workstation holds.
bool load(StatementRun& run, ScratchTable& scratch, LoadedLines& loaded) {
  rt::db::SelectScope selected(tables::kOrderLineArea);
  WorkArea& orders = rt::db::current();
  const auto statementLine = [&orders] { return orders.get("rn").text() == "3"; };
  // All locks are taken before the first line is copied, so giving up here leaves the scratch
  // table empty.
  if (!loaded.hold(run.cAuf, statementLine, run.owner)) return false;
  const double number = val(run.cAuf);
  static_cast<void>(orders.seek(rt::Value(run.cAuf), false));
  for (; !orders.eof() && orders.get("auftrnr").num() == number; orders.skip()) {
    const std::string rn = orders.get("rn").text();
    if (rn != "3") {
      run.sums.add(statementSection(rn), leadingAmount(orders));
    } else if (loaded.holds(orders.recNo())) {
      // The stored record is noted together with its copy, line by line, so that `loaded` and the
      // scratch table stay in step for the write back.
      loaded.add();
      scratch.append(R3SatzLese());
    }
  }
  return true;
}

// What the insurance lines of the case record as paid, in the leading currency.
double paymentsOf(std::string_view cAuf) {
  rt::db::WorkArea& insurances = rt::db::area(tables::kInsuranceLineArea);
  // The settings name the field that holds the paid amount, so the column is looked up at run
  // time.
  const std::string paid = rt::trim(shell::settingText(shell::var::b_b_g));
  const double number = val(cAuf);
  double sum = 0;
  static_cast<void>(insurances.seek(rt::Value(std::string(cAuf)), false));
  for (; !insurances.eof() && insurances.get("auftrnr").num() == number; insurances.skip())
    sum = rt::toCents(sum + insurances.get(paid).num());
  return sum;
}

std::string shown(double value, const char* picture) { return rt::expr::transform(rt::Value(value), picture); }

// The date of the statement stored in the case, else today's.
std::string statementDate() {
  const rt::Date stored = rt::db::area(tables::kCaseArea).get("abr_datum").date();
  return (stored.empty() ? rt::today() : stored).text();
}

EditorLayout statementLayout(StatementRun& run) {
  EditorLayout layout;
  layout.title = editorTitle("Aufstellung", run.cAuf);
  layout.background = 5;
  const char* const money = "99999.99";
  const char* const wide = "999999.99";
  // Each entry reads the run when it is drawn, not when the layout is built, so the run must
  // outlive the dialog. With invoices of 1000.00, payments of 600.00 and statement lines of
  // 150.00, the last entry shows 550.00.
  layout.totals = {
      {"Leist I+II+A:", 10, 50, 60, 60, [&run, money] { return shown(run.sums.I, money); }, true},
      {"+", 120, 10, 130, 60, [&run, money] { return shown(run.sums.II, money); }},
      {"+", 190, 10, 200, 60, [&run, money] { return shown(run.sums.III, money); }},
      {"=", 260, 10, 270, 60, [&run, money] { return shown(run.sums.total(), money); }},
      {"Zahlung:", 330, 60, 390, 60, [&run, wide] { return shown(run.payments, wide); }},
      {"Aufst. :", 450, 60, 510, 60, [&run, money] { return shown(run.statement, money); }},
      {"Gesamt :", 570, 60, 630, 60, [&run, wide] { return shown(run.balance(), wide); }},
  };
  layout.totalLength = 8;
  layout.totalsHighlighted = false;
  layout.printX = 700;
  layout.print = [&run] { printLines("Rechdr2uni", run.cAuf, statementDate(), 1, run.dialog); };
  layout.columns = {fieldColumn("zugr_z_st", "Art-Nr.", 5),
                    fieldColumn("bezeichf1", "Leistung (Zeile1)", 25),
                    fieldColumn("bezeichf2", "Leistung (Zeile2)", 10),
                    moneyColumn(shell::var::b_g, "Betrag"),
                    readOnlyColumn("rn", "L"),
                    readOnlyColumn("kennz", "K"),
                    fieldColumn("zeile", "Z")};
  layout.fields = typingFields(layout.columns);
  // The section code and the line number stand in the edit panel without a caption.
  layout.fields[4].heading.clear();
  layout.fields[6].heading.clear();
  layout.handlers = {"Rech5Entf", "Rech5Einfg", "Rech5Aend"};
  layout.search = [&run] { Rech5Such(run.cAuf, run.cArt, run.dialog); };
  layout.helpFile = "f1_R5.dbf";
  layout.leaveTitle = "Programm AUFSTELLUNG beenden.";
  return layout;
}

std::unique_ptr<EditorDialog> buildEditor(StatementRun& run, const ScratchTable& scratch) {
  auto dialog = std::make_unique<EditorDialog>(run.owner, scratch, statementLayout(run));
  EditorDialog& editor = *dialog;
  editor.setObjectName(QStringLiteral("costStatement"));
  // The register opens on the article for the usual disbursements.
  for (int key : {fKey(5), fKey(6)}) {
    editor.bindKey(key, [&run, &editor](const Event&) {
      // Set before seek(), because the search handler passes run.cArt on to the picker as its
      // starting article.
      run.cArt = "5000";
      editor.edit().seek();
    });
  }
  editor.bindKey(fKey(7), [&editor](const Event& event) { editor.saveOrEdit(event); });
  // Enter passes true, so the article's texts and price replace what stands in the fields; a plain
  // change keeps the typed values.
  editor.lookUpOnEnter([](rt::Array& values) { Rech5Aend(values, true); });
  // The run does not own the dialog. The QPointer becomes null when the dialog is destroyed, which
  // is what showTotals checks.
  run.dialog = dialog.get();
  return dialog;
}

}  // namespace

void StatementRun::showTotals() const {
  if (dialog) dialog->showTotals();
}

StatementRun& statementRun(std::string_view routine) {
  return CurrentRun<StatementRun>::get(routine, "der Aufstellung");
}

bool Rech5Eingabe(std::string_view cAuf, QWidget* owner) {
  rt::db::SelectScope caller(rt::db::selected());
  StatementRun run;
  run.cAuf = std::string(cAuf);
  run.owner = owner;
  // Registered after the run is built and, being destroyed before it, never refers to a run that
  // is gone.
  CurrentRun<StatementRun> current(run);
  run.payments = paymentsOf(cAuf);
  ScratchTable scratch(tables::kScratchLineArea, "auf5");
  LoadedLines loaded("Aufstellung wird schon bearbeitet! Nochmal?");
  // False means only that the clerk gave up at a locked line; leaving the editor without saving
  // still returns true.
  if (!load(run, scratch, loaded)) return false;
  // Blank lines are added after loading, giving the clerk room to type. They carry no amount and
  // leave the sum below unchanged.
  scratch.fillTo(kLines);
  WorkArea& lines = scratch.area();
  lines.walk([&] { run.statement = rt::toCents(run.statement + leadingAmount(lines)); });
  lines.goTop();
  const Closing closing = runEditor(
      scratch, [&run, &scratch] { return buildEditor(run, scratch); }, run.modified);
  // Both conditions are needed: saving without a change writes nothing, and changes left without
  // saving are dropped with the scratch table. `loaded` lives until the function returns, so the
  // stored lines are still held during the write back.
  if (closing == Closing::Save && run.modified) writeBack(scratch, val(cAuf), loaded, statementRules(), owner);
  rt::db::area(tables::kOrderLineArea).commit();
  return true;
}

}  // namespace invoices

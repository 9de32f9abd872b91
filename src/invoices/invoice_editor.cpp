/*
 * Lets the user edit the invoice lines of one case on a scratch copy and writes them back on
 * saving. Rech3Eingabe locks and loads the lines, fills the table up, forms the sums and hands
 * over to runEditor, which builds each dialog through buildEditor. The InvoiceRun holds what these
 * steps share: case, owner, sums, current article, dialog and whether anything changed. The line
 * routines named in the layout reach it through invoiceRun, so they work only while Rech3Eingabe
 * is running.
 */
#include <algorithm>
#include <memory>

#include "dialogs/window_value.h"
#include "invoices/article_picker.h"
#include "invoices/current_run.h"
#include "invoices/invoice_editor.h"
#include "invoices/invoices.h"
#include "invoices/line_values.h"
#include "invoices/loaded_lines.h"
#include "invoices/order_lines.h"
#include "invoices/scratch_table.h"
#include "invoices/write_back.h"
#include "print/graphical_form_printer.h"
#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/gui.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using namespace rt::gui;
using rt::db::WorkArea;

constexpr int kLines = 20;

// Sections 0, 1 and 2 in the order of the index, each with its change log,
// then section III, tracked only.
const WriteBackRules& invoiceRules() {
  // Built once, on the first call, and shared by later ones. The "A" test is needed because
  // val("A") is 0: without it the lines of section III would fall into section 0 as well.
  static const WriteBackRules rules = [] {
    WriteBackRules made;
    for (double section : {0.0, 1.0, 2.0})
      made.passes.push_back({[section](std::string_view rn) { return rn != "A" && val(rn) == section; }, true});
    made.passes.push_back({[](std::string_view rn) { return rn == "A"; }, false});
    made.textField = "bezeich";
    made.surplus = [](std::string_view rn) { return val(rn) < 3; };
    made.name = "Rechnung";
    return made;
  }();
  return rules;
}

// Copies the case's invoice lines into the scratch table: sections 0, 1 and
// 2, each held locked, then the lines of section III. False when the user
// gave up at a line another workstation holds.
bool load(const InvoiceRun& run, ScratchTable& scratch, LoadedLines& loaded) {
  rt::db::SelectScope selected(tables::kOrderLineArea);
  WorkArea& orders = rt::db::current();
  // The same trap as in the rules: "A" must be excluded by name, as its value 0 is below 3. A
  // blank code also gives 0 and rightly counts as section 0.
  const auto sectionLine = [&orders] {
    const std::string rn = orders.get("rn").text();
    return rn != "A" && val(rn) < 3;
  };
  // Comes before the first copy, so giving up leaves the scratch table empty.
  if (!loaded.hold(run.cAuf, sectionLine, run.owner)) return false;
  const double number = val(run.cAuf);
  // Each walk seeks the case's first line again and ends at the first record of another case, so
  // it relies on an order by case number.
  const auto walk = [&](const std::function<void()>& visit) {
    static_cast<void>(orders.seek(rt::Value(run.cAuf), false));
    for (; !orders.eof() && orders.get("auftrnr").num() == number; orders.skip()) visit();
  };
  const auto copy = [&] {
    // Noted and appended together, so the loaded records stand in the same order as the scratch
    // lines. The append reads the order line the selected area stands on.
    loaded.add();
    scratch.append(R3SatzLese());
  };
  // One walk per section puts the copy in section order, however the lines are mixed in the table.
  // Only held lines are taken, which also keeps out "A", whose value would match section 0.
  for (double section : {0.0, 1.0, 2.0}) {
    walk([&] {
      if (loaded.holds(orders.recNo()) && val(orders.get("rn").text()) == section) copy();
    });
  }
  walk([&] {
    if (orders.get("rn").text() == "A") copy();
  });
  return true;
}

InvoiceSums sumsOver(WorkArea& lines) {
  InvoiceSums sums;
  lines.walk([&] { sums.add(sectionOf(lines.get("rn").text()), leadingAmount(lines)); });
  return sums;
}

// The functions in the layout keep a reference to `run` and read it when called, so totals and
// article are current each time. The run must therefore outlive the dialog.
EditorLayout invoiceLayout(InvoiceRun& run) {
  EditorLayout layout;
  layout.title = editorTitle("Rechnung", run.cAuf);
  layout.textColour = 1;
  layout.background = 7;
  layout.totals = {
      {"Summe I :", 10, 60, 80, 80, [&run] { return totalText(run.sums.I); }},
      {"Summe II :", 170, 60, 240, 80, [&run] { return totalText(run.sums.II); }},
      {"Summe III :", 330, 60, 400, 80, [&run] { return totalText(run.sums.III); }},
      {"Gesamt :", 490, 60, 560, 80, [&run] { return totalText(run.sums.total()); }},
  };
  layout.printX = 650;
  layout.print = [&run] { printLines("Rechdruni", run.cAuf, rt::today().text(), 2, run.dialog); };
  layout.columns = {fieldColumn("zugr_z_st", "Art-Nr.", 5),
                    fieldColumn("bezeich", "Leistung", 40),
                    moneyColumn(shell::var::b_g, "Betrag"),
                    fieldColumn("rn", "L"),
                    fieldColumn("kennz", "K"),
                    fieldColumn("zeile", "Z")};
  layout.fields = typingFields(layout.columns);
  layout.handlers = {"Rech3Entf", "Rech3Einfg", "Rech3Aend"};
  layout.search = [&run] { Rech3Such(run.cAuf, run.cArt, run.dialog); };
  layout.helpFile = "f1_r3.dbf";
  layout.leaveTitle = "Programm RECHNUNG beenden.";
  return layout;
}

std::unique_ptr<EditorDialog> buildEditor(InvoiceRun& run, const ScratchTable& scratch) {
  auto dialog = std::make_unique<EditorDialog>(run.owner, scratch, invoiceLayout(run));
  EditorDialog& editor = *dialog;
  editor.setObjectName(QStringLiteral("invoiceEditor"));
  editor.bindKey(alt('G'), [&editor](const Event&) {
    print::FormPrintRun form{"O"};
    static_cast<void>(print::BlattDRG("Bl_r", &editor, &form));
  });
  editor.stepSeriesOnF5F6(run.cArt, [&run] { Rech3Such(run.cAuf, run.cArt, run.dialog); });
  editor.bindKey(fKey(7), [&editor](const Event& event) { editor.saveOrEdit(event); });
  editor.lookUpOnEnter([](rt::Array& values) { Rech3Aend(values, true); });
  // Set anew for every dialog, because after Alt+E runEditor has destroyed the one before.
  run.dialog = dialog.get();
  return dialog;
}

}  // namespace

// Before the first dialog is built there is nothing to refresh, and the call does nothing.
void InvoiceRun::showTotals() const {
  if (dialog) dialog->showTotals();
}

InvoiceRun& invoiceRun(std::string_view routine) {
  return CurrentRun<InvoiceRun>::get(routine, "der Rechnungseingabe");
}

// False means only that the user gave up at a locked line; leaving without saving returns true as
// well.
bool Rech3Eingabe(std::string_view cAuf, QWidget* owner) {
  rt::db::SelectScope caller(rt::db::selected());
  InvoiceRun run;
  run.cAuf = std::string(cAuf);
  run.owner = owner;
  CurrentRun<InvoiceRun> current(run);
  ScratchTable scratch(tables::kScratchLineArea, "auf3");
  LoadedLines loaded("Rechnung wird schon bearbeitet! Nochmal?");
  if (!load(run, scratch, loaded)) return false;
  {
    rt::db::SelectScope series(tables::kSeriesArea);
    tables::DBaufmachen("serie", "xserie", "S");
  }
  // Filled up before the sums are formed and the first line is read, so a case without invoice
  // lines still has a line to stand on.
  scratch.fillTo(kLines);
  WorkArea& lines = scratch.area();
  run.sums = sumsOver(lines);
  lines.goTop();
  run.cArt = lines.get("zugr_z_st").text();
  const Closing closing = runEditor(
      scratch, [&run, &scratch] { return buildEditor(run, scratch); }, run.modified);
  // Writing needs both the answer and a change: saving an untouched invoice leaves the stored
  // lines alone.
  if (closing == Closing::Save && run.modified) writeBack(scratch, val(cAuf), loaded, invoiceRules(), owner);
  rt::db::area(tables::kOrderLineArea).commit();
  return true;
}

}  // namespace invoices

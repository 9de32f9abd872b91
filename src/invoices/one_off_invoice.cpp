/*
 * Runs the one-off invoice editor over a scratch table, from the numbered blank lines to the
 * clean-up. Rech4Eingabe keeps the state in a local OneOffRun and registers it with CurrentRun,
 * where the line routines find it through oneOffRun. The callbacks of the layout refer to that
 * same object, so it must exist before the editor is built and outlive it. When the editor has
 * ended, the scratch table is wiped and the series table closed.
 */
#include "invoices/one_off_invoice.h"

#include <memory>

#include "invoices/current_run.h"
#include "invoices/invoices.h"
#include "invoices/line_values.h"
#include "invoices/scratch_table.h"
#include "rt/core/clock.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using namespace rt::gui;
using rt::db::WorkArea;

constexpr rt::db::RecNo kLines = 20;

// The callbacks hold run by reference and read its sums, cArt and dialog when they are called.
// That matters for dialog, which is not yet set while the layout is being built.
EditorLayout oneOffLayout(OneOffRun& run) {
  EditorLayout layout;
  layout.title = editorTitle("Rechnung", run.cAuf);
  layout.textColour = 7;
  layout.background = 5;
  layout.totals = {
      {"Summe I :", 100, 90, 200, 80, [&run] { return totalText(run.sums.I); }},
      {"Summe II :", 300, 90, 400, 80, [&run] { return totalText(run.sums.II); }},
      {"Gesamt :", 500, 90, 600, 80, [&run] { return totalText(run.sums.total()); }},
  };
  layout.printX = 700;
  // Printed as a one-off: under the case's address, nothing stored or archived.
  layout.print = [&run] { printLines("Rechdruni", run.cAuf, rt::today().text(), 1, run.dialog, {rt::Value(true)}); };
  // The order counts: rech4Aend reads the panel's entries by position, from 0 for the article
  // number to 4 for the line number.
  layout.columns = {fieldColumn("zugr_z_st", "Art-Nr.", 5), fieldColumn("bezeich", "Leistung (Zeile1)", 40),
                    moneyColumn(shell::var::b_g, "Betrag"), readOnlyColumn("kennz", "K"),
                    fieldColumn("zeile", "Zeile")};
  layout.fields = typingFields(layout.columns);
  layout.handlers = {"rech4Entf", "rech4Einfg", "rech4Aend"};
  layout.search = [&run] { rech4Such(run.cArt, run.dialog); };
  layout.helpFile = "f1_r3.dbf";
  layout.leaveTitle = "Programm RECHNUNG beenden.";
  return layout;
}

std::unique_ptr<EditorDialog> buildEditor(OneOffRun& run, const ScratchTable& scratch) {
  auto dialog = std::make_unique<EditorDialog>(run.owner, scratch, oneOffLayout(run));
  dialog->setObjectName(QStringLiteral("oneOffInvoice"));
  dialog->stepSeriesOnF5F6(run.cArt, [&run] { rech4Such(run.cArt, run.dialog); });
  // run only watches the dialog through a QPointer; the returned unique_ptr owns it.
  run.dialog = dialog.get();
  return dialog;
}

// Twenty blank lines numbered 1 to 20.
void numberBlankLines(ScratchTable& scratch) {
  scratch.fillTo(kLines);
  WorkArea& lines = scratch.area();
  for (lines.goTop(); !lines.eof(); lines.skip()) lines.put("zeile", rt::Value(lineNumber(lines.recNo())));
  lines.goTop();
}

}  // namespace

void OneOffRun::showTotals() const {
  // The pointer is null until buildEditor has set it, and again once the dialog is destroyed.
  if (dialog) dialog->showTotals();
}

OneOffRun& oneOffRun(std::string_view routine) { return CurrentRun<OneOffRun>::get(routine, "der Einzelrechnung"); }

bool Rech4Eingabe(std::string_view cAuf, QWidget* owner) {
  rt::db::SelectScope caller(rt::db::selected());
  OneOffRun run;
  run.cAuf = std::string(cAuf);
  run.owner = owner;
  CurrentRun<OneOffRun> current(run);
  ScratchTable scratch(tables::kScratchLineArea, "auf3");
  numberBlankLines(scratch);
  {
    // The inner scope limits the selection of the series area to the opening of its table.
    rt::db::SelectScope series(tables::kSeriesArea);
    tables::DBaufmachen("serie", "xserie", "S");
  }
  bool inserted = false;
  runEditor(
      scratch, [&run, &scratch] { return buildEditor(run, scratch); }, inserted);
  scratch.wipe();
  rt::db::area(tables::kSeriesArea).close();
  return true;
}

}  // namespace invoices

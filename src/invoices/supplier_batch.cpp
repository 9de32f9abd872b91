/*
 * Runs the batch entry of received invoices: the clerk types lines for any orders into a scratch
 * table, and on saving they are filed to their orders. StapelEingabe owns the run and the table,
 * buildBatch puts the dialog together around them, and the key and button actions reach both by
 * reference. Saving passes two gates: the close handler keeps the dialog open while some lines
 * cannot be filed, and after a warning fileBatch does the filing. Leaving in another way files
 * nothing.
 */
#include "invoices/supplier_batch.h"

#include <memory>

#include "dialogs/highlight.h"
#include "dialogs/message_window.h"
#include "invoices/batch_filing.h"
#include "invoices/current_run.h"
#include "invoices/invoices.h"
#include "invoices/line_values.h"
#include "invoices/scratch_table.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using namespace rt::gui;
using namespace rt::literals;
using rt::db::WorkArea;

// The number of blank lines the table is filled up to before the editor opens.
constexpr rt::db::RecNo kLines = 50;

WorkArea& lines() { return rt::db::area(tables::kBatchLineArea); }

// The order number the article picker gives a line: the line's own, else the field's.
std::string lineOrder(const BatchRun& run) {
  // Both ways give a width of 6: a line with order 4711 gives "  4711", and a line without a
  // number falls back to the field, padded the same way.
  const double number = lines().get("auftrnr").num();
  return number > 0 ? rt::formatNumber(number, 6, 0) : run.typedOrder();
}

// Holds a reference to the run in its search action, so the run must outlive the dialog made from
// this layout.
EditorLayout batchLayout(BatchRun& run) {
  EditorLayout layout;
  layout.title = "Eingabe von erhaltenen Rechnungen ´auf Stapel´"_cp850;
  layout.textColour.reset();
  layout.background = 6;
  layout.insertsByRewrite = false;
  layout.columns = orderLineColumns();
  // Added before the typing fields are derived, since those are built from the complete column
  // list.
  layout.columns.push_back(readOnlyColumn("rn", "L"));
  layout.columns.push_back(readOnlyColumn("kennz", "K"));
  layout.fields = typingFields(layout.columns, false);
  layout.handlers = {"StapEntf", "StapEinfg", "StapAend"};
  // The order and the dialog are looked up when the search is started, not now: run.dialog is set
  // only after the dialog has been built from this layout.
  layout.search = [&run] { StapArtSuch(lineOrder(run), run.dialog); };
  layout.helpFile = "f1_SE.dbf";
  layout.leaveQuestion = "Eingaben speichern?";
  layout.leaveTitle = "Programm STAPEL-EINGABE beenden.";
  return layout;
}

// The order-number field with its search button, where the invoice editors have their totals.
PushButton& addOrderNumberRow(EditorDialog& editor, BatchRun& run, const std::string& cAuf) {
  const Scale scale = Scale::widthAndHeight();
  const int y = scale.y(160);
  const int height = scale.y(25);
  showWhole(*new Label(&editor, {scale.x(400), y}, {scale.x(90), height},
                       "~Auftrags-Nr.:", Qt::AlignRight | Qt::AlignVCenter));
  auto* field = new EntryField(&editor, {scale.x(500), y}, {scale.x(80), height}, 6);
  field->setObjectName(QStringLiteral("orderNumber"));
  field->setTabStop(true);
  setBackground(*field, Colour::index(Colour::kEntryFieldBackground));
  dialogs::highlightOnFocus(*field);
  // Trimmed for display; typedOrder() puts the leading blanks back when the number is read.
  field->setData(rt::trim(cAuf));
  run.orderNumber = field;
  auto* search = new PushButton(&editor, {scale.x(600), y}, {scale.x(40), height}, "~Such");
  search->setObjectName(QStringLiteral("orderSearch"));
  // Reads the field at the moment of the click and then returns the focus to it, so that the clerk
  // can go on typing there.
  search->setAction([&run, field] {
    StapAufSuch(run.typedOrder(), run.dialog);
    field->setFocus();
  });
  return *search;
}

// The order matters: the layout goes into the dialog's constructor, the order-number row needs the
// finished dialog as its parent, and the key actions need the row's button and the edit panel.
std::unique_ptr<EditorDialog> buildBatch(BatchRun& run, const ScratchTable& scratch, const std::string& cAuf) {
  auto dialog = std::make_unique<EditorDialog>(run.owner, scratch, batchLayout(run));
  EditorDialog& editor = *dialog;
  editor.setObjectName(QStringLiteral("supplierBatch"));
  PushButton& search = addOrderNumberRow(editor, run, cAuf);
  editor.bindKey(alt('A'), [&run](const Event&) { run.orderNumber->setFocus(); });
  // Posts the button's activation, so the key takes the same path as a click on the button.
  editor.bindKey(alt('S'), [&editor, &search](const Event&) { editor.postActivation(&search); });
  EditPanel& edit = editor.edit();
  editor.bindKey(fKey(2), [&edit](const Event&) { edit.goTop(); });
  editor.bindKey(fKey(3), [&edit](const Event&) { edit.goPrevious(); });
  editor.bindKey(fKey(4), [&edit](const Event&) { edit.goNext(); });
  editor.bindKey(fKey(5), [&edit](const Event&) { edit.goBottom(); });
  editor.bindKey(fKey(6), [&edit](const Event&) { edit.seek(); });
  editor.bindKey(fKey(7), [&editor](const Event& event) { editor.saveOrEdit(event); });
  editor.bindKey(fKey(8), [&edit](const Event&) { edit.insert(); });
  // The user event is posted after the deletion, so it is handled with the record already gone.
  editor.bindKey(fKey(9), [&editor, &edit](const Event&) {
    edit.deleteRecord();
    editor.postUserEvent();
  });
  editor.lookUpOnEnter([](rt::Array& values) { StapAend(values); });
  // Lines that could not be filed keep the dialog open, every line as it stands.
  editor.setCloseHandler([&editor, &scratch] {
    // True lets the dialog close. Only a save is checked; a clerk who leaves without saving is not
    // held back by lines that have no order.
    if (editor.closing() != Closing::Save) return true;
    const std::string unfiled = unfiledLines(scratch);
    if (unfiled.empty()) return true;
    messageBox(&editor, std::string("Diese Zeilen können keinem Auftrag zugeordnet werden:\n"_cp850) + unfiled,
               "Eingliederung nicht möglich"_cp850, Buttons::Ok, Icon::Warning);
    return false;
  });
  run.orderNumber->setFocus();
  // The raw pointer stays valid when the unique_ptr is handed to the caller, because only the
  // ownership moves.
  run.dialog = dialog.get();
  return dialog;
}

}  // namespace

// The batch layout appends its two read-only columns to a copy of this list, which is returned by
// value.
std::vector<PanelColumn> orderLineColumns() {
  return {fieldColumn("auftrnr", "Auftrag", 5), fieldColumn("zugr_z_st", "Art-Nr.", 5),
          fieldColumn("bezeichf1", "Leistung (Zeile1)", 25), fieldColumn("bezeichf2", "Leistung (Zeile2)", 10),
          moneyColumn(shell::var::b_g, "Betrag")};
}

std::string BatchRun::typedOrder() const {
  // Before the dialog is built there is no field, and the result is six blanks.
  const std::string typed = orderNumber ? rt::trim(orderNumber->editBuffer()) : std::string();
  // Set flush right in 6 places: "123" gives three blanks and "123". The size test keeps the
  // unsigned subtraction from wrapping round for longer input, which passes unchanged.
  return std::string(typed.size() < 6 ? 6 - typed.size() : 0, ' ') + typed;
}

// Finds the run that StapelEingabe has made current; the routine's name is passed along with the
// lookup.
BatchRun& batchRun(std::string_view routine) { return CurrentRun<BatchRun>::get(routine, "der Stapel-Eingabe"); }

// Answers true on every way out, whether the batch was filed or left.
bool StapelEingabe(QWidget* owner) {
  rt::db::SelectScope caller(rt::db::selected());
  BatchRun run;
  run.owner = owner;
  // Declared after the run, so it is destroyed first and the run is not current any longer when it
  // goes.
  CurrentRun<BatchRun> current(run);
  // The field starts with the order number of the case form's current record, read before the
  // editor opens.
  const std::string cAuf = rt::formatNumber(rt::db::area(tables::kCaseArea).get("auftrnr").num(), 6, 0);
  ScratchTable scratch(tables::kBatchLineArea, "auf5");
  // The batch's file stays in the data directory until the check run.
  scratch.keepFile();
  scratch.fillTo(kLines);
  // Filling leaves the table on its last appended line; the clerk is to start on the first.
  scratch.area().goTop();
  bool inserted = false;
  const Closing closing = runEditor(
      scratch, [&run, &scratch, &cAuf] { return buildBatch(run, scratch, cAuf); }, inserted);
  if (closing != Closing::Save) return true;
  // However it is closed, the filing goes on.
  static_cast<void>(dialogs::ModalFen(
      "K E I N Benutzer darf jetzt ; während der Eingliederung ; Rechnungen  bearbeiten! ;  Weiter?"_cp850,
      "A C H T U N G !", owner));
  // The lines are read from the scratch table itself, so this has to happen while the object still
  // holds it open.
  fileBatch(scratch, owner);
  return true;
}

}  // namespace invoices

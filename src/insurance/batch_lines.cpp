/*
 * Fills, changes and deletes lines of the payment batch. StapVersSuch searches the copy of the
 * insurance lines, lets the user pick one and copies its identifying fields into the current batch
 * line. The entry panel names StapVAend and StapVEntf as its handlers for changing and deleting;
 * they receive the values of its columns in panel order and get the running batch through
 * batchRun.
 */
#include <algorithm>

#include "caseops/caseops.h"
#include "insurance/internal/lines.h"
#include "insurance/internal/payment_batch.h"
#include "insurance/internal/value_names.h"
#include "invoices/invoices.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/geometry.h"
#include "rt/gui/message_box.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;
using rt::Value;
using rt::db::WorkArea;

constexpr int kDarkCyan = 13;

}  // namespace

// The handlers receive only field values, so dialog and owner have to come from the current run.
BatchRun& batchRun(std::string_view routine) {
  return invoices::CurrentRun<BatchRun>::get(routine, "der Stapel-Eingabe");
}

void StapVersSuch(std::string_view cKEY, QWidget* owner, int nKEY) {
  // Restores the caller's work area on every way out, including the early returns.
  rt::db::SelectScope caller(rt::db::selected());
  WorkArea& copy = rt::db::area(tables::kPaymentSearchArea);
  rt::db::select(tables::kPaymentSearchArea);
  copy.setOrder(std::clamp(nKEY, 1, 3));
  // An order number has to match exactly, and if it does not, the search ends with a message. For
  // the name and the code a beginning is enough, and the list opens even when nothing fits, at the
  // place the search reached.
  if (!copy.seek(Value(std::string(cKEY)), nKEY != 1) && nKEY == 1) {
    rt::gui::alert(owner, notInSearchCopy(cKEY), "Versicherung auswählen"_cp850);
    return;
  }
  const rt::gui::Scale scale = rt::gui::Scale::widthAndHeight();
  caseops::PickWindow window{
      "linePicker",
      "Versicherung auswählen"_cp850.data(),
      {scale.x(740), scale.y(460)},
      kDarkCyan,
      tables::kPaymentSearchArea,
      100,
      {caseops::column("auftrnr", "Auftrag", 5), caseops::column("name2", "Verstorbener", 10),
       caseops::column("verskz", "Vers-KZ", 5), caseops::column("bb", "Zeile", 2),
       caseops::column("abrname", "Versicherung", 20), caseops::column("bez_am", "Bez-Datum", 8)}};
  rt::gui::PanelColumn amount;
  amount.fieldVariable = std::string(var::b_b_g);
  amount.heading = "Bez-Betrag/" + shell::settingText(var::w_g);
  amount.width = 8;
  window.columns.push_back(amount);
  window.pos = {10, scale.y(10)};
  window.heightPercent = 95;
  if (!caseops::pickRecord(window, owner)) return;
  // The list can be confirmed while it stands behind its last row; there is no record to copy
  // then.
  if (copy.eof()) {
    rt::gui::alert(owner, "Keine Versicherungszeile übernommen: die Liste stand hinter ihrer letzten Zeile."_cp850,
                   "Versicherung auswählen"_cp850);
    return;
  }
  WorkArea& line = rt::db::area(tables::kBatchLineArea);
  rt::db::select(tables::kBatchLineArea);
  // Date and amount are not taken over; they are typed later and stored by StapVAend.
  for (const char* field : {"auftrnr", "verskz", "bb", "abrname"}) line.put(field, copy.get(field));
  line.commit();
}

void StapVAend(const rt::Array& aRechPos) {
  BatchRun& run = batchRun("StapVAend");
  WorkArea& line = rt::db::current();
  double number = numberAt(aRechPos, 0);
  // A line entered without picking a record has number 0 and takes the one typed in the search
  // field, if the dialog is still there.
  if (number == 0 && run.dialog) number = rt::expr::val(run.dialog->orderNumberKey()).value;
  // Position 5 is the amount column; both currency fields are derived from this one typed value.
  const shell::MoneyPair paid = typedPair(line, "bez_betrag", "bez_betreu", numberAt(aRechPos, 5));
  // A missing or invalid date is stored empty. The posting puts today's date in its place.
  const Value paidOn = aRechPos.size() > 4 && aRechPos[4].isDate() ? aRechPos[4] : Value(rt::Date());
  line.put("auftrnr", Value(number));
  line.put("bez_am", paidOn);
  line.put("bez_betrag", Value(paid.dm));
  line.put("bez_betreu", Value(paid.eur));
  line.commit();
  // The number is noted first because goTop gives up the position; the area ends on the same
  // record.
  const rt::db::RecNo record = line.recNo();
  line.goTop();
  line.goTo(record);
}

int StapVEntf(const rt::Array& aRechPos) {
  BatchRun& run = batchRun("StapVEntf");
  // An empty line goes without a question. The result is 1 only when the user answers No, and 0
  // lets the deletion go ahead.
  if (std::all_of(aRechPos.begin(), aRechPos.end(), isEmptyValue)) return 0;
  QWidget* owner = run.dialog ? static_cast<QWidget*>(run.dialog.data()) : run.owner;
  return rt::gui::messageBox(owner, "Soll der Datensatz gelöscht werden?"_cp850, "Datensatz löschen"_cp850,
                             rt::gui::Buttons::YesNo, rt::gui::Icon::Question) == rt::gui::Answer::No
             ? 1
             : 0;
}

}  // namespace insurance

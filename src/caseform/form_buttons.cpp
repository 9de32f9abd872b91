/*
 * Builds the row of navigation buttons and carries out what they and the filling buttons start.
 * The actions share one order: check that the fields can be read, secure what was typed, call the
 * routine by name, then show the result. A failed check or save ends the action before the routine
 * is called, so the clerk stays on the case with the typed text.
 */
#include "caseform/case_form.h"
#include "dialogs/ak_dialog.h"
#include "rt/db/station_activity.h"
#include "rt/db/workareas.h"
#include "rt/gui/push_button.h"
#include "tables/work_areas.h"

namespace caseform {

using rt::Value;

namespace {

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

}  // namespace

void CaseForm::buildNavigationRow() {
  const Layout& l = layout_;
  const auto button = [&](const char* caption, const char* name, int column, std::function<void()> action) {
    auto* part = new rt::gui::PushButton(dialog_.get(), {l.x(column), l.nRo}, {l.x(l.nTl), l.nBh}, caption);
    // The key bindings find a button by this object name, so a renamed button would lose its key
    // as well.
    part->setObjectName(QString::fromLatin1(name));
    part->setAction([this, action = std::move(action)] { act(action); });
  };
  button("~Such", "search", l.nT1, [this] { search(); });
  button("~Neu", "newCase", l.nT2, [this] { newCase(); });
  button("|<<", "first", l.nT3, [this] { navigate("ZumAnfang"); });
  button("<", "previous", l.nT4, [this] { navigate("Zurueck"); });
  button(">", "next", l.nT5, [this] { navigate("Vorwaerts"); });
  button(">>|", "last", l.nT6, [this] { navigate("ZumEnde"); });
  button("Ende", "end", l.nT7, [this] { dialog_->postClose(); });
}

void CaseForm::navigate(std::string_view routine) {
  if (!fieldsReadable() || !writeShown()) return;
  // Noted before the call, because the routine moves the record pointer and the old number is
  // needed for the unlock afterwards.
  const rt::db::RecNo left = caseArea().recNo();
  callChosen(routine);
  // The record left is never left locked, whatever the move did.
  if (caseArea().isOpen()) caseArea().unlock(left);
  scatter();
  takeImage();
  backgroundStep();
  keepFocusInForm();
}

void CaseForm::search() {
  if (!fieldsReadable() || !saveStep()) return;
  std::vector<Value> arguments = {formValue(), aData1_, layout_.nXmod, 2 * layout_.nYmod};
  callChosen("Suchen", arguments);
  // The routine may have changed its argument; only copying it back carries that over to the next
  // call.
  aData1_ = arguments[1];
  scatter();
  backgroundStep();
  focusFirstField();
}

void CaseForm::newCase() {
  if (!fieldsReadable() || !saveStep()) return;
  std::vector<Value> arguments = {formValue(), aData1_, layout_.nXmod, layout_.nYmod};
  callChosen("NeuVB", arguments);
  aData1_ = arguments[1];
  std::vector<Value> none;
  callSilently("Radio", none);
  caseArea().commit();
  releaseShown();
  scatter();
  backgroundStep();
  focusFirstField();
}

void CaseForm::fillByRoutine(std::string_view routine, std::string_view doing) {
  if (!fieldsReadable() || !lockShown()) return;
  const rt::db::StationActivity step(onShownCase(doing));
  // The typed fields go into the record and are committed first, so that the routine works on what
  // the clerk sees.
  gather();
  caseArea().commit();
  std::vector<Value> arguments = {formValue(), controlsValue(), layout_.nXehe, layout_.nYehe};
  // What the routine writes is this station's, to be recorded with the next save.
  base_.follow(caseArea(), [&] { callChosen(routine, arguments); });
  focusFirstField();
}

}  // namespace caseform

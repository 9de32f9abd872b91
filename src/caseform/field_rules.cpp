#include <QApplication>
#include <algorithm>

#include "caseform/case_form.h"
#include "dialogs/ak_dialog.h"
#include "dialogs/highlight.h"
#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/core/date.h"
#include "rt/gui/focus_handlers.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/text_part.h"

namespace caseform {

using rt::Value;

namespace {

std::string textOf(const Value& value) { return value.isText() ? value.text() : std::string(); }

}  // namespace

void CaseForm::rule(int number, std::function<void()> work, Leaving leaving) {
  rt::gui::setFocusLossHandler(fieldWidget(number), [this, number, leaving, work = std::move(work)](QWidget& part) {
    dialogs::DeHiliteSle(part);
    if (!leftWithinForm() || movingFocus_) return;
    if (leaving == Leaving::Forward && wentBack(number)) return;
    act(work);
  });
}

void CaseForm::focusTo(QWidget& part) {
  movingFocus_ = true;
  rt::gui::enterPart(part);
  movingFocus_ = false;
}

// The focus has gone to a field before `number` in reading order.
bool CaseForm::wentBack(int number) const {
  const std::vector<QWidget*> order = rt::gui::focusOrder(*dialog_, false);
  const auto at = [&order](const QWidget* widget) { return std::find(order.begin(), order.end(), widget); };
  return at(QApplication::focusWidget()) < at(&fieldWidget(number));
}

// The focus has already gone where it goes when the field hears that it lost it.
bool CaseForm::leftWithinForm() const {
  const QWidget* next = QApplication::focusWidget();
  return next != nullptr && next->window() == dialog_.get();
}

// Going back, the fill is made all the same, and the focus stays where the clerk went.
void CaseForm::homeAddress() {
  const bool back = wentBack(17);
  if (!lockShown()) return;
  writeMerged([this] {
    if (rt::upper(field(17).getData()).starts_with("W")) {
      field(19).setData("");
      field(20).setData("zu Hause");
      field(21).setData(field(8).getData());
      field(22).setData(field(9).getData());
    }
  });
  releaseShown();
  if (!back) focusTo(fieldWidget(20));
}

// A choice fills fields 19 to 22; after Esc they stay as they were.
void CaseForm::hospitalLookup(bool chosen) {
  if (!lockShown()) return;
  std::string typed;
  writeMerged([&] { typed = field(19).getData(); });
  rt::Memvars& values = rt::memvars();
  std::vector<Value> arguments = {rt::upper(rt::trimRight(typed)), formValue(),           cVerst0_,
                                  values.get("cVerst1"),           values.get("cVerst2"), values.get("cVerst3")};
  const Value choice = chosen ? callChosen("Krankenhaus", arguments) : callSilently("Krankenhaus", arguments);
  if (choice.isLogical() && choice.logical()) {
    cVerst0_ = textOf(arguments[2]);
    for (int i = 1; i <= 3; ++i)
      values.set("cVerst" + std::to_string(i), textOf(arguments[static_cast<std::size_t>(2 + i)]));
    for (int i = 0; i < 4; ++i) field(19 + i).setData(textOf(arguments[static_cast<std::size_t>(2 + i)]));
  }
  releaseShown();
  focusTo(fieldWidget(20));
}

// A text that cannot be read stays in its field to be mended; the record keeps its value.
void CaseForm::showStored(int number) {
  if (!rt::gui::readable({&field(number)}) || !lockShown()) return;
  writeMerged([&] { field(number).getData(); });
  field(number).setData();
  releaseShown();
}

void CaseForm::funeralWeekday() {
  if (!rt::gui::readable({&field(59)})) return;
  showStored(59);
  const rt::Date date = rt::ctod(field(59).editBuffer(), rt::today());
  field(58).setData(date.empty() ? std::string() : rt::weekdayName(date.dayOfWeek()));
}

void CaseForm::keepTwins(int first, int second) {
  const auto copy = [this](int from, int to) {
    rt::gui::setFocusLossHandler(fieldWidget(from), [this, from, to](QWidget& part) {
      dialogs::DeHiliteSle(part);
      field(to).setData(field(from).editBuffer());
    });
  };
  copy(first, second);
  copy(second, first);
}

}  // namespace caseform

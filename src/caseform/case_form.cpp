#include "caseform/case_form.h"

#include <QApplication>
#include <algorithm>
#include <utility>

#include "caseform/caseform.h"
#include "dialogs/ak_dialog.h"
#include "dialogs/record_lock.h"
#include "dialogs/window_value.h"
#include "rt/console/keyboard.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/registry.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/group_box.h"
#include "rt/gui/message_box.h"
#include "rt/gui/part.h"
#include "rt/gui/text_part.h"
#include "shell/error_handler.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "tables/case_age.h"
#include "tables/table_sets.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace caseform {

namespace {

using rt::Value;
using rt::gui::Colour;

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

// The save of the shown case as other stations and a take-back name it.
constexpr std::string_view kSaving = "Speichern";

const Colour kWhite = Colour::rgb(255, 255, 255);
const Colour kPreNeedColour = Colour::rgb(230, 180, 100);

// What other stations are told while the form shows a case.
std::string_view formDoing() { return tables::isPreNeed() ? "Vorvertrags-Maske" : "Bestattungs-Maske"; }

// The form open now, for the routines it calls that write its fields back.
CaseForm* shownForm = nullptr;

// "Speichern zu Auftrag 4711": a step on the case of work area 1 as the
// clerk and other stations are told of it.
std::string onCase(std::string_view doing) {
  return std::string(doing) + (tables::isPreNeed() ? " zu Vorvertrag " : " zu Auftrag ") + rt::trim(caseNumberText());
}

// The case of work area 1, locked, written by `write` and its change recorded
// against `before` as one store named by `doing`: whole, or taken back and
// told over `owner`. What `write` puts (a clash asked on the way, a window
// called) goes to the disk with the store's commit.
bool storeWithChange(std::string_view doing, const std::function<void()>& write, const Value& before,
                     std::string_view cV, QWidget* owner) {
  write();
  return tables::storeWhole(
      onCase(doing),
      [&] {
        caseArea().commit();
        std::vector<Value> arguments = {tables::kCaseArea, static_cast<double>(caseArea().recNo()), before,
                                        std::string(cV)};
        rt::expr::callIfRegistered("Trckng", arguments);
        return true;
      },
      dialogs::tellStoreOver(owner));
}

}  // namespace

CaseForm::CaseForm(std::string_view title)
    : process_(rt::memvars()),
      layout_(rt::gui::desktopSize()),
      title_(title),
      nBGFarbe_(kWhite),
      outerForm_(std::exchange(shownForm, this)) {
  rt::db::WorkArea& cases = caseArea();
  aData1_ = Value::array(rt::Array(static_cast<std::size_t>(cases.fieldCount())));
  // Values the routines called from the form read and change by name.
  process_.declare("oCB");
  process_.declare("nXehe", layout_.nXehe);
  for (const char* name : {"cVerst1", "cVerst2", "cVerst3", "cFeldC", "cFeldN", "cFeldD", "cFont"})
    process_.declare(name, "");
  process_.declare("aFeld", Value::array(rt::Array(static_cast<std::size_t>(cases.fieldCount()))));
  process_.declare("oFont");
  process_.declare("y");
  shell::installFehlerBehandlung();

  rt::db::select(tables::kCaseArea);
  const std::string last = rt::trim(shell::settingText(shell::var::cPubAuf));
  if (last.empty())
    cases.goTop();
  else
    cases.seek(Value(tables::caseNumberKey(rt::expr::val(last).value)));
  cV_ = tables::isPreNeed() ? "V" : "B";
  doing_.say(onShownCase(formDoing()));

  buildFrame();
  backgroundStep();
  focusFirstField();
  takeImage();
}

CaseForm::~CaseForm() { shownForm = outerForm_; }

void CaseForm::buildFrame() {
  const Layout& l = layout_;
  dialog_ = std::make_unique<dialogs::AKDialog>(QApplication::activeWindow(), rt::gui::Pos{l.x(l.n5), l.n30},
                                                rt::gui::Size{l.fromRight(l.n10), l.nBSh - l.n30});
  dialog_->setObjectName(QStringLiteral("caseForm"));
  dialog_->setTitle(title_ + " *");
  rt::memvars().set("oCB", formValue());
  dialog_->setCloseHandler([this] { return askToLeave(); });

  buildGroupFrames();
  buildNavigationRow();
  FieldBuilder build(*dialog_, layout_, controls_);
  buildHeaderFields(build);
  buildPlaceOfDeathFields(build);
  buildServiceFields(build);
  buildClientFields(build);
  buildFuneralFields(build);
  buildActionButtons(build);
  buildStatusLine(build);
  build.fitCaptions();
  bindKeys();
}

void CaseForm::buildGroupFrames() {
  const Layout& l = layout_;
  const auto frame = [this](int x, int y, int width, int height) {
    new rt::gui::GroupBox(dialog_.get(), {x, y}, {width, height});
  };
  const int left = l.x(l.nR1 - l.n5);
  const int upperY = l.row(9) - l.n5;
  const int upperHeight = 9 * l.nBz + l.n10;
  frame(left, upperY, l.x(l.nFl1 + l.nBl1 + l.n15), upperHeight);
  frame(left, l.row(13) - l.n5, l.x(l.nR7 - l.n5), 4 * l.nBz + l.n10);
  frame(left, l.row(20) - l.n5, l.x(l.nR7 - l.n5), 7 * l.nBz + l.n10);
  frame(l.x(l.nR4 - l.n5), upperY, l.x(l.nFl1 + l.n5), upperHeight);
  frame(l.x(l.nR7 - l.n5), upperY, l.fromRight(l.nR7 + l.n15), upperHeight);
}

rt::gui::TextPart& CaseForm::field(int number) const {
  return *controls_.at(static_cast<std::size_t>(number - 1)).part;
}

QWidget& CaseForm::fieldWidget(int number) const { return *controls_.at(static_cast<std::size_t>(number - 1)).widget; }

Value CaseForm::formValue() const { return dialogs::windowValue(dialog_.get()); }

Value CaseForm::controlsValue() const {
  rt::Array controls;
  for (const EditControl& control : controls_) controls.push_back(dialogs::windowValue(control.widget));
  return Value::array(std::move(controls));
}

// The steps.

bool CaseForm::onRecord() const { return caseArea().isOpen() && !caseArea().eof() && !caseArea().deleted(); }

std::vector<rt::gui::TextPart*> CaseForm::parts() const {
  std::vector<rt::gui::TextPart*> parts;
  for (const EditControl& control : controls_) parts.push_back(control.part);
  return parts;
}

bool CaseForm::fieldsReadable() const { return rt::gui::readable(parts()); }

bool CaseForm::lockShown() { return !onRecord() || dialogs::Satzsp(dialog_.get()); }

// A case deleted while it was held is released too.
void CaseForm::releaseShown() {
  if (caseArea().isOpen() && !caseArea().eof()) caseArea().unlock(caseArea().recNo());
}

void CaseForm::gather() {
  const tables::LifeDates read = onRecord() ? tables::lifeDates(caseArea()) : tables::LifeDates();
  writeMerged([this] {
    for (const EditControl& control : controls_) control.part->getData();
  });
  // The age follows the dates as in the text-mode entry; the form has no field for it.
  if (onRecord()) base_.follow(caseArea(), [&read] { tables::followAge(caseArea(), read); });
}

void CaseForm::writeMerged(const std::function<void()>& write) {
  rt::Array* image = aData1_.isArray() ? &aData1_.elements() : nullptr;
  const auto caption = [this](std::string_view field) {
    for (const EditControl& control : controls_)
      if (rt::upper(control.field) == rt::upper(field) && !control.caption.empty()) return control.caption;
    return std::string();
  };
  base_.write(caseArea(), write, askOnCaseClash(dialog_.get(), caption), image);
}

void CaseForm::scatter() {
  for (const EditControl& control : controls_) control.part->setData();
  base_.take(caseArea());
  doing_.say(onShownCase(formDoing()));
}

std::string CaseForm::onShownCase(std::string_view doing) const {
  return onRecord() ? onCase(doing) : std::string(doing);
}

bool CaseForm::keepingTyped(const std::function<bool()>& store) {
  // Taken back, the record is as before the store: the next save writes
  // what was typed as this station's again and records it.
  const rt::db::EditBase base = base_;
  const rt::Array image = aData1_.isArray() ? aData1_.elements() : rt::Array();
  const rt::gui::HandedTexts handed(parts());
  if (store()) return true;
  base_ = base;
  if (aData1_.isArray()) aData1_.elements() = image;
  handed.putBack();
  return false;
}

bool CaseForm::storeShown(std::string_view doing, const std::function<void()>& write) {
  return keepingTyped([&] { return storeWithChange(doing, write, aData1_, cV_, dialog_.get()); });
}

bool CaseForm::writeShown() {
  if (!onRecord()) return true;
  if (!lockShown()) return false;
  if (storeShown(kSaving, [this] { gather(); })) return true;
  releaseShown();
  return false;
}

bool CaseForm::saveStep() {
  const bool saved = writeShown();
  releaseShown();
  return saved;
}

void CaseForm::reloadStep(bool renewImage) {
  // A routine that left another area selected does not take the form with it.
  rt::db::select(tables::kCaseArea);
  focusTo(*dialog_);
  if (caseArea().isOpen()) caseArea().unlockAll();
  scatter();
  if (renewImage) takeImage();
  focusFirstField();
}

void CaseForm::takeImage() {
  std::vector<Value> arguments = {rt::db::selected(), static_cast<double>(rt::db::current().recNo())};
  const Value image = callSilently("SatzGet", arguments);
  aData1_ = image.isArray() ? image : Value::array();
  base_.take(caseArea());
}

void CaseForm::backgroundStep() { rt::gui::setBackground(*dialog_, cV_ == "V" ? kPreNeedColour : nBGFarbe_); }

// Field 1 only shows the number, so the clerk types on in the first field that takes entry.
void CaseForm::focusFirstField() {
  const std::vector<QWidget*> order = rt::gui::focusOrder(*dialog_, false);
  if (!order.empty()) focusTo(*order.front());
}

void CaseForm::keepFocusInForm() {
  const std::vector<QWidget*> order = rt::gui::focusOrder(*dialog_, false);
  const auto kept = std::find(order.begin(), order.end(), dialog_->focusWidget());
  if (kept == order.end())
    focusFirstField();
  else
    focusTo(**kept);
}

Value CaseForm::callChosen(std::string_view name, std::vector<Value>&& arguments) {
  return callChosen(name, arguments);
}

Value CaseForm::callChosen(std::string_view name, std::vector<Value>& arguments) {
  return shell::callChosen(name, arguments, dialog_.get());
}

Value CaseForm::callSilently(std::string_view name, std::vector<Value>& arguments) {
  return rt::expr::callIfRegistered(name, arguments);
}

void CaseForm::act(const std::function<void()>& action) {
  try {
    rt::retrying(action);
  } catch (const rt::Error&) {
    // The error handler has shown it.
  }
}

// Running and leaving.

void CaseForm::run() {
  dialog_->run();
  leave();
}

// Until the end question is built in, a close leaves as after its answer No.
bool CaseForm::askToLeave() {
  if (!fieldsReadable()) return false;
  bool leaving = true;
  if (rt::expr::routines().has("AppQuit")) {
    leaving = false;
    act([&] {
      std::vector<Value> arguments = {formValue(), controlsValue(), aData1_, cV_};
      const Value answer = callSilently("AppQuit", arguments);
      rt::memvars().set("y", answer);
      leaving = !(answer.isNumber() && answer.num() == static_cast<double>(rt::gui::Answer::Cancel));
    });
  }
  return leaving && storeForLeaving();
}

bool CaseForm::storeForLeaving() {
  if (!onRecord()) return true;
  if (!lockShown()) return !onRecord();
  if (!storeShown(kSaving, [this] { gather(); })) {
    releaseShown();
    return false;
  }
  rt::console::setFunctionKey(9, caseNumberText());
  storeLastCase();
  return true;
}

void CaseForm::leave() {
  dialog_.reset();
  controls_.clear();
  caseArea().unlockAll();
}

void GATHER(const Value& aEditControls) {
  if (shownForm != nullptr && shownForm->holds(aEditControls)) return shownForm->gather();
  if (!aEditControls.isArray()) return;
  for (const Value& control : aEditControls.elements())
    if (auto* part = dynamic_cast<rt::gui::TextPart*>(dialogs::windowOf(control))) part->getData();
}

bool storeCase(const Value& aEditControls, const Value& aData1, std::string_view cV, QWidget* owner) {
  if (shownForm != nullptr && shownForm->holds(aEditControls))
    return shownForm->storeShown(kSaving, [] { shownForm->gather(); });
  return storeWithChange(
      kSaving, [&aEditControls] { GATHER(aEditControls); }, aData1, cV, owner);
}

bool CaseForm::holds(const Value& aEditControls) const {
  return aEditControls.isArray() && !aEditControls.elements().empty() && !controls_.empty() &&
         dialogs::windowOf(aEditControls.elements().front()) == controls_.front().widget;
}

void best4p(std::string_view cTitel) {
  CaseForm form(cTitel);
  form.run();
}

}  // namespace caseform

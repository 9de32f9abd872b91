#include <algorithm>
#include <utility>

#include "caseform/case_form.h"
#include "dialogs/ak_dialog.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/gui/focus_handlers.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseform {

using namespace rt::gui;
using namespace rt::literals;

namespace {

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

}  // namespace

// Looked up in this order before the key goes on to the part it was meant
// for; a key that stands for a button activates it as a click would. A key
// that writes the case first takes the field being edited as leaving it
// would, with its rule; a field that cannot be read stops it.
void CaseForm::bindKeys() {
  const auto activates = [this](const char* button) { return [this, button] { activate(button); }; };
  // The hospital lookup takes field 19 as it stands: leaving the field first
  // would look up by its rule as well.
  const auto writing = [this](std::function<void()> action, const QWidget* lookingUp = nullptr) {
    return [this, action = std::move(action), lookingUp] {
      if (!fieldsReadable()) return dialog_->dropKey();
      if (lookingUp == nullptr || dialog_->focusWidget() != lookingUp) rt::gui::commitFocusedPart(*dialog_);
      action();
    };
  };
  const std::pair<int, std::function<void()>> writingKeys[] = {
      {alt('S'), activates("search")},
      {alt('N'), activates("newCase")},
      {ctrl(kPgUp), activates("first")},
      {kPgUp, activates("previous")},
      {kPgDn, activates("next")},
      {ctrl(kPgDn), activates("last")},
      {kEsc, [this] { endKey(); }},
      {fKey(10), [this] { endKey(); }},
      {alt('E'), activates("spouse")},
      {alt('V'), activates("insurance")},
      {alt('H'), activates("invoice")},
      {alt('F'), activates("costStatement")},
      {alt('P'), activates("batchInvoices")},
      {alt('O'), activates("orderControl")},
      {alt('R'), [this] { questionnaire(); }},
      {shift(fKey(11)), [this] { transferCase(); }},
      {ctrl(shift(kUp)), [this] { transferCase(); }},
      {ctrl(shift(kRight)), [this] { transferBlock(); }},
  };
  // These write nothing typed: the deletions drop it with the case.
  const std::pair<int, std::function<void()>> otherKeys[] = {
      {shift(fKey(12)), [this] { remoteDeletion(); }},
      {ctrl('F'), [this] { nextBackground(); }},
      {fKey(1), [this] { help(); }},
      {shift(kDelete), [this] { deleteCase(); }},
      {ctrl(shift(kHome)), [this] { act([this] { callChosen("FallAbgleich"); }); }},
  };
  for (const auto& [code, action] : writingKeys)
    dialog_->bindKey(code, [action = writing(action)](const Event&) { action(); });
  dialog_->bindKey(alt('K'), [action = writing(activates("hospital"), &fieldWidget(19))](const Event&) { action(); });
  for (const auto& [code, action] : otherKeys) dialog_->bindKey(code, [action](const Event&) { action(); });
  dialog_->setEventHandler([this, before = dialog_->eventHandler()](const Event& event) {
    if (before) before(event);
    if (event.code == Event::kKeyboard && editsText(event.key) && isEntryField(event.target) && atEnd()) {
      dialog_->dropKey();
      tellNoCase();
    }
  });
}

// The keys that change the text of an entry field: characters, the deletions, cut and paste.
bool CaseForm::editsText(int key) {
  return (key >= kSpace && key < 256 && key != 127) || key == kBackspace || key == kDelete || key == ctrl('V') ||
         key == ctrl('X') || key == shift(kInsert);
}

bool CaseForm::isEntryField(const QWidget* part) const {
  return std::ranges::any_of(controls_, [part](const EditControl& control) { return control.widget == part; });
}

bool CaseForm::atEnd() const { return !caseArea().isOpen() || caseArea().eof(); }

// Past the last case nothing typed can be stored: the clerk is told at the
// first key, instead of finding the text gone at the next step.
void CaseForm::tellNoCase() {
  const std::string kind = tables::isPreNeed() ? "Vorvertrag" : "Auftrag";
  const std::string text = "Die Maske steht hinter dem letzten " + kind + ": was Sie hier eintippen, " +
                           std::string("würde nicht gespeichert."_cp850) + "\r\nEinen neuen " + kind +
                           " legen Sie mit \"Neu\" (Alt+N) an, einen vorhandenen zeigen \"Such\" (Alt+S) und " +
                           "\"|<<\" (Strg+Bild auf).";
  messageBox(dialog_.get(), text, "Kein " + kind + " angezeigt", Buttons::Ok, Icon::Information);
}

void CaseForm::activate(const char* button) {
  dialog_->postActivation(dialog_->findChild<QWidget*>(QString::fromLatin1(button)));
}

// Cancel keeps the form open and the key goes nowhere.
void CaseForm::endKey() {
  if (askToLeave())
    dialog_->endLoop();
  else
    dialog_->dropKey();
}

}  // namespace caseform

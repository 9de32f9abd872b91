#include "caseform/case_form.h"
#include "caseform/caseform.h"
#include "dialogs/ak_dialog.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/record_lock.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/station_activity.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/colours.h"
#include "rt/gui/geometry.h"
#include "rt/gui/message_box.h"
#include "shell/routine_calls.h"
#include "shell/settings.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace caseform {

using namespace rt::literals;
using rt::Value;
using rt::gui::Colour;

namespace {

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

constexpr std::string_view kTransferTitle = "Funktion Auftrag übertragen!"_cp850;
constexpr std::string_view kTransferDoing = "Übertragung"_cp850;
constexpr std::string_view kQuestionnaire = "Fragebogen";

// The questions of the keys that write into the transfer: anything but OK ends the key.
bool confirmed(QWidget* owner, std::string_view text, std::string_view title) {
  return rt::gui::messageBox(owner, text, title, rt::gui::Buttons::OkCancel, rt::gui::Icon::Question) ==
         rt::gui::Answer::Ok;
}

// "#" in front, the field's width kept: the last character gives way.
void markDeleted(std::string_view field) {
  const std::string text = caseArea().get(field).text();
  caseArea().put(field, Value("#" + text.substr(0, text.empty() ? 0 : text.size() - 1)));
}

}  // namespace

// The answers are stored and recorded with what was typed before, as one
// store. The record stays locked until the next step that releases it, so
// that no other station changes the case meanwhile.
void CaseForm::questionnaire() {
  if (!onRecord() || !fieldsReadable()) return;
  act([this] {
    if (!lockShown()) return;
    const rt::db::StationActivity step(onShownCase(kQuestionnaire));
    if (!storeShown(kQuestionnaire, [this] {
          gather();
          callChosen("Radio");
        }))
      return;
    scatter();
    takeImage();
    focusFirstField();
  });
}

// Every site's check run removes a case whose surname and client's surname
// both begin with "#"; what was typed since the last save is dropped.
void CaseForm::remoteDeletion() {
  if (!onRecord()) return;
  QWidget* owner = dialog_.get();
  if (!confirmed(owner,
                 "Wollen Sie wirklich diesen Auftrag in allen Filialen löschen?\r\n"
                 "Achtung: OK schreibt den Löschbefehl in die Übertragungsdatei!\r\n"
                 "abbrechen mit <Esc>"_cp850,
                 "Funktion Auftrag fernlöschen!"_cp850))
    return;
  // The last question before a step no site can undo is read before it is answered.
  if (rt::gui::lastWarning(owner,
                           "Die Daten dieser Maske wirklich als gelöscht markieren?\r\n"
                           "(Der Datensatz wird dann beim nächsten Prüflauf gelöscht!)\r\n"
                           "abbrechen mit <Esc>"_cp850,
                           "Zur Sicherheit nochmal bestätigen:"_cp850, rt::gui::Buttons::OkCancel,
                           rt::gui::Icon::Question) != rt::gui::Answer::Ok)
    return;
  act([this] {
    if (!lockShown()) return;
    if (storeShown("Fernlöschen"_cp850, [] {
          markDeleted("NAME");
          markDeleted("ANSP_NAME");
        }))
      scatter();
    caseArea().unlockAll();
  });
}

void CaseForm::transferCase() {
  if (!onRecord() || !fieldsReadable()) return;
  if (!confirmed(dialog_.get(),
                 "Wollen Sie wirklich diesen Auftrag komplett übertragen?\r\n"
                 "Achtung: OK schreibt diese Daten in die Übertragungsdatei!\r\n"
                 "(Sie können gleich auswählen, ob auch mit Rechnung und Zahlungen)\r\n"
                 "abbrechen mit <Esc>"_cp850,
                 kTransferTitle))
    return;
  act([this] {
    const rt::db::StationActivity step(onShownCase(kTransferDoing));
    if (lockShown()) static_cast<void>(transferTyped([this] { callChosen("TTausBEST"); }));
  });
}

bool CaseForm::transferTyped(const std::function<void()>& transfer) {
  return keepingTyped([&] {
    gather();
    return tables::storeWhole(
        onShownCase(kTransferDoing),
        [&] {
          releaseShown();
          transfer();
          return true;
        },
        dialogs::tellStoreOver(dialog_.get()));
  });
}

// The shown case and the ones after it in the same hundred, each with its
// invoice lines and payments; the form then shows the first case after them.
void CaseForm::transferBlock() {
  if (!onRecord() || !fieldsReadable()) return;
  if (!confirmed(dialog_.get(),
                 "Wollen Sie wirklich alle Aufträge dieser Filiale ab diesem bis x99 komplett übertragen?\r\n"
                 "Achtung: OK schreibt die Daten +Rechnung +Zahlungen in die Übertragungsdatei!\r\n"
                 "abbrechen mit <Esc>"_cp850,
                 kTransferTitle))
    return;
  act([this] {
    const rt::db::StationActivity step(onShownCase(kTransferDoing));
    if (!lockShown()) return;
    if (!shell::chosenIsBuiltIn("TTausBEST", dialog_.get())) {
      releaseShown();
      return;
    }
    // cAuf is there for the transfer to read.
    rt::Memvars::PrivateScope process(rt::memvars());
    const std::string cAuf = caseNumberText();
    process.declare("cAuf", cAuf);
    const double limit = rt::expr::val(cAuf.substr(0, 4) + "99").value;
    const auto transfer = [this] {
      callChosen("TTausBEST", {std::string("ohne Abfrage")});
      rt::db::select(tables::kCaseArea);
    };
    if (!transferTyped(transfer)) return;
    for (;;) {
      caseArea().skip(1);
      scatter();
      takeImage();
      if (!onRecord() || caseArea().get("AUFTRNR").num() > limit) break;
      transfer();
    }
    rt::gui::alert(dialog_.get(),
                   "Fertig! Der angezeigte Auftrag wurde noch nicht übertragen!\r\n"
                   "Weiter übertragen: nochmal Strg+Umschalt+Rechtspfeil."_cp850);
  });
}

// White, cyan, magenta and yellow tints in turn, for the run of the form.
void CaseForm::nextBackground() {
  const Colour cycle[] = {Colour::rgb(255, 255, 255), Colour::rgb(225, 255, 255), Colour::rgb(255, 225, 255),
                          Colour::rgb(255, 255, 225)};
  std::size_t next = 1;
  for (std::size_t i = 0; i < std::size(cycle); ++i)
    if (nBGFarbe_ == cycle[i]) next = (i + 1) % std::size(cycle);
  nBGFarbe_ = cycle[next];
  rt::gui::setBackground(*dialog_, nBGFarbe_);
}

void CaseForm::help() {
  act([this] {
    dialogs::F1(shell::settingText(shell::var::cDatver) + "f1.dbf", "Bedienungshinweise", dialog_.get(),
                rt::gui::cut(600 * layout_.nH), rt::gui::cut(480 * layout_.nV));
    focusFirstField();
  });
}

// What was typed since the last save is not written. A deleted case is
// never shown again, so that no save can write into it and send it out anew.
void CaseForm::deleteCase() {
  act([this] {
    callChosen("Loeschen", {formValue(), caseArea().get("AUFTRNR")});
    rt::db::select(tables::kCaseArea);
    rt::db::WorkArea& cases = caseArea();
    if (cases.isOpen() && !cases.eof() && cases.deleted()) {
      const auto passDeleted = [&cases](int step) {
        while (!cases.eof() && !cases.bof() && cases.deleted()) cases.skip(step);
      };
      passDeleted(1);
      if (cases.eof()) {
        cases.goBottom();
        passDeleted(-1);
        if (cases.bof() || cases.deleted()) cases.goTo(0);
      }
    }
    scatter();
    takeImage();
    backgroundStep();
    focusFirstField();
  });
}

}  // namespace caseform

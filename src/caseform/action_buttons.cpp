#include "caseform/case_form.h"
#include "caseform/caseform.h"
#include "dialogs/ak_dialog.h"
#include "dialogs/dos_window.h"
#include "print/form_manager.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/db/areas_guard.h"
#include "rt/db/station_activity.h"
#include "rt/db/workareas.h"
#include "rt/gui/message_box.h"
#include "rt/gui/push_button.h"
#include "shell/routine_calls.h"
#include "tables/work_areas.h"

namespace caseform {

using namespace rt::literals;
using rt::Value;

namespace {

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

enum class Image { Renew, Keep };

}  // namespace

// Seventeen buttons in three rows below the right-hand column; each saves the
// shown case before its routine and shows the record again after it.
void CaseForm::buildActionButtons(FieldBuilder& build) {
  const Layout& l = build.layout();
  const auto withForm = [this](const char* routine) { return [this, routine] { callChosen(routine, {formValue()}); }; };
  const auto forCase = [this](const char* routine) {
    return [this, routine] { callChosen(routine, {caseNumberText(), formValue()}); };
  };
  struct Button {
    int row;
    int column;
    const char* caption;
    const char* name;
    // What other stations are told while it runs, on the shown case.
    const char* doing;
    Image image;
    std::function<void()> routine;
    bool casesOnly = false;
  };
  // "Kuvert" and "KuvKl" save the shown record as the others do: after a case
  // copy the image still holds number 0, and no second record may be added
  // under the copy's number.
  const Button buttons[] = {
      {17, l.nT2, "TFM", "tfm", "Todesfallmeldung", Image::Keep,
       [this] { textModeLetter("DrFirma", "Todesfallmeldung ans Versorgungsamt"); }, true},
      {17, l.nT3, "KK", "kk", "Krankenkassen-Rechnung", Image::Renew,
       [this] { textModeLetter("FoKK", "Rechnung an die Krankenkasse"); }, true},
      {17, l.nT5, "Stap-V", "batchPayments", "Versicherungs-Stapel", Image::Renew, withForm("StapelVEingabe")},
      {17, l.nT6, "Kuvert", "envelope", "Kuvert", Image::Renew, [] { KuvertDruck("j"); }},
      {17, l.nT7, "KuvKl", "smallEnvelope", "Kuvert", Image::Renew, [] { KuvertDruck("k"); }},
      {18, l.nT2, "~Brief", "letter", "Brief", Image::Keep, [this] { letterToClient(); }},
      {18, l.nT3, "~Term", "appointments", "Termine", Image::Renew, withForm("TerminEingabe")},
      {18, l.nT4, "~Uebe", "oneOffInvoice", "Einzel-Rechnung", Image::Renew, forCase("Rech4Eingabe")},
      {18, l.nT5, "Ser~ie", "itemSeries", "Serien", Image::Renew, withForm("SerienEingabe")},
      {18, l.nT6, "~Leist", "services", "Leistungen", Image::Renew, withForm("ArtikelEingabe")},
      {18, l.nT7, "For~m", "forms", "Formulare", Image::Renew, [this] { print::FormularVerwaltung(dialog_.get()); }},
      {19, l.nT2, "~Vers", "insurance", "Versicherung", Image::Keep, forCase("VersEingabe")},
      {19, l.nT3, "Rec~h", "invoice", "Rechnung", Image::Renew, forCase("Rech3Eingabe")},
      {19, l.nT4, "Au~fst", "costStatement", "Aufstellung", Image::Renew, forCase("Rech5Eingabe")},
      {19, l.nT5, "Sta~pel", "batchInvoices", "Stapel-Eingabe", Image::Renew, withForm("StapelEingabe")},
      {19, l.nT6, "Adr", "addresses", "Adressen", Image::Renew, withForm("AdressEingabe")},
      {19, l.nT7, "K~ont", "orderControl", "Kontrolle", Image::Renew, forCase("AuftrKontrolle")},
  };
  for (const Button& button : buttons) {
    build.row(button.row);
    build.button(button.caption, button.name, l.x(button.column), l.x(l.nTl))
        .setAction([this, doing = button.doing, renew = button.image == Image::Renew, routine = button.routine,
                    casesOnly = button.casesOnly] {
          // The text-mode letters open the funeral cases' tables: over a
          // contract the form would go on with a funeral case of its number.
          if (casesOnly && cV_ == "V") {
            rt::gui::alert(dialog_.get(),
                           "Diese Funktion gibt es nur für Bestattungsaufträge, nicht für Vorverträge."_cp850);
            return;
          }
          act([&] { runAction(doing, renew, routine); });
        });
  }
}

// Field 68, the last entry field of the form.
void CaseForm::buildStatusLine(FieldBuilder& build) {
  const Layout& l = build.layout();
  build.row(20);
  build.label("Status:", l.x(l.nR7), l.x(l.nBl2));
  build.entry("STATUSTEXT", LinkKind::Text, 50, l.x(l.nR8), l.x(l.nFl1 + l.nFl2));
}

// The form finds its tables as it had them, whatever the routine opened or
// closed, and comes back on its case wherever the routine left the case
// table (the payment batch looks up the case of every line it copies), so
// that the next button works on the case the clerk sees.
void CaseForm::runAction(std::string_view doing, bool renewImage, const std::function<void()>& routine) {
  if (!fieldsReadable() || !saveStep()) return;
  const rt::db::RecNo shown = caseArea().recNo();
  {
    const rt::db::StationActivity step(onShownCase(doing));
    const rt::db::AreasGuard areas;
    routine();
  }
  if (caseArea().isOpen()) caseArea().goTo(shown);
  reloadStep(renewImage);
}

void CaseForm::textModeLetter(std::string_view procedure, std::string_view title) {
  if (shell::chosenIsBuiltIn(procedure, dialog_.get()))
    dialogs::RunDosWin(dialog_.get(), procedure, title, {caseNumberText()});
}

void CaseForm::letterToClient() {
  rt::db::WorkArea& cases = caseArea();
  const auto text = [&cases](const char* field) { return cases.get(field).text(); };
  callChosen("AdressBrief", {text("ansp_anr"), rt::joinedParts(" ", {text("ansp_vname"), text("ansp_name")}),
                             text("ansp_str"), text("ansp_ort")});
}

}  // namespace caseform

/*
 * Lays out rows 0 to 10 of the case form. Each build.row call opens a row, and the labels, entries
 * and buttons after it go onto that row. Positions are summed in layout units and pass through l.x
 * once, as the last step. The order of the entry calls also numbers the fields, from AUFTRNR as 1
 * to STAATSAN as 16; rules elsewhere name fields by these numbers, so an entry inserted here
 * shifts all later ones.
 */
#include "caseform/case_form.h"
#include "rt/core/codepage.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/part.h"
#include "rt/gui/push_button.h"

namespace caseform {

using namespace rt::literals;

// The case number and adviser, the client's telephone, and the deceased.
void CaseForm::buildHeaderFields(FieldBuilder& build) {
  const Layout& l = build.layout();
  const auto line = [&](int row, std::string_view caption, const char* field) {
    build.row(row);
    build.label(caption, l.x(l.nR1), l.x(l.nBl1));
    // Returned as a pointer because a plain auto return type would drop the reference and ask for
    // a copy of the field.
    return &build.entry(field, LinkKind::Text, 28, l.x(l.nR2), l.x(l.nFl1));
  };

  build.row(0);
  build.label("Auftr+Ber:", l.x(l.nR1), l.x(l.nBl1));
  // Six characters wide: case 4712 shows as 004712, and no case as 000000.
  rt::gui::EntryField& number = build.entry("AUFTRNR", LinkKind::CaseNumber, 6, l.x(l.nR2), l.x(l.nFl3));
  number.setTabStop(true);
  rt::gui::setNameId(number, ID_SLE_PRIMKEY);
  // A display only: the number changes with the record shown.
  number.setEnabled(false);
  build.entry("BERATER", LinkKind::Text, 3, l.x(l.nR2 + l.nFl3 + l.n5), l.x(l.nFl5)).setTabStop(true);
  build.label("Telefon:", l.x(l.nR4), l.x(l.nBl2));
  // Field 3 by creation, yet the keys reach it only after field 13, since focus runs down the
  // columns.
  build.entry("ANSP_TELP", LinkKind::Text, 28, l.x(l.nR5), l.x(l.nFl2)).setTabStop(true);

  build.row(1);
  build.label("Anrede:", l.x(l.nR1), l.x(l.nBl1));
  build.entry("ANREDE", LinkKind::Text, 10, l.x(l.nR2), l.x(l.nFl3)).setTabStop(true);
  // The action runs long after this method has returned, so it captures only this and none of the
  // local references.
  build.button("~EHE", "spouse", l.x(l.nR2 + l.nFl3 + l.n5), l.x(l.nTl)).setAction([this] {
    act([this] { fillByRoutine("Ehe", "Ehepartner"); });
  });
  build.button("~ANSP", "client", l.x(l.nT1), l.x(l.nTl)).setAction([this] {
    act([this] { fillByRoutine("Ansprech", "Ansprechpartner"); });
  });

  rt::gui::setNameId(*line(2, "Name:", "NAME"), ID_SLE_NAME);
  line(3, "Vorname:", "VORNAME");
  line(4, "Geb.-Name:", "GEB_NAME");
  line(5, "Straße:"_cp850, "STRASSE");
  line(6, "PLZ/Ort:", "PLZ_ORT");
  line(7, "Beruf:", "BERUF");

  build.row(8);
  build.label("geb/gest:", l.x(l.nR1), l.x(l.nBl1));
  build.entry("GEB_DATUM", LinkKind::Date, 10, l.x(l.nR2), l.x(l.nFl3));
  // Names the entry just built, so it must follow it directly. The caption "geb/gest:" serves two
  // dates, and a refused date is reported under this name.
  build.name("Geburtsdatum:");
  // Ends flush with the full-width fields: at 800 x 600 it starts at 70 + 170 - 80 = 160 and ends
  // at 240.
  build.entry("GESTORBEN", LinkKind::Date, 10, l.x(l.nR2 + l.nFl1 - l.nFl3), l.x(l.nFl3));
  build.name("Sterbedatum:");
  line(9, "Geburtsort:", "GEB_IN");

  build.row(10);
  build.label("Familienstand:", l.x(l.nR1), l.x(l.nBl1));
  build.entry("FAMSTAND", LinkKind::Text, 9, l.x(l.nR2), l.x(l.nFl3)).setTabStop(true);
  build.label("Rel.:", l.x(l.nR2 + l.nFl3), l.x(l.nBl2));
  build.entry("KONF", LinkKind::Text, 9, l.x(l.nR3), l.x(l.nFl3));
  build.label("St-Ang.:", l.x(l.nR5 - l.n15), l.x(l.nBl2));
  build.entry("STAATSAN", LinkKind::Text, 15, l.x(l.nR5 + l.nFl2 - l.nFl3), l.x(l.nFl3));
}

}  // namespace caseform

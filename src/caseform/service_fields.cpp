/*
 * Lays out rows 13 to 20, mostly as pairs made by left and right. left opens the row and right
 * adds to it, so left has to come first. The entries continue the form's numbering, from TOTENSCH
 * as 23 to WAZ as 38, which holds only if the earlier fields are built before these.
 */
#include "caseform/case_form.h"
#include "rt/core/codepage.h"
#include "rt/gui/entry_field.h"

namespace caseform {

using namespace rt::literals;

// The death certificate, the service arrangements and the note "WAZ:".
void CaseForm::buildServiceFields(FieldBuilder& build) {
  const Layout& l = build.layout();
  // Most rows hold a short field on the left and another on the right.
  const auto left = [&](int row, std::string_view caption, const char* field, int length, int width) {
    build.row(row);
    build.label(caption, l.x(l.nR1), l.x(l.nBl1));
    // The width arrives in layout units and is converted here, so callers must not pass it through
    // l.x themselves.
    return &build.entry(field, LinkKind::Text, length, l.x(l.nR2), l.x(width));
  };
  const auto right = [&](std::string_view caption, const char* field, LinkKind link, int length, int width) {
    build.label(caption, l.x(l.nR3), l.x(l.nBl2 + l.nBl3));
    build.entry(field, link, length, l.x(l.nR5), l.x(width));
  };

  left(13, "Tot/Urs/Obd:", "TOTENSCH", 28, l.nFl1);
  build.entry("TODESURS", LinkKind::Text, 28, l.x(l.nR4), l.x(l.nFl2));
  build.label("Obd:", l.x(l.nR4 + l.nFl2 + l.n5), l.x(l.nBl4));
  // Ends level with the right-hand fields: 430 - 10 - 30 = 390, plus 30, is 420 at 800 x 600.
  build.entry("OBDUKT", LinkKind::Text, 20, l.x(l.nR7 - l.n10 - l.nFl5), l.x(l.nFl5));
  left(14, "Gruft/Reihgr:", "GRREIHE", 20, l.nFl2)->setTabStop(true);
  right("Gesteck:", "SGESTECK", LinkKind::Text, 20, l.nFl2);
  // Field 28 has a twin in field 52, which takes over the text typed here.
  left(15, "Dekoration:", "DEKO", 20, l.nFl2);
  right("Gärtner:"_cp850, "GAERT", LinkKind::Text, 20, l.nFl2);
  left(16, "Testament:", "TESTAMENT", 20, l.nFl2);
  right("Nachlaß:"_cp850, "NACHLASS", LinkKind::Text, 20, l.nFl2);
  left(17, "Kriegsrente j/n:", "KRIEGSRENT", 1, l.nFl5);
  right("Vers-Amt:", "VERSORGAMT", LinkKind::Text, 20, l.nFl2);
  left(18, "Autobus:", "BUSKOMM", 20, l.nFl2);
  right("Bus-Zeit:", "BUSZEIT", LinkKind::Time, 10, l.nFl4);
  left(19, "Kaffeetrinken:", "KAFFEE", 20, l.nFl2);
  right("Trauerbriefe:", "TBRIEFE", LinkKind::Text, 20, l.nFl2);
  left(20, "WAZ:", "WAZ", 70, 2 * l.nFl1);

  // Field 35 is BUSZEIT, where a typed 14:30 is stored as 14.30. An entry added before it would
  // leave this rule on the wrong field unless the number is changed too.
  rule(35, [this] { showStored(35); });
}

}  // namespace caseform

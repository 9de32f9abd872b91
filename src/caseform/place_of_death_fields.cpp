#include "caseform/case_form.h"
#include "rt/gui/push_button.h"

namespace caseform {

// Where the death occurred: the kind of place, the town code, the
// institution's key and the three lines of its address.
void CaseForm::buildPlaceOfDeathFields(FieldBuilder& build) {
  const Layout& l = build.layout();
  build.row(11);
  build.label("Strb-Ort:", l.x(l.nR1), l.x(l.nBl1));
  build.entry("KZWO", LinkKind::Text, 1, l.x(l.nR2), l.x(l.nFl5));
  build.entry("KZORT", LinkKind::Text, 1, l.x(l.nR2 + l.nFl5 + l.n5), l.x(l.nFl5));
  rt::gui::PushButton& lookup = build.button("~Kennz:", "hospital", l.x(l.nR2 + l.nR2), l.x(l.nTl));
  lookup.setAction([this] { act([this] { hospitalLookup(true); }); });
  // Clicked from field 19 it looks up once: field 19 keeps the focus until the lookup moves it.
  lookup.setFocusPolicy(Qt::NoFocus);
  build.entry("VERST_KZ", LinkKind::Text, 5, l.x(l.nR2 + l.nFl1 - l.nFl4), l.x(l.nFl4));
  build.entry("VERST_IN1", LinkKind::Text, 28, l.x(l.nR4), l.x(l.nFl1));
  build.row(12);
  build.entry("VERST_IN2", LinkKind::Text, 28, l.x(l.nR2), l.x(l.nFl1));
  build.entry("VERST_IN3", LinkKind::Text, 28, l.x(l.nR4), l.x(l.nFl1));

  rule(17, [this] { homeAddress(); });
  rule(
      19, [this] { hospitalLookup(false); }, Leaving::Forward);
}

}  // namespace caseform

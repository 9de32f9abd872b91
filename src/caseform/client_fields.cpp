/*
 * Places the client's captions and entry fields on rows 1 to 9 through the builder, which numbers
 * the fields in the order of these calls, so a field added or moved here shifts the numbers the
 * field rules go by.
 */
#include "caseform/case_form.h"
#include "rt/gui/entry_field.h"

namespace caseform {

// The client: the person who orders the funeral, with address and bank.
void CaseForm::buildClientFields(FieldBuilder& build) {
  const Layout& l = build.layout();
  const auto line = [&](int row, const char* field, int length, int width) {
    build.row(row);
    build.entry(field, LinkKind::Text, length, l.x(l.nR4), l.x(width));
  };
  const auto labelled = [&](int row, const char* caption, const char* field, int width) {
    build.row(row);
    build.label(caption, l.x(l.nR4), l.x(l.nBl3));
    build.entry(field, LinkKind::Text, 28, l.x(l.nR4 + l.nBl3), l.x(width));
  };

  build.row(1);
  build.label("Anspr./Anrede:", l.x(l.nR4), l.x(l.nBl1 + l.nBl3));
  // Entries are made without a tab stop, so this one lets Tab into the block.
  build.entry("ANSP_ANR", LinkKind::Text, 10, l.x(l.nR4 + l.nFl1 - l.nFl3), l.x(l.nFl3)).setTabStop(true);
  line(2, "ANSP_NAME", 28, l.nFl1);
  line(3, "ANSP_VNAME", 28, l.nFl1);
  labelled(4, "Verw.:", "ANSP_BEZ", l.nFl2 + l.nBl4);
  line(5, "ANSP_STR", 28, l.nFl1);
  line(6, "ANSP_ORT", 28, l.nFl1);
  labelled(7, "Bank:", "ANSP_BANKV", l.nFl2 + l.nBl4);
  // No label is made for this row, so messages name both its fields by the last caption, "Bank:".
  line(8, "ANSP_KTO", 12, l.nFl3);
  build.entry("ANSP_BLZ", LinkKind::Text, 10, l.x(l.nR7 - l.nFl3 - l.n10), l.x(l.nFl3));
  labelled(9, "Inh:", "ANSP_KTOI", l.nFl1 - l.nBl3);
}

}  // namespace caseform

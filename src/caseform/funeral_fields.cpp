/*
 * Lays out the funeral fields row by row, each tied to a column of the case record, then attaches
 * the rules that run when some of them are left. The builder is told the row first, and what
 * follows is placed in it. Rules name fields by number, so they depend on the order in which the
 * entries are built.
 */
#include "caseform/case_form.h"
#include "rt/core/codepage.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/multi_line_field.h"

namespace caseform {

using namespace rt::literals;

// The funeral arrangements in the right-hand column, and the memo note.
void CaseForm::buildFuneralFields(FieldBuilder& build) {
  const Layout& l = build.layout();
  // For rows with a single caption and one text field; the caption may take three label widths.
  const auto wide = [&](int row, std::string_view caption, const char* field, int length) {
    build.row(row);
    build.label(caption, l.x(l.nR7), l.x(3 * l.nBl1));
    build.entry(field, LinkKind::Text, length, l.x(l.nR9), l.x(l.nFl1));
  };
  // The date and time of a row stand behind a bare "am:": messages name them by the row.
  const auto time = [&](const char* field, std::string_view name) {
    build.entry(field, LinkKind::Time, 5, l.fromRight(l.nFl4 + l.n15), l.x(l.nFl4)).setLabel(name);
  };

  build.row(1);
  build.label("Best.-Art (E/F/S/A):", l.x(l.nR7), l.x(l.nBl1));
  build.entry("BEST_ART", LinkKind::Text, 1, l.x(l.nR8), l.x(l.nFl5)).setTabStop(true);
  build.label("Üb.(ab Z/K):"_cp850, l.x(l.nR8 + l.nFl5 + l.n5), l.x(l.nBl1 + l.nBl3));
  build.entry("UEBERFRIED", LinkKind::Text, 28, l.x(l.nR9), l.x(l.nFl1));
  wide(2, "Friedhof:", "BEIFRIED", 28);
  wide(3, "Dekoration (Zelle/Kapelle/Grab/Korb):", "DEKO", 20);
  wide(4, "Trauerfeier (Sarg/Urne/keine)(Orgel):", "KOMMBEERD1", 28);
  wide(5, "Gemeinde - Messe/WGD:", "KOMMBEERD2", 28);

  build.row(6);
  build.label("Messe in:", l.x(l.nR7), l.x(l.nBl2));
  build.entry("MESSEWO", LinkKind::Text, 28, l.x(l.nR8), l.x(l.nFl2));
  build.label("am:", l.x(l.nR9), l.x(l.nBl3));
  build.entry("MESSEDAT", LinkKind::Date, 10, l.x(l.nR9 + l.nBl3), l.x(l.nFl3)).setLabel("Messe am:");
  time("MESSEZEIT", "Messe um:");

  build.row(7);
  build.label("Beerdigung am:", l.x(l.nR7), l.x(l.nBl1 + l.nBl3));
  // Starts so far to the right that it ends at nR8 + nFl2, flush with the field for the place of
  // the mass above.
  build.entry("BEERDTAG", LinkKind::Text, 20, l.x(l.nR8 + l.nFl2 - l.nFl3), l.x(l.nFl3));
  build.label("am:", l.x(l.nR9), l.x(l.nBl3));
  build.entry("BEERD_DAT", LinkKind::Date, 10, l.x(l.nR9 + l.nBl3), l.x(l.nFl3)).setLabel("Beerdigung am:");
  time("BEERD_ZEIT", "Beerdigung um:");

  wide(8, "Pastor / Prediger:", "PASTOR", 28);
  build.row(9);
  build.label("Taxi:", l.x(l.nR7), l.x(l.nBl2));
  build.entry("TAXI", LinkKind::Text, 50, l.x(l.nR8), l.x(l.nFl1 + l.nFl2));

  build.row(10);
  build.label("Sargträger:"_cp850, l.x(l.nR7), l.x(l.nBl1 + l.nBl3));
  // Ends at the same edge, moved left by its own narrower width.
  build.entry("SARGTRAE", LinkKind::Text, 2, l.x(l.nR8 + l.nFl2 - l.nFl5), l.x(l.nFl5)).setTabStop(true);
  build.label("Aufbahrung:", l.x(l.nR9), l.x(l.nBl1 + l.nBl3));
  build.entry("KZOFFGE", LinkKind::Text, 2, l.fromRight(l.nFl5 + l.n15), l.x(l.nFl5));

  build.row(11);
  build.label("Eig.Bekl.:", l.x(l.nR7), l.x(l.nBl1));
  build.entry("BEKLEID", LinkKind::Text, 20, l.x(l.nR7 + l.nBl1), l.x(l.nFl2));
  build.label("Schmuck:", l.x(l.nR9), l.x(l.nBl1));
  build.entry("RING", LinkKind::Text, 20, l.x(l.nR9 + l.nBl1), l.x(l.nFl2));

  build.memo("NOTIZ", l.x(l.nR7), l.row(16), l.fromRight(l.nR7 + l.n20), 5 * l.nBz - l.n5);

  // DEKO, the fourth entry built here, is number 52, which makes MESSEDAT 56 and BEERD_ZEIT 60. An
  // entry inserted further up would shift these numbers and attach the rules to the wrong fields.
  rule(56, [this] { showStored(56); });
  rule(57, [this] { showStored(57); });
  // The only date here whose rule also sets another field, the weekday in field 58.
  rule(59, [this] { funeralWeekday(); });
  rule(60, [this] { showStored(60); });
  // Both fields show the decoration, so text typed into one is carried to the other; otherwise the
  // two could disagree when the case is saved.
  keepTwins(28, 52);
}

}  // namespace caseform

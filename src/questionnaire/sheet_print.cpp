/*
 * Prints the questionnaire as a one-page form, with fixed texts, a mark for each possible answer
 * and the case's name and number. StatistikSDr switches the printer on, has the sheet written from
 * top to bottom, ejects the page and switches the printer off. Answer groups go through items() to
 * KreuzDr, which picks each item's place and returns the row it used. The case lines are read from
 * the current record of the case work area, so that must stand on the right case beforehand.
 */
#include <vector>

#include "print/print_state.h"
#include "print/print_values.h"
#include "questionnaire/answer_record.h"
#include "questionnaire/branch_list.h"
#include "questionnaire/questionnaire.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/work_areas.h"

namespace questionnaire {

using namespace rt::literals;
using print::Sage;

namespace {

constexpr int kLeft = 10;
constexpr int kBranchStep = 7;
constexpr int kStep = 14;

// The items of a group below row `above`, with the answers 1, 2, ... from
// slot `firstSlot` on.
void items(int above, int step, int answer, const std::vector<std::string>& captions, int firstSlot = 0) {
  // Each call gets the row the last one used, so a wrap to the left margin carries over to the
  // items after it. Values count from 1, so answer 0 ticks nothing.
  int row = above;
  for (std::size_t k = 0; k < captions.size(); ++k)
    row = KreuzDr(row, step, firstSlot + static_cast<int>(k), answer, captions[k], static_cast<int>(k) + 1);
}

void caseLines() {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  // Without its blanks, which a line printer would strike over the number.
  Sage(56, kLeft, "Name: " + rt::trimRight(cases.get("NAME").text()));
  Sage(56, 38, "Nr.: " + rt::expr::str(cases.get("AUFTRNR").numberWithFormat(), 6));
  const rt::Date died = cases.get("GESTORBEN").date();
  // Without a date of death the sheet ends at the name row.
  if (died.empty()) return;
  Sage(58, kLeft, "Tag.: " + rt::weekdayName(died.dayOfWeek()));
  Sage(58, 38, "Datum: " + died.text());
}

void sheet(const Answers& answers) {
  Sage(30, kLeft, "Eine persönliche Frage an die Angehörigen"_cp850);
  items(30, kBranchStep, answers.nG1a, branchList());
  // Blank captions leave only a row of marks, directly under the branches and in the same columns.
  items(31, kBranchStep, answers.nG1b, std::vector<std::string>(8, " "));
  items(33, kStep, answers.nG2, {std::string("Behörde"_cp850), "Vorvertr.", "Empf.", "Hausdiraderer", "Neukunde"});

  Sage(37, kLeft, "Gespr.zeit: ");
  Sage(37, 24, "von: " + timeText(answers.nAnf));
  Sage(37, 38, "bis: " + timeText(answers.nEnd));
  Sage(37, 52, "Dat.: " + answers.dDat.text());

  // The places stand beside their caption, in the slots 1 to 3.
  Sage(39, kLeft, "Gespr.ort: ");
  items(39, kStep, answers.nG3, {"Trauerhaus", "Zentrale", "Filiale"}, 1);
  Sage(40, 52, answers.cSonst2a);

  Sage(42, kLeft, "Das Gespräch ist zustande gekommen, weil der Kunde"_cp850);
  items(42, kStep, answers.nG4, {"angerufen", "geklingelt", "KH/Heim", "Fil.besetzt"});
  Sage(44, 24, answers.cSonst2b);

  const std::string nearBranch("Filialnähe"_cp850);
  const std::string local("Örtliches"_cp850);
  Sage(46, kLeft, "Wie wurden Sie auf uns aufmerksam?");
  items(46, kStep, answers.nG5,
        {"Internet", "Tageszeit.", "Wochenanz.", "sonstiges", nearBranch, "V-Karte", local, "Gelbe Seiten"});
  Sage(49, 52, answers.cSonst3);

  Sage(51, kLeft, "Wo haben Sie unsere Telefonnummer gefunden?");
  items(51, kStep, answers.nG6,
        {"Internet", "Tageszeit.", "Wochenanz.", "keinAnr/bekannt", nearBranch, "V-Karte", local, "Gelbe Seiten"});

  caseLines();
}

}  // namespace

int KreuzDr(int nZeile, int nStep, int nPosition, int nItem, std::string_view cItem, int nValue) {
  // Wide steps fit four items a row, so positions 4 to 7 fold back to slots 0 to 3; narrow steps
  // keep all eight in one row. With step 14, position 5 becomes slot 1, column 24.
  const int slot = nStep > 10 && nPosition > 3 ? nPosition - 4 : nPosition;
  const int column = kLeft + nStep * slot;
  // Only an item at the left margin opens a new row. With nZeile 46 and step 14, positions 0 to 3
  // land on row 47 and positions 4 to 7 on row 48.
  const int row = column == kLeft ? nZeile + 1 : nZeile;
  Sage(row, column, std::string(nItem == nValue ? "x " : "o ") + std::string(cItem));
  return row;
}

void StatistikSDr(const Answers& answers) {
  static_cast<void>(print::printRetrying([&answers] {
    // Leaves before any output, because Sage writes to the screen while the printer is off.
    if (!print::Drucker_an(2)) return;
    sheet(answers);
    print::NeueSeite();
    print::Drucker_aus();
  }));
}

}  // namespace questionnaire

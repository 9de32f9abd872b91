#pragma once

// The customer-contact questionnaire: the answers of a case or pre-need
// contract in its fields SONST1, SONST2 and SONST3, the questionnaire page of
// the case, the evaluation page that counts the cases matching chosen
// answers, the questionnaire sheet, and the pass over a branch's cases of a
// year.
#include <string>
#include <string_view>

#include "rt/core/date.h"

class QWidget;

namespace questionnaire {

// The answers of one questionnaire; 0 is no answer in every group. nG1a and
// nG1b: the branch the relatives name, in the first or the second row; nG2
// the kind of order; nG3 the place of the talk; nG4 how the talk came about;
// nG5 how the client heard of the firm; nG6 where the client found the phone
// number.
struct Answers {
  int nG1a = 0;
  int nG1b = 0;
  int nG2 = 0;
  int nG3 = 0;
  int nG4 = 0;
  int nG5 = 0;
  int nG6 = 0;
  // Talk from and until, hours.minutes (9.30 is half past nine); 0 none.
  double nAnf = 0;
  double nEnd = 0;
  rt::Date dDat;
  std::string cSonst2a;  // place of the talk, up to 14 characters
  std::string cSonst2b;  // reason, up to 14 characters
  std::string cSonst3;   // the free text of the referral answer "sonstiges"

  bool operator==(const Answers&) const = default;
};

// Radio: the questionnaire page of the current record of work area 1, a case
// or a pre-need contract. Every close (Esc, F10, the close box) after a
// change writes the answers into the record under its lock, waiting while
// another station holds it; the record is left locked and not committed, for
// the caller. A page closed as it opened writes nothing and takes no lock. On
// no record it says so and writes nothing.
void Radio();

// RadCheck: the evaluation page over the table of work area 1, which the
// caller opened exclusively. "~Zähle" counts the records whose answers meet
// the chosen ones within the time and date windows (AuswSeite2). Writes no
// record.
void RadCheck();

// StatistikSDr: the questionnaire sheet, one page: the answers with their
// tick marks, the times, date and texts, and the name, number and date of
// death of the current record of work area 1. A printer the user gives up
// at prints nothing; one that fails is offered again.
void StatistikSDr(const Answers& answers);

// KreuzDr: one item of an answer group on the sheet, "x " when `nItem` is its
// value `nValue`, else "o ", then its caption; at column 10 plus `nStep`
// times its slot `nPosition`, where a step of 14 puts slots 4 to 7 on the
// next row. An item in column 10 starts the row after `nZeile`. Returns the
// row printed on.
int KreuzDr(int nZeile, int nStep, int nPosition, int nItem, std::string_view cItem, int nValue);

// AuswSeite2: counts the records of the current work area whose answers
// meet the criterion string `cSonst1` (the layout of SONST1) within its
// time window and the dates `dDat1` to `dDat2`, and shows the number in a
// window titled `cTitle` over `drawingArea`. The window filter stays on the
// table, which stands at its end. Always true.
bool AuswSeite2(std::string_view cSonst1, std::string_view cTitle, QWidget& drawingArea, rt::Date dDat1,
                rt::Date dDat2);

// StatistikDruck: filters the table of the current work area to the cases
// of first-row branch `nFiliale` that died in `nJahr` and passes through
// them; the filter stays, the table stands at its end. Always true.
bool StatistikDruck(int nFiliale, int nJahr);

// Dings: two radio buttons in `oCtl1` and a group box with three check boxes
// in `drawingArea`, none of which does anything.
void Dings(QWidget& oCtl1, QWidget& drawingArea);

// Makes Radio and RadCheck callable by their system names; both ignore
// their arguments.
void registerRoutines();

}  // namespace questionnaire

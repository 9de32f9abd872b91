/*
 * Lists one case's insurer lines on the text screen and prints letters to the insurers chosen,
 * then their envelopes. VERS4 shows the lines through listLines, asks whether, which and how often
 * to print, and walks the same lines a second time to place the letters, collecting one envelope
 * per copy. The envelopes go out in a print run of their own after a last question. The caller has
 * to leave the case number in the memvar nr and the line area on the case's first record, since
 * the list starts at the current record without seeking.
 */
#include <string>
#include <vector>

#include "insurance/insurance.h"
#include "insurance/internal/claim_letter.h"
#include "insurance/internal/lines.h"
#include "insurance/internal/value_names.h"
#include "print/envelope_position.h"
#include "print/list_line.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_questions.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/settings.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;
using rt::Value;
using rt::db::WorkArea;

constexpr int kSettingsArea = 9;
constexpr int kFirstListRow = 10;
// The last list row that leaves the three questions below it on the screen.
constexpr int kLastListRow = 20;
constexpr int kSmallEnvelopeRise = 8;

double val(std::string_view text) { return rt::expr::val(text).value; }

// The answer at the row, one column after the question, edited as its preset's
// type: a number typed over its preset replaces it. Esc keeps what the field held.
Value ask(int row, std::string_view question, Value answer) {
  rt::console::Console& console = rt::console::console();
  print::Sage(row, 5, Value(std::string(question)));
  // The field reads and writes the local answer by reference, so it has to be read before this
  // function returns.
  console.addField(row, 5 + static_cast<int>(question.size()) + 1,
                   {[&answer] { return answer; }, [&answer](const Value& v) { answer = v; }});
  console.read();
  return answer;
}

// The case's lines, one a row from row 10; a list longer than the screen
// pauses and goes on at row 10, so that the questions stay below it. The
// row after the last line.
int listLines(const std::string& auf) {
  WorkArea& lines = rt::db::area(tables::kInsuranceLineArea);
  rt::console::Console& console = rt::console::console();
  // The field of the paid amount is named by a setting, so the table may not have it; the column
  // then shows 0.
  const std::string paid = namedField(var::b_b_g);
  print::Sage(8, 5, Value("Name der Versicherung"));
  print::Sage(8, 47, Value("Erf-Dat"));
  print::Sage(8, 58, Value("bez am"));
  print::Sage(8, 69, Value("bez-" + shell::settingText(var::w_g)));
  print::Sage(9, 5, Value(std::string(74, '-')));
  int row = kFirstListRow;
  for (; !lines.eof() && lines.get("auftrnr").num() == val(auf); lines.skip()) {
    // Row 16 (20 - 4) is the last one on which a line may start. A full list of one-row lines thus
    // ends on row 16 and the function returns 17, which puts the caller's three questions on rows
    // 18, 19 and 20.
    if (row > kLastListRow - 4) {
      rt::console::pause(console);
      console.clear(kFirstListRow, 0, rt::console::kLastRow, rt::console::kLastColumn);
      row = kFirstListRow;
    }
    row += print::ListLine()
               .text(5, lines.get("name1").text())
               .text(26, lines.get("name2").text())
               .fixed(47, lines.get("erf_datum"))
               .fixed(58, lines.get("bez_am"))
               .figure(69, 10, lines.hasField(paid) ? lines.get(paid).num() : 0)
               .write(row);
  }
  return row;
}

}  // namespace

void VERS4() {
  const LetterCodes codes(true);
  print::EnvelopePosition position = print::envelopePosition(kSettingsArea);
  print::setPrintMargin(0);
  const std::string auf = rt::memvars().text("nr");
  rt::db::select(tables::kInsuranceLineArea);
  int row = listLines(auf) + 1;
  if (print::askUntil(row++, 5, "Sollen die Anschreiben gedruckt werden ?", "jn") == 'n') return;
  std::string choice;
  for (;;) {
    choice = rt::trim(ask(row, "Welches Anschreiben soll gedruckt werden ( aa=alle )", Value("  ")).text());
    // The number is the line's place in the list, from 1 to 19, not its BB field. A number beyond
    // the end of the list is accepted and matches no line.
    if (choice == "aa" || (val(choice) > 0 && val(choice) < 20)) break;
  }
  const bool all = choice == "aa";
  const double copies = ask(++row, "Wie oft sollen die Anschreiben gedruckt werden ?", Value::number(2, 2, 0)).num();

  rt::db::select(tables::kCaseArea);
  static_cast<void>(rt::db::current().seek(Value(auf), false));
  LetterCase letterCase = currentCase();
  letterCase.number = auf;
  {
    rt::Memvars::PrivateScope mask(rt::memvars());
    mask.declare("schdat", Value("0100000"));
    tables::DATEI();
  }
  rt::db::select(tables::kInsuranceLineArea);
  WorkArea& lines = rt::db::current();

  std::vector<Envelope> envelopes;
  bool givenUp = false;
  const bool printed = print::printRetrying([&] {
    // Should the block run again, it starts from nothing: without the clearing and the new seek,
    // envelopes of the broken run would stay in the collection and the lines would be past the
    // case.
    envelopes.clear();
    static_cast<void>(lines.seek(Value(auf), false));
    int listed = 0;
    for (; !lines.eof() && lines.get("auftrnr").num() == val(auf); lines.skip()) {
      ++listed;
      if (!all && listed != static_cast<int>(val(choice))) continue;
      rt::console::console().clear();
      // A printer given up prints nothing more.
      givenUp = !print::Drucker_an(2);
      if (givenUp) return;
      for (int copy = 1; copy <= copies; ++copy) {
        // The page is turned between copies, so two copies take one change here, before the
        // second.
        if (copy > 1) print::NeueSeite();
        placeLetter(lines, letterCase, codes, LetterStyle::TextMode);
        envelopes.push_back(envelopeOf(lines, letterCase.name));
      }
      print::Drucker_aus();
    }
    print::Drucker_aus();
  });
  if (!printed || givenUp) return;
  const double answer = ask(20, "Anzahl der zu druckenden Umschläge (´k´->´-´) = "_cp850,
                            Value::number(static_cast<double>(envelopes.size()), 3, 0))
                            .num();
  // Zero prints no envelopes, and any other answer prints all those collected. A negative one also
  // moves the address up by 8 rows.
  if (answer < 0) position.row -= kSmallEnvelopeRise;
  if (answer != 0) static_cast<void>(print::printRetrying([&] { printEnvelopes(envelopes, position, false); }));
  rt::db::select(tables::kInsuranceLineArea);
}

}  // namespace insurance

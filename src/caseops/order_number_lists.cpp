/*
 * Two lists that help a user who does not know an order number, drawn inside the frame below the
 * prompt. `H` pages through the records whose name holds typed letters, and `H10` shows up to ten
 * records from the end of the current index order backwards. Both select the case area and move
 * its current record, so a caller must seek again afterwards. Both end by blanking "auf" and "nr",
 * the values through which the prompts read their number.
 */
#include <string>

#include "caseops/caseops.h"
#include "caseops/screen_lines.h"
#include "print/print_state.h"
#include "print/screen_frame.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;
using print::Sage;

constexpr int kLeft = 3;
constexpr int kRight = 55;
constexpr int kLetterRow = 7;
constexpr int kLetterColumn = 26;
constexpr int kFirstListRow = 9;
constexpr int kLastListRow = 21;

std::string rule(std::string_view left, std::string_view right) { return ruled(left, 51, right); }

// Inside the frame the prompt stands in, its borders kept.
void clearList(int fromRow) { print::clearBody(fromRow); }

// The closing rule goes on the row after `bottom`: sides(7, 16) draws borders on rows 7 to 16 and
// the rule on row 17.
void sides(int top, int bottom) {
  for (int row = top; row <= bottom; ++row) {
    Sage(row, kLeft, std::string("│"_cp850));
    Sage(row, kRight, std::string("│"_cp850));
  }
  Sage(bottom + 1, kLeft, rule("└"_cp850, "┘"_cp850));
}

void searchHead() {
  Sage(6, kLeft, rule("┌"_cp850, "┐"_cp850));
  Sage(kLetterRow, kLeft, std::string("│ Buchstaben-Folge   :"_cp850) + std::string(30, ' ') + std::string("│"_cp850));
  Sage(8, kLeft, rule("├"_cp850, "┤"_cp850));
}

// The number right-aligned, the first name trimmed, the surname in its full width.
std::string listLine(const rt::db::WorkArea& cases, const char* firstName, const char* name) {
  // An empty first name adds no separator, so the surname then follows the two blanks directly. A
  // blank record gives only "     0".
  return rt::expr::str(cases.get("AUFTRNR").numberWithFormat(), 6, 0) + "  " +
         rt::joinedParts(" ", {cases.get(firstName).text(), cases.get(name).text()});
}

// From the current record on, the first whose name field holds the letters.
void findFrom(rt::db::WorkArea& cases, const char* name, const std::string& letters) {
  while (!cases.eof() && cases.get(name).text().find(letters) == std::string::npos) cases.skip();
}

// The lists leave the prompt nothing to take for a number.
void blankPrompt() {
  // Six blanks have the value 0, which the prompt's loop does not take for an order number, so it
  // asks again after a list.
  rt::memvars().set("auf", std::string(6, ' '));
  rt::memvars().set("nr", std::string(6, ' '));
}

}  // namespace

void H() {
  rt::console::Console& console = rt::console::console();
  std::string letters(5, ' ');
  std::string choice = " ";
  clearList(6);
  searchHead();
  console.addField(kLetterRow, kLetterColumn,
                   {[&] { return rt::Value(letters); }, [&](const rt::Value& v) { letters = v.text(); }});
  Sage(kLetterRow, 35, "v oder a ");
  console.addField(kLetterRow, 45, {[&] { return rt::Value(choice); }, [&](const rt::Value& v) { choice = v.text(); }});
  console.read();

  rt::db::select(tables::kCaseArea);
  rt::db::WorkArea& cases = rt::db::current();
  // Only the right side is trimmed. A leading blank stays part of the search, so " Mül" finds "von
  // Mülheim" but not "Müller". Letters left empty are found in every name and list all records.
  letters = rt::trimRight(letters);
  // Only a small "a" searches the client's names; "v", "A" or a blank stay with NAME and VORNAME.
  const bool client = choice == "a";
  const char* name = client ? "ANSP_NAME" : "NAME";
  const char* firstName = client ? "ANSP_VNAME" : "VORNAME";
  cases.goTop();
  findFrom(cases, name, letters);
  sides(kFirstListRow, 22);
  // Without a match this is the one line of a blank record.
  Sage(kFirstListRow, 5, listLine(cases, firstName, name));
  // The first match already stands on row 9, so each round skips before it searches, or the same
  // record would be found again. Rows 9 to 21 hold thirteen matches. The fourteenth raises `row`
  // to 22, waits for Enter and goes to row 9 of a freshly drawn page. The wait comes only once
  // another match is known, so a list that exactly fills the page ends without one.
  for (int row = kFirstListRow; !cases.eof();) {
    cases.skip();
    findFrom(cases, name, letters);
    if (cases.eof()) break;
    if (++row > kLastListRow) {
      rt::console::pause(console, "   │ Weiter mit ENTER ..."_cp850);
      clearList(6);
      searchHead();
      Sage(kLetterRow, kLetterColumn, letters);
      sides(kFirstListRow, 22);
      row = kFirstListRow;
    }
    if (cases.get("AUFTRNR").num() > 0) Sage(row, 5, listLine(cases, firstName, name));
  }
  blankPrompt();
}

void H10() {
  rt::db::select(tables::kCaseArea);
  rt::db::WorkArea& cases = rt::db::current();
  cases.goBottom();
  clearList(6);
  Sage(6, kLeft, rule("┌"_cp850, "┐"_cp850));
  sides(7, 16);
  int row = 7;
  Sage(row, 5, listLine(cases, "VORNAME", "NAME"));
  // Row 7 holds the last record and the loop adds at most nine above it in the index order, down
  // to row 16. With four records it stops at the beginning of the file after row 10.
  for (cases.skip(-1); row < 16 && !cases.bof(); cases.skip(-1)) Sage(++row, 5, listLine(cases, "VORNAME", "NAME"));
  blankPrompt();
}

}  // namespace caseops

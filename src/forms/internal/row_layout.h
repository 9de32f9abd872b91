#pragma once

#include <string>
#include <vector>

#include "forms/internal/spared_parts.h"

namespace forms {

// The paper's columns, and the blanks between a value the paper cannot show
// as the form lays it out and the next one: with one, "Hans-Dieter Sohn"
// reads as one name.
constexpr int kPaperColumns = 80;
constexpr int kBlanksBetween = 2;

// A value of a printed row: where the form puts it, its columns there (0:
// up to the next value), its text and what of a longer text can go.
struct RowValue {
  int column = 0;
  int columns = 0;
  std::string text;
  Parts parts;
};

// Where a value goes on the paper, its text there and the columns the page
// sets it narrower into.
struct RowPlace {
  int column = 0;
  std::string text;
  int columns = 0;
};

// The values of one row as the paper shows them, in their order. A value
// that fits its columns, a blank before the next value's text, stands as the
// form lays it out; a longer one ends the blanks between before it, and
// never passes the paper's edge. The page sets it narrower. The line printer,
// which cannot, spares what a reader misses least; what cannot be spared (a
// town, a first name) runs on to the next value or the edge, then begins
// earlier, into the free columns before it and, by that value's own rule,
// into the value before it. A plain text ("Schwiegertochter") runs on past
// its columns and, before a word of it is cut, takes what the next value's
// room leaves free at its end, that value beginning as much later; a word it
// still cannot keep whole is cut with a point.
std::vector<RowPlace> lineUp(const std::vector<RowValue>& row, bool onPage);

}  // namespace forms

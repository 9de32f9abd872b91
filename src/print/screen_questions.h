#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/db/workarea.h"

namespace print {

// The text-mode dialogue of the settings screens.

// Asks at the row and column with a one-character answer one column after the
// question, until the answer is one of `answers` (exact: "J" is no "j");
// returns it.
char askUntil(int row, int column, std::string_view question, std::string_view answers);

// "Sollen die Werte geändert werden ?" and "Alle Eingaben O.K. ?" at column 5.
char askToChange(int row, std::string_view answers);
char askConfirmation(int row, std::string_view answers);

// The date at row 3, column 50 and the time of day at column 65.
void showDateAndTime();

// One labelled entry line of a screen: the label at column 5 and the value
// one column after it.
struct EntryLine {
  int row = 0;
  std::string label;
  std::string field;  // none: a label only
};

// The labels with the values of the current record of `area`.
void showLines(const std::vector<EntryLine>& lines, rt::db::WorkArea& area);

// Ends a text-mode screen: the console cleared, every table closed, the
// screen's working values discarded.
void endScreen();

}  // namespace print

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/console/answer_hold.h"
#include "rt/console/entry_field.h"
#include "rt/db/workarea.h"

namespace print {

// The text-mode dialogue of the settings screens.

// Asks at the row and column with a one-character answer one column after the
// question, until the answer is one of `answers` (exact: "J" is no "j");
// returns it. The answered question is blanked. A question that comes on its
// own (a clash) takes no key of the typing under way.
char askUntil(int row, int column, std::string_view question, std::string_view answers,
              rt::console::Coming coming = rt::console::Coming::Asked);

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

// The entry counterpart: an entry field on a field of the current record of
// `area`, which edits the record in place. It reads the field when it shows
// and writes it when it is left; the caller holds the record's lock.
rt::console::Binding recordField(rt::db::WorkArea& area, std::string field);
// The field a field-name variable names by the leading currency ("ek_preis"
// from e_p_s while the DM leads; its twin e_p_sh names the other side), taken
// now: an entry field made with it keeps its field through a settings load.
std::string fieldNamedBy(std::string_view variable);
// The labels at column 5, each with an entry field one column after it (a
// line without a field shows its label alone), waiting for the next read.
void addEntryLines(const std::vector<EntryLine>& lines, rt::db::WorkArea& area);

// Ends a text-mode screen: the console cleared, every table closed, the
// screen's working values discarded.
void endScreen();

}  // namespace print

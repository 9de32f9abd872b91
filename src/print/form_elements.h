#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace print {

// One element of a form table: a record's ten fields in field order. The
// character fields come trimmed at the right, bereich as stored. `feld` holds
// the field expression as read; the field correction puts the element's value
// in its place.
struct FormElement {
  std::string seite;
  std::string na;
  std::string prompt;
  std::string text;
  int tfont = 0;
  std::string bereich;
  rt::Value feld;
  int ffont = 0;
  double zeile = 0;
  double spalte = 0;
  rt::db::RecNo record = 0;
};

// Every visible record of the table open in `area`, in record order.
std::vector<FormElement> readFormElements(rt::db::WorkArea &area);
// Opens the form or prompt table `name` shared in the selected work area and
// reads it; the table stays open.
std::vector<FormElement> loadFormElements(std::string_view name);
// Whether the data directory holds the table `name` (without extension).
bool formTableExists(std::string_view name);

// The element as the ten values the stored routines pass, and back; a shorter
// array leaves the rest blank, an eleventh entry (the record number) is
// dropped.
rt::Value elementArray(const FormElement &element);
FormElement elementFromArray(const rt::Value &array);

// The expression text of `feld`; empty when it holds a value.
std::string expressionText(const FormElement &element);

// A page code "r" or "v" in either case: a member of a repeated group.
bool groupMember(const FormElement &element);
// A page code as stored beginning with "R" or "V": it closes a group.
bool closesGroup(const FormElement &element);

// Moves the current row and column nZei, nSpa to the element: a row or column
// of 1 or more is absolute, below 1 it counts on from where the last output
// ended (0 continues there, -2 lies two further on).
void moveToElement(double zeile, double spalte);

}  // namespace print

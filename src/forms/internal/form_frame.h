#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/internal/spared_parts.h"
#include "rt/core/value.h"

namespace forms {

// One line of an entry screen: the label at its row and column and the entry
// field of the working value one column after it; without a label the field
// stands at the column itself, without a value the label is a heading. A
// field is as wide as its value's text when the screen is drawn.
struct EntryLine {
  int row = 0;
  int column = 5;
  std::string label;
  std::string value;
  // Which read of the screen takes the field: the second comes after the
  // form's step between the reads, or on a page of its own.
  int read = 1;
  // A row the program writes (a total's caption): shown, never typed into.
  bool shownOnly = false;
};

// The lines of a screen whose labels, padded to one width, stand at a column.
struct Labels {
  std::size_t width;
  int column = 5;
  EntryLine operator()(int row, std::string_view label, std::string value, int read = 1) const;
};

// One value put on the paper at a row and column, in at most `columns`
// columns (0: up to the next value of its row or the paper's edge): set
// narrower on the page, shortened on the line printer, which cannot.
struct PrintedValue {
  int row = 0;
  int column = 0;
  std::function<rt::Value()> value;
  int columns = 0;
  // What of a longer text the line printer leaves out (spared).
  Parts parts = {Spare::End};
};
using Side = std::vector<PrintedValue>;

// What the line printer spares of the values the forms print.
inline const Parts kName = {Spare::Names};
inline const Parts kFirstNames = {Spare::FirstNames};
inline const Parts kSurname = {Spare::Surname};
// Its type and name, never the house number ("Kardinal-von-Galen-R. 112a").
inline const Parts kStreet = {Spare::Street};
// Never shortened (a town, a firm's name): it runs on into the row's free columns.
inline const Parts kWhole = {Spare::Nothing};
inline const Parts kTownAndStreet = {Spare::Nothing, Spare::Street};
inline const Parts kStreetAndTown = {Spare::Street, Spare::Nothing};

// The working value as the user left it, trailing blanks and all.
PrintedValue at(int row, int column, std::string name, Parts parts = {Spare::End});
// Whole, set narrower on the page where it is longer than the columns.
PrintedValue inColumns(int row, int column, std::string name, int columns, Parts parts = {Spare::End});

// A pre-printed form is asked for before each copy, letter paper once.
enum class Paper { Form, Letter, Letterhead };

// The insurer picked from the address register before every showing of the
// entry screen: the form's own values kept over a repeated pick, or all of
// them set anew from the address and the case.
enum class InsurerPick { None, KeepValues, SetAnew };

// The five entry lines of the insurer picked, from the row on: its key, its
// two name lines, street and town.
std::vector<EntryLine> insurerLines(int firstRow);

struct FormSpec {
  std::string title;
  // Written in front of the title, where the screen number would stand.
  std::string headBlanks = "   ";
  std::string mask = "1000000";
  // The firm's name, address and bank from the settings table, as zunter1,
  // zunter2, zbeststr, zbestort, zbestkto, zbestblz and zbestbank.
  bool firmData = false;
  InsurerPick pick = InsurerPick::None;
  // The working values from the case (area 1), the firm data and the insurer.
  std::function<void()> presets;
  std::vector<EntryLine> lines;
  // Each read on a cleared screen of its own.
  bool pagePerRead = false;
  std::function<void()> betweenReads;
  std::string confirmation = "Alle Eingabe O.K. (j/n/a)";
  int confirmationRow = 24;
  Paper paper = Paper::Form;
  std::vector<Side> sides;
  // On letterhead paper, where the page printer draws no letterhead picture
  // over the first side, so that the sheet names the firm: the firm as the
  // sender of the address at this row and column (none at row 0). The line
  // printer's paper is the firm's own: nothing of it is printed again.
  struct {
    int row = 0;
    int column = 0;
  } addressAt;
  std::string turnOver;
  bool clearBeforeTurnOver = false;
};

// Runs a form: the order number asked for (or the caller's), the values
// preset, edited and confirmed, one copy printed. With the caller's case
// number the form works on the tables the caller has open, leaves them open
// and leaves area 1 selected on the case.
void runForm(const FormSpec& form, std::string_view callersCase = {});

}  // namespace forms

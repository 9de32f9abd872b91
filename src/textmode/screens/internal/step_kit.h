#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/console/text_console.h"
#include "rt/core/date.h"
#include "rt/db/workarea.h"

namespace screens {

// The three-step pattern of the text-mode record screens, written once: the
// frame calls step 1 (key), step 2 (mask) and step 3 (display and question)
// by name, and they talk through nr, funk and antw and the selected work
// area's current record. A family is data on these pieces.

// One line of a mask: the prompt at its row and column, the entry field on
// the record's field one column after it (no field: the prompt alone). In the
// display the value follows the prompt and one blank, a number `width` wide
// with `decimals` (width 0: as the field holds it). An order number is
// entered as at every order-number prompt (tables::orderNumberEntry).
struct MaskLine {
  MaskLine(int row, int column, std::string prompt, std::string field = {}, int width = 0, int decimals = 0,
           bool orderNumber = false)
      : row(row),
        column(column),
        prompt(std::move(prompt)),
        field(std::move(field)),
        width(width),
        decimals(decimals),
        orderNumber(orderNumber) {}
  int row;
  int column;
  std::string prompt;
  std::string field;
  int width;
  int decimals;
  bool orderNumber;
  // The entry field is left only with a value this takes.
  rt::console::Check check;
};
using Mask = std::vector<MaskLine>;

// The prompts with their entry fields, waiting for the next read. A field ends
// before a frame's right border.
void addMask(const Mask& mask, rt::db::WorkArea& area);
// addMask and the read.
void readMask(const Mask& mask, rt::db::WorkArea& area, rt::console::ReadFrom from = rt::console::ReadFrom::First);
// The prompts, each followed by a blank and the value (`gap` false: the value
// right after a prompt that ends in a blank).
void showMask(const Mask& mask, rt::db::WorkArea& area, bool gap = true);

// The field a field-name variable names by the leading currency ("ek_preis"
// from e_p_s), and the field of the other currency (its twin e_p_sh).
std::string leading(std::string_view variable);
std::string other(std::string_view variable);
// A money pair of a mask: the prompt, the leading side, w_g at `otherColumn`
// before the other side, w_gh at `labelColumn`; the sides `width` wide in the
// display (the other side `otherWidth`, 0: the same).
void addPair(Mask& mask, int row, std::string prompt, std::string_view variable, int otherColumn, int labelColumn,
             int width, int otherWidth = 0);

// The frame values.
std::string key();
void setKey(std::string text);
// nr as the starter's blank key.
void blankKey();
bool creating();
bool deleting();
std::string answer();
void setAnswer(std::string_view text);
// The leading number of a text, leading blanks skipped; 0 without one.
double numberIn(std::string_view text);

// Blanks the frame's body from the row and column to its lower right corner,
// inside its borders.
void clearFrom(int row, int column);
// "     Weiter mit ENTER ..." below the last output, until a key: the next
// page the clerk asked for, or what came on its own (a refusal).
void pause(rt::console::Coming coming = rt::console::Coming::Asked);

// Step 1: `prompt` at row 5, column 5 and nr read one column after it, until
// `valid`; `lookup` runs for its word and answers true, and the key is asked
// again; an entry refused either way is blanked, so that the next keys
// replace it. False when the entry begins with "!".
struct KeyRule {
  std::string_view prompt;
  std::function<bool(const std::string& nr)> valid;
  std::function<bool(const std::string& nr)> lookup = [](const std::string&) { return false; };
  // The one form a key is stored and sought in, made of each entry before
  // its lookup; none: as typed.
  std::function<std::string(const std::string& nr)> form = {};
  // Why a key in range is still refused, told before the question comes
  // again; empty when it is taken.
  std::function<std::string(const std::string& nr)> refusal = {};
  // nr blank before each question, not the text last typed.
  bool blankBeforeAsking = false;
  // Runs before each question: a step that draws its own head.
  std::function<void()> before = {};
  // What F2 types while the key is asked; empty: its preset.
  std::string_view f2 = {};
};
[[nodiscard]] bool askKey(const KeyRule& rule);

// Step 1 of the tables kept by date: nr today's date, read at row 5, column
// 20 after "Datum" (at `column`, under the fields of a mask that needs
// the room). False on F10's leave date (any 11.11.11..).
[[nodiscard]] bool askDate(int column = 20);
// The date in nr; the empty date while nr holds none.
rt::Date keyDate();
// A day as a date-keyed order holds it: year, month and day as Str writes
// them in the widths given (none: Str's own, as str(year(datum)) does).
std::string dateKey(rt::Date day, std::optional<int> yearWidth = {}, std::optional<int> partWidth = {});
// The body cleared from row 7, column 5, and the key sought exactly in the
// selected work area: found, or the end of the table.
void seekKey(const std::string& key);

// A one-character answer into antw at the row and column, one column after
// the question, read once; its first character. `more` writes what stands
// beside the question before the read.
char readAnswer(int row, int column, std::string_view question, const std::function<void()>& more = {});
// readAnswer until the answer is one of `answers` (exact), the question and
// its field a blank apart from what stands beside them; the answered question
// goes, and its cells show what they showed before it.
char ask(int row, int column, std::string_view question, std::string_view answers,
         const std::function<void()>& more = {});

enum class Confirmed { Yes, No, Abandon };
// "Alle Eingaben O.K. ? (j/n/a)" while creating, else "(j/n)": j, J, n, N,
// and a or A only while creating.
Confirmed confirm(int row, int column = 5);

// Step 3's question at the row: "Soll dieser Satz gelöscht werden ?" while
// deleting, else "... geändert ...", until j, J, n or N; while deleting, j or
// J marks the record deleted unless `markDeleted` is false. The answer.
char askChangeOrDelete(int row, bool markDeleted = true);

// Whether this station still holds the record the area stands on: a step
// that had to lock it anew and found it deleted at another station does not,
// and stores nothing.
[[nodiscard]] bool holdsRecord(const rt::db::WorkArea& area);

// Step 2: the record locked, then mask passes until "j". A pass is read,
// then the pair check runs (a pair out of step starts the next pass); the
// question row is cleared from column 5 and the confirmation asked there.
// "j" recalls the record and runs `store`; "a" (creating) leaves it deleted
// with antw and nr blank; "n" marks it deleted for the next pass.
struct Entry {
  int questionRow = 24;
  // Once the record is locked, before the first pass: the image before the edit.
  std::function<void()> begin;
  std::function<void()> pass;
  void (*pairCheck)() = nullptr;
  // The rest of a pass, read once the pairs agree.
  std::function<void()> afterCheck;
  std::function<void()> store;
};
void runEntry(const Entry& entry);

// A list of the matching records of `area` from its first in its order, one
// line each at `column` from row `first`: the first match (a blank line when
// none), then each further one; past row `last` the pause, the page cleared
// from `first` (or written over) and row `first` again.
struct Listing {
  int first = 9;
  int last = 21;
  int column = 5;
  bool clearPages = true;
};
void listMatches(rt::db::WorkArea& area, const Listing& listing,
                 const std::function<bool(const rt::db::WorkArea&)>& matches,
                 const std::function<std::string(const rt::db::WorkArea&)>& line);

// The letters asked at `row`, then the addresses of work area 5 (left
// selected) whose first name line holds them, case as typed (blank: every
// address), each as its key and both name lines.
void searchAddresses(int row, const Listing& listing);

// The text screens of the stored letters and the follow-up pages, which keep
// their lines z1, z2, ... in the records of work area 8.

// The lines `first` to `last` from `row` on, one a row: "z1 " to "z9 ", then
// "z10", at column 5, the line one column after.
Mask textLines(int first, int last, int row);
// readMask with the fields first drawn in the standard colour, highlighted
// only once the read begins.
void readPlain(const Mask& mask, rt::db::WorkArea& area);

// Step 1: the head drawn again and "Text-Name" asked until a name; "h" (as F2
// types it) lists every text, a `line` each, page by page. The name is
// sought as typed, unless it begins with "!".
void askTextName(const std::function<std::string(const rt::db::WorkArea&)>& line);

// Step 2: the record locked, then `first` (the first screen) and the
// confirmation of the pattern at `questionRow`; after "j" the further screens
// (`more`) and the last question at `lastRow`, lower case only: "j" stores
// the text under nr, "d" prints it with `print` first, "n" marks it deleted
// and starts again.
struct TextEntry {
  int questionRow = 24;
  int lastRow = 24;
  std::function<void()> first;
  std::function<void()> more;
  void (*print)() = nullptr;
};
void runTextEntry(const TextEntry& entry);

// Step 3's question about the text at row 19; while changing, "d" prints it
// with `print` and leaves antw "d".
void askTextQuestion(void (*print)());

}  // namespace screens

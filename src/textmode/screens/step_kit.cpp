/*
 * Draws masks of prompts and fields, asks for keys, dates and one-letter answers, and takes one
 * record's entry from its lock to its storing. The key, the answer and the chosen function are not
 * handed from call to call: they stand in the memory variables nr, antw and funk, so a later
 * question overwrites the answer of an earlier one. Masks are data: addPair appends lines to one,
 * addMask or showMask puts it on the screen. Fields added to the console wait for the next read,
 * which takes them together.
 */
#include "textmode/screens/internal/step_kit.h"

#include <algorithm>

#include "caseops/screen_lines.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "print/screen_questions.h"
#include "rt/console/keyboard.h"
#include "rt/console/pause.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/console/word_cut.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"
#include "textmode/frames/frames.h"
#include "textmode/screens/value_names.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

// What F10 types while a function of a date frame runs begins so.
constexpr std::string_view kLeaveDate = "11.11.11";

// The value's column, one blank behind the prompt: a prompt of 10 characters at column 5 fills 5
// to 14, and its value begins at 16.
int after(const MaskLine& line) { return line.column + static_cast<int>(line.prompt.size()) + 1; }

// The cells from a column to the row's end, or to a frame's right border
// where one stands in the last column.
int roomFrom(int row, int column) {
  // Whatever stands in the last column but a blank counts as a border, so the frame must be drawn
  // before the room is measured. Both end cells count, hence the + 1 below.
  const bool framed = rt::console::console().screen().at(row, rt::console::kLastColumn).character != ' ';
  return (framed ? print::kBodyLastColumn : rt::console::kLastColumn) + 1 - column;
}

std::string shown(const rt::Value& value, int width, int decimals) {
  // Width 0 means no numeric picture: the number then goes through valueText as text and dates do.
  if (width > 0 && value.isNumber()) return frames::maskNumber(value, width, decimals);
  return print::valueText(value);
}

}  // namespace

// Nothing is read here, so a caller can add fields of its own before the read. A line without a
// field is a mere label.
void addMask(const Mask& mask, rt::db::WorkArea& area) {
  rt::console::Console& console = rt::console::console();
  for (const MaskLine& line : mask) {
    Sage(line.row, line.column, line.prompt);
    if (line.field.empty()) continue;
    rt::console::Binding field = print::recordField(area, line.field);
    // A field wider than the room scrolls in it, and the frame's border stays.
    if (line.orderNumber) {
      // Shown again from the left; a digit typed first replaces the number whole.
      console.addField({line.row, after(line), tables::orderNumberEntry(std::move(field)), "@K",
                        roomFrom(line.row, after(line)), line.check});
    } else {
      console.addField({line.row, after(line), std::move(field), {}, roomFrom(line.row, after(line)), line.check});
    }
  }
}

void readMask(const Mask& mask, rt::db::WorkArea& area, rt::console::ReadFrom from) {
  addMask(mask, area);
  rt::console::console().read(from);
}

// Writes values as plain text and adds no field, so nothing can be edited. Without a gap, a prompt
// ending in a blank has its value directly behind it: "Name " at column 5 puts it at 10, while
// "Name:" gets a blank and puts it at 11.
void showMask(const Mask& mask, rt::db::WorkArea& area, bool gap) {
  for (const MaskLine& line : mask) {
    if (line.field.empty()) {
      Sage(line.row, line.column, line.prompt);
    } else {
      // A prompt that ends in a character keeps a blank before its value all the same.
      const bool apart = gap || (!line.prompt.empty() && line.prompt.back() != ' ');
      Sage(line.row, line.column, apart ? line.prompt + " " : line.prompt);
      const int column = after(line) - (apart ? 0 : 1);
      // A column past the row's end gives a negative room; unclamped, the cast to size_t would
      // turn it into a huge width.
      const std::string value = shown(area.get(line.field), line.width, line.decimals);
      // Its trailing blanks or its last words would cover the frame's border.
      Sage(line.row, column,
           rt::console::cutAtWord(value, static_cast<std::size_t>(std::max(0, roomFrom(line.row, column)))));
    }
  }
}

std::string leading(std::string_view variable) { return print::fieldNamedBy(variable); }
std::string other(std::string_view variable) { return print::fieldNamedBy(std::string(variable) + "h"); }

// One row for an amount in both currencies. The second field's name comes from the variable called
// like the first with an "h" behind it; an otherWidth of 0 takes the first one's width. The last
// line has no field and is only a label.
void addPair(Mask& mask, int row, std::string prompt, std::string_view variable, int otherColumn, int labelColumn,
             int width, int otherWidth) {
  mask.push_back({row, 5, std::move(prompt), leading(variable), width, 2});
  mask.push_back(
      {row, otherColumn, print::textValue(var::w_g, "DM "), other(variable), otherWidth ? otherWidth : width, 2});
  mask.push_back({row, labelColumn, print::textValue(var::w_gh, "EUR")});
}

std::string key() { return print::textValue(var::nr, ""); }
void setKey(std::string text) { rt::memvars().set(var::nr, std::move(text)); }
void blankKey() { setKey(print::textValue(var::znr, "")); }
bool creating() { return print::textValue(var::funk, "").starts_with("1"); }
bool deleting() { return print::textValue(var::funk, "").starts_with("3"); }
std::string answer() { return print::textValue(var::antw, " "); }
void setAnswer(std::string_view text) { rt::memvars().set(var::antw, std::string(text)); }
double numberIn(std::string_view text) { return rt::expr::val(text).value; }

void clearFrom(int row, int column) { print::clearBody(row, column); }

void pause(rt::console::Coming coming) {
  rt::console::pause(rt::console::console(), "     Weiter mit ENTER ...", coming);
}

// Returns true at once when nr already holds a valid key, without asking. A rule must bring valid
// and lookup; before, form and refusal may be left empty. False means that the entry began with
// "!".
bool askKey(const KeyRule& rule) {
  rt::console::Console& console = rt::console::console();
  while (!rule.valid(key())) {
    if (rule.before) rule.before();
    if (rule.blankBeforeAsking) blankKey();
    Sage(5, 5, rule.prompt);
    console.addField(5, 6 + static_cast<int>(rule.prompt.size()), rt::console::bindNamedValue(std::string(var::nr)));
    const std::string preset = rule.f2.empty() ? std::string() : rt::console::setFunctionKey(2, std::string(rule.f2));
    console.read();
    // Put back before the entry is looked at, so that leaving with "!" does not keep the rule's
    // text on F2.
    if (!rule.f2.empty()) rt::console::setFunctionKey(2, preset);
    if (key().starts_with("!")) return false;
    // The order counts: refusal, lookup and valid all judge the key as form has rewritten it.
    if (rule.form) setKey(rule.form(key()));
    // A key refused is told as such, not sought and told missing.
    const std::string refused = rule.refusal ? rule.refusal(key()) : std::string();
    // A lookup that returns true has used the entry up; the key goes back to its blank and the
    // loop tests it anew. One that returns false leaves the key to valid.
    if (refused.empty() && rule.lookup(key())) {
      blankKey();
    } else if (!rule.valid(key()) || !refused.empty()) {
      if (!refused.empty()) Sage(7, 5, refused);
      // Blanked even if valid would take it, since a refused key must not end the loop. It keeps
      // its length in blanks.
      setKey(std::string(key().size(), ' '));
    }
  }
  return true;
}

bool askDate(int column) {
  rt::console::Console& console = rt::console::console();
  clearFrom(5, 0);
  // Puts a date, not text, into nr, which keyDate relies on.
  rt::memvars().set(var::nr, rt::today());
  // The label fills the cells up to two before the field: for column 20 it is 14 wide, from 5 to
  // 18, and 19 stays blank. The column must not be below 6, or the width turns negative before its
  // cast.
  Sage(5, 5, rt::padRight("Datum", static_cast<std::size_t>(column - 6)));
  console.addField(5, column, rt::console::bindNamedValue(std::string(var::nr)));
  console.read();
  return !keyDate().text().starts_with(kLeaveDate);
}

// The empty date when nr is missing or holds something other than a date, for instance a text key.
rt::Date keyDate() {
  const rt::Value* nr = rt::memvars().find(var::nr);
  return nr != nullptr && nr->isDate() ? nr->date() : rt::Date();
}

// Year, month and day in this order, joined without a separator; month and day share partWidth.
std::string dateKey(rt::Date day, std::optional<int> yearWidth, std::optional<int> partWidth) {
  std::string text;
  rt::expr::appendStr(text, rt::Number{static_cast<double>(day.year())}, yearWidth);
  rt::expr::appendStr(text, rt::Number{static_cast<double>(day.month())}, partWidth);
  rt::expr::appendStr(text, rt::Number{static_cast<double>(day.day())}, partWidth);
  return text;
}

// Seeks in whichever area is selected, so the caller selects it first and looks there for the
// outcome. The clearing also takes away a refusal askKey left in row 7.
void seekKey(const std::string& key) {
  clearFrom(7, 5);
  rt::db::current().seek(rt::Value(key), false);
}

char readAnswer(int row, int column, std::string_view question, const std::function<void()>& more) {
  rt::console::Console& console = rt::console::console();
  Sage(row, column, question);
  console.addField(row, column + static_cast<int>(question.size()) + 1,
                   rt::console::bindNamedValue(std::string(var::antw)));
  // Called between adding the answer's field and the read, so fields it adds are read together
  // with the answer.
  if (more) more();
  console.read();
  const std::string typed = answer();
  return typed.empty() ? ' ' : typed[0];
}

// Repeats until one of the answers is typed and returns it in the case typed, so callers list and
// test both cases. A blank never counts, even if listed. The callback more runs again on each
// round.
char ask(int row, int column, std::string_view question, std::string_view answers, const std::function<void()>& more) {
  rt::console::Screen& screen = rt::console::console().screen();
  // A blank either side of the question and of its field, so that on a
  // frame's last row they stand apart from the border's lines.
  const int field = column + static_cast<int>(question.size()) + 1;
  // A question of 34 characters at column 5 has its field at 40, so cells 4 to 41 are saved, wiped
  // and put back. Only this row is saved: what more draws in other rows stays.
  const int left = std::max(column - 1, 0);
  const int right = std::min(field + 1, rt::console::kLastColumn);
  const rt::console::Region under = screen.save(row, left, row, right);
  for (;;) {
    setAnswer(" ");
    Sage(row, left, std::string(static_cast<std::size_t>(right - left + 1), ' '));
    const char typed = readAnswer(row, column, question, more);
    if (typed != ' ' && answers.find(typed) != std::string_view::npos) {
      // Answered, it goes: left standing, it looked as if the fields edited
      // after "n" still answered it. What it stood on comes back, the frame's
      // border of a question on its last row too.
      screen.restore(under);
      return typed;
    }
  }
}

// Abandoning is offered only for a new record. As ask returns nothing outside its list, what is
// neither yes nor no below can only be "a" or "A".
Confirmed confirm(int row, int column) {
  const bool create = creating();
  const char typed = ask(row, column, create ? "Alle Eingaben O.K. ? (j/n/a)" : "Alle Eingaben O.K. ? (j/n)",
                         create ? "jJnNaA" : "jJnN");
  if (typed == 'j' || typed == 'J') return Confirmed::Yes;
  return typed == 'n' || typed == 'N' ? Confirmed::No : Confirmed::Abandon;
}

// With markDeleted false a "j" to the deletion marks nothing, and the caller must act on the
// returned letter itself.
char askChangeOrDelete(int row, bool markDeleted) {
  const bool erase = deleting();
  const char typed = ask(
      row, 5, erase ? "Soll dieser Satz gelöscht werden ?"_cp850 : "Soll dieser Satz geändert werden ?"_cp850, "jJnN");
  if (erase && markDeleted && (typed == 'j' || typed == 'J')) tables::Satzdelete();
  return typed;
}

// The end of the file counts as held, as no record stands there that could be locked.
bool holdsRecord(const rt::db::WorkArea& area) {
  return area.eof() || area.isExclusive() || area.isLocked(area.recNo());
}

void runEntry(const Entry& entry) {
  // Taken once, before the callbacks run: the lock test below keeps looking at this area even if a
  // pass selects another.
  const rt::db::WorkArea& area = rt::db::current();
  if (!tables::Satzsperren()) return;
  if (entry.begin) entry.begin();
  rt::Memvars& values = rt::memvars();
  for (;;) {
    entry.pass();
    // Without its lock the record is left at once, with no question and no store.
    if (!holdsRecord(area)) return;
    if (entry.pairCheck != nullptr) {
      // pairCheck reports through eurofehl. It is zeroed before, so that an old 1 is not taken for
      // a new error, and again after one, before the pass is repeated without a question.
      values.set(var::eurofehl, 0);
      entry.pairCheck();
      if (print::numberValue(var::eurofehl, 0) == 1) {
        values.set(var::eurofehl, 0);
        continue;
      }
    }
    if (entry.afterCheck) entry.afterCheck();
    clearFrom(entry.questionRow, 5);
    switch (confirm(entry.questionRow)) {
      case Confirmed::Yes:
        // Takes back the deletion mark that an earlier "n" has set, before the values are stored.
        tables::Satzrecall();
        entry.store();
        return;
      case Confirmed::Abandon:
        tables::Satzdelete();
        setAnswer(" ");
        blankKey();
        return;
      // The break leaves only the switch: the record stays marked while the next pass asks for its
      // values again, and a yes there lifts the mark.
      case Confirmed::No: tables::Satzdelete(); break;
    }
  }
}

// Walks the area in its current order and leaves it at its end. Without a match, the first row
// still shows what line makes of the area there, and no pause follows.
void listMatches(rt::db::WorkArea& area, const Listing& listing,
                 const std::function<bool(const rt::db::WorkArea&)>& matches,
                 const std::function<std::string(const rt::db::WorkArea&)>& line) {
  const auto next = [&] {
    while (!area.eof() && !matches(area)) area.skip();
  };
  area.goTop();
  next();
  int row = listing.first;
  Sage(row, listing.column, line(area));
  while (!area.eof()) {
    area.skip();
    next();
    // Tested before the end is, so a list that exactly fills its page pauses too: with rows 10 to
    // 21, the 12th match moves row on to 22. A shorter last page ends without a pause.
    if (++row > listing.last) {
      pause();
      if (listing.clearPages) clearFrom(listing.first, 0);
      row = listing.first;
    }
    if (!area.eof()) Sage(row, listing.column, line(area));
  }
}

void searchAddresses(int row, const Listing& listing) {
  std::string letters(5, ' ');
  clearFrom(row, 0);
  Sage(row, 5, "Buchstaben-Folge   : ");
  rt::console::Console& console = rt::console::console();
  // The binding refers to the local letters, so the read has to take place before this function
  // returns.
  console.addField(row, 27, {[&] { return rt::Value(letters); }, [&](const rt::Value& v) { letters = v.text(); }});
  console.read();
  rt::db::select(tables::kAddressArea);
  // The field's trailing blanks would otherwise be sought as part of the name. Left empty, the
  // text is found in every name and all addresses are listed.
  letters = rt::trimRight(letters);
  listMatches(
      rt::db::area(tables::kAddressArea), listing,
      [&](const rt::db::WorkArea& address) { return address.get("name1").text().find(letters) != std::string::npos; },
      caseops::addressListLine);
}

}  // namespace screens

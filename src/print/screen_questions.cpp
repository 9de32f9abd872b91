/*
 * Puts questions, labels and entry fields on the shared console and ties the fields to variables
 * or database records. The askUntil family reads the console itself and returns a settled answer,
 * while addEntryLines only queues fields, which the caller's next read edits. endScreen comes
 * last, as it closes the tables such fields work on.
 */
#include "print/screen_questions.h"

#include "print/print_state.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"

namespace print {

using namespace rt::literals;

namespace {

// Columns blanked before each asking, so that leftovers of a longer text don't stand behind the
// question.
constexpr int kQuestionWidth = 60;

}  // namespace

// A refused answer starts the loop again with a blank one. The field's callbacks refer to the
// local `answer`, so the read has to happen within the same round.
char askUntil(int row, int column, std::string_view question, std::string_view answers, rt::console::Coming coming) {
  rt::console::Console& console = rt::console::console();
  for (;;) {
    std::string answer = " ";
    Sage(row, column, std::string(kQuestionWidth, ' '));
    Sage(row, column, question);
    console.addField(row, column + static_cast<int>(question.size()) + 1,
                     {[&answer] { return rt::Value(answer); }, [&answer](const rt::Value& v) { answer = v.text(); }});
    if (coming == rt::console::Coming::OnItsOwn) console.showOnItsOwn();
    console.read();
    // A blank is refused even if `answers` contains one, because it is what the field holds before
    // anything is typed.
    if (!answer.empty() && answer[0] != ' ' && answers.find(answer[0]) != std::string_view::npos) {
      // Answered, it goes: left standing, it looked as if the fields edited
      // after "n" still answered it.
      Sage(row, column, std::string(question.size() + 2, ' '));
      return answer[0];
    }
  }
}

// In code page 850 the umlaut is one byte, so the question's size equals its 34 columns and the
// answer stands at 5 + 34 + 1 = column 40.
char askToChange(int row, std::string_view answers) {
  return askUntil(row, 5, "Sollen die Werte geändert werden ?"_cp850, answers);
}

char askConfirmation(int row, std::string_view answers) { return askUntil(row, 5, "Alle Eingaben O.K. ?", answers); }

void showDateAndTime() {
  Sage(3, 50, rt::today());
  Sage(3, 65, rt::timeText());
}

void showLines(const std::vector<EntryLine>& lines, rt::db::WorkArea& area) {
  for (const EntryLine& line : lines) {
    Sage(line.row, 5, line.label);
    if (!line.field.empty()) Sage(line.row, 5 + static_cast<int>(line.label.size()), area.get(line.field));
  }
}

// The field name is copied but the work area is only referred to, so the area must outlive the
// console's use of the binding.
rt::console::Binding recordField(rt::db::WorkArea& area, std::string field) {
  return {[&area, field] { return area.get(field); },
          [&area, field](const rt::Value& value) { area.put(field, value); }, true};
}

// A missing variable and one that holds no text both throw, so a field is never made on an empty
// guess. The result is a copy, which later changes of the variable don't reach.
std::string fieldNamedBy(std::string_view variable) {
  const rt::Value* name = rt::memvars().find(variable);
  if (name == nullptr || !name->isText())
    throw rt::Error(rt::Error::Kind::Unknown, "GET", "kein Feldname in " + std::string(variable));
  return rt::trim(name->text());
}

void addEntryLines(const std::vector<EntryLine>& lines, rt::db::WorkArea& area) {
  rt::console::Console& console = rt::console::console();
  for (const EntryLine& line : lines) {
    Sage(line.row, 5, line.label);
    // A label of 14 characters puts its field at 5 + 14 + 1 = column 20. The binding keeps its own
    // copy of the field name, so `lines` may be a temporary.
    if (!line.field.empty())
      console.addField(line.row, 5 + static_cast<int>(line.label.size()) + 1, recordField(area, line.field));
  }
}

// This reaches beyond one screen's own data: all tables and working values go, so anything still
// needed must be taken out before.
void endScreen() {
  rt::console::console().clear();
  rt::db::closeAll();
  rt::memvars().releaseAll();
}

}  // namespace print

/*
 * Runs the dialogue steps for stored texts on the text console: choosing one by name, entering a
 * new one, and changing or deleting an existing one. askTextName puts the work area behind texts()
 * on the chosen key. runTextEntry then drives the callbacks of a TextEntry in a loop until the
 * text is kept or given up, while askTextQuestion settles what becomes of a text already there.
 * All of them work on that one area and on the program's memory variables.
 */
#include <string>

#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "print/screen_questions.h"
#include "rt/console/options.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/work_areas.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/value_names.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

rt::db::WorkArea& texts() { return rt::db::area(tables::kStoredTextArea); }

void drawHead() {
  print::BILD();
  Sage(2, 9, print::textValue(var::ueb, ""));
  print::showDateAndTime();
  Sage(4, 0, std::string("╚"_cp850));
  Sage(4, 79, std::string("╝"_cp850));
  clearFrom(5, 0);
}

// Every text's line, twelve on the first page and thirteen on each further.
void listTexts(const std::function<std::string(const rt::db::WorkArea&)>& line) {
  rt::db::select(tables::kStoredTextArea);
  rt::db::WorkArea& area = texts();
  int row = 9;
  for (area.goTop(); !area.eof(); area.skip()) {
    // The row moves on before it is tested, so the first page fills rows 10 to 21; after a pause
    // the current text goes to row 9 itself.
    if (++row > 21) {
      pause();
      clearFrom(9, 0);
      row = 9;
    }
    // A record with a blank txname is not shown but has already used up its row, which stays
    // empty.
    if (!rt::trim(area.get("txname").text()).empty()) Sage(row, 5, line(area));
  }
  pause();
}

// "Abbrechen" at the printer's question sets funk to "!", which would take
// "a" from the next new text of this function.
void printKeepingFunction(void (*print)()) {
  const std::string funk = print::textValue(var::funk, " ");
  print();
  rt::memvars().set(var::funk, funk);
}

}  // namespace

// textLines(9, 10, 12) gives z9 on row 12 and z10 on row 13; padding to three characters makes
// both prompts equally wide.
Mask textLines(int first, int last, int row) {
  Mask mask;
  for (int line = first; line <= last; ++line) {
    const std::string number = std::to_string(line);
    mask.push_back({row + line - first, 5, rt::padRight("z" + number, 3), "z" + number});
  }
  return mask;
}

// The former intensity is put back before read(), so it is off only while the mask is added.
void readPlain(const Mask& mask, rt::db::WorkArea& area) {
  bool& intensity = rt::console::options().intensity;
  const bool was = intensity;
  intensity = false;
  addMask(mask, area);
  intensity = was;
  rt::console::console().read();
}

void askTextName(const std::function<std::string(const rt::db::WorkArea&)>& line) {
  clearFrom(5, 0);
  const KeyRule rule{
      .prompt = "Text-Name     ",
      .valid = [](const std::string& nr) { return !rt::trim(nr.substr(0, 6)).empty(); },
      .lookup =
          [&line](const std::string& nr) {
            // The key is compared with its padding: h and five blanks ask for the list, while a
            // name that merely starts with h does not.
            if (nr != "h     ") return false;
            listTexts(line);
            return true;
          },
      .before = drawHead,
  };
  if (!askKey(rule)) return;
  clearFrom(7, 0);
  rt::db::select(tables::kStoredTextArea);
  texts().seek(rt::Value(key()));
}

// Once a record is held, each refusal passes through Satzdelete before leaving or starting over.
// The name is put only after the last question, directly before Satzrecall, so a text given up
// midway has not received its key.
void runTextEntry(const TextEntry& entry) {
  rt::db::select(tables::kStoredTextArea);
  if (!tables::Satzsperren()) return;
  rt::console::Console& console = rt::console::console();
  for (;;) {
    entry.first();
    if (!holdsRecord(texts())) return;
    clearFrom(entry.questionRow, 5);
    const Confirmed first = confirm(entry.questionRow);
    if (first == Confirmed::Abandon) {
      console.clear();
      tables::Satzdelete();
      setAnswer(" ");
      return;
    }
    if (first == Confirmed::No) {
      tables::Satzdelete();
      continue;
    }
    entry.more();
    const char last = ask(entry.lastRow, 5, "Alle Eingaben O.K. ? (j/n) (d=drucken)", "jnd");
    if (last == 'n') {
      console.clear();
      tables::Satzdelete();
      continue;
    }
    // Printing does not end the entry: d goes on to store the text just as j does.
    if (last == 'd') printKeepingFunction(entry.print);
    texts().put("txname", key());
    tables::Satzrecall();
    console.clear();
    return;
  }
}

// When changing, a lower-case d prints and ends the question; when deleting, d is no answer and
// the question is put again, as after other keys outside jJnN.
void askTextQuestion(void (*print)()) {
  const bool erase = deleting();
  for (;;) {
    setAnswer(" ");
    const char typed = readAnswer(
        19, 5,
        erase ? "Soll dieser Text gelöscht werden ?"_cp850 : "Soll dieser Text geändert werden ? (d=drucken)"_cp850);
    if (erase && (typed == 'j' || typed == 'J')) {
      tables::Satzdelete();
      return;
    }
    if (!erase && typed == 'd') {
      printKeepingFunction(print);
      return;
    }
    if (std::string_view("jJnN").find(typed) != std::string_view::npos) return;
  }
}

}  // namespace screens

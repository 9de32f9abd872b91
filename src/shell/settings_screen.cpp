/*
 * Shows the two rates and the code words of the settings record and lets them be changed. MWST
 * opens the table, draws the values, asks whether to edit, locks the record and then repeats entry
 * and storing until the entries are confirmed. Rates are written to the record by their input
 * fields, while code words are edited in memory variables and reach the record through
 * storeCodeWords. Showing and editing both count rows from 6 in the same order, so each input
 * field lands on the value it replaces.
 */
#include "print/print.h"
#include "rt/console/console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/code_word.h"
#include "shell/internal/settings_fields.h"
#include "shell/menus.h"
#include "shell/settings.h"
#include "shell/text_mode.h"
#include "tables/opener.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr int kLeft = 5;
constexpr int kQuestionRow = 20;

struct Rate {
  std::string_view field;
  std::string_view label;
};
constexpr Rate kRates[] = {{"schl_voll", "MWST-Satz voll   ="}, {"schl_halb", "MWST-Satz halb   ="}};

// Padding to 17 characters puts the equals sign in the same column as in the rate labels, which
// are 17 characters before theirs.
std::string codeWordLabel(const CodeWord& word) { return rt::padRight("Codewort " + word.letter, 17) + "="; }

void showValues(const rt::db::WorkArea& settings) {
  rt::console::Console& console = rt::console::console();
  int row = 6;
  for (const Rate& rate : kRates)
    console.write(
        row++, kLeft,
        std::string(rate.label) + "  " + rt::expr::str(settings.get(rate.field).numberWithFormat(), 5, 2) + " % ");
  for (const CodeWord& word : codeWords())
    console.write(row++, kLeft, codeWordLabel(word) + "  " + settingText(word.value));
}

// The rates change in the record as they are typed; the code words in their
// settings values until they are stored.
void editValues(rt::db::WorkArea& settings) {
  rt::console::Console& console = rt::console::console();
  int row = 6;
  for (const Rate& rate : kRates) {
    console.write(row++, kLeft, std::string(rate.label) + " ");
    // The console calls these two functions during read() below, after the loop is over. What they
    // capture is still there by then: the entries of kRates are static and the work area belongs
    // to the caller.
    console.addField({[&settings, &rate] { return settings.get(rate.field); },
                      [&settings, &rate](const rt::Value& value) { settings.put(rate.field, value); }, true});
  }
  for (const CodeWord& word : codeWords()) {
    console.write(row++, kLeft, codeWordLabel(word) + " ");
    console.addField(rt::console::bindNamedValue(word.value));
  }
  console.read();
}

void storeCodeWords(rt::db::WorkArea& settings) {
  // Upper-casing has to come before VerKey, since the scrambled text no longer has the letters to
  // convert.
  for (const CodeWord& word : codeWords()) settings.put(word.field, VerKey(rt::upper(settingText(word.value))));
}

// Asks at the question row until the answer is one of the two letters, as typed.
std::string ask(std::string_view question, std::string_view reminder = {}) {
  rt::console::Console& console = rt::console::console();
  for (;;) {
    // Starts blank on each round, so a refused answer such as "J" does not stand in the field when
    // the question comes again.
    std::string answer = " ";
    console.write(kQuestionRow, kLeft, question);
    console.addField(bindText(answer));
    if (!reminder.empty()) console.write(22, kLeft, reminder);
    console.read();
    if (answer == "j" || answer == "n") {
      // Answered, the question goes before the fields are edited again.
      console.write(kQuestionRow, kLeft, std::string(60, ' '));
      if (!reminder.empty()) console.write(22, kLeft, std::string(reminder.size(), ' '));
      return answer;
    }
  }
}

}  // namespace

void MWST() {
  rt::console::Console& console = rt::console::console();
  tables::DBaufmachen("mwstdat", "", "S");
  rt::db::WorkArea& settings = rt::db::current();
  const std::string heading = std::string("MWST-Sätze und Konten"_cp850);
  rt::memvars().set(var::ueb, heading);
  console.clear();
  print::BILD();
  console.write(2, 2, "S.1  ");
  console.write(2, 9, heading);
  console.write(3, 50, rt::today().text());
  console.write(3, 65, rt::timeText());
  showValues(settings);
  // The lock is tried only after a "j"; when it is refused, the action ends just as after "n" and
  // nothing is written.
  if (ask("Sollen die Werte geändert werden ?"_cp850) == "n" || !tables::Satzsperren()) return endAction();
  do {
    editValues(settings);
    // Stored before the question is asked, so "n" leads back to the entry but takes nothing back.
    storeCodeWords(settings);
  } while (ask("Alle Eingaben O.K. ?", "***** ACHTUNG !  BITTE CODEWORT NICHT VERGESSEN !!! *****") == "n");
  endAction();
}

}  // namespace shell

/*
 * Asks at the console for the key an entry of the laptop is to have in the office. askOfficeKey()
 * repeats until the key is acceptable and either free or kept on a second question; ask() shows
 * the text and reads the one field for both questions. The caller's row moves on with each
 * question, so successive prompts run down the screen.
 */
#include "exchange/key_prompt.h"

#include <cmath>
#include <string>
#include <utility>

#include "print/print_state.h"
#include "rt/console/field_editor.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"

namespace exchange {

namespace {

constexpr int kColumn = 10;
constexpr int kLastConsoleRow = 24;
constexpr int kFirstPromptRow = 6;
constexpr std::string_view kKeepQuestion = "Neue Nr = alte Nummer ! Beibehalten? j/n";
constexpr std::string_view kKeepRestHint = "Bild-ab-Taste: diese und alle weiteren Nummern des Laptops beibehalten";

bool acceptable(const KeyPrompt& prompt, const rt::Value& key) {
  if (!prompt.numeric) return key.isText() && !rt::trim(key.text()).empty();
  if (!key.isNumber()) return false;
  const double number = key.num();
  // Only whole numbers pass: 1350 does, 0, 12.5 and 1000000 do not.
  return number >= 1 && number <= 999999 && number == std::floor(number);
}

// One entry field one column after the text at (row, kColumn); the value it
// leaves and the key that ended it.
std::pair<rt::Value, int> ask(int row, std::string_view text, rt::Value value) {
  rt::console::Console& console = rt::console::console();
  print::Sage(row, kColumn, std::string(text));
  console.addField(row, kColumn + static_cast<int>(text.size()) + 1,
                   {[&value] { return value; }, [&value](const rt::Value& typed) { value = typed; }});
  const int exit = console.read();
  return {value, exit};
}

}  // namespace

OfficeKey askOfficeKey(const KeyPrompt& prompt, int& row, std::string_view keyText, const rt::Value& preset,
                       const std::function<bool(const rt::Value&)>& taken) {
  const std::string question = std::string(keyText) + std::string(prompt.question);
  // The refusal stands two blanks behind the preset: with a question of 20 characters and a preset
  // of 6, the field covers columns 31 to 36 and the refusal starts at 39.
  const int refusalColumn = kColumn + static_cast<int>(question.size() + rt::console::fieldText(preset, "").size()) + 3;
  for (;;) {
    // One less than the first row, because the increment below follows in either case: past
    // lastRow the next question is on row 6.
    if (row > prompt.lastRow) row = kFirstPromptRow - 1;
    ++row;
    if (prompt.numeric) print::Sage(kLastConsoleRow, kColumn, std::string(kKeepRestHint));
    const auto [key, exit] = ask(row, question, preset);
    if (!acceptable(prompt, key)) {
      rt::console::console().beep();
      print::Sage(row, refusalColumn, prompt.numeric ? "1 bis 999999" : "nicht leer");
      continue;
    }
    // Page Down counts only on the number itself; the key that ends the second question is
    // dropped.
    const bool keepRest = prompt.numeric && exit == rt::console::key::PgDn;
    if (!taken(key)) return {key, keepRest};
    if (++row > kLastConsoleRow) row = kFirstPromptRow;
    const rt::Value answer = ask(row, kKeepQuestion, "j").first;
    // An answer other than "j" starts over with the preset, not with the key just declined.
    if (answer.isText() && answer.text() == "j") return {key, keepRest};
  }
}

}  // namespace exchange

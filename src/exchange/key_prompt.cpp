#include "exchange/key_prompt.h"

#include <cmath>
#include <string>

#include "print/print_state.h"
#include "rt/console/field_editor.h"
#include "rt/console/text_console.h"

namespace exchange {

namespace {

constexpr int kColumn = 10;
constexpr int kLastConsoleRow = 24;
constexpr int kFirstPromptRow = 6;
constexpr std::string_view kKeepQuestion = "Neue Nr = alte Nummer ! Beibehalten? j/n";

bool acceptable(const KeyPrompt& prompt, const rt::Value& key) {
  if (!prompt.numeric) return key.isText() && !rt::trim(key.text()).empty();
  if (!key.isNumber()) return false;
  const double number = key.num();
  return number >= 1 && number <= 999999 && number == std::floor(number);
}

// One entry field one column after the text at (row, kColumn); the value it leaves.
rt::Value ask(int row, std::string_view text, rt::Value value) {
  rt::console::Console& console = rt::console::console();
  print::Sage(row, kColumn, std::string(text));
  console.addField(row, kColumn + static_cast<int>(text.size()) + 1,
                   {[&value] { return value; }, [&value](const rt::Value& typed) { value = typed; }});
  console.read();
  return value;
}

}  // namespace

rt::Value askOfficeKey(const KeyPrompt& prompt, int& row, std::string_view keyText, const rt::Value& preset,
                       const std::function<bool(const rt::Value&)>& taken) {
  const std::string question = std::string(keyText) + std::string(prompt.question);
  const int refusalColumn = kColumn + static_cast<int>(question.size() + rt::console::fieldText(preset, "").size()) + 3;
  for (;;) {
    if (row > prompt.lastRow) row = kFirstPromptRow - 1;
    ++row;
    const rt::Value key = ask(row, question, preset);
    if (!acceptable(prompt, key)) {
      rt::console::console().beep();
      print::Sage(row, refusalColumn, prompt.numeric ? "1 bis 999999" : "nicht leer");
      continue;
    }
    if (!taken(key)) return key;
    if (++row > kLastConsoleRow) row = kFirstPromptRow;
    const rt::Value answer = ask(row, kKeepQuestion, "j");
    if (answer.isText() && answer.text() == "j") return key;
  }
}

}  // namespace exchange

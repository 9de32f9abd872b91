/*
 * Builds a rule to be called when two stations changed the same field, and answers it with a
 * yes/no message box. The rule returns true only for Yes.
 */
#include "rt/gui/clash_question.h"

#include <algorithm>
#include <utility>

#include "rt/core/codepage.h"
#include "rt/gui/message_box.h"
#include "rt/gui/panel_column.h"

namespace rt::gui {

namespace {

using namespace rt::literals;

constexpr std::size_t kShownWidth = 60;

// One line of the question, however long a memo is.
std::string shown(const Value& value) {
  std::string text = displayText(value);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  // A text of 61 characters becomes its first 57 plus three dots, 60 in all; one of exactly 60
  // stays whole.
  if (text.size() > kShownWidth) text = text.substr(0, kShownWidth - 3) + "...";
  return "\"" + text + "\"";
}

}  // namespace

db::ClashRule askOnClash(QWidget* owner, std::string record, std::function<std::string(int position)> fieldName) {
  // The rule keeps its own record name and function but holds owner as a bare pointer, so an owner
  // must still exist whenever the rule is called.
  return [owner, record = std::move(record), fieldName = std::move(fieldName)](const db::Clash& clash) {
    const std::string text = record + std::string(" wurde inzwischen an anderer Station geändert: "_cp850) +
                             fieldName(clash.position) + "\r\nhier eingegeben: " + shown(clash.mine) +
                             "\r\nan anderer Station: " + shown(clash.theirs) +
                             "\r\nSoll der hier eingegebene Wert gelten?";
    return messageBox(owner, text, "A C H T U N G !", Buttons::YesNo, Icon::Question, Answer::Yes, Coming::OnItsOwn) ==
           Answer::Yes;
  };
}

}  // namespace rt::gui

#pragma once

#include <functional>
#include <string_view>

#include "rt/core/value.h"

namespace exchange {

// The question for the office's key of a record made on the laptop.
struct KeyPrompt {
  std::string_view question;  // after the laptop's key
  int lastRow;                // above it the prompts start again at row 6
  bool numeric;               // a number 1 to 999999, or a code that is not blank
};

inline constexpr KeyPrompt kCaseNumberPrompt = {": Neue Auftr-Nr. eingeben : ", 21, true};
inline constexpr KeyPrompt kAddressCodePrompt = {": Neues Vers-Kennz. eingeben : ", 23, false};

// Asks at column 10 of the prompt rows, preset with `preset`, until a key is
// accepted: one the office does not have (`taken` false), or one it has that
// the user keeps with "j". `row` is the run's prompt row counter.
rt::Value askOfficeKey(const KeyPrompt& prompt, int& row, std::string_view keyText, const rt::Value& preset,
                       const std::function<bool(const rt::Value&)>& taken);

}  // namespace exchange

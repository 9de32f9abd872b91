#pragma once

#include <functional>
#include <string_view>

#include "rt/core/value.h"

namespace exchange {

// The question for the office's key of a record made on the laptop.
struct KeyPrompt {
  std::string_view question;  // after the laptop's key
  int lastRow;                // above it the prompts start again at row 6
  // A number 1 to 999999, which PgDn may also give for the rest of the run;
  // or a code that is not blank.
  bool numeric;
};

inline constexpr KeyPrompt kCaseNumberPrompt = {": Neue Auftr-Nr. eingeben : ", 21, true};
inline constexpr KeyPrompt kAddressCodePrompt = {": Neues Vers-Kennz. eingeben : ", 23, false};

struct OfficeKey {
  rt::Value key;
  // PgDn: the records still to come keep the laptop's keys too.
  bool keepRest = false;
};

// Asks at column 10 of the prompt rows, preset with `preset`, until a key is
// accepted: one the office does not have (`taken` false), or one it has that
// the user keeps with "j". `row` is the run's prompt row counter.
OfficeKey askOfficeKey(const KeyPrompt& prompt, int& row, std::string_view keyText, const rt::Value& preset,
                       const std::function<bool(const rt::Value&)>& taken);

}  // namespace exchange

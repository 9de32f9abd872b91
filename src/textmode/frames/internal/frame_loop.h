#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace frames {

// What sets one frame apart from the others; the loop is one.
struct FrameKind {
  // The function menu, AalMenu or one of its kin.
  std::string (*menu)();
  // The function's name at row 3, column 9.
  std::string_view createLabel;
  std::string_view changeLabel;
  std::string_view deleteLabel;
  // The key is a date: F10 types the leave date while a function runs.
  bool dateKey = false;
  // Any number of records under one key: create appends for every key, show
  // and delete walk the records while this holds.
  bool (*sameKey)(const rt::Value& nr, rt::db::WorkArea& area) = nullptr;
  // Before a record is appended; false appends none.
  bool (*beforeCreate)() = nullptr;
  // After each key of the create function.
  void (*afterCreate)() = nullptr;
  // The menu's fourth function; without one the menu comes again.
  void (*fourth)() = nullptr;
};

// The frame: its menu and functions until the user leaves it; then every
// table is closed and every working value discarded.
void runFrame(const FrameKind& kind);

// For a fourth function that calls steps.
// Says once that a step is not built in yet, and then answers false.
[[nodiscard]] bool stepsBuiltIn(std::initializer_list<std::string_view> steps);
// The step named by prog1, prog2 or prog3.
void runStep(std::string_view step);
// nr begins with "!".
[[nodiscard]] bool keyLeft();
void blankKey();
// A frame value's text; empty when it is not set.
std::string frameValue(std::string_view name);
// A message at row 7, column 5, until a key is pressed.
void refuse(std::string_view message);
// The corners that close the head in row 4 once the menu is gone.
void closeHead();

// The key nr, and its text as the walks compare it: a date as "dd.mm.yyyy".
const rt::Value& key();
std::string keyText(const rt::Value& key);

}  // namespace frames

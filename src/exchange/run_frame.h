#pragma once

#include <string>
#include <string_view>

#include "rt/db/workarea.h"

namespace exchange {

// What the laptop run and the apply run share around their appliers.

// The rows from 6 down, where the runs show their progress and dialogue.
inline constexpr int kRunRow = 6;
void clearRunRows();

// cSystem from the local settings table.
void takeSystemNumber();

// A table of `directory` in work area `number`, held for exclusive use under
// the alias table + `side`; an Error when another workstation holds it. With
// `index`, that index controls and the table's other indexes are kept up to
// date beside it; one that a killed run left marked as being changed is built
// anew.
void openRunTable(int number, const std::string& directory, std::string_view table, std::string_view side,
                  std::string_view index = {});

// A triple that a broken recording left incomplete at the end of `tracking`
// is not carried; the user reads so until a key is pressed.
void reportIncomplete(std::string_view tracking, rt::db::RecNo records);

// Every table closed at the end of a run, also when one could not be opened.
class ClosedAtEnd {
 public:
  ClosedAtEnd() = default;
  ~ClosedAtEnd();
  ClosedAtEnd(const ClosedAtEnd&) = delete;
  ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;
};

}  // namespace exchange

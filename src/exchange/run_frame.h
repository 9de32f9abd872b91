#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/db/workarea.h"

namespace exchange {

// What the laptop run and the apply run share around their appliers.

// The rows from 6 down, where the runs show their progress and dialogue.
inline constexpr int kRunRow = 6;
void clearRunRows();

// cSystem from the local settings table.
void takeSystemNumber();

// What keeps the tracking table of the catalogue's `table` open in `area`
// from being applied: its appliers read records by field position, so a
// table that has not the catalogue's layout (another station's older or
// broken file) would be read past its fields or field for wrong field. ""
// when it fits.
std::string layoutFault(const rt::db::WorkArea& area, std::string_view table);
// The same for the table file `path`, looked at for a moment; "" also when
// it cannot be opened now, which the run's own open then reports.
std::string layoutFault(const std::string& path, std::string_view table);

// The first damage in the table file `path` (zero bytes where a value
// stands, a torn record, a memo text that does not read), read whole; ""
// when it reads whole or cannot be opened now.
std::string damageIn(const std::string& path);

// A table of `directory` in work area `number`, held for exclusive use under
// the alias table + `side`; an Error when another workstation holds it, or
// when a tracking table has not the catalogue's layout. With
// `index`, that index controls and the table's other indexes are kept up to
// date beside it; one that a killed run left marked as being changed is built
// anew.
void openRunTable(int number, const std::string& directory, std::string_view table, std::string_view side,
                  std::string_view index = {});

enum class Refused { Misfit, Damaged };

// The user reads that `file` is not carried, because its layout does not fit
// or it is damaged, why and what becomes of it (a line each), from row 7,
// until a key is pressed.
void reportRefusal(std::string_view file, std::string_view fault, const std::vector<std::string>& outcome,
                   Refused verdict = Refused::Misfit);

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

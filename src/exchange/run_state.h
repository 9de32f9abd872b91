#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rt/db/workarea.h"

namespace exchange {

// The renumbering lists of the laptop run: old key to accepted key.
enum class Renumbering { Cases, Contracts, Addresses };

// Where the laptop run stands: the keys it gave records made on the laptop
// and the unit it is handing over. Kept in the table ttlauf of the laptop's
// directory until a run ends normally, so that a run broken off takes up what
// the last one chose and did; held for exclusive use while the run lasts.
class RunState {
 public:
  // A unit (a triple or an order-line block) of a step, by its first record
  // in the laptop's tracking table, and the record of the office's tracking
  // table at which its first copy goes.
  struct Unit {
    std::string step;  // the tracking table's name
    rt::db::RecNo first = 0;
    rt::db::RecNo copy = 0;
  };

  explicit RunState(const std::string& directory);
  ~RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // The key accepted for `key` (as the lists write keys: a number in six
  // places, an address code as it is), when there is one.
  std::optional<std::string> accepted(Renumbering list, std::string_view key) const;
  // On disk before it returns.
  void accept(Renumbering list, std::string_view key, std::string_view acceptedKey);

  // From now on the records made on the laptop of the list keep their keys
  // without a question, where the office has none of them; on disk before it
  // returns.
  void keepAll(Renumbering list);
  bool keepingAll(Renumbering list) const;

  // The unit begun last, when the run broke off before it ended normally.
  const std::optional<Unit>& unit() const { return unit_; }
  // Written through to the file before it returns, so that a killed program
  // leaves it behind.
  void begin(const Unit& unit);

  // The run ended normally: nothing is left to take up.
  void finish();

 private:
  void appendRow(std::string_view kind, std::string_view old, std::string_view accepted);

  std::string name_;
  std::optional<rt::db::RecNo> unitRecord_;
  std::optional<Unit> unit_;
};

}  // namespace exchange

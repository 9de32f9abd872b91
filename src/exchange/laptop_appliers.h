#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "exchange/record_image.h"
#include "exchange/run_state.h"
#include "rt/db/workarea.h"

namespace exchange {

// What the appliers of one laptop run share, beside the tables the run holds
// in the areas of replay.h.
class LaptopRun {
 public:
  explicit LaptopRun(const std::string& clientDirectory);

  const std::string& clientDirectory() const { return clientDirectory_; }
  // The row of the last line of the key dialogue (nZei).
  int promptRow = 5;
  RunState state;

  // Hands one unit of a step (a triple, or an order-line block, from its
  // first record `first` in the laptop's tracking table) over: `office`
  // writes the office's tables, which are committed then; `laptop` writes the
  // laptop's base table, committed too; `mark` marks the unit sent in the
  // laptop's tracking table. So a kill leaves no mark before what it stands
  // for. The office's part is left out when the unit is the one a broken-off
  // run had begun and its first copy, `firstCopy`, stands in the office's
  // tracking table already: that run committed the office's part.
  void replay(std::string_view step, rt::db::RecNo first, const RecordImage& firstCopy,
              const std::function<void()>& office, const std::function<void()>& laptop,
              const std::function<void()>& mark);

 private:
  std::string clientDirectory_;
};

// The appliers of the laptop run: the triple at `nRecC` of the laptop's
// tracking table, current at the call and again on return, into the office's
// tables of base table `cDatei`. Each returns the first record of the last
// triple it handled; one the laptop sent before is left as it is.

// Cases ("best") and pre-need contracts ("vbest"): a record made on the laptop
// gets its office number in the key dialogue; an existing one takes the
// laptop's changed fields.
rt::db::RecNo TTCzuS(LaptopRun& run, rt::db::RecNo nRecC, std::string_view cDatei);
// Addresses ("vers"), by their code; a new code also goes into the laptop's
// insurance-line tracking table.
rt::db::RecNo TTCzuSv(LaptopRun& run, rt::db::RecNo nRecC, std::string_view cDatei);
// Order lines ("auftr"): the whole order-line block replaces the office's
// lines of its case and section.
rt::db::RecNo TTCzuSa(LaptopRun& run, rt::db::RecNo nRecC, std::string_view cDatei);
// Insurance lines ("vv"), by case and slot, merged field by field.
rt::db::RecNo TTCzuSvv(LaptopRun& run, rt::db::RecNo nRecC, std::string_view cDatei);

}  // namespace exchange

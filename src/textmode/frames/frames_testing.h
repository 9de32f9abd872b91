#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "caseform/caseform_testing.h"
#include "rt/core/value.h"

namespace frames::testing {

// The frames over a new installation, registered by name, the settings loaded
// as a menu pass loads them (DM leading by the factor 2 unless a test says
// otherwise), and stand-ins for the steps a test needs.
class FrameTest : public caseform::testing::CaseFormTest {
 protected:
  FrameTest();

  // The leading currency "D" or "E" and the factor into the settings table,
  // and the settings loaded again.
  void setCurrency(std::string_view leading, double factor);
  // What a menu does: loads the settings, then runs the routine by its name.
  void run(std::string_view routine);

  // Step 1 of `steps` ("upart"): writes down row 7 in `messages` and clears
  // the body, then takes the keys in order into nr, each sought as it stands
  // in the selected work area (a date in the cash book's key form), `leave`
  // once they are used up. Its other steps write down each call as "step funk
  // record" in `seen` and do `work`.
  using Work = std::function<void(int step)>;
  void steps(std::string_view family, std::vector<rt::Value> keys, Work work = {},
             rt::Value leave = rt::Value(std::string("!")));
  // A field of the records of a table that are not deleted, trimmed, in record order.
  std::vector<std::string> visible(std::string_view table, std::string_view field);
  // Cells of a row, trimmed, in the console's code page; row: from column 5
  // to the frame.
  std::string cells(int row, int column, int width);
  std::string row(int number) { return cells(number, 5, 74); }

  std::vector<std::string> seen;
  // Row 7 each time step 1 begins: where the frame puts its messages.
  std::vector<std::string> messages;

 private:
  std::vector<rt::Value> keys_;
  rt::Value leave_;
  std::size_t next_ = 0;
};

}  // namespace frames::testing

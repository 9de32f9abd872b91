#pragma once

#include <string>
#include <string_view>

#include "textmode/frames/frames_testing.h"

namespace screens::testing {

// The frames and the record screens over a new installation, registered by
// name; DM leads by the factor 2.
class ScreenTest : public frames::testing::FrameTest {
 protected:
  ScreenTest();

  // A frame value: nr, funk, antw.
  static std::string value(std::string_view name);
  // The row from column 0, as the screen shows it now (UTF-8, trimmed right).
  std::string line(int row) { return screenLine(row); }
};

}  // namespace screens::testing

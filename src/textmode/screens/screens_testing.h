#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"
#include "textmode/frames/frames_testing.h"

namespace screens::testing {

// The frames and the record screens over a new installation, registered by
// name; DM leads by the factor 2; prints go to a recording printer.
class ScreenTest : public frames::testing::FrameTest {
 protected:
  ScreenTest();

  // A frame value: nr, funk, antw.
  static std::string value(std::string_view name);
  // The row from column 0, as the screen shows it now (UTF-8, trimmed right).
  std::string line(int row) { return screenLine(row); }
  // Keys that leave a frame: "!" at step 1, then Esc at the menu.
  void leave();
  // Keys of the case screens: the first page read through, `codes` typing
  // valid codes once the refusal of blank ones is read; the second page read
  // through.
  void firstPage(bool codes);
  void secondPage();
  // Empties a table of the data directory with its indexes.
  static void empty(std::string_view table);
  // The key field of every record in record order, trimmed (a number whole),
  // a deleted record's marked "*".
  static std::vector<std::string> records(std::string_view table, std::string_view field);

  std::shared_ptr<rt::printer::RecordingPrinter> printer_ = std::make_shared<rt::printer::RecordingPrinter>();

 private:
  rt::printer::PrintersScope printers_{printer_};
};

}  // namespace screens::testing

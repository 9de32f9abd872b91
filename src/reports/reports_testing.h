#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"
#include "shell/shell_testing.h"
#include "tables/catalogue.h"

namespace reports::testing {

// The reports over a new installation, as a menu pass leaves them: the
// settings loaded (the euro leading unless a test says otherwise), the
// shell's output choice (the key 1 views, 2 prints, Esc leaves) and a line
// printer on LPT1 that records what it is sent.
class ReportTest : public shell::testing::ShellTest {
 protected:
  using Lines = std::vector<std::string>;

  ReportTest();
  // Every test: no line of the line printer's sheets passes column 80.
  void TearDown() override;

  // Writes fields of the settings record and loads the settings, as the
  // next menu pass does.
  void loadSettings(const tables::Record& fields = {});
  // The printed sheets, each as its lines in UTF-8, what was printed over a
  // line's start merged in.
  std::vector<Lines> sheets() const;

  std::shared_ptr<rt::printer::RecordingPrinter> recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
  rt::printer::PrintersScope printers_{recorder_};
};

// A line of texts at their columns, in UTF-8, as a list shows it, without
// trailing blanks.
std::string columns(const std::vector<std::pair<int, std::string>>& texts);

}  // namespace reports::testing

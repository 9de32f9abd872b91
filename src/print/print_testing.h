#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/console/console_testing.h"
#include "rt/core/clock.h"
#include "rt/core/value.h"
#include "rt/printer/printer_testing.h"

namespace print::testing {

// A field name and its value.
using Fields = std::vector<std::pair<std::string, rt::Value>>;

// A test that prints: the recording printer, a fresh installation root with
// C:\QIRA\ as the data directory, a scripted console whose clock stands at
// 29.02.2024 14:05:09, and the print state's values as the settings loader
// declares them. Tables are closed and the named values discarded at the end.
class PrintTest : public rt::printer::PrinterTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The table in the data directory with the layout of the catalogue's table
  // `layout`, one record a row of named fields.
  void makeTable(std::string_view name, std::string_view layout, const std::vector<Fields>& rows) const;
  // drubef with its control-string record.
  void makePrinterCommands(const Fields& record) const;

  std::vector<std::string> screen() const;
  std::string screenRow(int row) const;

  std::shared_ptr<rt::FakeClock> clock_;
  std::unique_ptr<rt::console::testing::ScriptedConsole> console_;
};

}  // namespace print::testing

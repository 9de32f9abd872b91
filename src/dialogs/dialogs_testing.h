#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "rt/core/value.h"
#include "rt/db/field.h"
#include "rt/gui/gui_testing.h"
#include "rt/os/temporary_root_testing.h"

namespace dialogs::testing {

// A dialog test on an 800 x 600 desktop with a fresh installation root
// (C:\QIRA\ the data directory, cDatver naming it); tables and named values
// are dropped at the end.
class DialogTest : public rt::gui::testing::GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes a table in the data directory and opens it shared in a work area.
  void openTable(int area, std::string_view name, const rt::db::Structure& fields,
                 const std::vector<std::vector<rt::Value>>& rows = {});
  std::filesystem::path dataFile(std::string_view name) const;

  rt::os::testing::TemporaryRoot root_;
};

}  // namespace dialogs::testing

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/tables_testing.h"

namespace shell::testing {

// A new local installation and a scripted console, the table layer set up as
// at start. Routines that the test has the registry record append their
// names, with prog as it was, to calls().
class ShellTest : public tables::testing::InstallationTest {
 protected:
  ShellTest();
  ~ShellTest() override;

  rt::console::testing::ScriptedConsole& keys() { return console_; }
  // Writes fields of the one settings record.
  void setSettings(const tables::Record& fields);
  rt::Value settingsField(std::string_view name);
  // The settings record in a new table `target` (a drive path without
  // extension) that has only the fields `keep` accepts.
  void copySettings(std::string_view target, const std::function<bool(std::string_view field)>& keep);
  // The same with the fields `reshape` gives for each (none: left out).
  void reshapeSettings(std::string_view target,
                       const std::function<std::optional<rt::db::FieldSpec>(const rt::db::FieldSpec&)>& reshape);
  // Appends a case, its index files kept up to date.
  void addCase(double number, std::string_view salutation, std::string_view firstName, std::string_view name);

  // Registers recorders under these names for this test.
  void record(const std::vector<std::string>& names);
  const std::vector<std::string>& calls() const;

  // A letterhead picture of that name in the data directory, all white.
  void writeLetterhead(std::string_view file) const;
  // Whether a PDF draws a picture, as a letterhead is drawn.
  static bool drawsPicture(const std::filesystem::path& pdf);

  std::vector<std::string> screen() const;
  std::string colourAt(int row, int column) const;
};

}  // namespace shell::testing

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <sys/types.h>

#include "rt/console/console_testing.h"
#include "rt/core/clock.h"
#include "rt/db/field.h"
#include "rt/db/store_testing.h"
#include "rt/db/workarea.h"
#include "rt/os/temporary_root_testing.h"
#include "tables/catalogue.h"

namespace tables::testing {

// A new installation in a temporary root, its data directory C:\QIRA\ being
// cDatver, a scripted console, a clock standing at 15.03.2024 that the waits
// move on, deleted records hidden as in the program.
class InstallationTest : public ::testing::Test {
 protected:
  InstallationTest();
  ~InstallationTest() override;

  // Appends records to a table of the data directory, its index files kept
  // up to date; `deleted` marks them.
  void append(std::string_view table, const std::vector<Record>& rows, bool deleted = false);
  // A field of every record, deleted ones too, in record order, trimmed.
  std::vector<std::string> column(std::string_view table, std::string_view field);
  // The structure of a table of the data directory.
  rt::db::Structure structure(std::string_view table);
  // The names of the files of the data directory, lower case, sorted.
  std::vector<std::string> files();
  // Whether a file of the data directory begins with the prefix (any case).
  bool anyFile(std::string_view prefix);
  // The bytes of a file of the data directory, its name in any case.
  std::string dataFile(std::string_view name) const;
  // A record of a table of the data directory ("best"), as its file holds it.
  std::string recordBytes(std::string_view table, rt::db::RecNo record) const;
  std::string screenLine(int row);
  // Enter to each of the next `times` questions or notices that come on
  // their own (a start's question, a failure, a refusal): each is read first.
  void readAndEnter(int times = 1);
  // The drive C: (the data directory and the station's own files) kept as it
  // is now, and put back as it was kept, every table closed first.
  void keepDrive() const;
  void restoreDrive() const;
  std::filesystem::path drive() const { return root_.path() / "C"; }

  std::shared_ptr<rt::FakeClock> clock_;
  rt::os::testing::TemporaryRoot root_;
  rt::console::testing::ScriptedConsole console_;
};

// Another workstation: a child process that runs `hold` (true: it holds what
// it took) and keeps its files open until the end of the object, which runs
// `atEnd` there first and waits for it: a test fails when that gives false.
class OtherStation {
 public:
  explicit OtherStation(const std::function<bool()>& hold, const std::function<bool()>& atEnd = {});
  ~OtherStation();
  OtherStation(const OtherStation&) = delete;
  OtherStation& operator=(const OtherStation&) = delete;
  bool holding() const { return holding_; }

 private:
  pid_t child_ = -1;
  int release_[2] = {-1, -1};
  bool holding_ = false;
  bool endChecked_;
};

// Tables of the data directory ("auftr", "TTFL\\FAUFTR") as the test of a
// store cut off watches them: read by every index file they keep.
std::vector<rt::db::testing::Watched> watched(const std::vector<std::string>& names);

}  // namespace tables::testing

/*
 * Checks the replacement of a table and its index with real files, while a counting rename makes
 * chosen steps fail. Afterwards the contents show which file lies under which name.
 */
#include "tables/replace_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rt/core/error.h"
#include "rt/os/file_ops.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

// Tables of names the installation does not hold.
class PutInPlaceTest : public testing::InstallationTest {
 protected:
  // Drive path C:\QIRA\probe.dbf lies on the host as C/QIRA/probe.dbf under the test's root.
  std::filesystem::path host(const char* name) const { return root_.path() / "C" / "QIRA" / name; }
  void write(const char* name, const char* text) const { std::ofstream(host(name)) << text; }
  std::string read(const char* name) const {
    std::ifstream in(host(name));
    std::stringstream text;
    text << in.rdbuf();
    // The stream is in a failed state when the file could not be opened.
    return in ? text.str() : "(missing)";
  }
  void lay() const {
    write("probe.dbf", "alte Probe");
    write("xprobe.ntx", "alter Index");
    write("pr8.dbf", "neue Probe");
    write("pr8.ntx", "neuer Index");
  }
  const std::vector<Replacement> files_{{"C:\\QIRA\\pr8.dbf", "C:\\QIRA\\probe.dbf"},
                                        {"C:\\QIRA\\pr8.ntx", "C:\\QIRA\\xprobe.ntx"}};
};

TEST_F(PutInPlaceTest, ReplacesEveryFileOrNone) {
  // Four renames put the two copies in place; each fails once in turn.
  for (int failing = 1; failing <= 5; ++failing) {
    SCOPED_TRACE(failing);
    lay();
    int count = 0;
    const bool whole = putInPlace(files_, [&](std::string_view from, std::string_view to) {
      // The count runs on through the undoing, so only one rename fails and the undoing succeeds.
      // In round 5 the fourth rename is the last, so none fails and the replacement is whole.
      if (++count == failing) return -1;
      return rt::os::renameFile(from, to);
    });
    EXPECT_EQ(whole, failing == 5);
    const bool replaced = failing == 5;
    EXPECT_EQ(read("probe.dbf"), replaced ? "neue Probe" : "alte Probe");
    EXPECT_EQ(read("xprobe.ntx"), replaced ? "neuer Index" : "alter Index");
    EXPECT_EQ(read("pr8.dbf"), replaced ? "(missing)" : "neue Probe");
    EXPECT_EQ(read("probe.alt"), "(missing)");
    EXPECT_EQ(read("xprobe.alt"), "(missing)");
  }
}

TEST_F(PutInPlaceTest, AFileNotThereYetIsSimplyPlacedAndAnUndoThatFailsIsReported) {
  write("pr8.dbf", "neue Probe");
  write("pr8.ntx", "neuer Index");
  EXPECT_TRUE(putInPlace(files_));
  EXPECT_EQ(read("xprobe.ntx"), "neuer Index");

  lay();
  // Rename 3, setting the old index aside, fails. Rename 4 takes the new table back to pr8.dbf,
  // and rename 5, which should bring probe.alt back to probe.dbf, fails and raises the error.
  int count = 0;
  EXPECT_THROW(static_cast<void>(putInPlace(files_,
                                            [&](std::string_view from, std::string_view to) {
                                              ++count;
                                              return count == 3 || count > 4 ? -1 : rt::os::renameFile(from, to);
                                            })),
               rt::Error);
}

}  // namespace
}  // namespace tables

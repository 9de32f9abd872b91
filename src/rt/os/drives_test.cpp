/*
 * Runs the drive checks against a temporary root whose drives.conf assigns folders to letters.
 * Each test writes that file, calls reload, and then asks about letters that are configured, lie
 * under the root or are unknown.
 */
#include "rt/os/drives.h"

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/os/paths.h"
#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using testing::TemporaryRoot;

TEST(Drives, ReadyNotReadyOrUnknown) {
  TemporaryRoot root("CM");
  root.write("drives.conf", "F=" + (root.path() / "card").string() + "\n");
  root.reload();
  EXPECT_EQ(driveReady('C'), 0);
  EXPECT_EQ(driveReady('m'), 0);
  EXPECT_EQ(driveReady('F'), -1);  // configured, but no card in it
  EXPECT_EQ(driveReady('S'), -2);
  EXPECT_EQ(driveReady('1'), -2);
  // Making the folder is enough to turn -1 into 0, with no second reload, because each call opens
  // the folder anew.
  std::filesystem::create_directories(root.path() / "card");
  EXPECT_EQ(driveReady('F'), 0);
}

TEST(Drives, OnlyLettersMarkedRemovableAreRemovable) {
  TemporaryRoot root("CT");
  // The second entry varies the case of letter and keyword and puts blanks around the equals sign;
  // all of that must be accepted.
  root.write("drives.conf", "F removable=" + (root.path() / "stick").string() + "\ng Removable = " +
                                (root.path() / "card").string() + "\nM=" + (root.path() / "net").string() + "\n");
  root.reload();
  EXPECT_TRUE(removableDrive('F'));
  EXPECT_TRUE(removableDrive('g'));
  EXPECT_FALSE(removableDrive('M'));
  EXPECT_FALSE(removableDrive('T')) << "a folder under the root is a fixed drive";
  EXPECT_EQ(driveDirectory('F'), root.path() / "stick");
  EXPECT_EQ(driveReady('F'), -1) << "no stick in it";
}

TEST(Drives, ErrorsCarryTheOperatingSystemCode) {
  TemporaryRoot root("C");
  root.write("drives.conf", "E=" + (root.path() / "empty-reader").string() + "\n");
  root.reload();
  try {
    requireDrive('E');
    FAIL();
  } catch (const Error& error) {
    EXPECT_EQ(error.osCode(), kDriveNotReady);
    // The bare number pins the constant's value, which the line above alone would not.
    EXPECT_EQ(error.osCode(), 21);
    EXPECT_EQ(error.file(), "E:");
  }
  try {
    requireDrive('R');
    FAIL();
  } catch (const Error& error) {
    EXPECT_EQ(error.osCode(), kInvalidDrive);
  }
  EXPECT_NO_THROW(requireDrive('c'));
}

}  // namespace
}  // namespace rt::os

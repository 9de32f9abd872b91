/*
 * Checks splitting and joining on text alone, with the edge cases of a bare drive, a bare name and
 * an empty folder.
 */
#include "rt/os/path_text.h"

#include <gtest/gtest.h>

namespace rt::os {
namespace {

TEST(PathText, FoldersAndNames) {
  EXPECT_EQ(folderOf("C:\\QIRA\\Auf3*.dbf"), "C:\\QIRA\\");
  EXPECT_EQ(fileNameOf("C:\\QIRA\\Auf3*.dbf"), "Auf3*.dbf");
  EXPECT_EQ(folderOf("C:best.dbf"), "C:");
  EXPECT_EQ(fileNameOf("C:best.dbf"), "best.dbf");
  EXPECT_EQ(folderOf("best.dbf"), "");
  // A path that ends in a separator is all folder, so its name is empty.
  EXPECT_EQ(fileNameOf("C:\\QIRA\\"), "");
  EXPECT_EQ(folderOf("a/b/c"), "a/b/");
  EXPECT_EQ(joinPath("C:\\QIRA", "x.dbf"), "C:\\QIRA\\x.dbf");
  EXPECT_EQ(joinPath("C:\\QIRA\\", "x.dbf"), "C:\\QIRA\\x.dbf");
  EXPECT_EQ(joinPath("C:", "x.dbf"), "C:x.dbf");
  EXPECT_EQ(joinPath("", "x.dbf"), "x.dbf");
  EXPECT_TRUE(endsWithSeparator("C:\\QIRA/"));
  EXPECT_FALSE(endsWithSeparator(""));
}

}  // namespace
}  // namespace rt::os

/*
 * Writes through drive paths and checks the bytes both through readWholeFile and directly in the
 * temporary root, which each test makes anew.
 */
#include "rt/os/whole_file.h"

#include <gtest/gtest.h>

#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using testing::TemporaryRoot;

TEST(WholeFile, BytesAsTheyAre) {
  TemporaryRoot root;
  // Without an explicit length the string would end before its NUL byte.
  std::string bytes("Sehr geehrte Frau M\xFCller,\r\n\0\x81\xE1", 28);
  ASSERT_TRUE(writeWholeFile("C:\\QIRA\\auftadr.txt", bytes));
  EXPECT_EQ(root.read("C/QIRA/auftadr.txt"), bytes);
  EXPECT_EQ(readWholeFile("c:\\qira\\AUFTADR.TXT"), bytes);
  // The other case must reach the same file, and the shorter text must leave nothing of the longer
  // one behind.
  ASSERT_TRUE(writeWholeFile("C:\\QIRA\\AUFTADR.txt", "short"));
  EXPECT_EQ(root.read("C/QIRA/auftadr.txt"), "short");
  EXPECT_EQ(readWholeFile("C:\\QIRA\\ERINNER.txt"), std::nullopt);
  EXPECT_FALSE(writeWholeFile("C:\\NOWHERE\\x.txt", "x"));
  ASSERT_TRUE(writeWholeFile("C:\\QIRA\\empty.txt", ""));
  EXPECT_EQ(readWholeFile("C:\\QIRA\\empty.txt"), "");
}

TEST(WholeFile, ANewFileNeverReplacesOneThere) {
  TemporaryRoot root;
  root.write("C/QIRA/fehler01.log", "alt");
  EXPECT_FALSE(writeNewFile("C:\\QIRA\\FEHLER01.LOG", "neu"));
  EXPECT_EQ(root.read("C/QIRA/fehler01.log"), "alt");
  ASSERT_TRUE(writeNewFile("C:\\QIRA\\FEHLER02.LOG", "neu\r\n"));
  EXPECT_EQ(readWholeFile("C:\\QIRA\\FEHLER02.LOG"), "neu\r\n");
  // A missing folder is not created, so this fails though no such file exists.
  EXPECT_FALSE(writeNewFile("C:\\NOWHERE\\FEHLER01.LOG", "x"));
}

}  // namespace
}  // namespace rt::os

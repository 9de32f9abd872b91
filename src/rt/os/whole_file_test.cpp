#include "rt/os/whole_file.h"

#include <gtest/gtest.h>

#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using testing::TemporaryRoot;

TEST(WholeFile, BytesAsTheyAre) {
  TemporaryRoot root;
  std::string bytes("Sehr geehrte Frau M\xFCller,\r\n\0\x81\xE1", 28);
  ASSERT_TRUE(writeWholeFile("C:\\QIRA\\auftadr.txt", bytes));
  EXPECT_EQ(root.read("C/QIRA/auftadr.txt"), bytes);
  EXPECT_EQ(readWholeFile("c:\\qira\\AUFTADR.TXT"), bytes);
  ASSERT_TRUE(writeWholeFile("C:\\QIRA\\AUFTADR.txt", "short"));
  EXPECT_EQ(root.read("C/QIRA/auftadr.txt"), "short");
  EXPECT_EQ(readWholeFile("C:\\QIRA\\ERINNER.txt"), std::nullopt);
  EXPECT_FALSE(writeWholeFile("C:\\NOWHERE\\x.txt", "x"));
  ASSERT_TRUE(writeWholeFile("C:\\QIRA\\empty.txt", ""));
  EXPECT_EQ(readWholeFile("C:\\QIRA\\empty.txt"), "");
}

}  // namespace
}  // namespace rt::os

/*
 * Checks the listing functions against real files below a temporary root: which names a pattern
 * takes, how a single name is found in any case, and what a missing file or a folder gives. File
 * times are set by hand, so that the day reported can be compared with a known one.
 */
#include "rt/os/listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "rt/core/codepage.h"
#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using namespace rt::literals;
using testing::TemporaryRoot;

void setLocalTime(const std::filesystem::path& file, int year, int month, int day, int hour, int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  // Lets mktime find out whether summer time holds on that day. With a fixed 0, 23:59 on 6 May
  // would become 00:59 on 7 May in a zone with summer time, and the date checks would fail.
  local.tm_isdst = -1;
  timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

std::vector<std::string> names(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> result;
  for (const auto& entry : entries) result.push_back(entry.name);
  return result;
}

TEST(Listing, WildcardsTakeFilesOnlyInAnyCase) {
  TemporaryRoot root;
  for (const char* name : {"Auf34529.dbf", "AUF3.DBF", "auf3x.dbt", "Auf5.dbf", "Ver21.dbf", "Se8", "se8.ntx"})
    root.write(std::filesystem::path("C/QIRA") / name, name);
  // A folder whose name fits the pattern below, to show that matching the name is not enough.
  std::filesystem::create_directories(root.path() / "C/QIRA/Auf3dir.dbf");
  // The extension keeps out "auf3x.dbt". "AUF3.DBF" comes first because "U" sorts before "u".
  EXPECT_EQ(names(listFiles("C:\\QIRA\\Auf3*.dbf")), (std::vector<std::string>{"AUF3.DBF", "Auf34529.dbf"}));
  EXPECT_EQ(names(listFiles("c:\\qira\\SE8*.*")), (std::vector<std::string>{"Se8", "se8.ntx"}));
  EXPECT_EQ(names(listFiles("*.dbt")), (std::vector<std::string>{"auf3x.dbt"}));
  // Seven files were written; "Se8" counts although its name has no dot, and the folder does not.
  EXPECT_EQ(listFiles("C:\\QIRA\\*.*").size(), 7u);
  EXPECT_TRUE(listFiles("C:\\NOWHERE\\*.*").empty());
  // Nothing follows the last separator, so there are no wildcards and the path is looked up as one
  // file, which a folder is not.
  EXPECT_TRUE(listFiles("C:\\QIRA\\").empty());
}

TEST(Listing, OneFileWithoutWildcards) {
  TemporaryRoot root;
  auto written = root.write("C/QIRA/VEKX.NEU", "12345");
  auto files = listFiles("c:\\qira\\vekx.neu");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "VEKX.NEU");
  EXPECT_EQ(files[0].path, written);
  EXPECT_EQ(files[0].size, 5u);
  EXPECT_TRUE(listFiles("C:\\QIRA\\VEKX.EXE").empty());
  // a folder is no file
  EXPECT_TRUE(listFiles("C:\\QIRA").empty());
}

TEST(Listing, ExistenceSizeAndDate) {
  TemporaryRoot root;
  auto file = root.write("C/QIRA/Mahnung.DBT", "abc");
  // One minute before midnight, where a slip in the time zone would show as another day.
  setLocalTime(file, 2023, 5, 6, 23, 59);
  EXPECT_TRUE(fileExists("C:\\QIRA\\MAHNUNG.dbt"));
  EXPECT_FALSE(fileExists("C:\\QIRA\\AK_F_LOG.DBT"));
  EXPECT_FALSE(fileExists("C:\\QIRA"));
  EXPECT_TRUE(directoryExists("c:\\qira\\"));
  EXPECT_FALSE(directoryExists("C:\\QIRA\\Mahnung.DBT"));
  EXPECT_EQ(fileSize("C:\\QIRA\\Mahnung.DBT"), 3u);
  EXPECT_EQ(fileSize("C:\\QIRA\\missing"), 0u);
  EXPECT_EQ(fileDate("C:\\QIRA\\Mahnung.DBT"), Date::fromYmd(2023, 5, 6));
  EXPECT_TRUE(fileDate("C:\\QIRA\\missing").empty());
  EXPECT_EQ(modificationDate(file), Date::fromYmd(2023, 5, 6));
}

TEST(Listing, DatesCompareWithoutTheTimeOfDay) {
  TemporaryRoot root;
  auto server = root.write("C/QIRA/server.neu", "new");
  auto installed = root.write("C/QIRA/VEKX.EXE", "old");
  setLocalTime(installed, 2024, 3, 1, 8, 0);
  // Nine and a half hours later on the same day: the two dates are equal, so neither is newer.
  setLocalTime(server, 2024, 3, 1, 17, 30);
  EXPECT_FALSE(fileDate("C:\\QIRA\\server.neu") > fileDate("C:\\QIRA\\VEKX.EXE"));
  // Five past midnight is a new day, though less than seven hours have gone by.
  setLocalTime(server, 2024, 3, 2, 0, 5);
  EXPECT_TRUE(fileDate("C:\\QIRA\\server.neu") > fileDate("C:\\QIRA\\VEKX.EXE"));
}

TEST(Listing, NamesAreCp850) {
  TemporaryRoot root;
  root.write("C/QIRA/Prüfung.txt", "x");
  // On the disk "ü" is two bytes of UTF-8; the name handed out has the single CP850 byte.
  EXPECT_EQ(names(listFiles("C:\\QIRA\\pr*.txt")), (std::vector<std::string>{std::string("Prüfung.txt"_cp850)}));
}

}  // namespace
}  // namespace rt::os

/*
 * Exercises the file operations on real files under a temporary root with drives C and T. Files
 * are made and read back by host path, while the calls under test get DOS paths, often in another
 * case, so the lookup of names regardless of case is tested along the way. Expected counts and
 * folder listings show both what was changed and what had to be left alone.
 */
#include "rt/os/file_ops.h"

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/os/file.h"
#include "rt/os/listing.h"
#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using testing::TemporaryRoot;

class FileOps : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so no files carry over.
  TemporaryRoot root{"CT"};
};

TEST_F(FileOps, CopyReplacesTheTargetInAnyCaseAndKeepsTheDate) {
  auto source = root.write("T/QIRA/MWSTDAT.DBF", "server");
  root.write("C/QIRA/mwstdat.dbf", "local, longer than the server's");
  // Set back 40 days, so that a copy stamped with the current time would fail the date check
  // below.
  std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) - std::chrono::hours(24 * 40));
  EXPECT_TRUE(copyFile("T:\\QIRA\\MWSTDAT.DBF", "C:\\QIRA\\MWSTDAT.DBF"));
  // The existing lower-case file is overwritten under its own name; no second file in the other
  // spelling appears.
  EXPECT_EQ(root.names("C/QIRA"), (std::vector<std::string>{"mwstdat.dbf"}));
  EXPECT_EQ(root.read("C/QIRA/mwstdat.dbf"), "server");
  EXPECT_EQ(fileDate("C:\\QIRA\\mwstdat.dbf"), fileDate("T:\\QIRA\\MWSTDAT.DBF"));
}

TEST_F(FileOps, CopyRefusals) {
  root.write("C/QIRA/a.dbf", "a");
  EXPECT_FALSE(copyFile("C:\\QIRA\\missing.dbf", "C:\\QIRA\\b.dbf"));
  // The same file in another spelling: copying it onto itself must be refused.
  EXPECT_FALSE(copyFile("C:\\QIRA\\a.dbf", "c:\\qira\\A.DBF"));
  EXPECT_FALSE(copyFile("C:\\QIRA", "C:\\QIRA\\b.dbf"));
  // The copy does not create a missing target folder.
  EXPECT_FALSE(copyFile("C:\\QIRA\\a.dbf", "C:\\NOWHERE\\b.dbf"));
  EXPECT_EQ(root.read("C/QIRA/a.dbf"), "a");
}

TEST_F(FileOps, CopyManyIntoAFolderOrUnderWildcardNames) {
  for (const char* name : {"tbest.dbf", "tbest.dbt", "tvv.dbf", "best.dbf", "tbest.ntx"})
    root.write(std::filesystem::path("C/QIRA") / name, name);
  std::filesystem::create_directories(root.path() / "C/QIRA/SERVER");
  // The pattern takes tbest.dbf, tbest.dbt and tvv.dbf; tbest.ntx has another extension and
  // best.dbf another first letter.
  EXPECT_EQ(copyFiles("C:\\QIRA\\t*.db?", "C:\\QIRA\\t*.bk?"), 3);
  EXPECT_EQ(root.read("C/QIRA/tbest.bkt"), "tbest.dbt");
  EXPECT_EQ(root.read("C/QIRA/tvv.bkf"), "tvv.dbf");
  // best.dbf joins the three from before; the new .bk? copies do not match.
  EXPECT_EQ(copyFiles("C:\\QIRA\\*.DB?", "C:\\QIRA\\SERVER"), 4);
  EXPECT_EQ(copyFiles("C:\\QIRA\\best.DB?", "C:\\QIRA\\SERVER\\best.DB?"), 1);
  EXPECT_EQ(root.names("C/QIRA/SERVER"), (std::vector<std::string>{"best.dbf", "tbest.dbf", "tbest.dbt", "tvv.dbf"}));
  // The trailing separator makes NEU a folder target although it does not exist, so the copy fails
  // and is simply not counted.
  EXPECT_EQ(copyFiles("C:\\QIRA\\tvv.dbf", "C:\\QIRA\\NEU\\"), 0);
  EXPECT_EQ(copyFiles("C:\\QIRA\\x*.dbf", "C:\\QIRA\\SERVER"), 0);
  // tbest.dbf and tvv.dbf both match and would land on one name, hence the error; the next check
  // shows that nothing was copied first.
  EXPECT_THROW(static_cast<void>(copyFiles("C:\\QIRA\\t*.dbf", "C:\\QIRA\\all.dbf")), Error);
  EXPECT_FALSE(fileExists("C:\\QIRA\\all.dbf"));
}

TEST_F(FileOps, RenameNeverReplaces) {
  root.write("C/QIRA/MWSTDAT.DBF", "now");
  root.write("C/QIRA/MWSTDAT_ORIG.DBF", "before");
  EXPECT_EQ(renameFile("C:\\QIRA\\mwstdat.dbf", "C:\\QIRA\\mwstdat_orig.dbf"), -1);
  EXPECT_EQ(root.read("C/QIRA/MWSTDAT_ORIG.DBF"), "before");
  EXPECT_EQ(eraseFile("C:\\QIRA\\mwstdat_orig.dbf"), 0);
  EXPECT_EQ(renameFile("C:\\QIRA\\mwstdat.dbf", "C:\\QIRA\\mwstdat_orig.dbf"), 0);
  // Once the old upper-case file is erased, the new one gets the spelling passed to renameFile.
  EXPECT_EQ(root.names("C/QIRA"), (std::vector<std::string>{"mwstdat_orig.dbf"}));
  EXPECT_EQ(renameFile("C:\\QIRA\\missing.dbf", "C:\\QIRA\\other.dbf"), -1);
}

TEST_F(FileOps, EraseOneOrByPattern) {
  for (const char* name : {"Auf31.dbf", "auf32.DBF", "Auf3.dbt", "Se8", "Se8a.ntx", "best.dbf"})
    root.write(std::filesystem::path("C/QIRA") / name, name);
  // Auf31.dbf and auf32.DBF match whatever their case; Auf3.dbt has the wrong extension.
  EXPECT_EQ(eraseFiles("C:\\QIRA\\Auf3*.dbf"), 2);
  // As in DOS, *.* also takes Se8, which has no extension.
  EXPECT_EQ(eraseFiles("C:\\QIRA\\Se8*.*"), 2);
  EXPECT_EQ(eraseFiles("C:\\QIRA\\Ver2*.dbf"), 0);
  EXPECT_EQ(root.names("C/QIRA"), (std::vector<std::string>{"Auf3.dbt", "best.dbf"}));
  EXPECT_EQ(eraseFile("C:\\QIRA\\BEST.DBF"), 0);
  EXPECT_EQ(eraseFile("C:\\QIRA\\BEST.DBF"), -1);
  // A folder is not a regular file and must not be erased.
  EXPECT_EQ(eraseFile("C:\\QIRA"), -1);
}

TEST_F(FileOps, AFileLockedByAnotherOpenFileIsNeitherErasedRenamedNorOverwritten) {
  auto path = root.write("C/QIRA/best.dbf", "data");
  root.write("C/QIRA/other.dbf", "other");
  File workstation = File::open(path, File::Access::ReadWrite);
  // The locked byte lies far past the four bytes of data; the lock check must find it even there.
  ASSERT_TRUE(workstation.tryLock(1'000'000'000, 1));
  EXPECT_TRUE(lockedElsewhere(path));
  EXPECT_EQ(eraseFile("C:\\QIRA\\best.dbf"), -1);
  // Only other.dbf goes; the locked file is passed over and does not stop the run.
  EXPECT_EQ(eraseFiles("C:\\QIRA\\*.dbf"), 1);
  EXPECT_EQ(renameFile("C:\\QIRA\\best.dbf", "C:\\QIRA\\best_.dbf"), -1);
  root.write("C/QIRA/new.dbf", "new");
  EXPECT_FALSE(copyFile("C:\\QIRA\\new.dbf", "C:\\QIRA\\best.dbf"));
  EXPECT_EQ(root.read("C/QIRA/best.dbf"), "data");
  workstation.unlock(1'000'000'000, 1);
  EXPECT_FALSE(lockedElsewhere(path));
  EXPECT_EQ(eraseFile("C:\\QIRA\\best.dbf"), 0);
}

TEST_F(FileOps, MakeDirectory) {
  EXPECT_TRUE(makeDirectory("C:\\QIRA\\artikel\\artneu"));
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "C/QIRA/artikel/artneu"));
  // A folder that exists in another spelling counts as success, and no second one is made.
  EXPECT_TRUE(makeDirectory("c:\\qira\\ARTIKEL"));
  EXPECT_EQ(root.names("C/QIRA"), (std::vector<std::string>{"artikel"}));
  root.write("C/QIRA/file", "x");
  // A regular file stands where a parent folder is needed, so the call reports false and does not
  // throw.
  EXPECT_FALSE(makeDirectory("C:\\QIRA\\file\\sub"));
}

}  // namespace
}  // namespace rt::os

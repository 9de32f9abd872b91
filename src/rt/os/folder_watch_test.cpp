/*
 * Makes, renames and removes files and folders below a temporary root and asks the watch after
 * each step whether names changed. The pattern is a yes followed by a no: the change is told, and
 * told only once. The first call starts the watch and is always a yes, so a second yes with
 * nothing done means that the folder cannot be watched, and the test is skipped.
 */
#include "rt/os/folder_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rt/core/fork_testing.h"
#include "rt/os/file.h"
#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using testing::TemporaryRoot;

// Every change of the folder's names is told once, by whichever process made
// it; a change of a file's bytes is none.
TEST(FolderWatch, TellsEveryChangeOfTheNamesOnceAndNothingElse) {
  TemporaryRoot root;
  const std::filesystem::path folder = root.path() / "C/QIRA/JOURNAL";
  FolderWatch watch;
  std::filesystem::create_directories(folder.parent_path());
  EXPECT_TRUE(watch.changed(folder)) << "not there yet";
  if (watch.changed(folder)) GTEST_SKIP() << "the folder lies where it cannot be watched";
  // The folder above is watched too, but there only the name JOURNAL counts.
  root.write("C/QIRA/AUFTR.DBF", "x");
  EXPECT_FALSE(watch.changed(folder)) << "a file made beside it";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(watch.changed(folder)) << "made";
  EXPECT_FALSE(watch.changed(folder));
  // The order matters: the rename needs A.JNL from the first step, and the removal needs B.JNL
  // from the second.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"made", [&] { root.write("C/QIRA/JOURNAL/A.JNL", "x"); }},
      {"renamed", [&] { std::filesystem::rename(folder / "A.JNL", folder / "B.JNL"); }},
      {"removed", [&] { std::filesystem::remove(folder / "B.JNL"); }},
      {"made by another process",
       [&] {
         const pid_t child = rt::testing::forkAlone();
         if (child == 0) {
           root.write("C/QIRA/JOURNAL/C.JNL", "x");
           ::_exit(0);
         }
         ASSERT_GT(child, 0);
         ::waitpid(child, nullptr, 0);
       }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(watch.changed(folder)) << what;
    EXPECT_FALSE(watch.changed(folder)) << what;
  }
  // With no new signal the watch answers without reading its events, so the count of looks must
  // stand still.
  const Requests quiet = requests();
  EXPECT_FALSE(watch.changed(folder));
  EXPECT_EQ(requests().looks, quiet.looks) << "asked the system with nothing to tell";
  // C.JNL exists already, so only its bytes change.
  root.write("C/QIRA/JOURNAL/C.JNL", "longer");
  EXPECT_FALSE(watch.changed(folder));
  // Removed while open, and made again: the new folder is watched.
  {
    // An open descriptor keeps the removed folder alive for the system, so its own watch does not
    // yet hear of the deletion; the watch above it does.
    const int held = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(watch.changed(folder));
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(watch.changed(folder));
    ::close(held);
  }
  EXPECT_FALSE(watch.changed(folder));
  // Renamed away and another made in its place, empty or not.
  std::filesystem::rename(folder, root.path() / "C/QIRA/ALT");
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(watch.changed(folder));
  EXPECT_FALSE(watch.changed(folder));
  // This time the folder put in place is an older one that already has files in it.
  std::filesystem::rename(folder, root.path() / "C/QIRA/ALT2");
  std::filesystem::rename(root.path() / "C/QIRA/ALT", folder);
  EXPECT_TRUE(watch.changed(folder));
  EXPECT_FALSE(watch.changed(folder));
  root.write("C/QIRA/JOURNAL/D.JNL", "x");
  EXPECT_TRUE(watch.changed(folder));
  EXPECT_TRUE(watch.changed(root.path() / "C/QIRA")) << "another folder";
}

// A forked child watches on its own: what it is told, its parent is told too.
TEST(FolderWatch, AForkedChildTakesNothingOfWhatItsParentIsTold) {
  TemporaryRoot root;
  const std::filesystem::path folder = root.path() / "C/QIRA";
  std::filesystem::create_directories(folder);
  FolderWatch watch;
  static_cast<void>(watch.changed(folder));
  if (watch.changed(folder)) GTEST_SKIP() << "the folder lies where it cannot be watched";
  const pid_t child = rt::testing::forkAlone();
  if (child == 0) {
    // The process differs from the one that started the watch, so the child starts its own and is
    // told yes.
    const bool first = watch.changed(folder);
    root.write("C/QIRA/A.JNL", "x");
    const bool told = watch.changed(folder);
    ::_exit(first && told && !watch.changed(folder) ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The file the child made is still news here, although the child was told of it as well.
  EXPECT_TRUE(watch.changed(folder));
  EXPECT_FALSE(watch.changed(folder));
}

}  // namespace
}  // namespace rt::os

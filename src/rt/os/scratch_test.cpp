/*
 * Checks scratch file names and the files behind them in a temporary root that stands in for the
 * drive paths. Expected names are built from the running process id, so they hold for whichever
 * process runs the tests.
 */
#include "rt/os/scratch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "rt/core/error.h"
#include "rt/core/fork_testing.h"
#include "rt/os/listing.h"
#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using testing::TemporaryRoot;

TEST(Scratch, PrefixSystemNumberAndProcess) {
  TemporaryRoot root;
  std::string pid = std::to_string(::getpid());
  EXPECT_EQ(createScratchFile("C:\\QIRA\\", "auf3", "01", ".dbf"), "auf301" + pid);
  EXPECT_TRUE(std::filesystem::is_regular_file(root.path() / "C/QIRA" / ("auf301" + pid + ".dbf")));
  // the name is taken now, in any case
  root.write("C/QIRA/VER202" + pid + ".DBF", "");
  // The upper-case file already holds the first name, hence "_2"; the blanks around the system
  // number are trimmed, and the folder works without its closing backslash.
  EXPECT_EQ(createScratchFile("C:\\QIRA", "ver2", " 02 ", ".dbf"), "ver202" + pid + "_2");
  EXPECT_EQ(createScratchFile("C:\\QIRA\\", "auf3", "01", ".dbf"), "auf301" + pid + "_2");
  // the check run still finds them by their prefix
  EXPECT_EQ(listFiles("C:\\QIRA\\Auf3*.dbf").size(), 2u);
  // The file written by hand and the "_2" one.
  EXPECT_EQ(listFiles("C:\\QIRA\\Ver2*.dbf").size(), 2u);
}

TEST(Scratch, TwoProcessesNeverShareAName) {
  TemporaryRoot root;
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  pid_t child = rt::testing::forkAlone();
  if (child == 0) {
    std::string name = createScratchFile("C:\\QIRA\\", "se8", "01", ".dbf");
    ssize_t written = ::write(channel[1], name.data(), name.size());
    ::_exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  ::close(channel[1]);
  std::string mine = createScratchFile("C:\\QIRA\\", "se8", "01", ".dbf");
  char buffer[64] = {};
  // The parent's own write end is closed by now, so a child that ends without writing gives 0 here
  // instead of a read that blocks forever.
  ssize_t n = ::read(channel[0], buffer, sizeof buffer);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_GT(n, 0);
  // The process ids already set the two names apart, without a suffix.
  EXPECT_NE(std::string(buffer, static_cast<std::size_t>(n)), mine);
  EXPECT_EQ(listFiles("C:\\QIRA\\Se8*.*").size(), 2u);
}

TEST(Scratch, AFolderThatTakesNoFileRaises) {
  TemporaryRoot root;
  EXPECT_THROW(createScratchFile("C:\\NOWHERE\\", "temp", "01", ".dbf"), Error);
}

}  // namespace
}  // namespace rt::os

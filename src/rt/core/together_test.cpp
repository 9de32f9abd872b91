#include "rt/core/together.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include <gtest/gtest.h>

#include "rt/core/error.h"
#include "rt/core/fork_testing.h"

namespace rt {
namespace {

// A read that fails on one thread ends the build with its own error, thrown
// once every thread has ended, and never ends the program.
TEST(RunTogether, ThrowsTheFailureOfOneThreadAfterAllHaveEnded) {
  std::atomic<int> started{0};
  std::atomic<int> ended{0};
  try {
    runTogether(4, [&] {
      if (started++ == 2) throw Error(Error::Kind::Data, "READ", "Datei zu kurz", "BEST.DBF");
      ++ended;
    });
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::Data);
    EXPECT_EQ(started, 4);
    EXPECT_EQ(ended, 3);
  }
  int runs = 0;
  runTogether(1, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

// The threads that wait for work are this process's: they end before a fork
// (which refuses a process with threads), a child forked from it runs with
// threads of its own, and the next run here starts them anew.
TEST(RunTogether, RunsAgainAndInAChildForkedAfterARun) {
  const auto runFour = [] {
    std::atomic<int> runs{0};
    runTogether(4, [&] { ++runs; });
    return runs.load();
  };
  for (int round = 0; round < 3; ++round) EXPECT_EQ(runFour(), 4);
  EXPECT_GT(testing::threadsOfThisProcess().size(), 1u) << "no thread kept waiting";
  const pid_t child = testing::forkAlone();
  if (child == 0) {
    ::alarm(10);
    ::_exit(runFour() == 4 ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(runFour(), 4);
}

}  // namespace
}  // namespace rt

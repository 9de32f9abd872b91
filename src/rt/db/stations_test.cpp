#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <QThreadPool>

#include "rt/core/fork_testing.h"
#include "rt/db/process_testing.h"

namespace rt::db::testing {
namespace {

// A second station is never forked from a process with another thread, which
// may hold a lock (the allocator's) that the child would wait on for ever:
// the fork is refused, the test told which thread stood in the way, and a
// fork works again once the thread has ended.
TEST(Stations, AreNotForkedWhileAnotherThreadRuns) {
  std::atomic<bool> ending{false};
  std::thread other([&] {
    while (!ending) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ::pthread_setname_np(other.native_handle(), "still running");
  pid_t forked = 0;
  EXPECT_NONFATAL_FAILURE(
      {
        forked = forkStation();
        if (forked == 0) ::_exit(0);
      },
      "still running (");
  EXPECT_EQ(forked, -1);
  if (forked > 0) ::waitpid(forked, nullptr, 0);
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(spawn([] { return 0; }), std::runtime_error), "2 threads");
  ending = true;
  other.join();
  EXPECT_EQ(exitCode(spawn([] { return 5; })), 5);
}

// Qt's pool keeps a thread that ran an image or a print waiting for a while:
// it is let go before the fork.
TEST(Stations, AreForkedOnceQtsPoolHasLetItsIdleThreadsGo) {
  std::promise<void> ran;
  QThreadPool::globalInstance()->start([&] { ran.set_value(); });
  ran.get_future().wait();
  EXPECT_GT(rt::testing::threadsOfThisProcess().size(), 1u) << "the pool kept no thread";
  EXPECT_EQ(exitCode(spawn([] { return 5; })), 5);
}

}  // namespace
}  // namespace rt::db::testing

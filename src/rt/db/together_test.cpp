#include "rt/db/internal/together.h"

#include <atomic>

#include <gtest/gtest.h>

#include "rt/core/error.h"

namespace rt::db {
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

}  // namespace
}  // namespace rt::db

/*
 * Checks the rate limit of busy() against the real steady clock.
 */
#include "rt/core/busy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace rt {
namespace {

TEST(Busy, CallsTheHandlerAtMostEveryTwentiethOfASecond) {
  int calls = 0;
  BusyHandler previous = setBusyHandler([&calls] { ++calls; });
  // The first call goes through at once; the others count on the loop ending within 50
  // milliseconds.
  for (int i = 0; i < 1000; ++i) busy();
  EXPECT_EQ(calls, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  busy();
  busy();
  EXPECT_EQ(calls, 2);
  setBusyHandler(previous);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  busy();
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace rt

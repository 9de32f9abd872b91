/*
 * Checks the time functions and wait() through a fake clock and a counting waiter.
 */
#include "rt/core/clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace rt {
namespace {

TEST(Clock, FakeClockDrivesTodayAndTheTimeOfDay) {
  auto fake = std::make_shared<FakeClock>(Date::fromYmd(2024, 12, 31), 23 * 3600 + 59 * 60 + 50.5);
  setClock(fake);
  EXPECT_EQ(today(), Date::fromYmd(2024, 12, 31));
  EXPECT_EQ(timeText(), "23:59:50");
  // Ten seconds from 23:59:50.5 pass midnight and the year's end, leaving half a second.
  fake->advance(10);
  EXPECT_EQ(today(), Date::fromYmd(2025, 1, 1));
  EXPECT_EQ(timeText(), "00:00:00");
  EXPECT_DOUBLE_EQ(secondsOfDay(), 0.5);
  fake->set(Date::fromYmd(2024, 3, 1), 9 * 3600 + 5 * 60 + 7);
  EXPECT_EQ(timeText(), "09:05:07");
}

TEST(Clock, WaitGoesThroughTheInstalledWaiter) {
  auto fake = std::make_shared<FakeClock>(Date::fromYmd(2024, 1, 1));
  setClock(fake);
  int waited = 0;
  setWaiter([&](int hundredths) {
    waited += hundredths;
    fake->advance(hundredths / 100.0);
    // The answer depends on the length alone: 50 gives false and 500 true. Together they move the
    // clock from 8:00 by 5.5 seconds.
    return hundredths > 100;
  });
  EXPECT_FALSE(wait(50));
  EXPECT_TRUE(wait(500));
  EXPECT_EQ(waited, 550);
  EXPECT_DOUBLE_EQ(secondsOfDay(), 8 * 3600 + 5.5);
  // The waiter above refers to locals of this test, so it must be replaced before they go.
  setWaiter([](int) { return false; });
}

}  // namespace
}  // namespace rt

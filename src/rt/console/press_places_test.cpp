#include "rt/console/press_places.h"

#include <gtest/gtest.h>

#include <functional>

namespace rt::console {
namespace {

// A held key's repeats go while the keyboard stays where its press went:
// after any move, for a press never taken or taken by nothing, they go nowhere.
TEST(PressPlaces, ARepeatGoesOnlyWhereItsPressWent) {
  const struct {
    const char* name;
    std::function<void(PressPlaces&)> between;
    bool goes;
  } cases[] = {
      {"nothing happened", [](PressPlaces&) {}, true},
      {"another key pressed here", [](PressPlaces& places) { places.went(1500); }, true},
      {"the keyboard moved", [](PressPlaces& places) { places.moved(); }, false},
      {"moved, then another key here", [](PressPlaces& places) { places.moved(), places.went(1500); }, false},
      {"taken by nothing", [](PressPlaces& places) { places.wentNowhere(1000); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PressPlaces places;
    places.went(1000);
    c.between(places);
    EXPECT_EQ(places.repeatGoes(1000), c.goes);
  }
  PressPlaces places;
  EXPECT_FALSE(places.repeatGoes(1000)) << "a press this program never took";
}

// The window passes a press on to the console, which takes it later: the
// place it went to first stands, whatever moved since.
TEST(PressPlaces, APressKeepsThePlaceItWentToFirst) {
  PressPlaces places;
  places.went(1000);
  places.moved();
  places.went(1000);
  EXPECT_FALSE(places.repeatGoes(1000));
  places.went(2000);
  for (int n = 0; n < 100; ++n) places.went(3000 + n);
  EXPECT_FALSE(places.repeatGoes(2000)) << "long forgotten";
  EXPECT_TRUE(places.repeatGoes(3099));
}

}  // namespace
}  // namespace rt::console

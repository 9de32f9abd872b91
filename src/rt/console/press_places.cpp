/*
 * Stores for a press time the place number then current, and lets a repeat go only while that
 * number is unchanged.
 */
#include "rt/console/press_places.h"

namespace rt::console {

void PressPlaces::went(Milliseconds pressedAt) {
  pressed_.try_emplace(pressedAt, place_);
  keepLast();
}

void PressPlaces::wentNowhere(Milliseconds pressedAt) {
  // Overwrites an earlier place, unlike went(); place_ starts above kNowhere, so its repeats find
  // no match.
  pressed_[pressedAt] = kNowhere;
  keepLast();
}

void PressPlaces::keepLast() {
  while (pressed_.size() > kKept) pressed_.erase(pressed_.begin());
}

bool PressPlaces::repeatGoes(Milliseconds pressedAt) const {
  const auto found = pressed_.find(pressedAt);
  return found != pressed_.end() && found->second == place_;
}

}  // namespace rt::console

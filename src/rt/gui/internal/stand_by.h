#pragma once

#include <chrono>

namespace rt::gui {

// The stand-by of the windowed program (rt::standBy): the window system's
// events and the posted ones run, the screen is painted; timers wait, since
// what they start (a panel reading its table) is program work the station
// stands by in the middle of, and input is dropped.
void standByDrawn(std::chrono::milliseconds time);

}  // namespace rt::gui

#pragma once

#include <string>

namespace rt::os {

// What an operating-system error code means, in German (CP850), for the
// messages the user reads; a rare code keeps the system's own text.
std::string errorText(int code);

}  // namespace rt::os

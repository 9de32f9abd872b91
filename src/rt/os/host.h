#pragma once

#include <filesystem>
#include <string>

#include "rt/core/date.h"

namespace rt::os {

// The computer's name; "" when it cannot be read.
std::string computerName();
// The login name of the user running the program; "" when it cannot be read.
std::string userName();

// The program file running, and the day it was written.
std::filesystem::path programFile();
Date programFileDate();

}  // namespace rt::os

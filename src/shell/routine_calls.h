#pragma once

#include <string_view>
#include <vector>

#include "rt/core/value.h"

namespace shell {

// Runs a routine of another subsystem by its system name; a routine that is
// not registered (its subsystem not built in) does nothing and gives nil.
rt::Value callIfRegistered(std::string_view name, std::vector<rt::Value>&& arguments = {});

}  // namespace shell

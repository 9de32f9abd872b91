#pragma once

#include <string_view>

#include "textmode/frames/value_names.h"

namespace screens::var {

using namespace frames::var;

}  // namespace screens::var

#pragma once

#include "rt/core/together.h"

namespace rt::db {

// Threads an index build spreads its work over: past four, the memory's speed
// bounds what more of them could add.
unsigned buildThreads();

}  // namespace rt::db

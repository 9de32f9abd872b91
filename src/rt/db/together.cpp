/*
 * Sizes a build's threads: a hardware count of 0 (unknown) gives 1, 16 gives 4.
 */
#include "rt/db/internal/together.h"

#include <algorithm>
#include <thread>

namespace rt::db {

unsigned buildThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

}  // namespace rt::db

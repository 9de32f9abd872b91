#pragma once

#include <functional>

namespace rt::db {

// Threads an index build spreads its work over: past four, the memory's speed
// bounds what more of them could add.
unsigned buildThreads();

// Runs `work` on `threads` threads at once, this one among them; once all have
// ended, the first failure among them is thrown on here.
void runTogether(unsigned threads, const std::function<void()>& work);

}  // namespace rt::db

#pragma once

#include <functional>

namespace rt {

// Runs `work` on `threads` threads at once, this one among them; once all have
// ended, the first failure among them is thrown on here.
void runTogether(unsigned threads, const std::function<void()>& work);

// Ends the threads that wait for the next run between runs, and waits for
// them; the next run starts them anew. For a fork, which must take no
// thread along: one that holds a lock at the fork holds it in the child for
// ever.
void endWaitingThreads();

}  // namespace rt

#pragma once

#include <functional>

namespace rt {

// Runs `work` on `threads` threads at once, this one among them; once all have
// ended, the first failure among them is thrown on here.
void runTogether(unsigned threads, const std::function<void()>& work);

}  // namespace rt

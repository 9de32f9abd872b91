#include "rt/db/internal/together.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace rt::db {

unsigned buildThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

void runTogether(unsigned threads, const std::function<void()>& work) {
  std::exception_ptr failure;
  std::mutex failing;
  auto guarded = [&] {
    try {
      work();
    } catch (...) {
      std::lock_guard guard(failing);
      if (!failure) failure = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (unsigned helper = 1; helper < threads; ++helper) helpers.emplace_back(guarded);
    guarded();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace rt::db

/*
 * Keeps the process id in an atomic that a fork handler renews in the child; without that handler,
 * each call asks getpid() afresh.
 */
#include "rt/core/this_process.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

namespace rt {

namespace {

std::atomic<int> id{0};

void learn() { id.store(static_cast<int>(::getpid()), std::memory_order_relaxed); }

}  // namespace

int thisProcess() {
  static const bool toldOfForks = (learn(), ::pthread_atfork(nullptr, nullptr, learn) == 0);
  return toldOfForks ? id.load(std::memory_order_relaxed) : static_cast<int>(::getpid());
}

}  // namespace rt

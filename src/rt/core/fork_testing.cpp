/*
 * Forks the test process once a single thread is left, judging by the system's list under
 * /proc/self/task. forkAlone ends the waiting threads, polls that list until the others are gone
 * or the deadline passes, and then forks or records a test failure.
 */
#include "rt/core/fork_testing.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "rt/core/together.h"

namespace rt::testing {

std::vector<std::string> threadsOfThisProcess() {
  std::vector<std::string> threads;
  std::error_code ec;
  // The error_code forms keep a thread that vanishes during the walk from raising an exception.
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name;
    // If the thread has ended since it was listed, the name stays empty but its id is still
    // reported.
    std::getline(std::ifstream(it->path() / "comm"), name);
    threads.push_back(name + " (" + it->path().filename().string() + ")");
  }
  return threads;
}

pid_t forkAlone() {
  // This has to come before the polling, which only watches and ends no thread itself.
  endWaitingThreads();
  // A thread just joined may be on the system's list for a moment longer,
  // still freeing its memory: longer still on a machine busy with builds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::vector<std::string> threads = threadsOfThisProcess();
  while (threads.size() > 1 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    threads = threadsOfThisProcess();
  }
  if (threads.size() > 1) {
    std::string names;
    for (const std::string& thread : threads) names += (names.empty() ? "" : ", ") + thread;
    ADD_FAILURE() << "no fork of a process of " << threads.size()
                  << " threads, whose child could wait for ever on a lock one of them holds: " << names
                  << ". End the thread before the fork, or run the station as a new process (runAtStation).";
    return -1;
  }
  return ::fork();
}

}  // namespace rt::testing

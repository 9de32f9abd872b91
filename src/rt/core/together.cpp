#include "rt/core/together.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "rt/core/this_process.h"

namespace rt {

namespace {

// Threads kept waiting for work, so that a short run (a store handing its
// files to the disk) does not pay for starting threads each time. They wait
// on to the end of the program, or until they are ended.
class Helpers {
 public:
  // A child forked from this process has none of its threads: it starts its own.
  static Helpers& ofThisProcess() {
    static std::mutex choosing;
    static int owner = 0;
    static Helpers* helpers = nullptr;
    std::lock_guard lock(choosing);
    if (owner != thisProcess()) {
      owner = thisProcess();
      helpers = new Helpers;
    }
    return *helpers;
  }

  // Hands them `work` for `count` of them to run; false when they are busy
  // with another run, and the caller starts threads of its own.
  bool start(unsigned count, const std::function<void()>& work) {
    std::unique_lock lock(mutex_);
    if (work_) return false;
    while (started_ < count) {
      threads_.emplace_back(&Helpers::serve, this);
      ++started_;
    }
    // A thread still starting when the run has ended (one helper may do all
    // of it) may hold a lock of the memory allocator, which a child forked
    // then would find held for ever.
    serving_.wait(lock, [&] { return waiting_ == started_; });
    work_ = &work;
    wanted_ = count;
    wake_.notify_all();
    return true;
  }

  void wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return wanted_ == 0 && running_ == 0; });
    work_ = nullptr;
  }

  // Between runs: every helper ends, and is joined.
  void end() {
    std::vector<std::thread> ending;
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
      ending.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& thread : ending) thread.join();
    std::lock_guard lock(mutex_);
    ending_ = false;
    started_ = 0;
    waiting_ = 0;
  }

 private:
  void serve() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    serving_.notify_all();
    for (;;) {
      wake_.wait(lock, [&] { return wanted_ > 0 || ending_; });
      if (wanted_ == 0) return;
      --wanted_;
      ++running_;
      const std::function<void()>& work = *work_;
      lock.unlock();
      work();
      lock.lock();
      --running_;
      if (wanted_ == 0 && running_ == 0) done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::condition_variable serving_;
  const std::function<void()>* work_ = nullptr;
  std::vector<std::thread> threads_;
  bool ending_ = false;
  unsigned started_ = 0;
  unsigned waiting_ = 0;
  unsigned wanted_ = 0;
  unsigned running_ = 0;
};

}  // namespace

void endWaitingThreads() { Helpers::ofThisProcess().end(); }

void runTogether(unsigned threads, const std::function<void()>& work) {
  std::exception_ptr failure;
  std::mutex failing;
  const std::function<void()> guarded = [&] {
    try {
      work();
    } catch (...) {
      std::lock_guard guard(failing);
      if (!failure) failure = std::current_exception();
    }
  };
  Helpers& helpers = Helpers::ofThisProcess();
  if (threads > 1 && helpers.start(threads - 1, guarded)) {
    guarded();
    helpers.wait();
  } else {
    std::vector<std::jthread> own;
    for (unsigned helper = 1; helper < threads; ++helper) own.emplace_back(guarded);
    guarded();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace rt

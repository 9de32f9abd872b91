/*
 * Compresses one batch of streams at a time on a worker thread while the caller goes on. start()
 * swaps the batch in and wakes the worker; take() returns the results, doing the work itself if
 * the worker has not begun. Each start() must be followed by take() before the next, and state_,
 * guarded by the mutex, says which thread may touch the buffers.
 */
#include "rt/printer/internal/background_compressor.h"

#include <cassert>
#include <utility>

namespace rt::printer {

// The worker may run before this constructor ends, so whatever run() uses must be initialized
// before worker_.
BackgroundCompressor::BackgroundCompressor(Compress compress)
    : compress_(std::move(compress)), worker_([this] { run(); }) {}

BackgroundCompressor::~BackgroundCompressor() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void BackgroundCompressor::start(std::vector<QByteArray>& streams) {
  {
    std::lock_guard lock(mutex_);
    assert(state_ == State::Idle);
    streams_.swap(streams);
    state_ = State::Handed;
  }
  changed_.notify_all();
  // The caller now holds the previous batch's buffers; emptying them keeps their capacity for
  // reuse.
  for (QByteArray& stream : streams) stream.resize(0);
}

const std::vector<QByteArray>& BackgroundCompressor::take() {
  std::unique_lock lock(mutex_);
  if (state_ == State::Handed) {
    // The worker has not been given a processor yet: waiting for it could
    // take longer than doing the work here.
    state_ = State::Idle;
    // With the state Idle again, a worker waking now goes back to waiting.
    lock.unlock();
    compressAll();
    return out_;
  }
  changed_.wait(lock, [this] { return state_ != State::Working; });
  state_ = State::Idle;
  // The exchange clears the failure, so it is thrown once only.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return out_;
}

void BackgroundCompressor::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || state_ == State::Handed; });
    if (stopping_) return;
    state_ = State::Working;
    lock.unlock();
    std::exception_ptr failure;
    try {
      compressAll();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    failure_ = failure;
    state_ = State::Done;
    changed_.notify_all();
  }
}

void BackgroundCompressor::compressAll() {
  out_.resize(streams_.size());
  for (std::size_t i = 0; i < streams_.size(); ++i) compress_(streams_[i], out_[i]);
}

}  // namespace rt::printer

#pragma once

#include <QByteArray>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt::printer {

// Compresses streams on a thread of its own, so that the run lays out the
// next pages meanwhile; one batch at a time, as waking the thread costs
// about as much as compressing a few kilobytes. Buffers are swapped, not
// copied: the streams handed over come back, emptied, with the next batch.
class BackgroundCompressor {
 public:
  using Compress = std::function<void(const QByteArray& data, QByteArray& out)>;

  explicit BackgroundCompressor(Compress compress);
  // Waits for a batch being compressed; its result is dropped.
  ~BackgroundCompressor();
  BackgroundCompressor(const BackgroundCompressor&) = delete;
  BackgroundCompressor& operator=(const BackgroundCompressor&) = delete;

  // Takes the streams and leaves in their place the empty buffers of the
  // batch before, with their room. That batch's result must be taken.
  void start(std::vector<QByteArray>& streams);
  // The compressed bytes of the batch handed over last, stream by stream,
  // kept until the next start: waited for, or made here if the worker has
  // not begun them. What the compression threw is thrown here.
  [[nodiscard]] const std::vector<QByteArray>& take();

 private:
  enum class State { Idle, Handed, Working, Done };

  void run();
  void compressAll();

  Compress compress_;
  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::Idle;
  bool stopping_ = false;
  // Owned by the worker while it works, by the caller otherwise.
  std::vector<QByteArray> streams_;
  std::vector<QByteArray> out_;
  std::exception_ptr failure_;
  // Last, so that it starts once the rest is there.
  std::thread worker_;
};

}  // namespace rt::printer

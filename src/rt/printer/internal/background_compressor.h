#pragma once

#include <QByteArray>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace rt::printer {

// Compresses one stream at a time on a thread of its own, so that the run
// lays out the next page meanwhile. Buffers are swapped, not copied: the
// stream handed over comes back, emptied, with the next hand-over.
class BackgroundCompressor {
 public:
  using Compress = std::function<void(const QByteArray& data, QByteArray& out)>;

  explicit BackgroundCompressor(Compress compress);
  // Waits for a stream being compressed; its result is dropped.
  ~BackgroundCompressor();
  BackgroundCompressor(const BackgroundCompressor&) = delete;
  BackgroundCompressor& operator=(const BackgroundCompressor&) = delete;

  // Takes the stream and leaves in its place an empty buffer with the room
  // of one handed over before. The result of the last one must be taken.
  void start(QByteArray& data);
  // The compressed bytes of the stream handed over last, kept until the next
  // start: waited for, or made here if the worker has not begun them. What
  // the compression threw is thrown here.
  [[nodiscard]] const QByteArray& take();

 private:
  enum class State { Idle, Handed, Working, Done };

  void run();

  Compress compress_;
  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::Idle;
  bool stopping_ = false;
  // Owned by the worker while it works, by the caller otherwise.
  QByteArray data_;
  QByteArray out_;
  std::exception_ptr failure_;
  // Last, so that it starts once the rest is there.
  std::thread worker_;
};

}  // namespace rt::printer

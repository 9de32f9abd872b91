/*
 * Runs batches through the compressor with a function that reverses bytes, so that each result is
 * easy to foretell. The tests cover reuse of buffers over many batches, exceptions on either
 * thread, and destruction during work. Where the outcome depends on which thread does the work, a
 * test waits on a counter or a promise to fix the order.
 */
#include "rt/printer/internal/background_compressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <stdexcept>
#include <thread>

namespace rt::printer {
namespace {

void reversed(const QByteArray& data, QByteArray& out) {
  out = data;
  std::reverse(out.begin(), out.end());
}

TEST(BackgroundCompressorTest, EachResultIsThatOfTheBatchHandedOverLastAndItsBuffersComeBackEmpty) {
  BackgroundCompressor compressor(reversed);
  std::vector<QByteArray> batch;
  std::size_t before = 0;
  for (int number = 1; number <= 40; ++number) {
    // The batches have 2, 3, 4, 1 streams and so on, so the buffer lists both grow and shrink.
    batch.resize(static_cast<std::size_t>(number % 4 + 1));
    std::vector<QByteArray> expected;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      batch[i] = "Seite " + QByteArray::number(number) + '.' + QByteArray::number(i) + QByteArray(number * 100, 'x');
      reversed(batch[i], expected.emplace_back());
    }
    compressor.start(batch);
    // The batch before comes back, its buffers empty with their room.
    ASSERT_EQ(batch.size(), before) << number;
    for (const QByteArray& buffer : batch) {
      EXPECT_TRUE(buffer.isEmpty()) << number;
      // The batch before had at least (number - 1) * 100 bytes in each stream; in the first round
      // nothing comes back.
      EXPECT_GE(buffer.capacity(), (number - 1) * 100) << number;
    }
    EXPECT_EQ(compressor.take(), expected) << number;
    before = expected.size();
  }
}

TEST(BackgroundCompressorTest, WhatTheCompressionThrowsIsThrownToTheRunAndTheNextBatchStillCompresses) {
  // Taken at once, a batch may be compressed by whichever thread comes
  // first; taken after the worker began it, by the worker.
  for (const bool worker : {false, true}) {
    std::atomic<int> calls = 0;
    BackgroundCompressor compressor([&](const QByteArray& data, QByteArray& out) {
      // "eins" and "zwei" are calls 1 and 2, so "drei" is the one that fails.
      if (++calls == 3) throw std::bad_alloc();
      if (data == "kaputt") throw std::runtime_error("kaputt");
      reversed(data, out);
    });
    auto handOver = [&](std::vector<QByteArray> batch) {
      // The batch before has been taken, so the count stands still until this one is begun. Once
      // it rises with `worker` set, the worker owns the batch and take() cannot do it itself.
      const int before = calls;
      compressor.start(batch);
      while (worker && calls == before) std::this_thread::yield();
    };
    handOver({"eins", "zwei"});
    EXPECT_EQ(compressor.take(), (std::vector<QByteArray>{"snie", "iewz"})) << worker;
    handOver({"drei"});
    EXPECT_THROW((void)compressor.take(), std::bad_alloc) << worker;
    handOver({"vier", "kaputt"});
    EXPECT_THROW((void)compressor.take(), std::runtime_error) << worker;
    // Neither failure may linger: this batch must give its own result.
    handOver({"fuenf"});
    EXPECT_EQ(compressor.take(), std::vector<QByteArray>{"fneuf"}) << worker;
  }
}

TEST(BackgroundCompressorTest, DroppedWhileABatchIsCompressedItWaitsForItAndEnds) {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> calls = 0;
  std::atomic<bool> finished = false;
  // Declared outside the block, since it must outlive the compressor and be joined after it.
  std::thread releaser;
  {
    BackgroundCompressor compressor([&](const QByteArray& data, QByteArray& out) {
      ++calls;
      // A second call would throw here, as a promise can be set only once.
      entered.set_value();
      released.wait();
      reversed(data, out);
      finished = true;
    });
    std::vector<QByteArray> batch{QByteArray(1 << 20, 'x')};
    compressor.start(batch);
    // From here on the worker is inside the compression, so the destructor meets a batch in work.
    entered.get_future().wait();
    // The release comes from another thread because this one will be blocked in the destructor.
    releaser = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      release.set_value();
    });
  }
  // True only if the destructor waited for the compression to end.
  EXPECT_TRUE(finished);
  EXPECT_EQ(calls, 1);
  releaser.join();

  // Nothing handed over, or its result already taken: it ends at once.
  BackgroundCompressor idle(reversed);
  // Both are destroyed at the end of the test; a worker that missed the stop would show as a hang.
  BackgroundCompressor taken(reversed);
  std::vector<QByteArray> batch{"eins"};
  taken.start(batch);
  EXPECT_EQ(taken.take(), std::vector<QByteArray>{"snie"});
}

}  // namespace
}  // namespace rt::printer

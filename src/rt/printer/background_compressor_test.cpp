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

TEST(BackgroundCompressorTest, EachResultIsThatOfTheStreamHandedOverLastAndItsBufferComesBackEmpty) {
  BackgroundCompressor compressor(reversed);
  QByteArray page;
  for (int number = 1; number <= 50; ++number) {
    page = "Seite " + QByteArray::number(number) + QByteArray(number * 100, 'x');
    QByteArray expected;
    reversed(page, expected);
    compressor.start(page);
    EXPECT_TRUE(page.isEmpty()) << number;
    // The page before comes back, with its room for the next one.
    if (number > 1) {
      EXPECT_GE(page.capacity(), expected.size() - 100) << number;
    }
    EXPECT_EQ(compressor.take(), expected) << number;
  }
}

TEST(BackgroundCompressorTest, WhatTheCompressionThrowsIsThrownToTheRunAndTheNextStreamStillCompresses) {
  // Taken at once, a stream may be compressed by whichever thread comes
  // first; taken after the worker began it, by the worker.
  for (const bool worker : {false, true}) {
    std::atomic<int> calls = 0;
    BackgroundCompressor compressor([&](const QByteArray& data, QByteArray& out) {
      if (++calls == 2) throw std::bad_alloc();
      if (data == "kaputt") throw std::runtime_error("kaputt");
      reversed(data, out);
    });
    auto handOver = [&](QByteArray page) {
      const int before = calls;
      compressor.start(page);
      while (worker && calls == before) std::this_thread::yield();
    };
    handOver("eins");
    EXPECT_EQ(compressor.take(), "snie") << worker;
    handOver("zwei");
    EXPECT_THROW((void)compressor.take(), std::bad_alloc) << worker;
    handOver("kaputt");
    EXPECT_THROW((void)compressor.take(), std::runtime_error) << worker;
    handOver("drei");
    EXPECT_EQ(compressor.take(), "ierd") << worker;
  }
}

TEST(BackgroundCompressorTest, DroppedWhileAStreamIsCompressedItWaitsForItAndEnds) {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> calls = 0;
  std::atomic<bool> finished = false;
  std::thread releaser;
  {
    BackgroundCompressor compressor([&](const QByteArray& data, QByteArray& out) {
      ++calls;
      entered.set_value();
      released.wait();
      reversed(data, out);
      finished = true;
    });
    QByteArray page(1 << 20, 'x');
    compressor.start(page);
    entered.get_future().wait();
    releaser = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      release.set_value();
    });
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(calls, 1);
  releaser.join();

  // Nothing handed over, or its result already taken: it ends at once.
  BackgroundCompressor idle(reversed);
  BackgroundCompressor taken(reversed);
  QByteArray page = "eins";
  taken.start(page);
  EXPECT_EQ(taken.take(), "snie");
}

}  // namespace
}  // namespace rt::printer

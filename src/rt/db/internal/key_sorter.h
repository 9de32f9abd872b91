#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "rt/os/file.h"

namespace rt::db {

// Sorts the items of an index build: fixed-length byte strings compared as
// bytes (the key's collation weights, then the record number big-endian).
// Items are kept in 8-byte words, padded, and sorted where they lie, so that a
// comparison reads one item after the other rather than jumping about the
// memory. Memory stays within the run size: beyond it, sorted runs go to
// scratch files beside the index and are merged as they are read.
class KeySorter {
 public:
  static constexpr std::size_t kRunBytes = 64u << 20;

  KeySorter(std::size_t itemSize, std::filesystem::path scratch, std::size_t runBytes = kRunBytes);
  ~KeySorter();
  KeySorter(const KeySorter&) = delete;
  KeySorter& operator=(const KeySorter&) = delete;

  // Room for this many items (or a run's worth) at once.
  void reserve(std::uint64_t items);
  void add(const char* item);
  // Room for `items` more (at most `capacity()`), `stride()` bytes apart, to
  // be filled before the next call; they may be filled from several threads.
  [[nodiscard]] char* place(std::size_t items);
  std::size_t capacity() const { return capacity_; }
  std::size_t stride() const { return words_ * 8; }
  std::uint64_t count() const { return count_; }
  // After the last add: the items in order, one a call; nullptr past the last.
  void finish();
  const char* next();

 private:
  struct Run;
  struct Later;
  void sortBuffer();
  void writeRun();

  std::size_t itemSize_;
  std::size_t words_;  // per item, a power of two
  std::size_t capacity_;
  std::filesystem::path scratch_;
  std::vector<std::uint64_t> buffer_;
  std::size_t items_ = 0;
  std::size_t served_ = 0;
  std::uint64_t count_ = 0;
  std::vector<std::unique_ptr<Run>> runs_;
  std::vector<Run*> heap_;
};

}  // namespace rt::db

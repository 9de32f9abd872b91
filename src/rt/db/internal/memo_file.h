#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rt/os/file.h"

namespace rt::db {

// A dBASE III memo file: 512-byte blocks, block 0 holding the number of the
// next free block; each text starts on a block of its own and ends with 0x1A 0x1A.
// New texts go to the end of the file: the stored number is only checked, so
// that a damaged one cannot send a write far beyond the end.
class MemoFile {
 public:
  static constexpr std::size_t kBlockSize = 512;
  // Far beyond any note or letter: a text without its end mark stops here.
  static constexpr std::size_t kMaxText = 1 << 20;

  static MemoFile open(const std::filesystem::path& path, bool exclusive);
  // A memo file with its header block only.
  static MemoFile create(const std::filesystem::path& path, bool exclusive);

  // A Data error naming the file for a block past its end or a text longer
  // than kMaxText.
  std::string read(std::uint32_t block) const;
  // Writes the text to new blocks at the end and gives the first one; 0 for an
  // empty text. Old blocks are never overwritten (only a pack reclaims them).
  // A Limit error for a text longer than kMaxText.
  std::uint32_t write(std::string_view text);
  // What is wrong with the header: a next free block beyond the end.
  std::vector<std::string> check() const;
  // Drops every text.
  void clear();
  void flush() { file_.flush(); }
  os::File& file() { return file_; }

 private:
  MemoFile(os::File file, bool exclusive) : file_(std::move(file)), exclusive_(exclusive) {}
  std::uint32_t nextFree() const;

  os::File file_;
  bool exclusive_;
};

}  // namespace rt::db

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "rt/os/file.h"

namespace rt::db {

// A dBASE III memo file: 512-byte blocks, block 0 holding the number of the
// next free block; each text starts on a block of its own and ends with 0x1A 0x1A.
class MemoFile {
 public:
  static constexpr std::size_t kBlockSize = 512;

  static MemoFile open(const std::filesystem::path& path, bool exclusive);
  // A memo file with its header block only.
  static MemoFile create(const std::filesystem::path& path, bool exclusive);

  // A Data error naming the file for a block past its end.
  std::string read(std::uint32_t block) const;
  // Writes the text to new blocks at the end and gives the first one; 0 for an
  // empty text. Old blocks are never overwritten (only a pack reclaims them).
  std::uint32_t write(std::string_view text);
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

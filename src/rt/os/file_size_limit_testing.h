#pragma once

#include <cstdint>

namespace rt::os::testing {

// While it lives, no file this process writes grows past `bytes`: a write
// beyond fails as it does on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  void (*signalBefore_)(int);
  std::uint64_t before_;
};

}  // namespace rt::os::testing

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace rt::os {

// A read-only mapping of an open file, shared with every other open of it:
// what any of them writes shows in it at once, as it does for a read. A read
// through it makes no system call while it stays within the part of the file
// known to be there; past that the file's length is asked for again, and the
// mapping made anew when the file outgrew it. The mappings made before stay
// until this one goes, so that several threads may read at once. A file that
// another program cuts meanwhile is read as cut, never past its end.
class ReadMap {
 public:
  // Nothing where the file system may keep mapped pages that another machine
  // has changed since (network file systems), or where it maps nothing.
  static std::unique_ptr<ReadMap> of(int fd);
  ~ReadMap();
  ReadMap(const ReadMap&) = delete;
  ReadMap& operator=(const ReadMap&) = delete;

  // Copies the bytes [offset, offset + size) of the file into `buffer`;
  // false when the file does not reach that far.
  [[nodiscard]] bool read(std::uint64_t offset, void* buffer, std::size_t size);
  // Before the file is cut to `length`: nothing past it is read through the map.
  void shorten(std::uint64_t length);
  // Whether the file system makes every write to a mapped file dearer, so
  // that a file written to is better read without the mapping.
  bool dearerWrites() const { return dearerWrites_; }

 private:
  struct Region {
    const char* base;
    std::uint64_t length;
  };

  ReadMap(int fd, bool dearerWrites) : fd_(fd), dearerWrites_(dearerWrites) {}
  // Where the bytes stand in memory; nullptr when the file does not reach that far.
  const char* view(std::uint64_t offset, std::uint64_t size);
  const char* grow(std::uint64_t offset, std::uint64_t end);

  int fd_;
  bool dearerWrites_;
  std::mutex growing_;
  std::deque<Region> regions_;
  std::atomic<const Region*> current_{nullptr};
  // The bytes of the file known to be there.
  std::atomic<std::uint64_t> reach_{0};
};

}  // namespace rt::os

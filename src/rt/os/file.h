#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace rt::os {

class ReadMap;

// An open file with byte-range locks. Locks belong to this open file, not to
// the process: two File objects on one path conflict exactly as two
// workstations on a shared drive do, and closing one keeps the other's locks.
class File {
 public:
  enum class Access { Read, ReadWrite };

  File();
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // A File error naming the path when the file cannot be opened.
  static File open(const std::filesystem::path& path, Access access);
  // Creates the file, or empties an existing one.
  static File create(const std::filesystem::path& path);
  // Opens the file for reading and writing, creating an empty one when there
  // is none; never empties it.
  static File openOrCreate(const std::filesystem::path& path);

  // Which file this is, whatever name it was opened by: equal for every open
  // of one file, and the same order for every process.
  struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const Identity&) const = default;
  };

  bool isOpen() const { return fd_ >= 0; }
  Identity identity() const { return identity_; }
  const std::filesystem::path& path() const { return path_; }
  void close();
  // Gives the file another name, replacing a file there; it stays open with its locks.
  void rename(const std::filesystem::path& to);

  // Once the file has been read often enough to repay it, reads take the
  // bytes from a mapping of the file, without a system call each, and see
  // what any open of the file writes at once, as before; not on a network
  // file system, whose client may keep mapped pages that another machine
  // changed. Where a mapping makes every write to the file dearer (btrfs,
  // ZFS), only until the first write through this open. Several threads may
  // read at once.
  void mapReads();
  // Reads up to `size` bytes; fewer at the end of the file.
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) const;
  void writeAt(std::uint64_t offset, const void* data, std::size_t size);
  std::uint64_t size() const;
  void truncate(std::uint64_t size);
  // Hands the written bytes to the disk.
  void flush();

  // One attempt, no waiting; a range held by another open file refuses it.
  bool tryLock(std::uint64_t offset, std::uint64_t length, bool exclusive = true);
  void unlock(std::uint64_t offset, std::uint64_t length);
  // Whether another open file holds a lock that overlaps the range.
  bool lockedElsewhere(std::uint64_t offset, std::uint64_t length) const;

 private:
  friend class SyncGroup;

  void identify();
  // Every file of its file system to the disk, counted as `files` syncs;
  // false when refused.
  [[nodiscard]] bool syncFileSystem(std::uint64_t files);
  ReadMap* map() const { return map_.load(std::memory_order_acquire); }
  void dropMap();

  int fd_ = -1;
  Identity identity_;
  std::filesystem::path path_;
  bool mapWanted_ = false;
  bool written_ = false;
  // Owned; made by the one read that reaches the count, seen by every other.
  mutable std::atomic<ReadMap*> map_{nullptr};
  mutable std::atomic<std::uint64_t> unmappedReads_{0};
};

// Hands what was written to an open file descriptor to the disk; false when
// the disk refuses it (full, or gone).
[[nodiscard]] bool handToDisk(int descriptor);

// Changes by host path for files the table layer puts in place of others:
// the rename replaces what is there; a File error naming the path when refused.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Nothing happens when the file is not there.
void removeFile(const std::filesystem::path& path);
// Whether a file or folder is there by its host path; false when that cannot be told.
bool present(const std::filesystem::path& path);
// Hands the folder's names (files made, renamed, removed) to the disk.
void flushFolder(const std::filesystem::path& folder);
// Files and folders handed to the disk at once: on a disk of this machine
// that has little else to write, in one sync of its file system; else all
// are asked of the system in one call and waited for together, so that a
// store of many files waits about as long as for a few, on a local disk as on
// a share that takes requests side by side.
class SyncGroup {
 public:
  // The file stays open until run() has ended; two opens of one file are handed once.
  void add(File& file) { files_.push_back(&file); }
  void addFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
  // A File error naming one the disk refused, once every sync has ended.
  void run();

 private:
  [[nodiscard]] static bool syncFileSystem(const std::vector<File*>& files,
                                           const std::vector<std::filesystem::path>& folders);

  std::vector<File*> files_;
  std::vector<std::filesystem::path> folders_;
};

// How often this process has handed a file or folder to the disk: on a shared
// network drive each costs milliseconds, so a store is measured by them.
std::uint64_t diskSyncs();

// How often this process asked the system to open a file or folder, to look
// at one (its size or identity, whether a name is there, what a watched
// folder was told) and to lock or unlock a range of a file: on a shared
// network drive each is a round trip to the server, so that a store is
// measured by them as by its syncs.
struct Requests {
  std::uint64_t opens = 0;
  std::uint64_t looks = 0;
  std::uint64_t locks = 0;
};
Requests requests();

// Runs before every change to a file made through this layer (write,
// truncation, creation, rename, removal), so that a test can cut a run off
// at each of them; nullptr, the default, runs nothing.
using ChangeHook = void (*)(const std::filesystem::path& file);
void setChangeHook(ChangeHook hook);

}  // namespace rt::os

#include "rt/os/internal/read_map.h"

#include "rt/os/internal/mapped_copy.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace rt::os {

namespace {

// A client of these may serve mapped pages from its own cache after another
// machine wrote the file; a read goes to the server.
constexpr std::array<long, 10> kNetworkFileSystems = {
    NFS_SUPER_MAGIC,  SMB_SUPER_MAGIC, CIFS_SUPER_MAGIC, SMB2_SUPER_MAGIC, FUSE_SUPER_MAGIC,
    CEPH_SUPER_MAGIC, AFS_SUPER_MAGIC, AFS_FS_MAGIC,     CODA_SUPER_MAGIC, V9FS_MAGIC};

constexpr long kZfsMagic = 0x2fc12fc1;

// On these every write to a file that some process maps costs more (btrfs:
// about a third more for a record written; ZFS copies it into the mapped
// pages besides its own cache).
constexpr std::array<long, 2> kDearerWrites = {BTRFS_SUPER_MAGIC, kZfsMagic};

// Room for the file to grow before it is mapped anew.
constexpr std::uint64_t kLeastRegion = 1 << 20;

}  // namespace

std::unique_ptr<ReadMap> ReadMap::of(int fd) {
  struct statfs system {};
  if (::fstatfs(fd, &system) != 0) return nullptr;
  const long type = static_cast<long>(system.f_type);
  if (std::find(kNetworkFileSystems.begin(), kNetworkFileSystems.end(), type) != kNetworkFileSystems.end())
    return nullptr;
  const bool dearerWrites = std::find(kDearerWrites.begin(), kDearerWrites.end(), type) != kDearerWrites.end();
  return std::unique_ptr<ReadMap>(new ReadMap(fd, dearerWrites));
}

ReadMap::~ReadMap() {
  for (const Region& region : regions_)
    ::munmap(const_cast<char*>(region.base), static_cast<std::size_t>(region.length));
}

bool ReadMap::read(std::uint64_t offset, void* buffer, std::size_t size) {
  const char* bytes = view(offset, size);
  if (!bytes) return false;
  if (copyMapped(buffer, bytes, size)) return true;
  // Another program cut the file: its length is asked for again.
  shorten(0);
  return false;
}

const char* ReadMap::view(std::uint64_t offset, std::uint64_t size) {
  if (offset > std::numeric_limits<std::uint64_t>::max() - size) return nullptr;
  const std::uint64_t end = offset + size;
  const Region* region = current_.load(std::memory_order_acquire);
  if (region && end <= region->length && end <= reach_.load(std::memory_order_acquire)) return region->base + offset;
  return grow(offset, end);
}

const char* ReadMap::grow(std::uint64_t offset, std::uint64_t end) {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return nullptr;
  const auto length = static_cast<std::uint64_t>(info.st_size);
  if (end > length) return nullptr;
  std::lock_guard<std::mutex> guard(growing_);
  const Region* region = current_.load(std::memory_order_acquire);
  if (!region || length > region->length) {
    const std::uint64_t room = std::max(kLeastRegion, length * 2);
    // Through an open of its own, never the one the locks are held on: a
    // mapping goes with the process's memory, which whoever reads that memory
    // (a process monitor) may hold a while after the process is gone, and a
    // station cut off would look alive that long.
    const int own = ::open(("/proc/self/fd/" + std::to_string(fd_)).c_str(), O_RDONLY | O_CLOEXEC);
    if (own < 0) return nullptr;
    void* base = ::mmap(nullptr, static_cast<std::size_t>(room), PROT_READ, MAP_SHARED, own, 0);
    ::close(own);
    if (base == MAP_FAILED) return nullptr;
    region = &regions_.emplace_back(Region{static_cast<const char*>(base), room});
    current_.store(region, std::memory_order_release);
  }
  reach_.store(length, std::memory_order_release);
  return region->base + offset;
}

void ReadMap::shorten(std::uint64_t length) {
  if (length < reach_.load(std::memory_order_acquire)) reach_.store(length, std::memory_order_release);
}

}  // namespace rt::os

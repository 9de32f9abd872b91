/*
 * Tells by the file system type that fstatfs reports whether an open file is on a local disk; a
 * failed call or an unlisted type counts as not local.
 */
#include "rt/os/internal/local_disk.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace rt::os {

namespace {

constexpr std::array<long, 4> kLocalFileSystems = {EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC};

}  // namespace

bool onLocalDisk(int descriptor) {
  struct statfs system {};
  if (::fstatfs(descriptor, &system) != 0) return false;
  return std::find(kLocalFileSystems.begin(), kLocalFileSystems.end(), static_cast<long>(system.f_type)) !=
         kLocalFileSystems.end();
}

}  // namespace rt::os

#include "rt/os/memory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt::os {

void keepLargeBlocks() {
#if defined(__GLIBC__)
  // Fixed limits also end the allocator's own raising of them, which would
  // give each new block to the heap top and trim it off again when freed.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace rt::os

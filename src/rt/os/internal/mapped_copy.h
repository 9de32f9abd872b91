#pragma once

#include <cstddef>

namespace rt::os {

// Copies `size` bytes out of a file's mapping; false, with the copy cut
// short, when a page of it is no longer backed by the file because another
// program has cut the file meanwhile. A touch of such a page would otherwise
// end the process.
[[nodiscard]] bool copyMapped(void* to, const char* from, std::size_t size);

}  // namespace rt::os

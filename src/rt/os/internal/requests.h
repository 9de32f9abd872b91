#pragma once

#include <cstdint>

namespace rt::os {

// Counts a request to the system, as requests() (file.h) tells them.
enum class Request { Open, Look, Lock };
void counted(Request request);

// Counts files and folders handed to the disk, as diskSyncs() (file.h) tells them.
void countSyncs(std::uint64_t count);

}  // namespace rt::os

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/date.h"

namespace rt::os {

// Paths here are drive paths or names in the default directory, in CP850
// (see paths.h); dates are days, so that they compare without the time of day.

struct DirectoryEntry {
  std::string name;  // CP850, as the program sees it
  std::filesystem::path path;
  std::uint64_t size = 0;
  Date date;
};

// The files a path names; its last part may hold wildcards ("C:\QIRA\Auf3*.dbf"),
// without them it is the one file of that name. Folders are not listed.
// Sorted by name.
std::vector<DirectoryEntry> listFiles(std::string_view pattern);

bool fileExists(std::string_view path);
bool directoryExists(std::string_view path);
// 0 for a file that is not there.
std::uint64_t fileSize(std::string_view path);
// The day the file was last written; the empty date for a file that is not there.
Date fileDate(std::string_view path);
Date modificationDate(const std::filesystem::path& hostFile);

}  // namespace rt::os

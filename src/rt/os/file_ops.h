#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace rt::os {

// Changes to files by drive path (see paths.h). A file that another open file
// holds a byte-range lock on is in use by a workstation or a work area: it is
// neither erased, renamed nor overwritten, as the shared drive would refuse it.

bool lockedElsewhere(const std::filesystem::path& hostFile);

// Copies one file over a target of that name in any case, keeping the source's
// date as COPY does. False when the source is missing, source and target are
// one file, or the target is locked.
[[nodiscard]] bool copyFile(std::string_view from, std::string_view to);

// COPY: every file the source names (wildcards allowed) into a folder (one
// that exists, or a path ending in a separator), under the names a wildcard
// target gives ("C:\QIRA\t*.db? C:\QIRA\t*.bk?"), or onto one file. The number
// of files copied. Several files onto one file is an Argument error. `done`
// hears of each file once it is dealt with, copied or not.
[[nodiscard]] int copyFiles(std::string_view source, std::string_view target, const std::function<void()>& done = {});

// 0, or -1 when the source is missing or locked or the target exists already.
[[nodiscard]] int renameFile(std::string_view from, std::string_view to);

// 0, or -1 when the file is missing or locked.
[[nodiscard]] int eraseFile(std::string_view path);
// Every file the pattern names that is not locked; the number erased.
[[nodiscard]] int eraseFiles(std::string_view pattern);

// With the folders above it; whether the folder is there afterwards.
[[nodiscard]] bool makeDirectory(std::string_view path);

}  // namespace rt::os

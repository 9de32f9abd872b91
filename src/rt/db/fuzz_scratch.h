#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rt::db {

// A directory of the fuzz target's own for the files it writes, removed when it ends.
inline const std::filesystem::path& fuzzScratchDirectory() {
  // Never destroyed: the removal at exit runs after the statics are gone.
  static const std::filesystem::path& directory = *[] {
    auto* path =
        new std::filesystem::path(std::filesystem::temp_directory_path() / ("qira-fuzz-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*path);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(fuzzScratchDirectory(), ec);
    });
    return path;
  }();
  return directory;
}

}  // namespace rt::db

#include "folder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace bench {

const std::filesystem::path& benchDirectory() {
  // Never destroyed: the removal at exit runs after the statics are gone.
  static const std::filesystem::path& directory = *[] {
    const char* chosen = std::getenv("QIRA_BENCH_DIR");
    auto* path = new std::filesystem::path(chosen ? std::filesystem::path(chosen)
                                                  : std::filesystem::temp_directory_path() /
                                                        ("qira-bench-" + std::to_string(::getpid())));
    std::filesystem::remove_all(*path);
    std::filesystem::create_directories(*path);
    // A folder of our own goes at the end; a chosen one stays to be looked at.
    if (!chosen)
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(benchDirectory(), ec);
      });
    return path;
  }();
  return directory;
}

}  // namespace bench

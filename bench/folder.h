#pragma once

#include <filesystem>

namespace bench {

// Where a benchmark keeps its files: $QIRA_BENCH_DIR or a folder of this
// process's own in the system's temporary directory (removed at the end),
// made empty at the first call, so that two runs at once keep apart.
const std::filesystem::path& benchDirectory();

}  // namespace bench

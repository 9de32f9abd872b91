#pragma once

#include <filesystem>
#include <optional>

namespace rt::db {

// Finishes a replacement of the table (a host path) that a killed process left
// half done, or drops one that had not begun to change it. The table's path
// as its file is spelt afterwards; nothing while a live process is still at
// it: the table is in use.
[[nodiscard]] std::optional<std::filesystem::path> settleReplacement(const std::filesystem::path& table);

// Whether a replacement's mark lies beside the table, spelt as the table's
// name is given: where the table's file is there, it is spelt so.
bool replacementLeft(const std::filesystem::path& table);

}  // namespace rt::db

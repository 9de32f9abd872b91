#pragma once

#include <filesystem>
#include <string_view>

namespace rt::db {

// The extension of a record of renames in the journal folder.
inline constexpr std::string_view kRenamesEnding = ".RPL";

enum class RenamesSettled { Done, Held };

// Finishes the renames a process cut off had recorded, and tells it as a
// store. Held while a live process is at them; `names` then says whether
// they put a file in place of `table`, when one is given.
RenamesSettled settleRenames(const std::filesystem::path& record, const std::filesystem::path* table, bool& names);

}  // namespace rt::db

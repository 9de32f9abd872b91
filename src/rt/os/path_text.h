#pragma once

#include <string>
#include <string_view>

namespace rt::os {

// Drive paths as text ("C:\QIRA\Auf3*.dbf"), taken apart and joined without
// looking at the disk.

// The folder part with its closing separator ("C:\QIRA\"), or the drive ("C:"),
// or "" for a bare name.
std::string_view folderOf(std::string_view path);
// The last part ("Auf3*.dbf").
std::string_view fileNameOf(std::string_view path);
// The folder and a name, with one separator between them.
std::string joinPath(std::string_view folder, std::string_view name);
bool endsWithSeparator(std::string_view path);

}  // namespace rt::os

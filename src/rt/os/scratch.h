#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace rt::os {

// A scratch file of this workstation and process in `folder` (a drive path):
// the prefix, the system number and the process id ("auf3", "01", process 4711
// give "auf3014711"), with "_2", "_3", ... after it when that name is taken.
// The file folder + name + extension is created empty and exclusively, so that
// no other station or process of the data directory gets the same name; the
// prefix stays first, so the check run's patterns ("Auf3*.dbf") still find it.
// Returns the name without folder and extension; a File error when the folder
// takes no new file.
std::string createScratchFile(std::string_view folder, std::string_view prefix, std::string_view systemNumber,
                              std::string_view extension);

// Told of each scratch file (on the host) before it is made, so that what a
// process cut off leaves can be removed by whoever finds it gone. Returns the
// observer it replaces.
using ScratchMade = std::function<void(const std::filesystem::path& file)>;
ScratchMade setScratchMade(ScratchMade observer);

}  // namespace rt::os

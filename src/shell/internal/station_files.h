#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Files of the station's own folder C:\QIRA\ (the settings table, its backup,
// fetched text tables and extra files) are replaced whole: each new file is
// made under its own name in a staging folder, then all are put in place
// together. The record of that lies in the station's own folder whatever the
// data directory is, so that the next start finishes what a cut left.

// Where the new version of a file of C:\QIRA\ is made.
std::string staged(std::string_view file);

// Puts the staged versions of the files in their place, all or none, told
// as `description` should it be cut. False when a rename is refused: the old
// files stand and the staged ones are gone.
[[nodiscard]] bool putInPlace(const std::vector<std::string>& files, const std::string& description);

// Copies `from` onto the station's file `to`, whole or not at all.
[[nodiscard]] bool fetchWhole(std::string_view from, std::string_view to);

// Finishes a replacement a start was cut off in, telling the clerk, and
// erases what a cut left staged. First thing at every start.
void settleStationFiles();

}  // namespace shell

#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace rt::os::testing {

// A fresh folder for a test under the system's temporary folder, its name
// beginning with `stem` ("qira-root"). A station that runs the test over
// (rt/db process_testing) makes the folders of the test process in the same
// order, under the same names, while that process keeps its own aside.
std::filesystem::path newTestFolder(std::string_view stem);

// Every folder newTestFolder made in this process, in order, those removed
// since too.
const std::vector<std::filesystem::path>& testFolders();

// From now on this process makes its n-th folder (from 0) as the n-th of
// `names`, while there are names.
void makeTestFoldersAs(std::vector<std::filesystem::path> names);

}  // namespace rt::os::testing

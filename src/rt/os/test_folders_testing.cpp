/*
 * Hands out empty folders to tests and remembers them in a process-wide list, whose length is also
 * the index of the next folder. While that index lies within the names set by makeTestFoldersAs,
 * the folder gets its given name; after that mkdtemp picks a unique one.
 */
#include "rt/os/test_folders_testing.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace rt::os::testing {

namespace {

std::vector<std::filesystem::path>& made() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

std::vector<std::filesystem::path>& given() {
  static std::vector<std::filesystem::path> names;
  return names;
}

}  // namespace

std::filesystem::path newTestFolder(std::string_view stem) {
  std::filesystem::path folder;
  if (made().size() < given().size()) {
    folder = given()[made().size()];
    // The name may still hold files of an earlier run; a missing folder is no error here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    folder = pattern;
  }
  made().push_back(folder);
  return folder;
}

const std::vector<std::filesystem::path>& testFolders() { return made(); }

void makeTestFoldersAs(std::vector<std::filesystem::path> names) {
  // An empty list restarts the count, so the next folder takes names[0].
  made().clear();
  given() = std::move(names);
}

}  // namespace rt::os::testing

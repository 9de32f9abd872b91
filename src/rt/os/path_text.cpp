/*
 * Splits paths at the one place nameStart finds, so that folderOf and fileNameOf put together give
 * the path back.
 */
#include "rt/os/path_text.h"

namespace rt::os {

namespace {

std::size_t nameStart(std::string_view path) {
  std::size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

}  // namespace

std::string_view folderOf(std::string_view path) { return path.substr(0, nameStart(path)); }

std::string_view fileNameOf(std::string_view path) { return path.substr(nameStart(path)); }

bool endsWithSeparator(std::string_view path) { return !path.empty() && (path.back() == '\\' || path.back() == '/'); }

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  // "C:" and "x.dbf" give "C:x.dbf". An empty folder adds nothing either, as a leading backslash
  // would mean the drive's root.
  if (!joined.empty() && !endsWithSeparator(joined) && !(joined.size() == 2 && joined[1] == ':')) joined += '\\';
  return joined + std::string(name);
}

}  // namespace rt::os

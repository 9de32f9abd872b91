/*
 * Answers questions about files by turning a drive path into a host path and asking the system
 * with stat. Single lookups and listings both end in regularFile, so a folder, a device or a
 * missing file comes out as no entry. A wildcard pattern walks one folder and asks for the details
 * of matching names only.
 */
#include "rt/os/listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <optional>

#include "rt/core/codepage.h"
#include "rt/os/path_text.h"
#include "rt/os/paths.h"
#include "rt/os/wildcard.h"

namespace rt::os {

namespace {

std::optional<DirectoryEntry> regularFile(const std::filesystem::path& path, std::string name) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::tm local{};
  // The day is that of the local time zone: a file written at 23:30 UTC on 1 March is dated 2
  // March where clocks are an hour ahead.
  localtime_r(&st.st_mtime, &local);
  return DirectoryEntry{std::move(name), path, static_cast<std::uint64_t>(st.st_size),
                        Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)};
}

std::optional<DirectoryEntry> entryOf(std::string_view path) {
  std::filesystem::path host = hostPath(path);
  // The name comes from the host path found, so it is spelt as on the disk, not as the caller
  // typed it.
  return regularFile(host, utf8ToCp850(host.filename().string()));
}

}  // namespace

std::vector<DirectoryEntry> listFiles(std::string_view pattern) {
  std::string_view name = fileNameOf(pattern);
  std::vector<DirectoryEntry> files;
  if (!hasWildcards(name)) {
    if (auto entry = entryOf(pattern)) files.push_back(std::move(*entry));
    return files;
  }
  std::error_code ec;
  // A folder that cannot be opened sets `ec`, the loop is not entered and the list stays empty.
  for (auto it = std::filesystem::directory_iterator(hostPath(folderOf(pattern)), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string entryName = utf8ToCp850(it->path().filename().string());
    if (!matchesWildcard(name, entryName)) continue;
    if (auto entry = regularFile(it->path(), std::move(entryName))) files.push_back(std::move(*entry));
  }
  // Byte order, so capitals come before small letters.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return files;
}

bool fileExists(std::string_view path) { return entryOf(path).has_value(); }

bool directoryExists(std::string_view path) {
  std::error_code ec;
  return std::filesystem::is_directory(hostPath(path), ec);
}

std::uint64_t fileSize(std::string_view path) {
  auto entry = entryOf(path);
  return entry ? entry->size : 0;
}

Date fileDate(std::string_view path) {
  auto entry = entryOf(path);
  return entry ? entry->date : Date();
}

Date modificationDate(const std::filesystem::path& hostFile) {
  auto entry = regularFile(hostFile, {});
  return entry ? entry->date : Date();
}

}  // namespace rt::os

/*
 * Copies, renames and erases files given by drive path. The public functions translate paths with
 * hostPath or listFiles and leave copying and erasing to two helpers on host paths, which report
 * refusals as false. Before a file is replaced, renamed or erased, lockedElsewhere opens it afresh
 * and looks for locks, so a lock held through another File in this same process counts too.
 */
#include "rt/os/file_ops.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

#include "rt/core/error.h"
#include "rt/os/file.h"
#include "rt/os/internal/change_hook.h"
#include "rt/os/listing.h"
#include "rt/os/path_text.h"
#include "rt/os/paths.h"
#include "rt/os/wildcard.h"

namespace rt::os {

namespace {

bool copyHostFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return false;
  if (std::filesystem::exists(to, ec)) {
    // equivalent compares the files themselves, so two spellings or links of one file are not
    // copied onto each other.
    if (std::filesystem::equivalent(from, to, ec) || lockedElsewhere(to)) return false;
  }
  if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec)) return false;
  // A date that cannot be set does not undo the copy; the result stays true.
  std::filesystem::last_write_time(to, std::filesystem::last_write_time(from, ec), ec);
  return true;
}

bool eraseHostFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || lockedElsewhere(file)) return false;
  beforeChange(file);
  return std::filesystem::remove(file, ec);
}

}  // namespace

bool lockedElsewhere(const std::filesystem::path& hostFile) {
  try {
    // Offset 0 with length 0 covers the whole file and beyond its end, where locks may also lie. A
    // file that cannot be opened counts as not locked.
    return File::open(hostFile, File::Access::Read).lockedElsewhere(0, 0);
  } catch (const Error&) {
    return false;
  }
}

bool copyFile(std::string_view from, std::string_view to) { return copyHostFile(hostPath(from), hostPath(to)); }

int copyFiles(std::string_view source, std::string_view target, const std::function<void()>& done) {
  // The list is complete before the first copy, so copies made in the same folder are not picked
  // up as sources.
  std::vector<DirectoryEntry> files = listFiles(source);
  std::error_code ec;
  bool intoFolder = endsWithSeparator(target) || std::filesystem::is_directory(hostPath(target), ec);
  std::string_view targetName = fileNameOf(target);
  // Checked before the loop, so nothing has been copied when it throws. A pattern that finds one
  // file or none passes.
  if (!intoFolder && !hasWildcards(targetName) && files.size() > 1)
    throw Error(Error::Kind::Argument, "COPY", "mehrere Dateien auf eine Datei", std::string(target));
  int copied = 0;
  for (const DirectoryEntry& file : files) {
    // With target t*.bk?, the source tbest.dbt becomes tbest.bkt in the target's folder.
    std::string to = intoFolder                 ? joinPath(target, file.name)
                     : hasWildcards(targetName) ? joinPath(folderOf(target), wildcardTarget(targetName, file.name))
                                                : std::string(target);
    if (copyHostFile(file.path, hostPath(to))) ++copied;
    if (done) done();
  }
  return copied;
}

int renameFile(std::string_view from, std::string_view to) {
  std::filesystem::path source = hostPath(from);
  std::filesystem::path target = hostPath(to);
  std::error_code ec;
  if (!std::filesystem::exists(source, ec) || std::filesystem::exists(target, ec) || lockedElsewhere(source)) return -1;
  beforeChange(source);
  // The check above finds the target in any case; the flag keeps a file made meanwhile.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL comes from file systems that do not know RENAME_NOREPLACE; there the exists check above
  // is the only guard of the target.
  if (errno == EINVAL && ::rename(source.c_str(), target.c_str()) == 0) return 0;
  return -1;
}

int eraseFile(std::string_view path) { return eraseHostFile(hostPath(path)) ? 0 : -1; }

int eraseFiles(std::string_view pattern) {
  int erased = 0;
  for (const DirectoryEntry& file : listFiles(pattern))
    if (eraseHostFile(file.path)) ++erased;
  return erased;
}

bool makeDirectory(std::string_view path) {
  std::filesystem::path folder = hostPath(path);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // create_directories returns false for a folder that was already there, so the folder itself is
  // asked.
  return std::filesystem::is_directory(folder, ec);
}

}  // namespace rt::os

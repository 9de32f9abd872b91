/*
 * Swaps finished copies in for their files by renaming alone. Each rename that succeeds is noted,
 * and after a failure the notes are played backwards.
 */
#include "tables/replace_files.h"

#include <filesystem>

#include "rt/core/error.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"

namespace tables {

namespace {

// C:\QIRA\probe.dbf becomes C:\QIRA\probe.alt. Targets of one call must differ in more than their
// extension, or they would share this name.
std::string aside(const std::string& target) {
  return std::filesystem::path(target).replace_extension(".alt").string();
}

struct Step {
  std::string from;
  std::string to;
};

}  // namespace

bool putInPlace(const std::vector<Replacement>& files, const Rename& rename) {
  const Rename move = rename ? rename : Rename([](std::string_view from, std::string_view to) {
    return rt::os::renameFile(from, to);
  });
  std::vector<Step> done;
  // Notes only renames that succeeded, so done holds exactly what has to be undone.
  const auto step = [&](const std::string& from, const std::string& to) {
    if (move(from, to) != 0) return false;
    done.push_back({from, to});
    return true;
  };
  bool whole = true;
  for (const Replacement& file : files) {
    // Left by a replacement that broke off.
    static_cast<void>(rt::os::eraseFile(aside(file.target)));
    const bool present = rt::os::fileExists(file.target);
    // A target that does not exist yet skips the first rename.
    if ((present && !step(file.target, aside(file.target))) || !step(file.copy, file.target)) {
      whole = false;
      break;
    }
  }
  if (whole) {
    for (const Replacement& file : files) static_cast<void>(rt::os::eraseFile(aside(file.target)));
    return true;
  }
  // Backwards, because the copy must give up the target's name before the old file can take it
  // again.
  for (auto undo = done.rbegin(); undo != done.rend(); ++undo)
    if (move(undo->to, undo->from) != 0)
      throw rt::Error(rt::Error::Kind::File, "RENAME", "Datei liegt als " + undo->to + " statt " + undo->from + " vor",
                      undo->from);
  return false;
}

}  // namespace tables

/*
 * Replaces station files by way of a staging folder: a new version is put under its bare file name
 * in the folder from kStaging, then rt::db::replaceFiles gets the pairs of staged and final path.
 * fetchWhole stages one file and goes on through putInPlace, which callers with several files must
 * have staged beforehand. A failed replacement empties the folder.
 */
#include "shell/internal/station_files.h"

#include "rt/db/db.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/path_text.h"
#include "rt/os/paths.h"

namespace shell {

namespace {

constexpr std::string_view kStation = "C:\\QIRA\\";
constexpr std::string_view kStaging = "C:\\QIRA\\NEU\\";

// The journal folder follows the default directory: the station's own is
// used while its files are replaced or settled.
class AtTheStation {
 public:
  // before_ is filled before the body changes the directory, so the destructor puts back the
  // caller's own.
  AtTheStation() : before_(rt::os::defaultDirectory()) { rt::os::setDefaultDirectory(kStation); }
  ~AtTheStation() { rt::os::setDefaultDirectory(before_); }
  AtTheStation(const AtTheStation&) = delete;
  AtTheStation& operator=(const AtTheStation&) = delete;

 private:
  std::string before_;
};

void eraseStaged() { static_cast<void>(rt::os::eraseFiles(std::string(kStaging) + "*.*")); }

}  // namespace

std::string staged(std::string_view file) {
  static_cast<void>(rt::os::makeDirectory(kStaging));
  // The folder part is dropped, so files replaced together need different names.
  return std::string(kStaging) + std::string(rt::os::fileNameOf(file));
}

bool putInPlace(const std::vector<std::string>& files, const std::string& description) {
  std::vector<rt::db::FileReplacement> replacements;
  for (const std::string& file : files) {
    // A folder of that name is no file to replace.
    if (rt::os::directoryExists(file)) {
      eraseStaged();
      return false;
    }
    replacements.push_back({staged(file), file});
  }
  const AtTheStation here;
  const bool done = rt::db::replaceFiles(replacements, description);
  if (!done) eraseStaged();
  return done;
}

bool fetchWhole(std::string_view from, std::string_view to) {
  const std::string copy = staged(to);
  if (!rt::os::copyFile(from, copy)) {
    static_cast<void>(rt::os::eraseFile(copy));
    return false;
  }
  return putInPlace({std::string(to)}, "Datei " + std::string(rt::os::fileNameOf(to)) + " vom Server");
}

void settleStationFiles() {
  {
    const AtTheStation here;
    rt::db::settleStores();
  }
  // Erased only after settling, while the staged files are still there.
  eraseStaged();
}

}  // namespace shell

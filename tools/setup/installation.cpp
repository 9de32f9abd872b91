#include "installation.h"

#include <system_error>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/expr/install.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "shell/settings.h"
#include "steps.h"
#include "tables/installation.h"

namespace setup {

namespace {

using namespace rt::literals;

// The program's own directory, the staging directory of the exchange, the
// copies taken before an upload, and the change logs under the data directory,
// which in a local installation is C:\QIRA\ itself.
constexpr const char* kFolders[] = {"C:\\QIRA\\", "C:\\QIRA\\QZ\\", "C:\\QIRA\\SERVER\\", "C:\\QIRA\\TTFL\\"};

// Conditions without a wording of their own fall through to the system's number and message.
std::string reason(std::error_code ec) {
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted) return "keine Berechtigung";
  if (ec == std::errc::read_only_file_system) return std::string("Datenträger schreibgeschützt"_cp850);
  if (ec == std::errc::no_space_on_device) return std::string("kein Platz mehr auf dem Datenträger"_cp850);
  if (ec == std::errc::no_such_file_or_directory)
    return std::string("ein übergeordnetes Verzeichnis fehlt oder ist nicht erreichbar"_cp850);
  if (ec == std::errc::file_exists || ec == std::errc::not_a_directory) return "eine Datei gleichen Namens ist im Weg";
  return "Systemfehler " + std::to_string(ec.value()) + " (" + ec.message() + ")";
}

// Success is judged by the directory being there afterwards, so an existing one passes.
void makeFolder(const std::filesystem::path& folder, const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder)) {
    // Without an error code, something other than a directory holds the name.
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    throw rt::Error(rt::Error::Kind::File, "MD", reason(ec), name);
  }
}

void makeFolders() {
  for (const char* folder : kFolders) makeFolder(rt::os::hostPath(folder), folder);
}

}  // namespace

void buildInstallation(const std::filesystem::path& root, const Progress& progress,
                       const std::optional<shell::Firm>& firm) {
  makeFolder(root, rt::utf8ToCp850(root.string()));
  rt::os::setRoot(root);
  makeFolders();
  rt::expr::install();
  // Asked before the tables are made, since the settings table then exists in a new installation
  // too.
  const bool fresh = !rt::os::fileExists(shell::kSettingsFile);
  tables::installTables(std::string(kDataDirectory), progress);
  // With no firm given, a new installation gets the sample firm and an existing one an empty
  // optional, so nothing is written.
  completeInstallation(firm || !fresh ? firm : std::optional<shell::Firm>(shell::sampleFirm()), progress);
}

bool isNewInstallation(const std::filesystem::path& root) {
  if (!std::filesystem::is_directory(root)) return true;
  // The root stays in force after the call.
  rt::os::setRoot(root);
  return !rt::os::fileExists(shell::kSettingsFile);
}

void completeInstallation(const std::optional<shell::Firm>& firm, const Progress& progress) {
  if (firm) writeFirm(*firm);
  installShippedFiles(progress);
  fillFormTables(progress);
  makeStartPicture(progress);
  makeLetterhead(progress);
}

}  // namespace setup

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::os {

// Drive letters ("C:\QIRA\", "M:\QIRA\", "T:\QIRA\") are directories: on Linux
// each letter is a folder under the installation root, unless the root's
// configuration file "drives.conf" maps it elsewhere (lines "T=/mnt/zentrale";
// a removable drive's line is marked after its letter: "F removable=/media/f").
// The same file names the directories of network shares that NET USE connects
// (lines "\\zentrale\qira=/mnt/zentrale"). Its directories begin with "/";
// a relative root is taken from the working directory when it is set.
// Backslashes and slashes both separate; file names match without regard to case
// (German case, since names are CP850 like all text; on the host they are UTF-8).

// QIRA_ROOT, or ~/.local/share/qira without it.
std::filesystem::path defaultRoot();

// Makes `root` the installation root and reads its drive configuration;
// until then the root is defaultRoot(), its configuration read at first use.
void setRoot(const std::filesystem::path& root);
const std::filesystem::path& root();

// A line of drives.conf that names no drive letter, removable drive or share
// followed by "=" and a host directory from "/" (a letter's may be empty:
// no drive until NET USE connects it), so that it maps nothing; line 0 is
// the file itself when it cannot be read. The text as the file has it.
struct ConfigurationFault {
  int line;
  std::string text;
};
const std::vector<ConfigurationFault>& driveConfigurationFaults();

// The directory a drive letter stands for; nothing for a letter neither
// configured nor present as a folder under the root.
std::optional<std::filesystem::path> driveDirectory(char letter);
// Whether drives.conf marks the letter as a removable drive.
bool removableDrive(char letter);
// NET USE: maps or unmaps a letter for the rest of the run.
void mapDrive(char letter, const std::filesystem::path& directory);
void unmapDrive(char letter);
// The directory a UNC share ("\\zentrale\qira") stands for, from drives.conf.
std::optional<std::filesystem::path> shareDirectory(std::string_view unc);

// The default directory for names without a drive letter, as a drive path ("C:\QIRA\").
void setDefaultDirectory(std::string_view drivePath);
const std::string& defaultDirectory();
// Counts the changes of the root, the drives and the default directory: a
// host path found for a drive path stays right while it stays the same.
std::uint64_t pathChanges();

// The host path of a drive path or a relative name. Existing folders and files
// are found whatever the case of their names; a name not found keeps the case
// it was given. A path that begins with "/" is a host path already.
std::filesystem::path hostPath(std::string_view drivePath);

// The drive path ("M:\QIRA\AUFTR.DBF") of a host path, by the drive whose
// directory holds it most closely; nothing when no drive does.
std::optional<std::string> drivePathOf(const std::filesystem::path& host);

// The drive letter of a path, upper case; nothing for a relative name.
std::optional<char> driveLetter(std::string_view drivePath);

// A path as a message names it, in the program's code page: a host path as
// the drive path where it lies on one of the drives ("C:\QIRA\PDF\print-0001.pdf"),
// else as the host path it is ("/home/buero/Ausdrucke/print-0001.pdf"); a
// drive path or a plain name as it is.
std::string pathText(const std::filesystem::path& path);

}  // namespace rt::os

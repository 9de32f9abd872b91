/*
 * Proves a drive usable by opening its folder for listing; driveReady maps the error that
 * requireDrive throws to a number.
 */
#include "rt/os/drives.h"

#include <cctype>
#include <filesystem>
#include <string>

#include "rt/core/error.h"
#include "rt/os/paths.h"

namespace rt::os {

void requireDrive(char letter) {
  std::string drive = std::string(1, letter) + ":";
  // isalpha is undefined for a negative char, hence the cast; a digit yields nullopt without
  // asking driveDirectory.
  auto directory = std::isalpha(static_cast<unsigned char>(letter)) ? driveDirectory(letter) : std::nullopt;
  if (!directory) throw Error(Error::Kind::File, "DRIVE", "Laufwerk unbekannt", drive).withOsCode(kInvalidDrive);
  std::error_code ec;
  std::filesystem::directory_iterator probe(*directory, ec);
  if (ec) throw Error(Error::Kind::File, "DRIVE", "Laufwerk nicht bereit", drive).withOsCode(kDriveNotReady);
}

int driveReady(char letter) {
  try {
    requireDrive(letter);
    return 0;
  } catch (const Error& error) {
    return error.osCode() == kDriveNotReady ? -1 : -2;
  }
}

}  // namespace rt::os

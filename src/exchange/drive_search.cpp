/*
 * Finds a removable drive for the exchange by trying letters downwards and taking the first that
 * fits. Both searches pass over drives that are not removable or not ready; TStickDrive() also
 * creates the folder it looks for, while StickDrive() only looks.
 */
#include "exchange/drive_search.h"

#include "exchange/messages.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/gui/message_box.h"
#include "rt/os/drives.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"

namespace exchange {

using namespace rt::literals;

namespace {

// Only removable drives are searched, so that neither the data drive nor a
// network drive becomes the transfer drive.
bool usable(char letter) { return rt::os::removableDrive(letter) && IsDriveReady(std::string(1, letter)) == 0; }

bool anyRemovable(char from, char to) {
  for (char letter = from; letter >= to; --letter)
    if (rt::os::removableDrive(letter)) return true;
  return false;
}

}  // namespace

int IsDriveReady(std::string_view drive) { return drive.empty() ? -2 : rt::os::driveReady(drive.front()); }

std::optional<TransferDrive> TStickDrive(std::string_view transferDirectory) {
  // The drive check comes first, so a blank text never reaches substr(1) below, which would throw
  // on it.
  if (!rt::os::driveLetter(transferDirectory) || !anyRemovable('S', 'D')) return std::nullopt;
  // The rest keeps its colon: "T:\QIRA\" leaves ":\QIRA\", and each letter tried is put before it.
  const std::string tree(transferDirectory.substr(1));
  for (char letter = 'S'; letter >= 'D'; --letter) {
    const std::string folder = letter + tree + "\\QZ";
    // A folder made in the first attempt is found by the second, after one pause. Readiness is
    // asked anew each time, as the stick may have been pulled meanwhile.
    for (int attempt = 0; attempt < 2 && usable(letter); ++attempt) {
      if (rt::os::directoryExists(folder)) return TransferDrive{letter, letter + tree};
      // A stick just put in may take a moment.
      static_cast<void>(rt::os::makeDirectory(folder));
      rt::wait(100);
    }
  }
  rt::gui::messageBox(boxOwner(), "Kein USB-Stick angeschlossen!?", "Datenübertragung"_cp850, rt::gui::Buttons::Ok,
                      rt::gui::Icon::Warning);
  return std::nullopt;
}

std::optional<std::string> StickDrive(std::string_view folder) {
  for (char letter = 'R'; letter >= 'E'; --letter) {
    const std::string path = std::string(1, letter) + ":" + std::string(folder);
    if (usable(letter) && rt::os::directoryExists(path)) return path;
  }
  return std::nullopt;
}

}  // namespace exchange

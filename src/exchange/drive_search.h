#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exchange {

// 0 when the drive of the text's first letter can be used now, -1 when it is
// there but not ready (code 21, a reader without a card), -2 otherwise.
int IsDriveReady(std::string_view drive);

// The transfer drive found at start.
struct TransferDrive {
  int letter = 0;         // its character code
  std::string directory;  // the transfer directory on it
};

// TStickDrive: the first removable drive from S: down to D: that is ready and
// holds the transfer directory's folder tree with its "QZ" folder, made
// there when missing (two attempts a drive). Paths are joined as they are
// ("T:\QIRA\" gives F:\QIRA\\QZ and F:\QIRA\). Without one it says so in a
// box; without removable drives, or for a transfer directory that is no
// drive path, it returns nothing at once.
std::optional<TransferDrive> TStickDrive(std::string_view transferDirectory);

// StickDrive: letter + ":" + `folder` on the first removable drive from R:
// down to E: that is ready and holds the folder.
std::optional<std::string> StickDrive(std::string_view folder);

}  // namespace exchange

#pragma once

namespace rt::os {

// Operating-system codes the error handlers see for a drive.
inline constexpr int kDriveNotReady = 21;
inline constexpr int kInvalidDrive = 15;

// A File error when the drive cannot be used now: kDriveNotReady when its
// directory is missing (a card reader without a card, a share not there),
// kInvalidDrive for a letter that no drive uses.
void requireDrive(char letter);

// 0 ready, -1 not ready, -2 no such drive; it raises no error.
int driveReady(char letter);

}  // namespace rt::os

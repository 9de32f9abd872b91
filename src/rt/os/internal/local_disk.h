#pragma once

namespace rt::os {

// Whether the open file lies on a disk of this machine, whose file system
// tells of and writes what any process here does to it: not on a network
// share, whose client learns of other machines' changes late or not at all.
bool onLocalDisk(int descriptor);

}  // namespace rt::os

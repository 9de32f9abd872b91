#pragma once

namespace rt::db {

// Each process lists the scratch files it makes (rt::os::createScratchFile)
// in a list of its own in the journal folder, written before the file is made
// and held by the process while it lives. A start removes the files of the
// lists no one holds any more, with what grows beside them and their memo
// files (a new table's, a pack's or an index build's new file), and the lists.
void removeLeftScratchFiles();

}  // namespace rt::db

#pragma once

#include <filesystem>

namespace rt::db {

// Each process lists the scratch files it makes (rt::os::createScratchFile)
// in a list of its own in the journal folder, written before the file is made
// and held by the process while it lives. A start removes the files of the
// lists no one holds any more, with what grows beside them and their memo
// files (a new table's, a pack's or an index build's new file), and the lists.
void removeLeftScratchFiles();

// A file a real table or index is built in beside it before it takes its
// place (X.DBF.create, X.DBF.pack, X.NTX.new, X.NTX.run0), listed like a scratch file so
// that what a cut process left goes too; since a live station may be building
// the same one, only under the lock its builder holds.
void listBeside(const std::filesystem::path& file);

// Whether this process made the file as a scratch file (an editor's copy of
// lines, a sort's table): such a table is no part of any store.
bool scratchFile(const std::filesystem::path& file);

// This process's list in the journal folder it uses now; empty while it has
// listed nothing there.
std::filesystem::path ownScratchList();

// The next file listed begins a new list: for a test station whose folders
// were replaced under it, its list with them.
void startNewScratchList();

}  // namespace rt::db

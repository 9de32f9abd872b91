#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rt/os/file.h"

namespace rt::db {

// The index files a store changes, each by an open of its own, so that no
// page the store changed reaches the disk before the file's update mark does:
// the marks go to the disk with the store's journal, not one by one at the
// store's first change of each file. The pages a store changes in a shared
// file wait here to its end, seen by every opening of the file in the
// process; other stations wait meanwhile for the lock the store keeps.
class HeldIndexes {
 public:
  // The file joins the store's; its mark goes with the journal's next sync.
  static void hold(const os::File& file);
  // Whether a store of this process holds the file: what changes it then,
  // a store taken back meanwhile too, waits for that store's end.
  static bool holds(const os::File& file);
  // A page of a shared file the store changed, or the header's fields it
  // changed after the mark, kept in place of written.
  static void keep(const os::File& file, std::uint64_t offset, std::string_view page);
  // The pages kept over `size` bytes read from `offset`, of which the file
  // gave `got`; the bytes there are now, counted from the offset.
  static std::size_t overlay(const os::File& file, std::uint64_t offset, char* bytes, std::size_t size,
                             std::size_t got);
  // Where the pages kept for the file end; 0 with none.
  static std::uint64_t end(const os::File& file);
  // Before the store writes pages of the file through another open: the
  // file joins the store's, its mark on the disk.
  static void markOnDisk(const os::File& file);

  // For the journal's sync: the marks not yet on the disk join it; true when any did.
  static bool handMarks(os::SyncGroup& toDisk);
  // The sync has ended: those marks are on the disk.
  static void marksHanded();
  // Every kept page to its file, the marks on the disk; the files join `toDisk`.
  static void write(os::SyncGroup& toDisk);
  // At the store's end: nothing is held. Pages kept and not written are lost
  // with the store, their files marked for the next user to build anew.
  static void clear();
};

}  // namespace rt::db

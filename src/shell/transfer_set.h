#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/console/progress.h"
#include "rt/os/file.h"

namespace shell {

// The transfer files, always handled in this order: the five tracking tables,
// then the memo files of the first and the fifth.
const std::vector<std::string>& transferFiles();
inline constexpr std::size_t kTrackingTables = 5;

// Where the transfers show how far they are: below the file names.
inline constexpr rt::console::ProgressPlace kTransferProgress = {.row = 15, .column = 10};

// The records of the tracking tables of the set in `folder`, as far as they are there.
std::uint64_t setRecords(std::string_view folder);

// True when every name is a file in the directory; an empty list gives true.
bool AllFilesExist(const std::vector<std::string>& files, std::string_view directory);

// Adds the transfer file at `position` of the set in the folder `from` to the
// set in `to`: a table is appended to the one there, or copied where there is
// none, its memo file with it, so that its records never point into a memo
// file left there from another set; a memo file on its own is copied only
// where there is none. The target is replaced whole once the new one is
// complete, so that a run broken off leaves it as it was or finished. Whether
// the file reached its target. The table's records count on `progress`, when
// one is given.
[[nodiscard]] bool addTransferFile(std::string_view from, std::string_view to, std::size_t position,
                                   rt::console::Progress* progress = nullptr);

// The whole set, file by file, each name shown from row 7 at column 10, and
// how far its records are.
// Whether every file reached its target: the copies of a set that did not are
// taken back, so that the next try carries it whole and nothing twice.
[[nodiscard]] bool addTransferSet(std::string_view from, std::string_view to);

// A transfer file of a set that cannot be read: its name, and why in the
// table layer's words.
struct Unreadable {
  std::string file;
  std::string reason;
};

// The first file of the set in `folder` that does not read whole, every
// record with its memo texts, zero bytes where a value stands being damage;
// nothing when all do.
std::optional<Unreadable> unreadableFile(std::string_view folder);

// Moves the set in `folder` into a new folder beside it, "<folder>_DEFEKT1"
// or the next number free, where it stays until someone takes it up. That
// folder; nothing when the set did not all go.
std::optional<std::string> setAside(std::string_view folder);

// The station's tracking records that have not gone to its transfer
// directory yet: the most any one of the five tables of `from` holds, with
// those of an outgoing set still waiting.
std::size_t unsentRecords(std::string_view from);

// Sends each of those records to the transfer directory `to` once. Each
// tracking table of `from` is held while its unsent records are added to the
// outgoing set in C:\QIRA\QZ_AUS\ and marked sent there ("1" at the
// station's position of TTFLAG), so that no later start sends them again;
// the outgoing set then goes to `to` table by table, each leaving the set as
// soon as it is in place, while the station holds `to` (a few seconds'
// wait for another station of the site that sends into it). Notes in the
// outgoing folder let the next start finish a run broken off between two
// files, so that every record reaches `to` once whatever fails. The file
// that kept the rest from going, as the clerk knows it (`to` itself while
// another station holds it); nothing when all went. What did not go stays
// for the next start.
[[nodiscard]] std::optional<std::string> sendUnsent(std::string_view from, std::string_view to);

// The lock of a folder of the exchange that more than one station writes, a
// file in it: the stations of a site hold their transfer directory while
// they send into it, so that none replaces a table another has just added
// to, also where there is none yet.
class FolderLock {
 public:
  // One attempt; the lock file is made when missing.
  explicit FolderLock(std::string_view directory);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  [[nodiscard]] bool held() const { return held_; }
  // One more attempt, where the first failed.
  [[nodiscard]] bool retry();

 protected:
  rt::os::File file_;
  bool held_ = false;
};

// The lock of a pick-up directory: the distribution holds it while it writes
// the directory's files, the start-up from its copy of them to their erase,
// so that neither sees the other's work half done. The distribution marks it
// until it has written every file of its delivery, also when it is broken
// off, so that no start-up takes half a delivery.
class PickUpLock : public FolderLock {
 public:
  using FolderLock::FolderLock;

  // A delivery begun and not finished.
  [[nodiscard]] bool deliveryPending() const;
  void markDelivery(bool pending);
};

}  // namespace shell

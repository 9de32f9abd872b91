#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rt/core/error.h"
#include "rt/db/internal/key_sorter.h"
#include "rt/db/internal/storage.h"
#include "rt/os/file.h"

namespace rt::db {

// An NTX index file: 1024-byte pages; page 0 the header (signature, version
// counter, root page, first free page, item and key size, decimals, maximum
// and half keys per page, the key expression, the unique flag); then B-tree
// pages, each a key count, the offsets of its items and the items (child page,
// record number, key). Keys are compared with the German collation and equal
// keys by record number.
//
// Shared, every operation reads the header under a shared lock of the file
// and drops what it kept when another station changed it (the version, and
// the full update count in the header's unused bytes, since the version
// repeats); a step of the cursor within the leaf it stands on does so only
// when asked to (recheck), so a walk tests once a page. Updates run under the
// exclusive lock. Exclusive, pages are kept
// and written on flush. While pages change, a mark in the unused bytes says
// so: a file left with the mark (a writer killed half way) is reported
// damaged. A file that a new one has replaced carries another mark: whoever
// has it open turns to the new one.
class NtxFile {
 public:
  static constexpr std::size_t kPageSize = 1024;

  struct Entry {
    std::string key;
    RecNo record = 0;
  };

  // A new index file in the place of the one of that name (or of none). From
  // construction the old file's update lock is held, so that no station
  // changes it while the keys for the new one are gathered; the new file is
  // written beside it, the old one marked replaced and the new one given its
  // name. Every station that has the old one open takes the new one on its
  // next access; none reads pages that are out of date.
  class Replacement {
   public:
    // A Lock error when another station keeps the old file locked.
    explicit Replacement(const std::filesystem::path& path);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // From the sorted items: each key's collation weights followed by the
    // record number, 4 bytes big-endian, `keySize` + 4 bytes an item.
    NtxFile install(std::string_view keyText, std::size_t keySize, int decimals, KeySorter& items, bool exclusive);

    // A file a replacement cut off left beside the index (its new file, its
    // sorted runs) goes, unless a live station builds the index now.
    static void settleCut(const std::filesystem::path& beside);

   private:
    std::filesystem::path path_;
    std::filesystem::path building_;
    os::File old_;
    bool created_ = false;
    bool marked_ = false;
    bool installed_ = false;
  };

  // A Data error naming the file for a damaged header.
  static NtxFile open(const std::filesystem::path& path, bool exclusive);
  // Puts the update mark on a file whose table is about to change without it;
  // a file that is not there, or too short to be an index, is left.
  static void markOutOfDate(const std::filesystem::path& path);
  // The key expression of a file that a writer or a rebuild cut off left
  // half changed; nothing for any other file.
  static std::optional<std::string> interruptedKey(const std::filesystem::path& path);
  // Whether the failure is that of a file a writer or a rebuild cut off left
  // half changed.
  static bool interrupted(const Error& failure);

  NtxFile(NtxFile&&) noexcept = default;
  NtxFile& operator=(NtxFile&&) noexcept = default;
  ~NtxFile();

  const std::filesystem::path& path() const { return file_.path(); }
  os::File::Identity identity() const { return file_.identity(); }
  const std::string& keyText() const { return keyText_; }
  std::size_t keySize() const { return keySize_; }
  int decimals() const { return decimals_; }
  std::size_t maxKeys() const { return maxItem_; }

  // The cursor; 0 when there is no such entry.
  RecNo first();
  RecNo last();
  RecNo next();
  RecNo previous();
  // The first entry whose key, over the length of `key`, is not below it.
  RecNo seek(std::string_view key);
  // The cursor onto this entry; false when the index does not hold it.
  bool find(const std::string& key, RecNo record);
  bool onEntry(RecNo record) const { return valid_ && !stale_ && cursor_.record == record; }
  // The next step tests the file for other stations' changes even within
  // the page the cursor stands on; a lock taken on the table asks for it.
  void recheck() { pageChecked_ = false; }
  const Entry& cursorEntry() const { return cursor_; }

  void insert(const std::string& key, RecNo record);
  // A Data error naming the file when the index does not hold the entry.
  void remove(const std::string& key, RecNo record);
  // Around a change of the table and its keys that must land whole: the
  // update mark goes on before the table is written (under the exclusive lock
  // when shared) and comes off when the keys are in; a writer killed or failed
  // in between leaves the mark, and the file is reported damaged.
  void beginChange();
  void endChange(bool complete);
  // Inside a store the change goes on to the store's end, since the table's
  // records it keyed reach the disk only then: the file stays locked and
  // marked, the mark on the disk with the store's journal, before any page
  // the store changed.
  void holdForStore();
  void endStoreHold();
  // Writes kept pages and clears the update mark.
  void flush();
  // flush, and the file joins those handed to the disk together.
  void handToDisk(os::SyncGroup& toDisk);

  // Every entry in order, checking each page against the format's limits.
  std::vector<Entry> entries();
  // Every entry's record number in key order, from one reading of the file:
  // the cursor stays where it is.
  std::vector<RecNo> records();
  // The pages of the tree and those of the free list; a Data error for a page
  // the tree names twice or a free list that runs in a circle.
  std::vector<std::uint32_t> pagesInUse();
  std::vector<std::uint32_t> freePages();

 private:
  // A page as kept: its items one after another in key order, each the child
  // page left of its entry, the record number and the key; the item after the
  // last entry holds only the last child. Room for one item more than a page
  // holds, for an insert before its split.
  struct Page {
    std::uint32_t offset = 0;
    std::size_t count = 0;
    std::size_t itemSize = 0;
    bool dirty = false;
    std::vector<char> items;

    std::uint32_t child(std::size_t i) const;
    void setChild(std::size_t i, std::uint32_t child);
    RecNo record(std::size_t i) const;
    std::string_view key(std::size_t i) const;
    void setEntry(std::size_t i, std::string_view key, RecNo record);
    // Entry j of `from` as entry i; entry i's child stays.
    void copyEntry(std::size_t i, const Page& from, std::size_t j);
    bool leaf() const { return child(0) == 0; }
  };
  class Operation;

  explicit NtxFile(os::File file, bool exclusive);
  static NtxFile write(os::File file, std::string_view keyText, std::size_t keySize, int decimals, KeySorter& items,
                       bool exclusive);
  void readHeader(bool opening, bool update);
  void reopen(bool update);
  void refresh(bool update);
  void learnEnd();
  bool stepWithinLeaf(int direction);
  void writeKeptPages();
  void evictPages();
  void writeHeader(bool busy);
  Page& page(std::uint32_t offset);
  std::size_t readPages(std::uint64_t offset, char* bytes, std::size_t size) const;
  Page& blankPage(std::uint32_t offset);
  void store(Page& page);
  std::uint32_t allocate();
  void release(std::uint32_t offset);
  void openItem(Page& page, std::size_t i);
  void closeItem(Page& page, std::size_t i);
  void removeSeparator(Page& parent, std::size_t j);
  void merge(Page& left, Page& parent, std::size_t j, Page& right);
  Page decode(std::uint32_t offset, const char* bytes) const;
  void encode(const Page& page, char* bytes) const;
  [[noreturn]] void damaged(std::string_view what) const;
  [[noreturn]] void tooMany(std::uint32_t offset) const;

  template <class Below>
  void descend(const Below& below);
  void leftmost(std::uint32_t offset);
  void rightmost(std::uint32_t offset);
  bool climbForward();
  bool climbBackward();
  RecNo settle(bool found);
  void resync();
  void split(Page& leaf);
  void rebalance();
  void finishUpdate();

  os::File file_;
  bool exclusive_;
  std::string keyText_;
  std::size_t keySize_ = 0;
  int decimals_ = 0;
  std::size_t itemSize_ = 0;
  std::size_t maxItem_ = 0;
  std::size_t half_ = 0;
  std::uint32_t root_ = 0;
  std::uint32_t free_ = 0;
  std::uint16_t version_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t end_ = 0;
  bool busy_ = false;
  bool changing_ = false;
  bool broken_ = false;  // a change that did not land: the mark stays
  bool heldForStore_ = false;
  std::unordered_map<std::uint32_t, Page> pages_;
  std::vector<std::uint32_t> dirty_;
  std::vector<std::pair<std::uint32_t, int>> stack_;
  Entry cursor_;
  bool valid_ = false;
  bool stale_ = false;
  bool pageChecked_ = false;
};

}  // namespace rt::db

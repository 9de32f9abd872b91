#include "rt/db/internal/ntx_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/internal/dbf_header.h"
#include "rt/db/internal/held_indexes.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/scratch_files.h"
#include "rt/os/gathered_writes.h"

namespace rt::db {

using namespace rt::literals;

namespace {

constexpr std::size_t kVersionAt = 2, kRootAt = 4, kFreeAt = 8, kItemSizeAt = 12, kKeySizeAt = 14, kDecimalsAt = 16,
                      kMaxItemAt = 18, kHalfAt = 20, kKeyTextAt = 22, kKeyTextSize = 256, kUniqueAt = 278;
// Bytes the format leaves unused (other writers leave them zero): the update
// count in full, which the 16-bit version repeats every 65,536 updates; 1 while
// this program changes pages; 1 once another file has taken this one's name.
constexpr std::size_t kCountAt = 1012, kBusyAt = 1020, kReplacedAt = 1021;
constexpr std::uint16_t kSignature = 6;
constexpr std::string_view kInterrupted = "beim Schreiben unterbrochen";
constexpr std::string_view kRebuildCut = "Neuaufbau unterbrochen";
constexpr std::size_t kMaxDepth = 32;
// Kept pages are their bytes, about 1 KB each.
constexpr std::size_t kKeptPages = 32768;
// Changed pages side by side go to the file in one write of up to this much.
constexpr std::size_t kRunBytes = 256 * 1024;

std::uint16_t get16(const char* bytes) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8);
}

void put16(char* bytes, std::size_t value) {
  bytes[0] = static_cast<char>(value & 0xFF);
  bytes[1] = static_cast<char>((value >> 8) & 0xFF);
}

std::uint64_t get64(const char* bytes) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

void put64(char* bytes, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
}

// For descend: the entries that come before this one.
auto before(const std::string& key, RecNo record) {
  return [&key, record](std::string_view entryKey, RecNo entryRecord) {
    int order = collate(entryKey, key);
    return order < 0 || (order == 0 && entryRecord < record);
  };
}

std::size_t maxItemsFor(std::size_t itemSize) {
  std::size_t items = NtxFile::kPageSize - 2;
  items = items / (itemSize + 2);
  if (items < 1) return 0;
  items -= 1;
  return items - items % 2;
}

std::array<unsigned char, 256> inverseWeights() {
  std::array<unsigned char, 256> inverse{};
  for (int byte = 0; byte < 256; ++byte)
    inverse[collationWeight(static_cast<unsigned char>(byte))] = static_cast<unsigned char>(byte);
  return inverse;
}

}  // namespace

std::uint32_t NtxFile::Page::child(std::size_t i) const { return readLittleEndian32(items.data() + i * itemSize); }

void NtxFile::Page::setChild(std::size_t i, std::uint32_t child) {
  writeLittleEndian32(items.data() + i * itemSize, child);
}

RecNo NtxFile::Page::record(std::size_t i) const { return readLittleEndian32(items.data() + i * itemSize + 4); }

std::string_view NtxFile::Page::key(std::size_t i) const { return {items.data() + i * itemSize + 8, itemSize - 8}; }

void NtxFile::Page::setEntry(std::size_t i, std::string_view key, RecNo record) {
  char* item = items.data() + i * itemSize;
  writeLittleEndian32(item + 4, record);
  key.copy(item + 8, itemSize - 8);
}

// Moved, not copied: a damaged file may name one page twice.
void NtxFile::Page::copyEntry(std::size_t i, const Page& from, std::size_t j) {
  std::memmove(items.data() + i * itemSize + 4, from.items.data() + j * from.itemSize + 4, itemSize - 4);
}

// One read or update: under the file's lock when shared, with the header read
// anew; inside a change, the change holds both.
class NtxFile::Operation {
 public:
  Operation(NtxFile& file, bool update) {
    // A change a store holds goes on between other openings' changes of the file.
    if (!file.changing_ || file.heldForStore_) {
      // A store's reads keep their lock to its end.
      if (!file.exclusive_ && !update && Journal::running())
        keepReadLockToStoreEnd(file.file_);
      else if (!file.exclusive_)
        lock_.emplace(file.file_, update);
      file.refresh(update);
    }
    if (update && !file.busy_) file.writeHeader(true);
  }

 private:
  std::optional<BriefLock> lock_;
};

NtxFile::NtxFile(os::File file, bool exclusive) : file_(std::move(file)), exclusive_(exclusive) { file_.mapReads(); }

NtxFile::~NtxFile() {
  forgetKeptLock(file_);
  if (!file_.isOpen()) return;
  try {
    flush();
  } catch (const Error&) {
  }
  // Closed inside the store, its mark stays: the next user builds it anew.
  if (heldForStore_) endBriefLockToStoreEnd(file_, true);
}

void NtxFile::damaged(std::string_view what) const {
  throw Error(Error::Kind::Data, "INDEX", std::string("Indexdatei beschädigt: "_cp850).append(what),
              file_.path().string());
}

bool NtxFile::interrupted(const Error& failure) {
  const std::string& description = failure.description();
  return failure.kind() == Error::Kind::Data &&
         (description.ends_with(kInterrupted) || description.ends_with(kRebuildCut));
}

void NtxFile::tooMany(std::uint32_t offset) const {
  damaged(std::string("zu viele Schlüssel auf Seite "_cp850) + std::to_string(offset));
}

NtxFile NtxFile::open(const std::filesystem::path& path, bool exclusive) {
  NtxFile ntx(os::File::open(path, os::File::Access::ReadWrite), exclusive);
  std::optional<BriefLock> lock;
  if (!exclusive) lock.emplace(ntx.file_, false);
  ntx.readHeader(true, false);
  return ntx;
}

void NtxFile::markOutOfDate(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  os::File file = os::File::open(path, os::File::Access::ReadWrite);
  if (file.size() < kPageSize) return;
  BriefLock lock(file, true);
  const char mark = 1;
  file.writeAt(kBusyAt, &mark, 1);
  file.flush();
}

std::optional<std::string> NtxFile::interruptedKey(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  os::File file = os::File::open(path, os::File::Access::Read);
  char header[kPageSize] = {};
  {
    // A live writer's mark is on only while it holds the exclusive lock.
    BriefLock lock(file, false);
    if (file.readAt(0, header, kPageSize) != kPageSize) return std::nullopt;
  }
  const std::uint16_t signature = get16(header);
  if (signature != 6 && signature != 7) return std::nullopt;
  // Marked replaced, and still in its place: a rebuild was cut off before the new file took the name.
  const bool replaced = header[kReplacedAt] == 1;
  if (replaced ? os::File::open(path, os::File::Access::Read).identity() != file.identity() : header[kBusyAt] != 1)
    return std::nullopt;
  std::string_view text(header + kKeyTextAt, kKeyTextSize);
  text = text.substr(0, text.find('\0'));
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

// `update`: the lock held on the file is the exclusive one.
void NtxFile::readHeader(bool opening, bool update) {
  if (!opening && exclusive_) return;
  char header[kPageSize] = {};
  std::size_t got = readPages(0, header, kPageSize);
  if (header[kReplacedAt] == 1) {
    reopen(update);
    return;
  }
  if (got <= kUniqueAt) damaged("Kopf zu kurz");
  std::uint16_t signature = get16(header);
  if (signature != 6 && signature != 7) damaged("keine Indexdatei");
  if (static_cast<unsigned char>(header[kBusyAt]) == 1 && got > kBusyAt && !briefLockKeptToStoreEnd(file_))
    damaged(kInterrupted);
  std::uint16_t version = get16(header + kVersionAt);
  std::uint64_t count = get64(header + kCountAt);
  // The length changes only with the version: unchanged, the pages known are all there are.
  if (opening || version != version_ || count != count_) learnEnd();
  root_ = readLittleEndian32(header + kRootAt);
  free_ = readLittleEndian32(header + kFreeAt);
  if (opening) {
    keySize_ = get16(header + kKeySizeAt);
    itemSize_ = get16(header + kItemSizeAt);
    decimals_ = get16(header + kDecimalsAt);
    maxItem_ = get16(header + kMaxItemAt);
    half_ = get16(header + kHalfAt);
    std::string_view text(header + kKeyTextAt, kKeyTextSize);
    keyText_ = std::string(text.substr(0, text.find('\0')));
    if (keySize_ == 0 || itemSize_ != keySize_ + 8) damaged(std::string("falsche Schlüssellänge"_cp850));
    if (maxItem_ < 2 || 2 + (maxItem_ + 1) * (itemSize_ + 2) > kPageSize)
      damaged(std::string("Schlüssel zu lang für eine Seite"_cp850));
    // More would let a merge of two pages overfill one.
    if (half_ < 1 || half_ > maxItem_ / 2) half_ = maxItem_ / 2;
    version_ = version;
    count_ = count;
  } else if (version != version_ || count != count_) {
    // Another station changed the index: what was kept is out of date.
    version_ = version;
    count_ = count;
    pages_.clear();
    stale_ = true;
  }
  auto validPage = [&](std::uint32_t offset) {
    return offset >= kPageSize && offset % kPageSize == 0 && offset < end_;
  };
  if (!validPage(root_)) damaged("falsche Wurzelseite");
  if (free_ != 0 && !validPage(free_)) damaged("falsche Freiliste");
}

// The new file in the place of this one, locked as this one is; the cursor
// finds its place in it. The same file again is a replacement cut off half way.
void NtxFile::reopen(bool update) {
  os::File fresh = os::File::open(file_.path(), os::File::Access::ReadWrite);
  if (fresh.identity() == file_.identity()) damaged(kRebuildCut);
  if (!exclusive_) lockBriefly(fresh, update);
  const bool kept = heldForStore_ && !exclusive_;
  if (kept) endBriefLockToStoreEnd(file_, true);
  const std::string keyText = keyText_;
  const std::size_t keySize = keySize_;
  forgetKeptLock(file_);
  file_ = std::move(fresh);
  if (kept) keepBriefLockToStoreEnd(file_);
  file_.mapReads();
  pages_.clear();
  dirty_.clear();
  busy_ = broken_ = false;
  end_ = 0;
  readHeader(true, update);
  stale_ = true;
  if (keyText_ != keyText || keySize_ != keySize) damaged(std::string("mit anderem Schlüssel neu erstellt"_cp850));
}

void NtxFile::learnEnd() {
  const std::uint64_t onFile = (file_.size() + kPageSize - 1) / kPageSize * kPageSize;
  end_ = std::max({end_, onFile, HeldIndexes::end(file_)});
}

void NtxFile::refresh(bool update) {
  readHeader(false, update);
  pageChecked_ = true;
  if (pages_.size() > kKeptPages) evictPages();
}

// The leaves go, written first where changed; the few pages above them are
// on every path and stay.
void NtxFile::evictPages() {
  writeKeptPages();
  std::erase_if(pages_, [](const auto& kept) { return kept.second.leaf(); });
  if (pages_.size() > kKeptPages / 2) pages_.clear();
}

void NtxFile::beginChange() {
  if (heldForStore_) {
    refresh(true);
    // A change of the store's that did not land: built anew, as a cut one.
    if (broken_) damaged(kInterrupted);
    return;
  }
  if (!exclusive_) lockBriefly(file_, true);
  try {
    refresh(true);
    if (!busy_) writeHeader(true);
  } catch (...) {
    if (!exclusive_) unlockBriefly(file_);
    throw;
  }
  changing_ = true;
}

void NtxFile::endChange(bool complete) {
  if (heldForStore_) {
    broken_ = broken_ || !complete;
    return;
  }
  if (!changing_) return;
  changing_ = false;
  broken_ = broken_ || !complete;
  struct Release {
    NtxFile& ntx;
    ~Release() {
      if (!ntx.exclusive_) unlockBriefly(ntx.file_);
    }
  } release{*this};
  // Held by the store of this process, another opening's change leaves the
  // mark to the store's end.
  if (complete && !exclusive_) writeHeader(HeldIndexes::holds(file_));
}

// The header as the change left it, for the process's other openings of the
// file; the mark on the disk with the store's journal.
void NtxFile::holdForStore() {
  if (heldForStore_ || !changing_) return;
  heldForStore_ = true;
  if (!exclusive_) {
    keepBriefLockToStoreEnd(file_);
    writeHeader(true);
  }
  HeldIndexes::hold(file_);
}

void NtxFile::endStoreHold() {
  if (!heldForStore_) return;
  heldForStore_ = false;
  changing_ = false;
  if (!exclusive_) {
    // Also when the mark cannot come off (a full disk): a lock kept past the
    // store would have this process take another station's mark for its own,
    // on this file and on any that later gets its number.
    struct Ended {
      const os::File& file;
      ~Ended() {
        try {
          endBriefLockToStoreEnd(file);
        } catch (const Error&) {
        }
      }
    } ended{file_};
    if (busy_ && !broken_) writeHeader(false);
  }
  flush();
}

void NtxFile::writeHeader(bool busy) {
  char fields[10];
  put16(fields, version_);
  writeLittleEndian32(fields + 2, root_);
  writeLittleEndian32(fields + 6, free_);
  char tail[9];
  put64(tail, count_);
  tail[8] = busy ? 1 : 0;
  // Held by a store of this process, whose mark is on the file since its
  // first change, the header waits with the store's pages to its end.
  if (busy && !exclusive_ && HeldIndexes::holds(file_)) {
    HeldIndexes::keep(file_, kVersionAt, std::string_view(fields, sizeof fields));
    HeldIndexes::keep(file_, kCountAt, std::string_view(tail, sizeof tail));
    busy_ = true;
    return;
  }
  // The mark goes first when set and last, with the count, when cleared.
  if (busy) file_.writeAt(kBusyAt, tail + 8, 1);
  file_.writeAt(kVersionAt, fields, sizeof fields);
  if (!busy) file_.writeAt(kCountAt, tail, sizeof tail);
  busy_ = busy;
}

NtxFile::Page NtxFile::decode(std::uint32_t offset, const char* bytes) const {
  Page page;
  page.offset = offset;
  page.itemSize = itemSize_;
  page.count = get16(bytes);
  if (page.count > maxItem_) tooMany(offset);
  page.items.resize((maxItem_ + 2) * itemSize_);
  std::size_t leaves = 0;
  for (std::size_t i = 0; i <= page.count; ++i) {
    std::size_t item = get16(bytes + 2 + 2 * i);
    if (item < 2 || item + itemSize_ > kPageSize) damaged("falscher Verweis auf Seite " + std::to_string(offset));
    std::uint32_t child = readLittleEndian32(bytes + item);
    if (child != 0 && (child < kPageSize || child % kPageSize != 0 || child >= end_))
      damaged("falsche Seitennummer " + std::to_string(child));
    if (child == 0) ++leaves;
    std::memcpy(page.items.data() + i * itemSize_, bytes + item, i < page.count ? itemSize_ : 4);
  }
  if (leaves != 0 && leaves != page.count + 1) damaged("gemischte Seite " + std::to_string(offset));
  return page;
}

void NtxFile::encode(const Page& page, char* bytes) const {
  if (page.count > maxItem_) tooMany(page.offset);
  std::memset(bytes, 0, kPageSize);
  std::size_t base = 2 + (maxItem_ + 1) * 2;
  put16(bytes, page.count);
  for (std::size_t i = 0; i <= maxItem_; ++i) put16(bytes + 2 + 2 * i, base + i * itemSize_);
  std::memcpy(bytes + base, page.items.data(), page.count * itemSize_ + 4);
}

NtxFile::Page& NtxFile::page(std::uint32_t offset) {
  if (auto it = pages_.find(offset); it != pages_.end()) return it->second;
  if (offset >= end_) learnEnd();
  if (offset < kPageSize || offset % kPageSize != 0 || offset >= end_)
    damaged("falsche Seitennummer " + std::to_string(offset));
  char bytes[kPageSize];
  if (readPages(offset, bytes, kPageSize) != kPageSize) damaged("Seite " + std::to_string(offset) + " fehlt");
  return pages_.emplace(offset, decode(offset, bytes)).first->second;
}

// What the file holds there, with the pages a store of this process keeps for it.
std::size_t NtxFile::readPages(std::uint64_t offset, char* bytes, std::size_t size) const {
  return HeldIndexes::overlay(file_, offset, bytes, size, file_.readAt(offset, bytes, size));
}

// An empty leaf in the place of whatever the page held.
NtxFile::Page& NtxFile::blankPage(std::uint32_t offset) {
  Page& blank = pages_[offset];
  blank.offset = offset;
  blank.count = 0;
  blank.itemSize = itemSize_;
  blank.items.assign((maxItem_ + 2) * itemSize_, '\0');
  return blank;
}

// A changed page: exclusive, on flush; shared, to the file at once, or
// while a store of this process holds the file at its end.
void NtxFile::store(Page& page) {
  if (exclusive_) {
    if (!page.dirty) dirty_.push_back(page.offset);
    page.dirty = true;
    return;
  }
  char bytes[kPageSize];
  encode(page, bytes);
  if (Journal::running() || HeldIndexes::holds(file_))
    HeldIndexes::keep(file_, page.offset, std::string_view(bytes, kPageSize));
  else
    file_.writeAt(page.offset, bytes, kPageSize);
}

std::uint32_t NtxFile::allocate() {
  if (free_ != 0) {
    std::uint32_t offset = free_;
    free_ = page(offset).child(0);
    return offset;
  }
  if (end_ + kPageSize > 0xFFFFFFFFu)
    throw Error(Error::Kind::Limit, "INDEX", "Indexdatei voll", file_.path().string());
  auto offset = static_cast<std::uint32_t>(end_);
  end_ += kPageSize;
  return offset;
}

void NtxFile::release(std::uint32_t offset) {
  Page& freed = blankPage(offset);
  freed.setChild(0, free_);
  store(freed);
  free_ = offset;
}

// A gap for a new item at i; the items from i on move one up.
void NtxFile::openItem(Page& page, std::size_t i) {
  if (page.count > maxItem_) tooMany(page.offset);
  char* items = page.items.data();
  std::memmove(items + (i + 1) * itemSize_, items + i * itemSize_, (page.count + 1 - i) * itemSize_);
  ++page.count;
}

void NtxFile::closeItem(Page& page, std::size_t i) {
  char* items = page.items.data();
  std::memmove(items + i * itemSize_, items + (i + 1) * itemSize_, (page.count - i) * itemSize_);
  --page.count;
}

// Entry j goes, and with it the child right of it.
void NtxFile::removeSeparator(Page& parent, std::size_t j) {
  parent.setChild(j + 1, parent.child(j));
  closeItem(parent, j);
}

// Entry j of the parent and every item of `right` onto the end of `left`.
void NtxFile::merge(Page& left, Page& parent, std::size_t j, Page& right) {
  if (&left == &right || left.count + 1 + right.count > maxItem_) tooMany(left.offset);
  left.copyEntry(left.count, parent, j);
  ++left.count;
  std::memcpy(left.items.data() + left.count * itemSize_, right.items.data(), (right.count + 1) * itemSize_);
  left.count += right.count;
  removeSeparator(parent, j);
}

void NtxFile::flush() {
  if (!exclusive_) return;
  writeKeptPages();
  if (busy_ && !broken_ && !heldForStore_) writeHeader(false);
}

void NtxFile::handToDisk(os::SyncGroup& toDisk) {
  flush();
  toDisk.add(file_);
}

// The mark stays: the table may not have what these pages hold yet.
void NtxFile::writeKeptPages() {
  if (dirty_.empty()) return;
  if (Journal::running()) HeldIndexes::markOnDisk(file_);
  std::sort(dirty_.begin(), dirty_.end());
  os::GatheredWrites writes(file_, kRunBytes);
  for (std::uint32_t offset : dirty_) encode(pages_.at(offset), writes.at(offset, kPageSize));
  writes.finish();
  for (std::uint32_t offset : dirty_) pages_.at(offset).dirty = false;
  dirty_.clear();
}

// Cursor.

template <class Below>
void NtxFile::descend(const Below& below) {
  stack_.clear();
  std::uint32_t offset = root_;
  for (;;) {
    if (stack_.size() > kMaxDepth) damaged("Schleife in den Seitenverweisen");
    const Page& node = page(offset);
    std::size_t low = 0, high = node.count;
    while (low < high) {
      std::size_t middle = (low + high) / 2;
      if (below(node.key(middle), node.record(middle)))
        low = middle + 1;
      else
        high = middle;
    }
    stack_.emplace_back(offset, static_cast<int>(low));
    if (node.leaf()) return;
    offset = node.child(low);
  }
}

void NtxFile::leftmost(std::uint32_t offset) {
  for (;;) {
    if (stack_.size() > kMaxDepth) damaged("Schleife in den Seitenverweisen");
    const Page& node = page(offset);
    stack_.emplace_back(offset, 0);
    if (node.leaf()) return;
    offset = node.child(0);
  }
}

void NtxFile::rightmost(std::uint32_t offset) {
  for (;;) {
    if (stack_.size() > kMaxDepth) damaged("Schleife in den Seitenverweisen");
    const Page& node = page(offset);
    auto count = static_cast<int>(node.count);
    if (node.leaf()) {
      stack_.emplace_back(offset, count - 1);
      return;
    }
    stack_.emplace_back(offset, count);
    offset = node.child(node.count);
  }
}

// The stack's top may point past its page's last entry: on to the next entry up.
bool NtxFile::climbForward() {
  while (!stack_.empty()) {
    auto [offset, i] = stack_.back();
    if (i < static_cast<int>(page(offset).count)) return true;
    stack_.pop_back();
  }
  return false;
}

// The stack's top may point before its page's first entry: on to the previous entry up.
bool NtxFile::climbBackward() {
  while (!stack_.empty() && stack_.back().second < 0) {
    stack_.pop_back();
    if (!stack_.empty()) --stack_.back().second;
  }
  return !stack_.empty();
}

RecNo NtxFile::settle(bool found) {
  valid_ = found;
  stale_ = false;
  if (!found) return 0;
  auto [offset, i] = stack_.back();
  const Page& node = page(offset);
  cursor_.key.assign(node.key(static_cast<std::size_t>(i)));
  cursor_.record = node.record(static_cast<std::size_t>(i));
  return cursor_.record;
}

// After a change: the stack onto the first entry not below the cursor's.
void NtxFile::resync() {
  Entry wanted = cursor_;
  descend(before(wanted.key, wanted.record));
}

RecNo NtxFile::first() {
  Operation operation(*this, false);
  stack_.clear();
  leftmost(root_);
  return settle(climbForward());
}

RecNo NtxFile::last() {
  Operation operation(*this, false);
  stack_.clear();
  rightmost(root_);
  return settle(stack_.back().second >= 0 || climbBackward());
}

// A step within the leaf the cursor stands on, when the file was tested for
// changes on the way onto it: what other stations changed since shows from
// the next page, or after a lock, on.
bool NtxFile::stepWithinLeaf(int direction) {
  if (!valid_ || stale_ || !pageChecked_ || stack_.empty()) return false;
  auto& [offset, i] = stack_.back();
  auto kept = pages_.find(offset);
  if (kept == pages_.end() || !kept->second.leaf()) return false;
  const int to = i + direction;
  if (to < 0 || to >= static_cast<int>(kept->second.count)) return false;
  i = to;
  settle(true);
  return true;
}

RecNo NtxFile::next() {
  if (stepWithinLeaf(1)) return cursor_.record;
  Operation operation(*this, false);
  if (!valid_) return 0;
  if (stale_) {
    resync();
    if (!climbForward()) return settle(false);
    auto [offset, i] = stack_.back();
    const Page& node = page(offset);
    const auto at = static_cast<std::size_t>(i);
    if (node.key(at) != cursor_.key || node.record(at) != cursor_.record) return settle(true);
  }
  auto [offset, i] = stack_.back();
  const Page& node = page(offset);
  stack_.back().second = i + 1;
  if (!node.leaf()) leftmost(node.child(static_cast<std::size_t>(i + 1)));
  return settle(climbForward());
}

RecNo NtxFile::previous() {
  if (stepWithinLeaf(-1)) return cursor_.record;
  Operation operation(*this, false);
  if (!valid_) return 0;
  if (stale_) {
    resync();
    if (!climbForward()) {
      stack_.clear();
      rightmost(root_);
      return settle(stack_.back().second >= 0 || climbBackward());
    }
  }
  auto [offset, i] = stack_.back();
  const Page& node = page(offset);
  if (node.leaf()) {
    stack_.back().second = i - 1;
  } else {
    rightmost(node.child(static_cast<std::size_t>(i)));
  }
  return settle(stack_.back().second >= 0 || climbBackward());
}

RecNo NtxFile::seek(std::string_view key) {
  Operation operation(*this, false);
  descend([&](std::string_view entryKey, RecNo) { return collate(entryKey.substr(0, key.size()), key) < 0; });
  return settle(climbForward());
}

bool NtxFile::find(const std::string& key, RecNo record) {
  Operation operation(*this, false);
  descend(before(key, record));
  if (!climbForward()) return settle(false) != 0;
  auto [offset, i] = stack_.back();
  const Page& node = page(offset);
  const auto at = static_cast<std::size_t>(i);
  return settle(node.key(at) == key && node.record(at) == record) != 0;
}

// Updates.

void NtxFile::insert(const std::string& key, RecNo record) {
  Operation operation(*this, true);
  std::string stored = key;
  stored.resize(keySize_, ' ');
  descend(before(stored, record));
  auto [offset, i] = stack_.back();
  const auto at = static_cast<std::size_t>(i);
  Page& leaf = page(offset);
  openItem(leaf, at);
  leaf.setChild(at, 0);
  leaf.setEntry(at, stored, record);
  split(leaf);
  finishUpdate();
}

// Writes the changed leaf, splitting it and the pages above it while they hold
// more keys than a page may: no page is written overfull.
void NtxFile::split(Page& leaf) {
  Page* node = &leaf;
  for (std::size_t level = stack_.size(); level-- > 0;) {
    if (node->count <= maxItem_) {
      store(*node);
      return;
    }
    const std::size_t middle = node->count / 2;
    Page& right = blankPage(allocate());
    right.count = node->count - middle - 1;
    std::memmove(right.items.data(), node->items.data() + (middle + 1) * itemSize_, (right.count + 1) * itemSize_);
    // The median stays in the item past the last entry until the page above takes it.
    node->count = middle;
    store(*node);
    store(right);
    if (level == 0) {
      Page& root = blankPage(allocate());
      root.count = 1;
      root.setChild(0, node->offset);
      root.copyEntry(0, *node, middle);
      root.setChild(1, right.offset);
      store(root);
      root_ = root.offset;
      return;
    }
    Page& parent = page(stack_[level - 1].first);
    auto j = static_cast<std::size_t>(stack_[level - 1].second);
    openItem(parent, j);
    parent.copyEntry(j, *node, middle);
    parent.setChild(j + 1, right.offset);
    node = &parent;
  }
}

void NtxFile::remove(const std::string& key, RecNo record) {
  Operation operation(*this, true);
  std::string stored = key;
  stored.resize(keySize_, ' ');
  descend(before(stored, record));
  bool present = climbForward();
  if (present) {
    auto [offset, i] = stack_.back();
    const Page& node = page(offset);
    const auto at = static_cast<std::size_t>(i);
    present = node.key(at) == stored && node.record(at) == record;
  }
  if (!present) damaged(std::string("Schlüssel von Satz "_cp850) + std::to_string(record) + " fehlt");
  auto [offset, i] = stack_.back();
  const auto at = static_cast<std::size_t>(i);
  Page& node = page(offset);
  if (node.leaf()) {
    closeItem(node, at);
    store(node);
  } else {
    // An inner entry gives way to its predecessor, the last entry of a leaf.
    rightmost(node.child(at));
    auto [leafOffset, last] = stack_.back();
    if (last < 0) damaged("leere Seite " + std::to_string(leafOffset));
    Page& leaf = page(leafOffset);
    node.copyEntry(at, leaf, static_cast<std::size_t>(last));
    store(node);
    --leaf.count;
    store(leaf);
  }
  rebalance();
  finishUpdate();
}

// A new version for the other stations; the cursor finds its place again.
void NtxFile::finishUpdate() {
  ++version_;
  ++count_;
  if (!exclusive_ && (!changing_ || heldForStore_)) writeHeader(heldForStore_);
  stale_ = true;
}

// Fills pages of the stack left with fewer than half the keys from a
// neighbour, or merges them with it, from the leaf up.
void NtxFile::rebalance() {
  for (std::size_t level = stack_.size() - 1; level > 0; --level) {
    Page& node = page(stack_[level].first);
    if (node.count >= half_) break;
    Page& parent = page(stack_[level - 1].first);
    if (parent.count == 0) break;
    auto j = static_cast<std::size_t>(stack_[level - 1].second);
    if (j > 0) {
      Page& left = page(parent.child(j - 1));
      if (left.count > half_) {
        openItem(node, 0);
        node.setChild(0, left.child(left.count));
        node.copyEntry(0, parent, j - 1);
        parent.copyEntry(j - 1, left, left.count - 1);
        --left.count;
        store(left);
        store(node);
        store(parent);
        break;
      }
    }
    if (j < parent.count) {
      Page& right = page(parent.child(j + 1));
      if (right.count > half_) {
        node.copyEntry(node.count, parent, j);
        ++node.count;
        node.setChild(node.count, right.child(0));
        parent.copyEntry(j, right, 0);
        closeItem(right, 0);
        store(right);
        store(node);
        store(parent);
        break;
      }
    }
    if (j > 0) {
      Page& left = page(parent.child(j - 1));
      merge(left, parent, j - 1, node);
      store(left);
      store(parent);
      release(node.offset);
    } else {
      Page& right = page(parent.child(j + 1));
      merge(node, parent, j, right);
      store(node);
      store(parent);
      release(right.offset);
    }
  }
  const Page& root = page(root_);
  if (root.count == 0 && !root.leaf()) {
    std::uint32_t old = root_;
    root_ = root.child(0);
    release(old);
  }
}

std::vector<NtxFile::Entry> NtxFile::entries() {
  std::vector<Entry> all;
  std::uint64_t limit = (std::max(file_.size(), HeldIndexes::end(file_)) / kPageSize + 1) * (maxItem_ + 1);
  for (RecNo record = first(); record != 0; record = next()) {
    all.push_back(cursor_);
    if (all.size() > limit) damaged("Schleife in den Seitenverweisen");
  }
  return all;
}

// Under one lock, level by level from the root: a level's pages are read in
// the order of their places in the file, near ones in one read, and each is
// decoded once, keeping only its record numbers and children; pages kept here,
// changed or not, are taken as they are. Then the entries in key order.
std::vector<RecNo> NtxFile::records() {
  Operation operation(*this, false);
  // The pages of one level in key order; their records and children one
  // page after another in the order they were read.
  struct Level {
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> count;
    std::vector<bool> leaf;
    std::vector<std::size_t> firstRecord;
    std::vector<std::size_t> firstChild;
    std::vector<RecNo> records;
    std::vector<std::uint32_t> children;
  };
  auto take = [](Level& level, std::size_t at, const Page& page) {
    level.count[at] = static_cast<std::uint32_t>(page.count);
    level.leaf[at] = page.leaf();
    level.firstRecord[at] = level.records.size();
    level.firstChild[at] = level.children.size();
    for (std::size_t i = 0; i < page.count; ++i) level.records.push_back(page.record(i));
    if (!page.leaf())
      for (std::size_t i = 0; i <= page.count; ++i) level.children.push_back(page.child(i));
  };
  // Enough for a small file, as a read never passes its end.
  const std::uint64_t blockSize = std::clamp<std::uint64_t>(end_, kPageSize, kRunBytes);
  const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
  std::uint64_t visits = 0;
  auto read = [&](Level& level) {
    const std::size_t pages = level.offsets.size();
    visits += pages;
    if (visits > end_ / kPageSize) damaged("Schleife in den Seitenverweisen");
    level.count.assign(pages, 0);
    level.leaf.assign(pages, true);
    level.firstRecord.assign(pages, 0);
    level.firstChild.assign(pages, 0);
    std::vector<std::size_t> byPlace(pages);
    std::iota(byPlace.begin(), byPlace.end(), std::size_t{0});
    std::sort(byPlace.begin(), byPlace.end(),
              [&](std::size_t a, std::size_t b) { return level.offsets[a] < level.offsets[b]; });
    auto place = [&](std::size_t i) { return std::uint64_t{level.offsets[byPlace[i]]}; };
    for (std::size_t i = 0; i < pages;) {
      const std::uint64_t first = place(i);
      if (first >= end_) learnEnd();
      if (first < kPageSize || first % kPageSize != 0 || first >= end_)
        damaged("falsche Seitennummer " + std::to_string(first));
      std::size_t last = i;
      while (last + 1 < pages && place(last + 1) < end_ && place(last + 1) + kPageSize - first <= blockSize) ++last;
      const std::size_t got = readPages(first, block.get(), place(last) + kPageSize - first);
      for (; i <= last; ++i) {
        const std::uint64_t offset = place(i);
        if (auto kept = pages_.find(static_cast<std::uint32_t>(offset)); kept != pages_.end()) {
          take(level, byPlace[i], kept->second);
          continue;
        }
        if (offset % kPageSize != 0) damaged("falsche Seitennummer " + std::to_string(offset));
        if (offset - first + kPageSize > got) damaged("Seite " + std::to_string(offset) + " fehlt");
        take(level, byPlace[i], decode(static_cast<std::uint32_t>(offset), block.get() + (offset - first)));
      }
    }
  };
  std::vector<Level> levels(1);
  levels[0].offsets.push_back(root_);
  for (;;) {
    if (levels.size() > kMaxDepth) damaged("Schleife in den Seitenverweisen");
    read(levels.back());
    if (levels.back().children.empty()) break;
    Level below;
    const Level& level = levels.back();
    for (std::size_t page = 0; page < level.offsets.size(); ++page)
      if (!level.leaf[page])
        for (std::uint32_t i = 0; i <= level.count[page]; ++i)
          below.offsets.push_back(level.children[level.firstChild[page] + i]);
    levels.push_back(std::move(below));
  }
  // In key order: each page's entries and, before each entry and after the
  // last, its next child, which is the next page of the level below.
  std::vector<RecNo> records;
  std::vector<std::size_t> nextPage(levels.size(), 0);
  struct Step {
    std::size_t level;
    std::size_t page;
    std::uint32_t next;
  };
  std::vector<Step> path{{0, nextPage[0]++, 0}};
  while (!path.empty()) {
    Step& top = path.back();
    const Level& level = levels[top.level];
    const std::uint32_t count = level.count[top.page];
    const RecNo* entries = level.records.data() + level.firstRecord[top.page];
    const std::uint32_t step = top.next++;
    if (level.leaf[top.page]) {
      records.insert(records.end(), entries, entries + count);
      path.pop_back();
    } else if (step > 2 * count) {
      path.pop_back();
    } else if (step % 2 == 1) {
      records.push_back(entries[step / 2]);
    } else {
      const std::size_t below = top.level + 1;
      path.push_back({below, nextPage[below]++, 0});
    }
  }
  return records;
}

std::vector<std::uint32_t> NtxFile::pagesInUse() {
  Operation operation(*this, false);
  std::vector<std::uint32_t> used{root_};
  std::unordered_set<std::uint32_t> seen{root_};
  for (std::size_t next = 0; next < used.size(); ++next) {
    const Page& node = page(used[next]);
    if (node.leaf()) continue;
    for (std::size_t i = 0; i <= node.count; ++i) {
      std::uint32_t child = node.child(i);
      if (!seen.insert(child).second) damaged("Seite " + std::to_string(child) + " mehrfach verwiesen");
      used.push_back(child);
    }
  }
  return used;
}

std::vector<std::uint32_t> NtxFile::freePages() {
  Operation operation(*this, false);
  std::vector<std::uint32_t> list;
  std::unordered_set<std::uint32_t> seen;
  for (std::uint32_t offset = free_; offset != 0; offset = page(offset).child(0)) {
    if (!seen.insert(offset).second) damaged("Schleife in der Freiliste");
    list.push_back(offset);
  }
  return list;
}

// Bulk build.

NtxFile::Replacement::Replacement(const std::filesystem::path& path) : path_(path), building_(path) {
  building_ += ".new";
  std::error_code ec;
  created_ = !std::filesystem::exists(path, ec);
  for (;;) {
    old_ = os::File::openOrCreate(path);
    lockBriefly(old_, true);
    // Replaced while this waited: the new one is the file to replace, unless
    // the mark is all a cut-off replacement left.
    char mark = 0;
    old_.readAt(kReplacedAt, &mark, 1);
    if (mark != 1 || os::File::open(path, os::File::Access::Read).identity() == old_.identity()) return;
  }
}

NtxFile::Replacement::~Replacement() {
  if (installed_) return;
  std::error_code ec;
  std::filesystem::remove(building_, ec);
  try {
    if (marked_) {
      char clear = 0;
      old_.writeAt(kReplacedAt, &clear, 1);
    }
    if (created_ && os::File::open(path_, os::File::Access::Read).identity() == old_.identity())
      std::filesystem::remove(path_, ec);
  } catch (const Error&) {
  }
}

NtxFile NtxFile::Replacement::install(std::string_view keyText, std::size_t keySize, int decimals, KeySorter& items,
                                      bool exclusive) {
  listBeside(building_);
  NtxFile ntx = write(os::File::create(building_), keyText, keySize, decimals, items, exclusive);
  // The mark first: a replacement cut off before the new file has the name
  // leaves the old one reported damaged, never read as if it were current.
  char mark = 1;
  old_.writeAt(kReplacedAt, &mark, 1);
  marked_ = true;
  ntx.file_.rename(path_);
  installed_ = true;
  return ntx;
}

// A live build holds the lock of the file that has the index's name from
// before its sorted runs until its new file takes that name.
void NtxFile::Replacement::settleCut(const std::filesystem::path& beside) {
  const std::filesystem::path path = std::filesystem::path(beside).replace_extension();
  std::error_code ec;
  if (!std::filesystem::exists(beside, ec) || !std::filesystem::exists(path, ec)) return;
  os::File index = os::File::open(path, os::File::Access::ReadWrite);
  if (holdBuilderLock(index)) std::filesystem::remove(beside, ec);
}

NtxFile NtxFile::write(os::File file, std::string_view keyText, std::size_t keySize, int decimals, KeySorter& items,
                       bool exclusive) {
  const std::filesystem::path path = file.path();
  std::size_t itemSize = keySize + 8;
  std::size_t maxItem = maxItemsFor(itemSize);
  if (keySize == 0 || maxItem < 2)
    throw Error(Error::Kind::Argument, "INDEX", std::string("Schlüssel zu lang für eine Seite"_cp850), path.string());
  if (keyText.size() >= kKeyTextSize)
    throw Error(Error::Kind::Argument, "INDEX", std::string("Schlüsselausdruck zu lang"_cp850), path.string());

  NtxFile ntx(std::move(file), exclusive);
  ntx.keySize_ = keySize;
  ntx.itemSize_ = itemSize;
  ntx.maxItem_ = maxItem;
  ntx.half_ = maxItem / 2;
  ntx.decimals_ = decimals;
  ntx.keyText_ = std::string(keyText);

  const std::uint64_t count = items.count();
  const auto inverse = inverseWeights();
  const std::size_t base = 2 + (maxItem + 1) * 2;
  // The next sorted item as slot `slot` of a page: record number and key bytes.
  auto putEntry = [&](std::string& page, std::size_t slot) {
    const char* item = items.next();
    if (!item) throw Error(Error::Kind::Internal, "INDEX", std::string("Schlüssel fehlen"_cp850), path.string());
    char* target = page.data() + base + slot * itemSize;
    RecNo record = 0;
    for (std::size_t k = 0; k < 4; ++k) record = record << 8 | static_cast<unsigned char>(item[keySize + k]);
    writeLittleEndian32(target + 4, record);
    for (std::size_t k = 0; k < keySize; ++k)
      target[8 + k] = static_cast<char>(inverse[static_cast<unsigned char>(item[k])]);
  };
  auto newPage = [&](std::size_t entries) {
    std::string page(kPageSize, '\0');
    put16(page.data(), entries);
    for (std::size_t i = 0; i <= maxItem; ++i) put16(page.data() + 2 + 2 * i, base + i * itemSize);
    return page;
  };
  // Entries a subtree of this height holds at most.
  auto capacity = [&](int height) {
    std::uint64_t total = 1;
    for (int h = 0; h < height; ++h) {
      total *= maxItem + 1;
      if (total > (1ull << 40)) return std::uint64_t(1) << 40;
    }
    return total - 1;
  };
  int height = 1;
  while (capacity(height) < count) ++height;

  std::string out;
  std::uint64_t written = kPageSize;
  ntx.end_ = kPageSize;
  auto emit = [&](const std::string& page) {
    out += page;
    if (out.size() >= (1u << 20)) {
      ntx.file_.writeAt(written, out.data(), out.size());
      written += out.size();
      out.clear();
    }
    auto offset = static_cast<std::uint32_t>(ntx.end_);
    ntx.end_ += kPageSize;
    return offset;
  };
  // In key order, children before their parent; the keys spread evenly so
  // every page is nearly full.
  auto buildTree = [&](auto& self, std::uint64_t size, int level) -> std::uint32_t {
    if (level == 1) {
      std::string page = newPage(static_cast<std::size_t>(size));
      for (std::size_t i = 0; i < size; ++i) putEntry(page, i);
      return emit(page);
    }
    std::uint64_t below = capacity(level - 1);
    auto children = static_cast<std::size_t>((size + 1 + below) / (below + 1));
    std::uint64_t spread = size - (children - 1);
    std::string page = newPage(children - 1);
    for (std::size_t c = 0; c < children; ++c) {
      std::uint64_t share = spread / children + (c < spread % children ? 1 : 0);
      writeLittleEndian32(page.data() + base + c * itemSize, self(self, share, level - 1));
      if (c + 1 < children) putEntry(page, c);
    }
    return emit(page);
  };
  ntx.root_ = buildTree(buildTree, count, height);
  ntx.file_.writeAt(written, out.data(), out.size());

  std::string header(kPageSize, '\0');
  put16(header.data(), kSignature);
  put16(header.data() + kVersionAt, 1);
  writeLittleEndian32(header.data() + kRootAt, ntx.root_);
  put16(header.data() + kItemSizeAt, itemSize);
  put16(header.data() + kKeySizeAt, keySize);
  put16(header.data() + kDecimalsAt, static_cast<std::size_t>(decimals));
  put16(header.data() + kMaxItemAt, maxItem);
  put16(header.data() + kHalfAt, maxItem / 2);
  ntx.keyText_.copy(header.data() + kKeyTextAt, ntx.keyText_.size());
  put64(header.data() + kCountAt, 1);
  ntx.file_.writeAt(0, header.data(), header.size());
  ntx.version_ = 1;
  ntx.count_ = 1;
  return ntx;
}

}  // namespace rt::db

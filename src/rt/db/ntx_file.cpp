#include "rt/db/internal/ntx_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/internal/dbf_header.h"
#include "rt/db/internal/lock_ranges.h"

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
constexpr std::size_t kMaxDepth = 32;
constexpr std::size_t kKeptPages = 16384;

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

bool entryBelow(const NtxFile::Entry& entry, const std::string& key, RecNo record) {
  int order = collate(entry.key, key);
  return order < 0 || (order == 0 && entry.record < record);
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

// One read or update: under the file's lock when shared, with the header read
// anew; inside a change, the change holds both.
class NtxFile::Operation {
 public:
  Operation(NtxFile& file, bool update) {
    if (!file.changing_) {
      if (!file.exclusive_) lock_.emplace(file.file_, update);
      file.refresh(update);
    }
    if (update && !file.busy_) file.writeHeader(true);
  }

 private:
  std::optional<BriefLock> lock_;
};

NtxFile::NtxFile(os::File file, bool exclusive) : file_(std::move(file)), exclusive_(exclusive) {}

NtxFile::~NtxFile() {
  if (!file_.isOpen()) return;
  try {
    flush();
  } catch (const Error&) {
  }
}

void NtxFile::damaged(const std::string& what) const {
  throw Error(Error::Kind::Data, "INDEX", std::string("Indexdatei beschädigt: "_cp850) + what, file_.path().string());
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
  std::size_t got = file_.readAt(0, header, kPageSize);
  if (header[kReplacedAt] == 1) {
    reopen(update);
    return;
  }
  if (got <= kUniqueAt) damaged("Kopf zu kurz");
  std::uint16_t signature = get16(header);
  if (signature != 6 && signature != 7) damaged("keine Indexdatei");
  if (static_cast<unsigned char>(header[kBusyAt]) == 1 && got > kBusyAt) damaged("beim Schreiben unterbrochen");
  std::uint16_t version = get16(header + kVersionAt);
  std::uint64_t count = get64(header + kCountAt);
  std::uint64_t size = file_.size();
  end_ = std::max<std::uint64_t>(end_, (size + kPageSize - 1) / kPageSize * kPageSize);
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
  if (fresh.identity() == file_.identity()) damaged("Neuaufbau unterbrochen");
  if (!exclusive_) lockBriefly(fresh, update);
  const std::string keyText = keyText_;
  const std::size_t keySize = keySize_;
  file_ = std::move(fresh);
  pages_.clear();
  dirty_.clear();
  busy_ = broken_ = false;
  end_ = 0;
  readHeader(true, update);
  stale_ = true;
  if (keyText_ != keyText || keySize_ != keySize) damaged(std::string("mit anderem Schlüssel neu erstellt"_cp850));
}

void NtxFile::refresh(bool update) {
  readHeader(false, update);
  if (pages_.size() > kKeptPages) {
    writeKeptPages();
    pages_.clear();
  }
}

void NtxFile::beginChange() {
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
  if (!changing_) return;
  changing_ = false;
  broken_ = broken_ || !complete;
  struct Release {
    NtxFile& ntx;
    ~Release() {
      if (!ntx.exclusive_) unlockBriefly(ntx.file_);
    }
  } release{*this};
  if (complete && !exclusive_) writeHeader(false);
}

void NtxFile::writeHeader(bool busy) {
  char fields[10];
  put16(fields, version_);
  writeLittleEndian32(fields + 2, root_);
  writeLittleEndian32(fields + 6, free_);
  char tail[9];
  put64(tail, count_);
  tail[8] = busy ? 1 : 0;
  // The mark goes first when set and last, with the count, when cleared.
  if (busy) file_.writeAt(kBusyAt, tail + 8, 1);
  file_.writeAt(kVersionAt, fields, sizeof fields);
  if (!busy) file_.writeAt(kCountAt, tail, sizeof tail);
  busy_ = busy;
}

NtxFile::Page NtxFile::decode(std::uint32_t offset, const char* bytes) const {
  Page page;
  page.offset = offset;
  std::size_t count = get16(bytes);
  if (count > maxItem_) damaged(std::string("zu viele Schlüssel auf Seite "_cp850) + std::to_string(offset));
  for (std::size_t i = 0; i <= count; ++i) {
    std::size_t item = get16(bytes + 2 + 2 * i);
    if (item < 2 || item + itemSize_ > kPageSize) damaged("falscher Verweis auf Seite " + std::to_string(offset));
    std::uint32_t child = readLittleEndian32(bytes + item);
    if (child != 0 && (child < kPageSize || child % kPageSize != 0 || child >= end_))
      damaged("falsche Seitennummer " + std::to_string(child));
    page.children.push_back(child);
    if (i < count)
      page.entries.push_back({std::string(bytes + item + 8, keySize_), readLittleEndian32(bytes + item + 4)});
  }
  bool leaf = page.children.front() == 0;
  for (std::uint32_t child : page.children)
    if ((child == 0) != leaf) damaged("gemischte Seite " + std::to_string(offset));
  return page;
}

std::string NtxFile::encode(const Page& page) const {
  if (page.entries.size() > maxItem_ || page.children.size() != page.entries.size() + 1)
    damaged(std::string("zu viele Schlüssel auf Seite "_cp850) + std::to_string(page.offset));
  std::string bytes(kPageSize, '\0');
  std::size_t base = 2 + (maxItem_ + 1) * 2;
  put16(bytes.data(), page.entries.size());
  for (std::size_t i = 0; i <= maxItem_; ++i) put16(bytes.data() + 2 + 2 * i, base + i * itemSize_);
  for (std::size_t i = 0; i < page.children.size(); ++i) {
    char* item = bytes.data() + base + i * itemSize_;
    writeLittleEndian32(item, page.children[i]);
    if (i < page.entries.size()) {
      writeLittleEndian32(item + 4, page.entries[i].record);
      page.entries[i].key.copy(item + 8, keySize_);
    }
  }
  return bytes;
}

const NtxFile::Page& NtxFile::page(std::uint32_t offset) {
  if (auto it = pages_.find(offset); it != pages_.end()) return it->second;
  if (offset < kPageSize || offset % kPageSize != 0 || offset >= end_)
    damaged("falsche Seitennummer " + std::to_string(offset));
  char bytes[kPageSize];
  if (file_.readAt(offset, bytes, kPageSize) != kPageSize) damaged("Seite " + std::to_string(offset) + " fehlt");
  return pages_.emplace(offset, decode(offset, bytes)).first->second;
}

void NtxFile::writePage(const Page& page) {
  pages_[page.offset] = page;
  if (exclusive_) {
    dirty_.push_back(page.offset);
  } else {
    std::string bytes = encode(page);
    file_.writeAt(page.offset, bytes.data(), bytes.size());
  }
}

std::uint32_t NtxFile::allocate() {
  if (free_ != 0) {
    std::uint32_t offset = free_;
    std::uint32_t next = page(offset).children.front();
    pages_.erase(offset);
    free_ = next;
    return offset;
  }
  if (end_ + kPageSize > 0xFFFFFFFFu)
    throw Error(Error::Kind::Limit, "INDEX", "Indexdatei voll", file_.path().string());
  auto offset = static_cast<std::uint32_t>(end_);
  end_ += kPageSize;
  return offset;
}

void NtxFile::release(std::uint32_t offset) {
  writePage(Page{offset, {}, {free_}});
  free_ = offset;
}

void NtxFile::flush() {
  if (!exclusive_) return;
  writeKeptPages();
  if (busy_ && !broken_) writeHeader(false);
}

// The mark stays: the table may not have what these pages hold yet.
void NtxFile::writeKeptPages() {
  std::sort(dirty_.begin(), dirty_.end());
  dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
  for (std::uint32_t offset : dirty_) {
    std::string bytes = encode(pages_.at(offset));
    file_.writeAt(offset, bytes.data(), bytes.size());
  }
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
    auto i =
        static_cast<int>(std::partition_point(node.entries.begin(), node.entries.end(), below) - node.entries.begin());
    stack_.emplace_back(offset, i);
    if (node.leaf()) return;
    offset = node.children[static_cast<std::size_t>(i)];
  }
}

void NtxFile::leftmost(std::uint32_t offset) {
  for (;;) {
    if (stack_.size() > kMaxDepth) damaged("Schleife in den Seitenverweisen");
    const Page& node = page(offset);
    stack_.emplace_back(offset, 0);
    if (node.leaf()) return;
    offset = node.children.front();
  }
}

void NtxFile::rightmost(std::uint32_t offset) {
  for (;;) {
    if (stack_.size() > kMaxDepth) damaged("Schleife in den Seitenverweisen");
    const Page& node = page(offset);
    auto count = static_cast<int>(node.entries.size());
    if (node.leaf()) {
      stack_.emplace_back(offset, count - 1);
      return;
    }
    stack_.emplace_back(offset, count);
    offset = node.children.back();
  }
}

// The stack's top may point past its page's last entry: on to the next entry up.
bool NtxFile::climbForward() {
  while (!stack_.empty()) {
    auto [offset, i] = stack_.back();
    if (i < static_cast<int>(page(offset).entries.size())) return true;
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
  cursor_ = page(offset).entries[static_cast<std::size_t>(i)];
  return cursor_.record;
}

// After a change: the stack onto the first entry not below the cursor's.
void NtxFile::resync() {
  Entry wanted = cursor_;
  descend([&](const Entry& entry) { return entryBelow(entry, wanted.key, wanted.record); });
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

RecNo NtxFile::next() {
  Operation operation(*this, false);
  if (!valid_) return 0;
  if (stale_) {
    resync();
    if (!climbForward()) return settle(false);
    auto [offset, i] = stack_.back();
    const Entry& entry = page(offset).entries[static_cast<std::size_t>(i)];
    if (entry.key != cursor_.key || entry.record != cursor_.record) return settle(true);
  }
  auto [offset, i] = stack_.back();
  const Page& node = page(offset);
  stack_.back().second = i + 1;
  if (!node.leaf()) leftmost(node.children[static_cast<std::size_t>(i + 1)]);
  return settle(climbForward());
}

RecNo NtxFile::previous() {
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
    rightmost(node.children[static_cast<std::size_t>(i)]);
  }
  return settle(stack_.back().second >= 0 || climbBackward());
}

RecNo NtxFile::seek(std::string_view key) {
  Operation operation(*this, false);
  descend([&](const Entry& entry) { return collate(std::string_view(entry.key).substr(0, key.size()), key) < 0; });
  return settle(climbForward());
}

bool NtxFile::find(const std::string& key, RecNo record) {
  Operation operation(*this, false);
  descend([&](const Entry& entry) { return entryBelow(entry, key, record); });
  if (!climbForward()) return settle(false) != 0;
  auto [offset, i] = stack_.back();
  const Entry& entry = page(offset).entries[static_cast<std::size_t>(i)];
  return settle(entry.key == key && entry.record == record) != 0;
}

// Updates.

void NtxFile::insert(const std::string& key, RecNo record) {
  Operation operation(*this, true);
  std::string stored = key;
  stored.resize(keySize_, ' ');
  descend([&](const Entry& entry) { return entryBelow(entry, stored, record); });
  auto [offset, i] = stack_.back();
  Page leaf = page(offset);
  leaf.entries.insert(leaf.entries.begin() + i, Entry{stored, record});
  leaf.children.push_back(0);
  split(std::move(leaf));
  finishUpdate();
}

// Writes the changed leaf, splitting it and the pages above it while they hold
// more keys than a page may: no page is written overfull.
void NtxFile::split(Page node) {
  for (std::size_t level = stack_.size(); level-- > 0;) {
    if (node.entries.size() <= maxItem_) {
      writePage(node);
      return;
    }
    std::size_t middle = node.entries.size() / 2;
    Page right{allocate(),
               {node.entries.begin() + static_cast<long>(middle) + 1, node.entries.end()},
               {node.children.begin() + static_cast<long>(middle) + 1, node.children.end()}};
    Entry median = node.entries[middle];
    node.entries.resize(middle);
    node.children.resize(middle + 1);
    writePage(node);
    writePage(right);
    if (level == 0) {
      Page root{allocate(), {median}, {node.offset, right.offset}};
      writePage(root);
      root_ = root.offset;
      return;
    }
    Page parent = page(stack_[level - 1].first);
    auto j = static_cast<long>(stack_[level - 1].second);
    parent.entries.insert(parent.entries.begin() + j, median);
    parent.children.insert(parent.children.begin() + j + 1, right.offset);
    node = std::move(parent);
  }
}

void NtxFile::remove(const std::string& key, RecNo record) {
  Operation operation(*this, true);
  std::string stored = key;
  stored.resize(keySize_, ' ');
  descend([&](const Entry& entry) { return entryBelow(entry, stored, record); });
  bool present = climbForward();
  if (present) {
    auto [offset, i] = stack_.back();
    const Entry& entry = page(offset).entries[static_cast<std::size_t>(i)];
    present = entry.key == stored && entry.record == record;
  }
  if (!present) damaged(std::string("Schlüssel von Satz "_cp850) + std::to_string(record) + " fehlt");
  auto [offset, i] = stack_.back();
  Page node = page(offset);
  if (node.leaf()) {
    node.entries.erase(node.entries.begin() + i);
    node.children.pop_back();
    writePage(node);
  } else {
    // An inner entry gives way to its predecessor, the last entry of a leaf.
    rightmost(node.children[static_cast<std::size_t>(i)]);
    auto [leafOffset, last] = stack_.back();
    if (last < 0) damaged("leere Seite " + std::to_string(leafOffset));
    Page leaf = page(leafOffset);
    node.entries[static_cast<std::size_t>(i)] = leaf.entries[static_cast<std::size_t>(last)];
    writePage(node);
    leaf.entries.pop_back();
    leaf.children.pop_back();
    writePage(leaf);
  }
  rebalance();
  finishUpdate();
}

// A new version for the other stations; the cursor finds its place again.
void NtxFile::finishUpdate() {
  ++version_;
  ++count_;
  if (!exclusive_ && !changing_) writeHeader(false);
  stale_ = true;
}

// Fills pages of the stack left with fewer than half the keys from a
// neighbour, or merges them with it, from the leaf up.
void NtxFile::rebalance() {
  for (std::size_t level = stack_.size() - 1; level > 0; --level) {
    Page node = page(stack_[level].first);
    if (node.entries.size() >= half_) break;
    Page parent = page(stack_[level - 1].first);
    if (parent.entries.empty()) break;
    auto j = static_cast<std::size_t>(stack_[level - 1].second);
    if (j > 0) {
      Page left = page(parent.children[j - 1]);
      if (left.entries.size() > half_) {
        node.entries.insert(node.entries.begin(), parent.entries[j - 1]);
        node.children.insert(node.children.begin(), left.children.back());
        parent.entries[j - 1] = left.entries.back();
        left.entries.pop_back();
        left.children.pop_back();
        writePage(left);
        writePage(node);
        writePage(parent);
        break;
      }
    }
    if (j < parent.entries.size()) {
      Page right = page(parent.children[j + 1]);
      if (right.entries.size() > half_) {
        node.entries.push_back(parent.entries[j]);
        node.children.push_back(right.children.front());
        parent.entries[j] = right.entries.front();
        right.entries.erase(right.entries.begin());
        right.children.erase(right.children.begin());
        writePage(right);
        writePage(node);
        writePage(parent);
        break;
      }
    }
    if (j > 0) {
      Page left = page(parent.children[j - 1]);
      left.entries.push_back(parent.entries[j - 1]);
      left.entries.insert(left.entries.end(), node.entries.begin(), node.entries.end());
      left.children.insert(left.children.end(), node.children.begin(), node.children.end());
      parent.entries.erase(parent.entries.begin() + static_cast<long>(j) - 1);
      parent.children.erase(parent.children.begin() + static_cast<long>(j));
      writePage(left);
      writePage(parent);
      release(node.offset);
    } else {
      Page right = page(parent.children[j + 1]);
      node.entries.push_back(parent.entries[j]);
      node.entries.insert(node.entries.end(), right.entries.begin(), right.entries.end());
      node.children.insert(node.children.end(), right.children.begin(), right.children.end());
      parent.entries.erase(parent.entries.begin() + static_cast<long>(j));
      parent.children.erase(parent.children.begin() + static_cast<long>(j) + 1);
      writePage(node);
      writePage(parent);
      release(right.offset);
    }
  }
  const Page& root = page(root_);
  if (root.entries.empty() && !root.leaf()) {
    std::uint32_t old = root_;
    root_ = root.children.front();
    release(old);
  }
}

std::vector<NtxFile::Entry> NtxFile::entries() {
  std::vector<Entry> all;
  std::uint64_t limit = (file_.size() / kPageSize + 1) * (maxItem_ + 1);
  for (RecNo record = first(); record != 0; record = next()) {
    all.push_back(cursor_);
    if (all.size() > limit) damaged("Schleife in den Seitenverweisen");
  }
  return all;
}

std::vector<std::uint32_t> NtxFile::pagesInUse() {
  Operation operation(*this, false);
  std::vector<std::uint32_t> used{root_};
  std::unordered_set<std::uint32_t> seen{root_};
  for (std::size_t next = 0; next < used.size(); ++next) {
    std::vector<std::uint32_t> children = page(used[next]).children;
    if (children.front() == 0) continue;
    for (std::uint32_t child : children) {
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
  for (std::uint32_t offset = free_; offset != 0; offset = page(offset).children.front()) {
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

#include "rt/db/internal/dbf_storage.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "rt/core/busy.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/internal/field_codec.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/scratch_files.h"
#include "rt/db/internal/table_replacement.h"
#include "rt/db/settings.h"
#include "rt/os/error_text.h"
#include "rt/os/gathered_writes.h"
#include "rt/os/paths.h"

namespace rt::db {

using namespace rt::literals;

namespace {

constexpr std::size_t kWindowBytes = 64 * 1024;
// A walk's first read ahead; each further one doubles up to a window.
constexpr std::size_t kFirstReadAhead = 4 * 1024;
constexpr std::size_t kAppendBytes = 256 * 1024;
constexpr char kEndMark = '\x1A';

// Most headers are whole in the first read.
constexpr std::size_t kHeaderRead = 4096;

std::string readHeaderBytes(const os::File& file) {
  std::string bytes(kHeaderRead, '\0');
  bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
  const std::size_t got = std::min(bytes.size(), DbfHeader::kFixedSize);
  const std::size_t length =
      got >= 12 ? (static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8) : got;
  const std::size_t wanted = std::max(length, got);
  if (wanted <= bytes.size()) {
    bytes.resize(wanted);
    return bytes;
  }
  bytes.resize(wanted);
  bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
  return bytes;
}

// The version byte of a table with a memo file has its high bit set.
bool announcesMemo(const os::File& table) {
  char version = 0;
  return table.readAt(0, &version, 1) == 1 && (static_cast<unsigned char>(version) & 0x80) != 0;
}

// A file beside the table, for the pack to fill before it takes the table's place.
std::filesystem::path packPath(const std::filesystem::path& path) {
  std::filesystem::path result = path;
  return result += ".pack";
}

// A file beside a new table's, for its first contents.
std::filesystem::path createPath(const std::filesystem::path& path) {
  std::filesystem::path result = path;
  return result += ".create";
}

// The brief lock of a new table's file beside it, held by its creator from
// before the memo file is made to the end, so that a start settling what a
// cut creator left takes nothing of a live one's (settleCreate).
os::File holdCreate(const std::filesystem::path& path) {
  for (;;) {
    os::File file = os::File::openOrCreate(path);
    lockBriefly(file, true);
    if (!stillNamed(file)) continue;
    if (file.size() != 0) file.truncate(0);
    return file;
  }
}

}  // namespace

// A pack takes effect when the packed table takes the table's place; its
// memo file follows. A pack stopped before that leaves its files beside the
// table, which go; one stopped after it leaves the packed memo file, which
// takes its place. Only while no other holder has the table open: a pack in
// progress holds it exclusively. A table without memo file has no memo file's
// name to look for, which would cost a listing of its folder.
void settlePack(const std::filesystem::path& table, bool withMemo) {
  const std::filesystem::path tablePack = packPath(table);
  const bool tableLeft = os::present(tablePack);
  if (!tableLeft && !withMemo) return;
  const std::filesystem::path memoPack = packPath(memoPath(table));
  if (!tableLeft && !os::present(memoPack)) return;
  os::File file = os::File::open(table, os::File::Access::ReadWrite);
  if (!lockOpen(file, true) || !stillNamed(file)) return;
  std::error_code ec;
  if (tableLeft) {
    // The memo file first: a packed memo file alone means the table is packed.
    std::filesystem::remove(memoPack, ec);
    if (!ec) std::filesystem::remove(tablePack, ec);
  } else {
    std::filesystem::rename(memoPack, memoPath(table), ec);
  }
  if (ec)
    throw Error(Error::Kind::File, "USE",
                std::string("Unterbrochenes PACK nicht abzuschließen: "_cp850) + rt::os::errorText(ec.value()),
                table.string());
}

// A creator makes the memo file beside only while it holds the table's file
// beside: the lone memo file is a cut creator's too.
void settleCreate(const std::filesystem::path& table) {
  const std::filesystem::path tableCreate = createPath(table);
  const std::filesystem::path memoCreate = createPath(memoPath(table));
  if (!os::present(tableCreate) && !os::present(memoCreate)) return;
  os::File guard = os::File::openOrCreate(tableCreate);
  if (!holdBuilderLock(guard)) return;
  std::error_code ec;
  std::filesystem::remove(memoCreate, ec);
  std::filesystem::remove(tableCreate, ec);
}

// By table file, whichever opening wrote them.
struct DbfStorage::Held {
  std::map<RecNo, std::string> records;
  int openings = 0;
  // The count that appends under the header lock a store keeps reached, not
  // yet on the file; 0 when none waits.
  RecNo counted = 0;
};

namespace {

// Never destroyed at exit: the tables closed then still write what they hold.
std::map<os::File::Identity, DbfStorage::Held>& heldWrites() {
  static auto* held = new std::map<os::File::Identity, DbfStorage::Held>;
  return *held;
}

// Inside a store, except while it hands its tables to the disk.
bool holding() {
  const Journal* journal = Journal::running();
  return journal && !journal->handingOver();
}

}  // namespace

std::filesystem::path memoPath(const std::filesystem::path& table) {
  std::filesystem::path memo = table;
  memo.replace_extension(".DBT");
  return os::hostPath(memo.string());
}

std::unique_ptr<DbfStorage> DbfStorage::open(const std::filesystem::path& table, bool exclusive) {
  // The table's file there, the mark of a replacement cut off would be spelt
  // as it is: one look, where finding its spelling would take two.
  std::optional<os::File> opened;
  try {
    opened.emplace(os::File::open(table, os::File::Access::ReadWrite));
  } catch (const Error&) {
  }
  std::filesystem::path path = table;
  if (!opened || replacementLeft(table)) {
    const std::optional<std::filesystem::path> settled = settleReplacement(table);
    if (!settled) return nullptr;
    path = *settled;
    opened.emplace(os::File::open(path, os::File::Access::ReadWrite));
  }
  os::File file = std::move(*opened);
  settlePack(path, announcesMemo(file));
  // The header only once the opening is granted: an exclusive holder may be
  // writing its count until then.
  if (!lockOpen(file, exclusive)) return nullptr;
  file.mapReads();
  std::string bytes = readHeaderBytes(file);
  DbfHeader header = DbfHeader::parse(bytes, file.size(), path.string());
  std::optional<MemoFile> memo;
  if (header.hasMemo()) {
    std::filesystem::path memoFile = memoPath(path);
    std::error_code ec;
    if (!std::filesystem::exists(memoFile, ec))
      throw Error(Error::Kind::File, "USE", "Memodatei fehlt", memoFile.string());
    memo.emplace(MemoFile::open(memoFile, exclusive));
  }
  bytes.resize(header.headerLength);
  return std::unique_ptr<DbfStorage>(
      new DbfStorage(std::move(file), std::move(header), std::move(bytes), std::move(memo), exclusive));
}

// Each file is written beside and then renamed into place, the memo file
// first, so that a process cut off on the way leaves no table without its
// header or its memo file.
void DbfStorage::create(const std::filesystem::path& path, const Structure& structure) {
  DbfHeader::validate(structure, path.string());
  std::string bytes = DbfHeader::encode(structure, 0, today());
  bytes += kEndMark;
  bool memo = std::any_of(structure.begin(), structure.end(), [](const FieldSpec& f) { return f.type == 'M'; });
  listBeside(createPath(path));
  os::File file = holdCreate(createPath(path));
  // Named by the store that makes it, as it reads back, before its memo file
  // is in place; one put in another's place is not the store's to remove.
  Journal* journal = Journal::running();
  if (journal && !os::present(path))
    journal->creating(path, file, DbfHeader::parse(bytes, bytes.size(), path.string()).fields);
  if (memo) {
    MemoFile::create(createPath(memoPath(path)), true);
    os::replaceFile(createPath(memoPath(path)), memoPath(path));
  }
  file.writeAt(0, bytes.data(), bytes.size());
  file.rename(path);
}

DbfStorage::DbfStorage(os::File file, DbfHeader header, std::string headerBytes, std::optional<MemoFile> memo,
                       bool exclusive)
    : Storage(std::move(file), header.fields, exclusive),
      header_(std::move(header)),
      headerBytes_(std::move(headerBytes)),
      memo_(std::move(memo)),
      count_(header_.count),
      fitting_(header_.count) {
  attachHeld();
}

void DbfStorage::attachHeld() {
  heldKey_ = identity();
  held_ = &heldWrites()[heldKey_];
  ++held_->openings;
}

void DbfStorage::detachHeld() {
  if (--held_->openings == 0) heldWrites().erase(heldKey_);
}

DbfStorage::~DbfStorage() {
  // Closing writes what is buffered; a failure here has nobody to tell. The
  // store keeps the openings it wrote through to its end: the last one to go
  // writes what is held in any case.
  try {
    commit(nullptr);
    if (held_->openings == 1) writeHeld();
  } catch (const Error&) {
  }
  forgetKeptLock(file_);
  detachHeld();
}

// Records next to each other go in one write.
void DbfStorage::writeHeld() {
  if (held_->records.empty()) return;
  beforeTableWrite();
  const std::size_t length = recordLength();
  os::GatheredWrites writes(file_, kAppendBytes);
  for (const auto& [record, image] : held_->records) {
    std::memcpy(writes.at(position(record), length), image.data(), length);
    if (record >= windowFirst_ && record < windowFirst_ + windowCount_)
      std::memcpy(window_.data() + static_cast<std::size_t>(record - windowFirst_) * length, image.data(), length);
  }
  writes.finish();
  held_->records.clear();
}

void DbfStorage::overlayHeld(RecNo first, RecNo count, char* images) const {
  if (held_->records.empty()) return;
  const std::size_t length = recordLength();
  for (auto it = held_->records.lower_bound(first); it != held_->records.end() && it->first < first + count; ++it)
    std::memcpy(images + static_cast<std::size_t>(it->first - first) * length, it->second.data(), length);
}

std::uint64_t DbfStorage::position(RecNo record) const {
  return header_.headerLength + static_cast<std::uint64_t>(record - 1) * recordLength();
}

RecNo DbfStorage::refreshCount() {
  if (exclusive()) return count_;
  char bytes[4];
  if (file_.readAt(4, bytes, 4) != 4) tableDamaged("READ", "Dateikopf zu kurz", name());
  RecNo count = readLittleEndian32(bytes);
  if (count > fitting_) {
    if (position(count + 1) > file_.size())
      tableDamaged("READ", std::string("Satzzahl größer als die Datei"_cp850), name());
    fitting_ = count;
  }
  // Past the file's count, the records this process appended under the lock its store keeps.
  count_ = std::max(count, held_->counted);
  return count_;
}

void DbfStorage::fillWindow(RecNo record) {
  RecNo onDisk = appended_.empty() ? count_ : appendedFirst_ - 1;
  // A walk in record order reads ahead (or back), twice as far at each read
  // up to a window, so that a jump to a neighbour reads little; a jump (a
  // seek, a walk in key order) reads the one record.
  bool forward = windowCount_ > 0 && record == windowFirst_ + windowCount_;
  bool backward = windowCount_ > 0 && record + 1 == windowFirst_;
  const auto most = static_cast<RecNo>(std::max<std::size_t>(1, kWindowBytes / recordLength()));
  const auto least = static_cast<RecNo>(std::max<std::size_t>(2, kFirstReadAhead / recordLength()));
  readAhead_ = forward || backward ? std::min(most, std::max(least, readAhead_ * 2)) : 1;
  RecNo records = readAhead_;
  RecNo first = backward && record > records ? record - records + 1 : backward ? 1 : record;
  windowCount_ = std::min<RecNo>(records, onDisk - first + 1);
  window_.resize(static_cast<std::size_t>(windowCount_) * recordLength());
  std::size_t got = file_.readAt(position(first), window_.data(), window_.size());
  if (got != window_.size()) {
    // Shared, another program may have put a shorter table in the file's
    // place since it was counted: what that holds is read, the rest told
    // missing. A file cut short of its own header's count stays damaged.
    windowCount_ = 0;
    fitting_ = 0;
    const RecNo counted = count_;
    if (!exclusive() && refreshCount() < counted) {
      requireRecord(record, "READ");
      return fillWindow(record);
    }
    tableDamaged("READ", std::string("Datei kürzer als ihr Kopf"_cp850), name());
  }
  windowFirst_ = first;
}

// Shared, a record past the known count may be one another station appended
// since. Past the count read afresh it is gone: the table was cut or replaced
// by a shorter copy under this station, or an index names records it never had.
void DbfStorage::requireRecord(RecNo record, const char* operation) {
  if (record > count_ && !exclusive()) refreshCount();
  if (record == 0) throw Error(Error::Kind::Internal, operation, "Satz 0", name());
  if (record > count_)
    tableDamaged(operation,
                 "Satz " + std::to_string(record) + " fehlt, die Datei hat nur " + std::to_string(count_) +
                     std::string(" Sätze"_cp850),
                 name());
}

void DbfStorage::read(RecNo record, char* image) {
  readFromFile(record, image);
  overlayHeld(record, 1, image);
}

void DbfStorage::readFromFile(RecNo record, char* image) {
  requireRecord(record, "READ");
  std::size_t length = recordLength();
  if (!exclusive()) {
    // Shared, a walk in record order reads ahead and sees other stations'
    // writes from its next window on; any other read, the same record again
    // or one after a lock among them, goes to the file for that record.
    const bool walking = record == nextInWalk_;
    nextInWalk_ = record + 1;
    if (!walking) windowCount_ = 0;
    if (!walking || record < windowFirst_ || record >= windowFirst_ + windowCount_) fillWindow(record);
    std::memcpy(image, window_.data() + static_cast<std::size_t>(record - windowFirst_) * length, length);
    return;
  }
  if (!appended_.empty() && record >= appendedFirst_) {
    std::memcpy(image, appended_.data() + static_cast<std::size_t>(record - appendedFirst_) * length, length);
    return;
  }
  if (record < windowFirst_ || record >= windowFirst_ + windowCount_) fillWindow(record);
  std::memcpy(image, window_.data() + static_cast<std::size_t>(record - windowFirst_) * length, length);
}

// Straight from the file, not through the window, so that spans within the
// count can be read from several threads at once; exclusive, the last records
// may still wait in memory.
void DbfStorage::readSpan(RecNo first, RecNo count, char* images) {
  if (count == 0) return;
  requireRecord(first + count - 1, "READ");
  const std::size_t length = recordLength();
  const RecNo onDisk = appended_.empty() || first + count <= appendedFirst_ ? count
                       : first >= appendedFirst_                            ? 0
                                                                            : appendedFirst_ - first;
  const std::size_t bytes = static_cast<std::size_t>(onDisk) * length;
  if (file_.readAt(position(first), images, bytes) != bytes)
    tableDamaged("READ", std::string("Datei kürzer als ihr Kopf"_cp850), name());
  if (onDisk < count)
    std::memcpy(images + bytes, appended_.data() + static_cast<std::size_t>(first + onDisk - appendedFirst_) * length,
                static_cast<std::size_t>(count - onDisk) * length);
  overlayHeld(first, count, images);
}

void DbfStorage::write(RecNo record, const char* image) {
  requireRecord(record, "WRITE");
  std::size_t length = recordLength();
  modified_ = true;
  if (!appended_.empty() && record >= appendedFirst_) {
    std::memcpy(appended_.data() + static_cast<std::size_t>(record - appendedFirst_) * length, image, length);
    return;
  }
  if (holding()) {
    held_->records[record].assign(image, length);
    return;
  }
  beforeTableWrite();
  file_.writeAt(position(record), image, length);
  if (record >= windowFirst_ && record < windowFirst_ + windowCount_)
    std::memcpy(window_.data() + static_cast<std::size_t>(record - windowFirst_) * length, image, length);
}

RecNo DbfStorage::append(const char* image) {
  std::size_t length = recordLength();
  modified_ = true;
  if (exclusive()) {
    if (appended_.empty()) appendedFirst_ = count_ + 1;
    appended_.insert(appended_.end(), image, image + length);
    ++count_;
    if (appended_.size() >= kAppendBytes && !holding()) flushAppends();
    return count_;
  }
  bool headerLock = !fileLocked() && !appendLockKept(file_);
  if (headerLock && !file_.tryLock(lockBase(), 1, true)) return 0;
  // Kept by a store, the lock keeps the count too: it goes to the file before the lock goes.
  if (headerLock && Journal::running()) {
    keepAppendLockToStoreEnd(file_, [this] { writeCounted(); });
    headerLock = false;
  }
  struct HeaderRelease {
    os::File& file;
    bool held;
    ~HeaderRelease() {
      if (held) file.unlock(lockBase(), 1);
    }
  } release{file_, headerLock};
  RecNo record = refreshCount() + 1;
  if (!lockRecord(record) && !fileLocked()) return 0;
  // The record first, the count after it: a table cut off in between still opens.
  std::string bytes(image, length);
  bytes += kEndMark;
  file_.writeAt(position(record), bytes.data(), bytes.size());
  count_ = fitting_ = record;
  if (appendLockKept(file_))
    held_->counted = record;
  else
    writeCount();
  return record;
}

// Its appends' images are in the journal before the count makes them live.
void DbfStorage::writeCounted() {
  if (held_->counted == 0) return;
  beforeTableWrite();
  const std::string update = DbfHeader::encodeUpdate(held_->counted, today());
  file_.writeAt(1, update.data(), update.size());
  headerBytes_.replace(1, 3, update, 0, 3);
  held_->counted = 0;
}

void DbfStorage::writeCount() {
  std::string update = DbfHeader::encodeUpdate(count_, today());
  file_.writeAt(1, update.data(), update.size());
  headerBytes_.replace(1, 3, update, 0, 3);
}

void DbfStorage::flushAppends() {
  if (appended_.empty()) return;
  beforeTableWrite();
  appended_.push_back(kEndMark);
  file_.writeAt(position(appendedFirst_), appended_.data(), appended_.size());
  appended_.clear();
  writeCount();
}

std::string DbfStorage::readMemo(const FieldSpec& field, std::string_view reference) {
  if (!memo_) return Storage::readMemo(field, reference);
  return memo_->read(memoBlock(field, reference, path()));
}

std::string DbfStorage::writeMemo(std::string_view text) {
  if (!memo_) return Storage::writeMemo(text);
  return memoReference(memo_->write(text));
}

std::vector<std::string> DbfStorage::check() const { return memo_ ? memo_->check() : std::vector<std::string>{}; }

// A table without its end mark still holds every counted record and nothing
// else: other writers leave it off, and a copy cut just before it lost nothing.
std::string DbfStorage::lengthFault() const {
  const std::uint64_t end = position(count_ + 1);
  const std::uint64_t size = file_.size();
  if (size <= end) return {};
  char mark = '\0';
  if (file_.readAt(end, &mark, 1) == 1 && mark == kEndMark) {
    if (size == end + 1) return {};
    return std::to_string(size - end - 1) + " Bytes hinter der Endemarke";
  }
  const std::uint64_t records = (size - end) / recordLength();
  if (records == 0) return std::to_string(size - end) + " Bytes hinter dem letzten Satz";
  return std::string("die Datei hält "_cp850) + std::to_string(records) +
         std::string(records == 1 ? " Satz" : " Sätze"_cp850) + std::string(" mehr, als ihr Kopf zählt"_cp850);
}

void DbfStorage::commit(os::SyncGroup* toDisk) {
  if (holding()) return;
  writeHeld();
  writeCounted();
  // Appends end with the count.
  const bool counted = !appended_.empty();
  flushAppends();
  // Shared, the count belongs to whoever holds the header lock: only the date
  // is ours, written when the file has another.
  const std::string update = DbfHeader::encodeUpdate(count_, today());
  if (modified_ && exclusive() && !counted) {
    writeCount();
  } else if (modified_ && !exclusive() && headerBytes_.compare(1, 3, update, 0, 3) != 0) {
    file_.writeAt(1, update.data(), 3);
    headerBytes_.replace(1, 3, update, 0, 3);
  }
  modified_ = false;
  if (toDisk) {
    toDisk->add(file_);
    if (memo_) toDisk->add(memo_->file());
  }
}

RecNo DbfStorage::endAtCount() {
  flushAppends();
  const std::uint64_t end = position(refreshCount() + 1);
  const std::uint64_t size = file_.size();
  if (size <= end + 1) return 0;
  const auto beyond = static_cast<RecNo>((size - end) / recordLength());
  if (holdAlone()) {
    const HeldAlone alone(*this);
    endFileAt(refreshCount());
    return beyond;
  }
  if (!file_.tryLock(lockBase(), 1, true)) return 0;
  // Blank too: the store's writes may have reached them before its count.
  std::string blank = blankRecord();
  blank[0] = '*';
  std::string blanks;
  for (RecNo record = 0; record < beyond; ++record) blanks += blank;
  file_.writeAt(end, blanks.data(), blanks.size());
  file_.unlock(lockBase(), 1);
  return beyond;
}

void DbfStorage::cutEnd(RecNo count) {
  flushAppends();
  count_ = count;
  // The count first: cut off before the file's end, the records past it are
  // a cut writer's, which the next take-back cuts off.
  writeCount();
  endFileAt(count);
}

void DbfStorage::endFileAt(RecNo count) {
  file_.truncate(position(count + 1));
  file_.writeAt(position(count + 1), &kEndMark, 1);
  fitting_ = count;
  windowCount_ = 0;
}

void DbfStorage::zap() {
  held_->records.clear();
  appended_.clear();
  windowCount_ = 0;
  file_.truncate(header_.headerLength);
  file_.writeAt(header_.headerLength, &kEndMark, 1);
  count_ = fitting_ = 0;
  writeCount();
  if (memo_) memo_->clear();
}

void DbfStorage::pack(const Keep& keep) {
  writeHeld();
  flushAppends();
  std::filesystem::path tablePath = path();
  listBeside(packPath(tablePath));
  os::File packed = os::File::create(packPath(tablePath));
  lockOpen(packed, true);
  std::optional<MemoFile> packedMemo;
  if (memo_) packedMemo.emplace(MemoFile::create(packPath(memoPath(tablePath)), true));
  packed.writeAt(0, headerBytes_.data(), headerBytes_.size());

  std::size_t length = recordLength();
  std::string image(length, ' ');
  std::vector<char> out;
  std::uint64_t written = header_.headerLength;
  RecNo kept = 0;
  for (RecNo record = 1; record <= count_; ++record) {
    busy(record);
    read(record, image.data());
    if (!keep(record, image.data())) continue;
    for (std::size_t i = 0; i < structure().size(); ++i) {
      const FieldSpec& field = structure()[i];
      if (field.type != 'M' || !memo_) continue;
      std::string_view reference(image.data() + offset(static_cast<int>(i)), 10);
      std::string text = memo_->read(memoBlock(field, reference, path()));
      image.replace(offset(static_cast<int>(i)), 10, memoReference(packedMemo->write(text)));
    }
    out.insert(out.end(), image.begin(), image.end());
    ++kept;
    if (out.size() >= kAppendBytes) {
      packed.writeAt(written, out.data(), out.size());
      written += out.size();
      out.clear();
    }
  }
  out.push_back(kEndMark);
  packed.writeAt(written, out.data(), out.size());
  std::string update = DbfHeader::encodeUpdate(kept, today());
  packed.writeAt(1, update.data(), update.size());
  packed.flush();
  if (packedMemo) packedMemo->flush();
  // From here the packed table is the table; the memo file follows it, or an
  // opening puts it in place (settlePack).
  packed.rename(tablePath);
  packed.mapReads();
  detachHeld();
  replaceFile(std::move(packed));
  attachHeld();
  count_ = fitting_ = kept;
  windowCount_ = 0;
  modified_ = false;
  if (packedMemo) {
    memo_ = std::move(packedMemo);
    memo_->file().rename(memoPath(tablePath));
  }
}

}  // namespace rt::db

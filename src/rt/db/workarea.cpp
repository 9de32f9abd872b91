#include "rt/db/workarea.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "rt/core/busy.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/internal/dbf_storage.h"
#include "rt/db/internal/field_codec.h"
#include "rt/db/internal/index_change.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/order.h"
#include "rt/db/internal/text_storage.h"
#include "rt/db/settings.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/paths.h"

namespace rt::db {

using namespace rt::literals;

namespace {

std::string_view indexExtension(Format format) { return format == Format::Sdf ? ".XAK" : ".NTX"; }

bool sameName(std::string_view a, std::string_view b) { return upper(a) == upper(b); }

// A memo that cannot be read holds no text: one written over it mends the field.
bool holdsMemo(const WorkArea& area, int position, std::string_view text) {
  try {
    return area.get(position).text() == text;
  } catch (const Error&) {
    return false;
  }
}

std::uint64_t lastOpeningId = 0;

// Another holder refused an open, a lock or an append: the caller may wait to
// try again, keeping none of the locks a store of this process took to read.
bool refused() {
  endLocksKeptToStoreEnd();
  setNetErr(true);
  return false;
}

// Another image in the place of the current record while keys are evaluated on it.
class ImageSwap {
 public:
  ImageSwap(std::string& record, std::string& other) : record_(record), other_(other) { record_.swap(other_); }
  ~ImageSwap() { record_.swap(other_); }
  ImageSwap(const ImageSwap&) = delete;
  ImageSwap& operator=(const ImageSwap&) = delete;

 private:
  std::string& record_;
  std::string& other_;
};

// An editor's scratch table is no part of any store: what it holds stays as
// the clerk left it when a store is taken back, and no store names it.
class ApartFromStore {
 public:
  explicit ApartFromStore(const Storage& storage) {
    if (storage.scratch()) pause_.emplace();
  }

 private:
  std::optional<JournalPause> pause_;
};

}  // namespace

WorkArea::WorkArea(int number) : number_(number) {}

WorkArea::~WorkArea() {
  try {
    close();
  } catch (const Error&) {
  }
}

bool WorkArea::use(std::string_view name, const OpenOptions& options) {
  close();
  // A table the running store keeps open aside is known by the name it was
  // opened by, without looking it up again.
  std::string openedAs =
      std::string(name) + '\n' + std::string(tableExtension(options.format)) + '\n' + std::to_string(os::pathChanges());
  Journal* journal = Journal::running();
  const std::filesystem::path* kept = journal ? journal->keptAs(openedAs) : nullptr;
  std::filesystem::path path = kept ? *kept : tablePath(name, tableExtension(options.format));
  bool exclusive = options.exclusive || exclusiveUse();
  std::string alias = upper(options.alias.empty() ? path.stem().string() : options.alias);
  for (int n = 1; n <= kAreaCount; ++n)
    if (n != number_ && area(n).isOpen() && sameName(area(n).alias(), alias))
      throw Error(Error::Kind::Argument, "USE", "Alias " + alias + " ist schon belegt", path.string());
  const bool takenUp = journal && journal->takeUp(*this, path, exclusive);
  if (takenUp) {
    orders_.clear();
    order_ = 0;
  } else {
    if (!settleBefore(path)) {
      return refused();
    }
    if (options.format == Format::Dbf)
      storage_ = DbfStorage::open(path, exclusive);
    else
      storage_ = TextStorage::open(path, options.structure, options.format, exclusive);
  }
  if (!storage_) {
    return refused();
  }
  setNetErr(false);
  if (!takenUp) {
    openingId_ = ++lastOpeningId;
    record_ = original_ = storage_->blankRecord();
  }
  if (journal) journal->opened(*this, std::move(openedAs));
  alias_ = alias;
  try {
    for (const std::string& index : options.indexes) openIndex(index);
  } catch (...) {
    close();
    throw;
  }
  goTop();
  return true;
}

void WorkArea::close() {
  if (!storage_) return;
  const ApartFromStore apart(*storage_);
  // A change still to write may make the opening one the store keeps.
  if (Journal* journal = Journal::running()) {
    flush();
    if (journal->keepsOpen(*this)) {
      journal->putAside(*this);
      return;
    }
  }
  // Whatever fails on the way, the area ends up closed.
  std::exception_ptr failure;
  try {
    flush();
  } catch (...) {
    failure = std::current_exception();
  }
  // The table's buffered records go before the index files that hold their keys.
  try {
    storage_->commit(nullptr);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  std::unique_ptr<Storage> storage = std::move(storage_);
  forget();
  if (failure) std::rethrow_exception(failure);
}

void WorkArea::forget() {
  openingId_ = 0;
  orders_.clear();
  order_ = 0;
  alias_.clear();
  clearFilter();
  locateCondition_ = nullptr;
  locks_.clear();
  fileLocked_ = false;
  dirty_ = false;
  eof_ = bof_ = true;
  found_ = false;
  recNo_ = 0;
  notices_.tell(kMoved);
}

bool WorkArea::isOpen() const { return storage_ != nullptr; }

void WorkArea::requireOpen() const {
  if (!storage_)
    throw Error(Error::Kind::Argument, "WORKAREA", "kein Tabelle im Arbeitsbereich " + std::to_string(number_));
}

Storage& WorkArea::storage() const {
  requireOpen();
  return *storage_;
}

bool WorkArea::isExclusive() const { return storage().exclusive(); }

Format WorkArea::format() const { return storage().format(); }

const std::filesystem::path& WorkArea::path() const { return storage().path(); }

// Fields.

int WorkArea::fieldCount() const { return static_cast<int>(storage().structure().size()); }

int WorkArea::fieldPos(std::string_view name) const {
  const Structure& fields = storage().structure();
  const std::string wanted = trim(name);
  auto sameName = [&](std::string_view field) {
    return field.size() == wanted.size() && std::equal(field.begin(), field.end(), wanted.begin(), [](char a, char b) {
             return upperChar(static_cast<unsigned char>(a)) == upperChar(static_cast<unsigned char>(b));
           });
  };
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (sameName(fields[i].name)) return static_cast<int>(i) + 1;
  return 0;
}

const FieldSpec& WorkArea::field(int position) const {
  const Structure& fields = storage().structure();
  if (position < 1 || position > static_cast<int>(fields.size()))
    throw Error(Error::Kind::Argument, "FIELD", "kein Feld Nummer " + std::to_string(position), storage_->name());
  return fields[static_cast<std::size_t>(position - 1)];
}

const Structure& WorkArea::structure() const { return storage().structure(); }

Value WorkArea::get(int position) const {
  const FieldSpec& spec = field(position);
  std::string_view bytes(record_.data() + storage_->offset(position - 1), static_cast<std::size_t>(spec.width));
  if (spec.type == 'M') return Value::memo(eof_ ? std::string() : storage_->readMemo(spec, bytes));
  return decodeField(spec, bytes, storage_->path());
}

std::string_view WorkArea::characterText(int position) const {
  const FieldSpec& spec = field(position);
  if (spec.type != 'C') throw Error(Error::Kind::Argument, "FIELD", "kein Textfeld " + spec.name, storage_->name());
  return {record_.data() + storage_->offset(position - 1), static_cast<std::size_t>(spec.width)};
}

Number WorkArea::numericValue(int position) const {
  const FieldSpec& spec = field(position);
  if (spec.type != 'N') throw Error(Error::Kind::Argument, "FIELD", "kein Zahlfeld " + spec.name, storage_->name());
  return decodeNumber(spec, {record_.data() + storage_->offset(position - 1), static_cast<std::size_t>(spec.width)},
                      storage_->path());
}

Value WorkArea::get(std::string_view name) const {
  int position = fieldPos(name);
  if (position == 0) throw Error(Error::Kind::Unknown, "FIELD", "kein Feld " + std::string(name), path().string());
  return get(position);
}

void WorkArea::writable(const char* operation) {
  requireOpen();
  if (eof_) throw Error(Error::Kind::Data, operation, "kein Satz: Tabellenende", storage_->name());
  if (!storage_->exclusive() && !fileLocked_ && !isLocked(recNo_))
    throw Error(Error::Kind::Lock, operation, "Satz " + std::to_string(recNo_) + " ist nicht gesperrt",
                storage_->name());
}

void WorkArea::put(int position, const Value& value) {
  const FieldSpec& spec = field(position);
  writable("REPLACE");
  std::string bytes;
  if (spec.type == 'M') {
    if (!value.isText())
      throw Error(Error::Kind::Argument, "REPLACE", std::string("falscher Datentyp für Feld "_cp850) + spec.name,
                  storage_->name());
    // The text it holds already keeps its blocks: written again it would only grow the memo file.
    if (holdsMemo(*this, position, value.text())) return;
    bytes = storage_->writeMemo(value.text());
  } else {
    bytes = encodeField(spec, value, storage_->path());
  }
  change(storage_->offset(position - 1), bytes);
  notices_.tell(kWritten);
}

// The first change of a record keeps it as it was read, for its old index keys.
void WorkArea::change(std::size_t offset, std::string_view bytes) {
  if (!dirty_) original_ = record_;
  record_.replace(offset, bytes.size(), bytes);
  dirty_ = true;
}

void WorkArea::put(std::string_view name, const Value& value) {
  int position = fieldPos(name);
  if (position == 0) throw Error(Error::Kind::Unknown, "REPLACE", "kein Feld " + std::string(name), path().string());
  put(position, value);
}

// Position.

void WorkArea::flush() {
  if (!dirty_) return;
  // Changed back to what was read (a value put back, a deletion recalled): nothing to write.
  if (record_ == original_) {
    dirty_ = false;
    return;
  }
  const ApartFromStore apart(*storage_);
  if (Journal* journal = Journal::running()) journal->beforeWrite(*this);
  std::vector<KeyChange> changes = keyChanges();
  std::vector<Order*> touched;
  for (const KeyChange& change : changes) touched.push_back(change.order);
  IndexChange marking(touched);
  storage_->write(recNo_, record_.data());
  dirty_ = false;
  for (const KeyChange& change : changes) {
    change.order->remove(change.before, recNo_);
    change.order->insert(change.after, recNo_);
  }
  marking.finish();
}

void WorkArea::load(RecNo record) {
  busy();
  storage_->read(record, record_.data());
  recNo_ = record;
  eof_ = false;
}

void WorkArea::standOn(RecNo record, const char* image) {
  record_.assign(image, record_.size());
  recNo_ = record;
  eof_ = false;
}

void WorkArea::setEof() {
  record_ = storage_->blankRecord();
  recNo_ = storage_->count() + 1;
  eof_ = true;
}

bool WorkArea::visible() {
  if (deletedHidden() && record_[0] == '*') return false;
  if (!filter_) return true;
  SelectScope scope(number_);
  return filter_();
}

RecNo WorkArea::lastRec() { return storage().refreshCount(); }

bool WorkArea::deleted() const { return isOpen() && !eof_ && record_[0] == '*'; }

RecNo WorkArea::firstInOrder() {
  if (order_ > 0) return orders_[static_cast<std::size_t>(order_ - 1)]->first();
  return storage_->refreshCount() > 0 ? 1 : 0;
}

RecNo WorkArea::lastInOrder() {
  if (order_ > 0) return orders_[static_cast<std::size_t>(order_ - 1)]->last();
  return storage_->refreshCount();
}

// The neighbour of the current record in the current order; 0 at either end.
RecNo WorkArea::stepInOrder(int direction) {
  if (order_ > 0) {
    Order& order = *orders_[static_cast<std::size_t>(order_ - 1)];
    return direction > 0 ? order.next() : order.previous();
  }
  if (direction < 0) return recNo_ > 1 ? recNo_ - 1 : 0;
  if (recNo_ < storage_->count() || recNo_ < storage_->refreshCount()) return recNo_ + 1;
  return 0;
}

// From `start` on in the direction, to the first visible record; eof when none.
void WorkArea::settle(RecNo start, int direction) {
  for (RecNo record = start; record != 0; record = stepInOrder(direction)) {
    load(record);
    if (visible()) return;
  }
  setEof();
}

void WorkArea::goTop() {
  requireOpen();
  flush();
  settle(firstInOrder(), 1);
  bof_ = eof_;
  found_ = false;
  notices_.tell(kMoved);
}

void WorkArea::goBottom() {
  requireOpen();
  flush();
  settle(lastInOrder(), -1);
  bof_ = eof_;
  found_ = false;
  notices_.tell(kMoved);
}

void WorkArea::goTo(RecNo record) {
  requireOpen();
  flush();
  bof_ = found_ = false;
  if (record < 1 || record > storage_->refreshCount())
    setEof();
  else
    load(record);
  notices_.tell(kMoved);
}

void WorkArea::skip(long count) {
  requireOpen();
  flush();
  bof_ = found_ = false;
  step(count);
  notices_.tell(kMoved);
}

void WorkArea::step(long count) {
  if (count == 0) {
    if (!eof_) load(recNo_);
    return;
  }
  int direction = count > 0 ? 1 : -1;
  long steps = count > 0 ? count : -count;
  if (eof_) {
    if (direction > 0) return;
    settle(lastInOrder(), -1);
    if (eof_) {
      bof_ = true;
      return;
    }
    --steps;
  } else if (order_ > 0) {
    orders_[static_cast<std::size_t>(order_ - 1)]->position(recNo_);
  }
  for (; steps > 0; --steps) {
    RecNo record = stepInOrder(direction);
    while (record != 0) {
      load(record);
      if (visible()) break;
      record = stepInOrder(direction);
    }
    if (record == 0) {
      if (direction > 0) {
        setEof();
      } else {
        settle(firstInOrder(), 1);
        bof_ = true;
      }
      return;
    }
  }
}

WorkArea::Standing::Standing(WorkArea& area)
    : area_(area), record_(area.record_), recNo_(area.recNo_), eof_(area.eof_), bof_(area.bof_), found_(area.found_) {}

WorkArea::Standing::~Standing() {
  area_.record_ = std::move(record_);
  area_.recNo_ = recNo_;
  area_.eof_ = eof_;
  area_.bof_ = bof_;
  area_.found_ = found_;
}

void WorkArea::walk(const std::function<void()>& visit) {
  requireOpen();
  flush();
  Standing standing(*this);
  for (settle(firstInOrder(), 1); !eof_;) {
    visit();
    RecNo record = stepInOrder(1);
    while (record != 0) {
      load(record);
      if (visible()) break;
      record = stepInOrder(1);
    }
    if (record == 0) setEof();
  }
}

void WorkArea::visitRecord(RecNo record, const std::function<void()>& visit) {
  requireOpen();
  flush();
  Standing standing(*this);
  load(record);
  visit();
}

// Changes.

bool WorkArea::appendBlank(bool markedDeleted) {
  requireOpen();
  flush();
  const ApartFromStore apart(*storage_);
  // In a store every new record is appended deleted, so that taking it back
  // is deleting it again; one not asked for deleted goes live with its first write.
  Journal* journal = Journal::running();
  std::string blank = storage_->blankRecord();
  if (markedDeleted || journal) blank[0] = '*';
  // The keys first: a key that cannot be made refuses the append before a
  // blank record is written.
  std::vector<std::string> keys;
  {
    ImageSwap swap(record_, blank);
    for (auto& order : orders_) keys.push_back(order->evaluateKey());
  }
  if (!storage_->exclusive() && !settleBefore(storage_->path())) {
    return refused();
  }
  // Named by the journal before any of its index files is marked: a store
  // cut off between is found with them, and they are built anew and told.
  if (journal) journal->beforeAppend(*this);
  IndexChange marking(allOrders());
  RecNo record = storage_->append(blank.data());
  if (record == 0) {
    marking.finish();
    return refused();
  }
  setNetErr(false);
  if (!storage_->exclusive() && !fileLocked_ && !isLocked(record)) locks_.push_back(record);
  if (journal) journal->appended(*this, record, blank);
  record_ = blank;
  recNo_ = record;
  eof_ = bof_ = found_ = false;
  for (std::size_t i = 0; i < orders_.size(); ++i) orders_[i]->insert(keys[i], record);
  marking.finish();
  if (journal && !markedDeleted) change(0, " ");
  notices_.tell(kMoved | kWritten);
  return true;
}

void WorkArea::deleteRecord() {
  writable("DELETE");
  change(0, "*");
  notices_.tell(kWritten);
}

void WorkArea::recall() {
  writable("RECALL");
  change(0, " ");
  notices_.tell(kWritten);
}

void WorkArea::commit() {
  requireOpen();
  flush();
  const ApartFromStore apart(*storage_);
  os::SyncGroup toDisk;
  storage_->commit(&toDisk);
  toDisk.run();
  for (auto& order : orders_) order->file().flush();
}

void WorkArea::pack() { pack({}); }

void WorkArea::pack(const Condition& remove) {
  requireOpen();
  refuseInStore("PACK");
  if (!storage_->exclusive())
    throw Error(Error::Kind::Lock, "PACK", std::string("Tabelle nicht exklusiv geöffnet"_cp850), storage_->name());
  flush();
  IndexChange marking(allOrders());
  storage_->pack([&](RecNo record, const char* image) {
    if (image[0] == '*') return false;
    if (!remove) return true;
    standOn(record, image);
    SelectScope scope(number_);
    return !remove();
  });
  reindex();
  marking.finish();
  notices_.tell(kWritten);
}

void WorkArea::zap() {
  requireOpen();
  refuseInStore("ZAP");
  if (!storage_->exclusive())
    throw Error(Error::Kind::Lock, "ZAP", std::string("Tabelle nicht exklusiv geöffnet"_cp850), storage_->name());
  dirty_ = false;
  IndexChange marking(allOrders());
  storage_->zap();
  reindex();
  marking.finish();
  notices_.tell(kWritten);
}

// Locks.

bool WorkArea::isLocked(RecNo record) const {
  return fileLocked_ || std::find(locks_.begin(), locks_.end(), record) != locks_.end();
}

bool WorkArea::lock() {
  requireOpen();
  if (eof_) {
    setNetErr(false);
    return true;
  }
  return lock(recNo_);
}

bool WorkArea::lock(RecNo record) {
  requireOpen();
  // Past the end there is no record to lock; its number is the one the next
  // append of any station takes.
  bool noRecord = record == 0 || (record > storage_->count() && record > storage_->refreshCount());
  if (storage_->exclusive() || isLocked(record) || noRecord) {
    setNetErr(false);
    return true;
  }
  const Journal* journal = Journal::running();
  const bool kept = journal && journal->holdsKeptLock(*this, record);
  if (!kept && (!settleBefore(storage_->path()) || !storage_->lockRecord(record))) {
    return refused();
  }
  setNetErr(false);
  locks_.push_back(record);
  lockTaken();
  if (record == recNo_ && !eof_ && !dirty_) load(record);
  return true;
}

void WorkArea::unlock(RecNo record) {
  requireOpen();
  if (record == recNo_) flush();
  auto it = std::find(locks_.begin(), locks_.end(), record);
  if (it == locks_.end()) return;
  locks_.erase(it);
  if (fileLocked_) return;
  if (Journal* journal = Journal::running(); journal && journal->keepsLock(*this, record)) return;
  storage_->unlockRecord(record);
}

void WorkArea::unlockAll() {
  requireOpen();
  flush();
  storage_->commit(nullptr);
  releaseAll();
}

void WorkArea::releaseAll() {
  Journal* journal = Journal::running();
  if (fileLocked_) {
    if (!journal || !journal->keepsFileLock(*this)) storage_->unlockFile();
  } else {
    for (RecNo record : locks_)
      if (!journal || !journal->keepsLock(*this, record)) storage_->unlockRecord(record);
  }
  locks_.clear();
  fileLocked_ = false;
}

bool WorkArea::lockFile() {
  requireOpen();
  if (fileLocked_ || storage_->exclusive()) {
    setNetErr(false);
    return true;
  }
  if (!settleBefore(storage_->path()) || !storage_->lockFile()) {
    return refused();
  }
  setNetErr(false);
  fileLocked_ = true;
  lockTaken();
  if (!eof_ && !dirty_) load(recNo_);
  return true;
}

// Another station may have changed the table and its keys before the lock:
// the orders look again at their next step.
void WorkArea::lockTaken() {
  for (auto& order : orders_) order->file().recheck();
}

// Filter and locate.

void WorkArea::setFilter(Condition condition, std::string text) {
  filter_ = std::move(condition);
  filterText_ = std::move(text);
  notices_.tell(kMoved);
}

// The condition owns its expression, so that a copy of it stays whole.
void WorkArea::setFilter(std::string_view expressionText) {
  std::shared_ptr<Expression> compiled = compileExpression(expressionText);
  setFilter([compiled] { return compiled->evaluate().logical(); }, std::string(expressionText));
}

void WorkArea::clearFilter() {
  filter_ = nullptr;
  filterText_.clear();
  notices_.tell(kMoved);
}

bool WorkArea::locate(Condition condition) {
  locateCondition_ = std::move(condition);
  goTop();
  while (!eof_) {
    SelectScope scope(number_);
    if (locateCondition_()) return found_ = true;
    skip(1);
  }
  return found_ = false;
}

bool WorkArea::continueLocate() {
  requireOpen();
  found_ = false;
  if (!locateCondition_ || eof_) return false;
  skip(1);
  while (!eof_) {
    SelectScope scope(number_);
    if (locateCondition_()) return found_ = true;
    skip(1);
  }
  return false;
}

// Orders.

// The orders whose key the changes of the current record move it in.
std::vector<WorkArea::KeyChange> WorkArea::keyChanges() {
  std::vector<KeyChange> changes;
  if (orders_.empty()) return changes;
  std::vector<std::string> newKeys;
  for (auto& order : orders_) newKeys.push_back(order->evaluateKey());
  std::vector<std::string> oldKeys;
  {
    // The keys of the record as it was read: evaluated on that image.
    ImageSwap swap(record_, original_);
    for (auto& order : orders_) oldKeys.push_back(order->evaluateKey());
  }
  for (std::size_t i = 0; i < orders_.size(); ++i)
    if (oldKeys[i] != newKeys[i]) changes.push_back({orders_[i].get(), oldKeys[i], newKeys[i]});
  return changes;
}

std::vector<Order*> WorkArea::allOrders() const {
  std::vector<Order*> all;
  for (const auto& order : orders_) all.push_back(order.get());
  return all;
}

void WorkArea::openIndex(std::string_view name) {
  requireOpen();
  flush();
  orders_.push_back(openOrder(tablePath(name, indexExtension(format()))));
  if (order_ == 0) order_ = 1;
  notices_.tell(kMoved);
}

// Built anew at once by whoever meets it, so that one station killed while it
// wrote keys holds no other one up: beside stations that have the table open
// too, into a new file that they take up on their next access (the old file's
// update lock, held meanwhile, keeps their key changes waiting).
std::unique_ptr<Order> WorkArea::openOrder(const std::filesystem::path& path) {
  std::optional<std::string> key;
  try {
    return Order::open(*this, path, storage_->exclusive());
  } catch (const Error& failure) {
    // A file another station holds is no sign of damage; the clerk who gave
    // up waiting for it is not made to wait again.
    if (failure.kind() == Error::Kind::Lock) throw;
    key = NtxFile::interruptedKey(path);
    if (!key) throw;
  }
  std::unique_ptr<Order> order;
  {
    const Standing standing(*this);
    order = Order::create(*this, path, *key, storage_->exclusive());
  }
  tellIndexRebuilt(path);
  return order;
}

void WorkArea::clearIndexes() {
  requireOpen();
  flush();
  orders_.clear();
  order_ = 0;
  notices_.tell(kMoved);
}

void WorkArea::createIndex(std::string_view name, std::string_view keyExpression) {
  requireOpen();
  flush();
  orders_.clear();
  order_ = 0;
  RecNo current = recNo_;
  orders_.push_back(
      Order::create(*this, tablePath(name, indexExtension(format())), keyExpression, storage_->exclusive()));
  order_ = 1;
  goTo(current);
  if (eof_) goTop();
}

void WorkArea::reindex() {
  requireOpen();
  if (!storage_->exclusive() && !orders_.empty())
    throw Error(Error::Kind::Lock, "REINDEX", std::string("Tabelle nicht exklusiv geöffnet"_cp850), storage_->name());
  flush();
  for (auto& order : orders_) order->rebuild();
  goTop();
}

int WorkArea::indexCount() const { return static_cast<int>(orders_.size()); }

void WorkArea::setOrder(int position) {
  requireOpen();
  if (position < 0 || position > indexCount())
    throw Error(Error::Kind::Argument, "SET ORDER", "kein Index Nummer " + std::to_string(position), storage_->name());
  flush();
  order_ = position;
  notices_.tell(kMoved);
}

std::string WorkArea::indexKey(int position) const {
  if (position == 0) position = order_;
  if (position < 1 || position > indexCount()) return {};
  return orders_[static_cast<std::size_t>(position - 1)]->keyText();
}

const std::filesystem::path& WorkArea::indexPath(int position) const {
  if (position < 1 || position > indexCount())
    throw Error(Error::Kind::Argument, "INDEX", "kein Index Nummer " + std::to_string(position), storage().name());
  return orders_[static_cast<std::size_t>(position - 1)]->path();
}

std::string WorkArea::currentKey() const {
  if (order_ == 0) return {};
  return orders_[static_cast<std::size_t>(order_ - 1)]->evaluateKey();
}

bool WorkArea::seek(const Value& key) { return seek(key, softSeek()); }

bool WorkArea::seek(const Value& key, bool soft) {
  requireOpen();
  flush();
  bof_ = false;
  if (order_ == 0) throw Error(Error::Kind::Argument, "SEEK", "kein Index aktiv", storage_->name());
  Order& order = *orders_[static_cast<std::size_t>(order_ - 1)];
  std::string wanted = order.seekKey(key);
  RecNo record = order.seek(wanted);
  while (record != 0) {
    load(record);
    if (visible()) break;
    record = order.next();
  }
  found_ = record != 0 && order.cursorKey().compare(0, wanted.size(), wanted) == 0;
  if (record == 0 || (!found_ && !soft)) setEof();
  notices_.tell(kMoved);
  return found_;
}

// For the journal of a store.

// A pack or zap cannot be taken back record by record: none of a table a
// store changed or is changing. Elsewhere (a scratch table) it is no part of the store.
void WorkArea::refuseInStore(const char* operation) const {
  if (Journal* journal = Journal::running(); journal && !storage_->scratch() && (dirty_ || journal->changed(*this)))
    throw Error(Error::Kind::Internal, operation, std::string("nicht in einer Speicherung, die sie ändert"_cp850),
                storage_->name());
}

void WorkArea::moveOpeningTo(WorkArea& to) {
  to.storage_ = std::move(storage_);
  to.openingId_ = openingId_;
  to.orders_ = std::move(orders_);
  for (auto& order : to.orders_) order->serve(to);
  to.order_ = order_;
  to.record_ = record_;
  to.original_ = original_;
  to.recNo_ = recNo_;
  to.eof_ = eof_;
  to.bof_ = bof_;
  to.found_ = found_;
  to.dirty_ = dirty_;
  to.fileLocked_ = fileLocked_;
  to.locks_ = locks_;
  forget();
}

void WorkArea::restoreRecord(RecNo record, std::string_view image) {
  if (record > storage_->count() && record > storage_->refreshCount()) return;
  if (image.size() != storage_->recordLength())
    throw Error(Error::Kind::Data, "RESTORE", "Satz " + std::to_string(record) + std::string(" passt nicht"_cp850),
                storage_->name());
  dirty_ = false;
  load(record);
  original_ = record_;
  record_.assign(image);
  dirty_ = true;
  flush();
}

void WorkArea::cutEnd(RecNo first) {
  flush();
  IndexChange marking(allOrders());
  for (RecNo record = storage_->count(); record >= first; --record) {
    load(record);
    for (auto& order : orders_) order->remove(order->evaluateKey(), record);
  }
  storage_->cutEnd(first - 1);
  marking.finish();
  setEof();
}

void WorkArea::dropChange() {
  if (!dirty_) return;
  record_ = original_;
  dirty_ = false;
}

void WorkArea::readAgain() {
  if (!eof_ && recNo_ <= storage_->refreshCount()) load(recNo_);
  notices_.tell(kMoved | kWritten);
}

void WorkArea::handToDisk(os::SyncGroup& toDisk) {
  flush();
  storage_->commit(&toDisk);
  for (auto& order : orders_) order->file().handToDisk(toDisk);
}

void WorkArea::endStoreChanges() {
  for (auto& order : orders_) order->file().endStoreHold();
}

}  // namespace rt::db

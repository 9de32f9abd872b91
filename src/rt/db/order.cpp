#include "rt/db/internal/order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/db/internal/spans.h"
#include "rt/db/workarea.h"
#include "rt/db/workareas.h"

namespace rt::db {

using namespace rt::literals;

namespace {

// Numbers are kept as their digits with leading zeros; a negative number's
// digits are turned round below '0', so that the byte order is the number order.
std::string numericKey(double value, std::size_t size, int decimals) {
  std::string text = formatNumber(std::fabs(value), static_cast<int>(size), decimals);
  if (text.find('*') != std::string::npos) text.assign(size, '9');
  for (char& c : text)
    if (c == ' ') c = '0';
  if (value < 0)
    for (char& c : text)
      if (c >= '0' && c <= '9') c = static_cast<char>('/' - (c - '0'));
  return text;
}

std::string keyBytes(const Value& value, std::size_t size, int decimals, const std::filesystem::path& path) {
  switch (value.type()) {
    case Type::Character:
    case Type::Memo: return padRight(value.text(), size);
    case Type::Number: return numericKey(value.num(), size, decimals);
    case Type::Date: return value.date().dtos();
    case Type::Logical: return value.logical() ? "T" : "F";
    default:
      throw Error(Error::Kind::Argument, "INDEX", std::string("Schlüssel ohne gültigen Typ"_cp850), path.string());
  }
}

struct KeyShape {
  std::size_t size = 0;
  int decimals = 0;
};

KeyShape shapeOf(const Value& value, const std::filesystem::path& path) {
  switch (value.type()) {
    case Type::Character:
    case Type::Memo:
      if (value.text().empty())
        throw Error(Error::Kind::Argument, "INDEX", std::string("leerer Schlüssel"_cp850), path.string());
      return {value.text().size(), 0};
    case Type::Number: {
      const Number& number = value.numberWithFormat();
      return {static_cast<std::size_t>(number.width > 0 ? number.width : 10), number.decimals};
    }
    case Type::Date: return {8, 0};
    case Type::Logical: return {1, 0};
    default:
      throw Error(Error::Kind::Argument, "INDEX", std::string("Schlüssel ohne gültigen Typ"_cp850), path.string());
  }
}

Value evaluateOn(WorkArea& area, Expression& key) {
  SelectScope scope(area.number());
  return key.evaluate();
}

// The key of the area's current record, as the index keeps it, into `bytes`;
// a text is made in place, without a value of its own.
void makeKey(WorkArea& area, Expression& key, const KeyShape& shape, const std::filesystem::path& path,
             std::string& bytes) {
  bytes.clear();
  Value other;
  {
    SelectScope scope(area.number());
    if (!key.appendText(bytes, other)) bytes = keyBytes(other, shape.size, shape.decimals, path);
  }
  bytes.resize(shape.size, ' ');
}

// Where a key is text fields alone, each record's key is cut from its image:
// the fields' bytes, each mapped to its collation weight through the field's
// own table.
class KeyCutter {
 public:
  KeyCutter(const Storage& storage, const WorkArea& area, const std::vector<KeyField>& fields,
            const std::array<unsigned char, 256>& weights) {
    for (const KeyField& field : fields) {
      Slice& slice = slices_.emplace_back();
      slice.offset = storage.offset(field.position - 1);
      slice.width = static_cast<std::size_t>(area.field(field.position).width);
      for (std::size_t byte = 0; byte < slice.weight.size(); ++byte) slice.weight[byte] = weights[field.image[byte]];
      size_ += slice.width;
    }
  }

  std::size_t size() const { return size_; }

  void cut(const char* image, char* key) const {
    for (const Slice& slice : slices_) {
      const auto* from = reinterpret_cast<const unsigned char*>(image + slice.offset);
      for (std::size_t k = 0; k < slice.width; ++k) *key++ = static_cast<char>(slice.weight[from[k]]);
    }
  }

 private:
  struct Slice {
    std::size_t offset;
    std::size_t width;
    std::array<unsigned char, 256> weight;
  };
  std::vector<Slice> slices_;
  std::size_t size_ = 0;
};

void putRecordNumber(RecNo record, char* at) {
  for (int k = 0; k < 4; ++k) at[k] = static_cast<char>(record >> (24 - 8 * k));
}

// Reads the table in spans on several threads at once, each cutting its
// records' keys into the places the sorter has made for them.
void gatherCut(Storage& storage, RecNo count, const KeyCutter& cutter, KeySorter& items) {
  const std::size_t length = storage.recordLength();
  const auto batch = static_cast<RecNo>(std::min<std::uint64_t>(items.capacity(), count));
  for (RecNo first = 1; first <= count; first += batch) {
    const RecNo records = std::min(batch, count - first + 1);
    char* places = items.place(records);
    readSpansTogether(storage, first, records, [&](RecNo start, RecNo n, const char* images) {
      for (RecNo i = 0; i < n; ++i) {
        char* item = places + static_cast<std::size_t>(start - first + i) * items.stride();
        cutter.cut(images + static_cast<std::size_t>(i) * length, item);
        putRecordNumber(start + i, item + cutter.size());
      }
    });
  }
}

}  // namespace

Order::Order(WorkArea& area, NtxFile file, std::unique_ptr<Expression> key)
    : area_(&area), file_(std::move(file)), key_(std::move(key)) {}

std::unique_ptr<Order> Order::open(WorkArea& area, const std::filesystem::path& path, bool exclusive) {
  NtxFile file = NtxFile::open(path, exclusive);
  std::unique_ptr<Expression> key = compileExpression(file.keyText());
  return std::unique_ptr<Order>(new Order(area, std::move(file), std::move(key)));
}

// Every record's key, deleted records too, sorted once (in runs on disk past the
// sorter's memory) and written as full pages.
std::unique_ptr<Order> Order::create(WorkArea& area, const std::filesystem::path& path, std::string_view keyText,
                                     bool exclusive) {
  std::unique_ptr<Expression> key = compileExpression(keyText);
  NtxFile::Replacement replacement(path);
  Storage& storage = area.storage();
  RecNo count = storage.refreshCount();
  if (count > 0)
    area.load(1);
  else
    area.setEof();
  KeyShape shape = shapeOf(evaluateOn(area, *key), path);
  std::vector<KeyField> fields;
  bool cut = false;
  {
    SelectScope scope(area.number());
    cut = key->keyFields(fields);
  }
  std::array<unsigned char, 256> weights;
  for (std::size_t byte = 0; byte < weights.size(); ++byte)
    weights[byte] = collationWeight(static_cast<unsigned char>(byte));

  KeySorter items(shape.size + 4, path);
  items.reserve(count);
  const KeyCutter cutter(storage, area, fields, weights);
  if (cut && cutter.size() == shape.size) {
    gatherCut(storage, count, cutter, items);
  } else {
    // Any other key is evaluated for each record in turn.
    std::vector<char> item(shape.size + 4);
    std::string bytes;
    const std::size_t length = storage.recordLength();
    readSpans(storage, 1, count, [&](RecNo first, RecNo records, const char* images) {
      for (RecNo i = 0; i < records; ++i) {
        area.standOn(first + i, images + static_cast<std::size_t>(i) * length);
        makeKey(area, *key, shape, path, bytes);
        for (std::size_t k = 0; k < shape.size; ++k)
          item[k] = static_cast<char>(weights[static_cast<unsigned char>(bytes[k])]);
        putRecordNumber(first + i, item.data() + shape.size);
        items.add(item.data());
      }
    });
  }
  items.finish();
  NtxFile file = replacement.install(keyText, shape.size, shape.decimals, items, exclusive);
  return std::unique_ptr<Order>(new Order(area, std::move(file), std::move(key)));
}

void Order::rebuild() {
  std::filesystem::path path = file_.path();
  std::string keyText = file_.keyText();
  // The file is written anew: pages kept for it are dropped.
  std::unique_ptr<Order> fresh = create(*area_, path, keyText, area_->storage().exclusive());
  file_ = std::move(fresh->file_);
}

std::string Order::evaluateKey() {
  std::string bytes;
  makeKey(*area_, *key_, {file_.keySize(), file_.decimals()}, file_.path(), bytes);
  return bytes;
}

std::string Order::seekKey(const Value& value) const {
  if (value.isText()) return value.text().substr(0, file_.keySize());
  return keyBytes(value, file_.keySize(), file_.decimals(), file_.path());
}

template <class Step>
auto Order::mended(const Step& step) -> decltype(step()) {
  try {
    return step();
  } catch (const Error& failure) {
    if (!mendInterrupted(failure)) throw;
  }
  return step();
}

// Shared, a station that finds the file left half changed builds it anew from
// the table, the area standing where it stood; the others wait for it and take
// the new file. The change that was cut off is in the table or not at all.
bool Order::mendInterrupted(const Error& failure) {
  if (area_->storage().exclusive()) return false;
  const std::filesystem::path path = file_.path();
  bool replaced = false;
  try {
    replaced = os::File::open(path, os::File::Access::Read).identity() != file_.identity();
  } catch (const Error&) {
    return false;
  }
  if (!replaced && !NtxFile::interrupted(failure)) return false;
  if (replaced) return true;
  tellIndexRebuilding(path, false);
  // Done also when the build fails: its error is what the caller hears of.
  struct Told {
    const std::filesystem::path& path;
    ~Told() {
      try {
        tellIndexRebuilding(path, true);
      } catch (const Error&) {
      }
    }
  } told{path};
  if (std::optional<std::string> key = NtxFile::interruptedKey(path)) {
    WorkArea::Standing standing(*area_);
    static_cast<void>(create(*area_, path, *key, false));
  }
  return true;
}

void Order::beginChange() {
  mended([this] { file_.beginChange(); });
}

RecNo Order::first() {
  return mended([this] { return file_.first(); });
}

RecNo Order::last() {
  return mended([this] { return file_.last(); });
}

RecNo Order::next() {
  return mended([this] { return file_.next(); });
}

RecNo Order::previous() {
  return mended([this] { return file_.previous(); });
}

RecNo Order::seek(std::string_view key) {
  return mended([this, key] { return file_.seek(key); });
}

std::vector<RecNo> Order::records() {
  return mended([this] { return file_.records(); });
}

const std::string& Order::cursorKey() const { return file_.cursorEntry().key; }

void Order::position(RecNo record) {
  if (file_.onEntry(record)) return;
  const std::string key = evaluateKey();
  mended([this, &key, record] { return file_.find(key, record); });
}

void Order::insert(const std::string& key, RecNo record) { file_.insert(key, record); }
void Order::remove(const std::string& key, RecNo record) { file_.remove(key, record); }

}  // namespace rt::db

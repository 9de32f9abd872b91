#include "rt/db/internal/journal_file.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace rt::db {

namespace {

constexpr char kHeader = 'H';
constexpr char kTable = 'T';
constexpr char kImage = 'I';
constexpr std::size_t kFrame = 8;
// Far beyond any record image: a longer entry is a damaged length.
constexpr std::uint32_t kLongest = 1u << 20;

std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t sum = 2166136261u;
  for (unsigned char byte : bytes) sum = (sum ^ byte) * 16777619u;
  return sum;
}

void put32(std::string& out, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out += static_cast<char>(value >> (8 * k));
}

void put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value);
  out += static_cast<char>(value >> 8);
}

void putText(std::string& out, std::string_view text) {
  put16(out, static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), 0xFFFF)));
  out.append(text.substr(0, 0xFFFF));
}

std::string framed(const std::string& payload) {
  std::string entry;
  put32(entry, static_cast<std::uint32_t>(payload.size()));
  put32(entry, checksum(payload));
  return entry + payload;
}

// Reads one payload's fields in turn; once a field runs past the end, every
// read gives nothing and whole() says so.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::uint32_t get32() {
    std::uint32_t value = 0;
    if (!have(4)) return 0;
    for (int k = 0; k < 4; ++k)
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + k])) << (8 * k);
    at_ += 4;
    return value;
  }
  std::uint16_t get16() {
    if (!have(2)) return 0;
    const auto value = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[at_]) |
                                                  static_cast<unsigned char>(bytes_[at_ + 1]) << 8);
    at_ += 2;
    return value;
  }
  std::string text() { return take(get16()); }
  std::string take(std::size_t size) {
    if (!have(size)) return {};
    std::string value(bytes_.substr(at_, size));
    at_ += size;
    return value;
  }
  std::string rest() { return take(bytes_.size() - std::min(at_, bytes_.size())); }
  bool whole() const { return whole_; }
  bool more() const { return at_ < bytes_.size(); }

 private:
  bool have(std::size_t size) {
    if (whole_ && at_ + size <= bytes_.size()) return true;
    whole_ = false;
    return false;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  bool whole_ = true;
};

}  // namespace

std::string headerEntry(std::string_view description, std::string_view station, std::string_view started) {
  std::string payload(1, kHeader);
  putText(payload, description);
  putText(payload, station);
  putText(payload, started);
  return framed(payload);
}

std::string tableEntry(const JournalTable& table) {
  std::string payload(1, kTable);
  put16(payload, table.id);
  putText(payload, table.name);
  put16(payload, static_cast<std::uint16_t>(table.indexes.size()));
  for (const std::string& index : table.indexes) putText(payload, index);
  put32(payload, table.recordLength);
  put32(payload, table.layout);
  return framed(payload);
}

std::uint32_t layoutSum(const Structure& structure) {
  std::string layout;
  for (const FieldSpec& field : structure)
    layout +=
        field.name + ',' + field.type + ',' + std::to_string(field.width) + ',' + std::to_string(field.decimals) + ';';
  return checksum(layout);
}

std::string imageEntry(const JournalImage& image) {
  std::string payload(1, kImage);
  put16(payload, image.table);
  put32(payload, image.record);
  payload += image.bytes;
  return framed(payload);
}

std::string wholeMark(const JournalTable& first, std::uint32_t entries) {
  return tableEntry({first.id, first.name, {}, 0, entries});
}

std::string appendMark(const JournalTable& table) { return wholeMark(table, 0); }

std::string createdMark(const JournalTable& table) { return appendMark(table) + appendMark(table); }

std::size_t firstEntryLength(std::string_view entries) { return kFrame + Reader(entries).get32(); }

namespace {

struct TableRead {
  JournalTable table;
  // A count mark, or a table named again at the end.
  bool mark = false;
};

std::optional<TableRead> readTable(std::string_view payload) {
  Reader fields(payload.substr(1));
  TableRead read;
  JournalTable& table = read.table;
  table.id = fields.get16();
  table.name = fields.text();
  for (std::uint16_t n = fields.get16(); n > 0 && fields.whole(); --n) table.indexes.push_back(fields.text());
  // Written since the layouts were kept; no table has records of length 0.
  if (fields.more()) {
    table.recordLength = fields.get32();
    table.layout = fields.get32();
    read.mark = table.recordLength == 0;
  }
  if (!fields.whole() || fields.more()) return std::nullopt;
  return read;
}

// What the entries read so far say of the next ones.
struct Reading {
  // Whether a table was named again at the end.
  bool closed = false;
  bool countRead = false;
  // The table whose append mark the last entry was.
  std::optional<std::uint16_t> appending;
};

std::vector<JournalTable>::iterator tableNamed(JournalContents& contents, std::uint16_t id) {
  return std::find_if(contents.tables.begin(), contents.tables.end(),
                      [&](const JournalTable& t) { return t.id == id; });
}

// One entry's payload into `contents`; false when it does not read.
bool readEntry(std::string_view payload, JournalContents& contents, Reading& reading) {
  const char kind = payload[0];
  const std::optional<std::uint16_t> appending = std::exchange(reading.appending, std::nullopt);
  if (!contents.headed) {
    Reader fields(payload.substr(1));
    if (kind != kHeader) return false;
    contents.description = fields.text();
    contents.station = fields.text();
    contents.started = fields.text();
    contents.headed = fields.whole();
    return contents.headed && !fields.more();
  }
  if (kind == kTable) {
    std::optional<TableRead> read = readTable(payload);
    if (!read) return false;
    JournalTable& table = read->table;
    auto known = tableNamed(contents, table.id);
    // A fresh table's entry of length 0 is one written before the layouts were kept.
    if (read->mark && known != contents.tables.end() && table.indexes.empty()) {
      if (known->name != table.name) return false;
      // The count mark comes first; a mark saying 0 after it is an append mark.
      if (std::exchange(reading.countRead, true) && table.layout == 0) {
        // Twice in a row: the store made the table.
        if (appending == table.id) known->created = true;
        reading.appending = table.id;
        return true;
      }
      reading.closed = reading.closed || contents.entries > 1;
      if (contents.announced == 0) contents.announced = table.layout;
      return true;
    }
    ++contents.entries;
    if (known == contents.tables.end()) {
      contents.tables.push_back(std::move(table));
      return true;
    }
    if (known->name != table.name) return false;
    for (std::string& index : table.indexes)
      if (std::find(known->indexes.begin(), known->indexes.end(), index) == known->indexes.end())
        known->indexes.push_back(std::move(index));
    return true;
  }
  if (kind == kImage) {
    Reader fields(payload.substr(1));
    JournalImage image;
    image.table = fields.get16();
    image.record = fields.get32();
    image.bytes = fields.rest();
    const bool named = tableNamed(contents, image.table) != contents.tables.end();
    if (!fields.whole() || !named || image.record == 0) return false;
    image.appended = appending == image.table;
    ++contents.entries;
    contents.images.push_back(std::move(image));
    return true;
  }
  return false;
}

// The whole entry at `at`, if one begins there; its payload's length.
std::optional<std::string_view> entryAt(std::string_view bytes, std::size_t at) {
  if (at + kFrame > bytes.size()) return std::nullopt;
  Reader frame(bytes.substr(at, kFrame));
  const std::uint32_t length = frame.get32();
  const std::uint32_t sum = frame.get32();
  if (length == 0 || length > kLongest || length > bytes.size() - at - kFrame) return std::nullopt;
  const std::string_view payload = bytes.substr(at + kFrame, length);
  if (checksum(payload) != sum) return std::nullopt;
  return payload;
}

// Past damage, the whole entries that still stand name the tables the store
// wrote, so that the clerk learns of each; an image of a table none of them
// names, or a damaged entry that may have named one, leaves a table unnamed.
void nameTablesPast(std::string_view bytes, std::size_t damage, JournalContents& contents, bool closed) {
  // The damaged entry itself may have named one, unless it is an image.
  bool lost = true;
  if (damage + kFrame < bytes.size()) {
    const std::uint32_t length = Reader(bytes.substr(damage, 4)).get32();
    lost = length == 0 || length > bytes.size() - damage - kFrame || bytes[damage + kFrame] != kImage;
  }
  std::vector<std::uint16_t> imaged;
  for (std::size_t at = damage; at < bytes.size();) {
    const std::optional<std::string_view> payload = entryAt(bytes, at);
    if (!payload || ((*payload)[0] != kTable && (*payload)[0] != kImage)) {
      ++at;
      continue;
    }
    at += kFrame + payload->size();
    if ((*payload)[0] == kImage) {
      imaged.push_back(Reader(payload->substr(1)).get16());
      continue;
    }
    std::optional<TableRead> read = readTable(*payload);
    if (!read) continue;
    closed = closed || (read->mark && read->table.layout != 0);
    if (tableNamed(contents, read->table.id) == contents.tables.end()) {
      read->table.indexes.clear();
      contents.tables.push_back(std::move(read->table));
    }
  }
  lost = lost || std::any_of(imaged.begin(), imaged.end(),
                             [&](std::uint16_t id) { return tableNamed(contents, id) == contents.tables.end(); });
  contents.tablesLost = lost && !closed;
}

}  // namespace

JournalContents readJournal(std::string_view bytes) {
  JournalContents contents;
  Reading reading;
  std::size_t at = 0;
  std::size_t read = 0;
  for (; at + kFrame <= bytes.size();) {
    Reader frame(bytes.substr(at, kFrame));
    const std::uint32_t length = frame.get32();
    const std::uint32_t sum = frame.get32();
    const std::size_t left = bytes.size() - at - kFrame;
    if (length == 0 || length > kLongest) {
      contents.damaged = true;
      break;
    }
    // The beginning of an entry its station was cut off writing, unless whole
    // entries follow.
    if (length > left) {
      for (std::size_t next = at + 1; next < bytes.size() && !contents.damaged; ++next)
        contents.damaged = entryAt(bytes, next).has_value();
      break;
    }
    const std::string_view payload = bytes.substr(at + kFrame, length);
    if (checksum(payload) != sum || !readEntry(payload, contents, reading)) {
      contents.damaged = true;
      break;
    }
    at += kFrame + length;
    ++read;
  }
  contents.begun = read >= 3;
  // Short of what it said it holds: cut after its store began to write its tables.
  if (contents.announced != 0 && contents.entries != contents.announced) contents.damaged = true;
  if (contents.damaged) nameTablesPast(bytes, at, contents, reading.closed);
  return contents;
}

}  // namespace rt::db

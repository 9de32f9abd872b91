/*
 * Keeps a table stored as text, either in fixed columns or as delimited values, by holding all its
 * records in memory. Opening locks the file and turns each line into a record image of the kind a
 * DBF table has, with the deletion mark in the first byte. Reads and changes then touch only these
 * images and set modified_, and commit turns them back into lines and writes the whole file. The
 * destructor commits too, so changes reach the file when the storage goes away.
 */
#include "rt/db/internal/text_storage.h"

#include <algorithm>
#include <cstring>

#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/db/internal/dbf_header.h"
#include "rt/db/internal/journal.h"
#include "rt/db/internal/lock_ranges.h"

namespace rt::db {

namespace {

void requireNoMemo(const Structure& structure, const std::filesystem::path& path) {
  for (const FieldSpec& field : structure)
    if (field.type == 'M')
      throw Error(Error::Kind::Argument, "USE", "Texttabelle mit Memofeld " + field.name, path.string());
}

// The fields of a delimited line: commas apart, text in double quotes.
std::vector<std::string> splitDelimited(std::string_view line) {
  std::vector<std::string> values;
  std::string value;
  bool quoted = false;
  for (char c : line) {
    // Quotes only switch the state and are not kept, so "a,b",c gives the two values a,b and c.
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      values.push_back(trim(value));
      value.clear();
    } else {
      value += c;
    }
  }
  values.push_back(quoted ? value : trim(value));
  return values;
}

}  // namespace

std::unique_ptr<TextStorage> TextStorage::open(const std::filesystem::path& path, const Structure& structure,
                                               Format format, bool exclusive) {
  DbfHeader::validate(structure, path.string());
  requireNoMemo(structure, path);
  os::File file = os::File::open(path, os::File::Access::ReadWrite);
  // A lock that is refused is no error here: the caller gets a null pointer and reports it.
  if (!lockOpen(file, exclusive)) return nullptr;
  std::unique_ptr<TextStorage> storage(new TextStorage(std::move(file), structure, format, exclusive));
  std::string text(storage->file_.size(), '\0');
  text.resize(storage->file_.readAt(0, text.data(), text.size()));
  // The end mark and whatever follows it are no data. Without the cut, the mark would be read as
  // one more record.
  if (std::size_t end = text.find('\x1A'); end != std::string::npos) text.resize(end);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line end still counts as a record. start then lands past the end and
    // stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    storage->records_.push_back(storage->parseLine(line));
    start = end + 1;
  }
  return storage;
}

void TextStorage::create(const std::filesystem::path& path, const Structure& structure) {
  // Both checks come before the file is touched, so a layout that is refused leaves an existing
  // file as it was. The layout itself is not stored; each open has to be given it again.
  DbfHeader::validate(structure, path.string());
  requireNoMemo(structure, path);
  os::File::create(path);
}

TextStorage::TextStorage(os::File file, const Structure& structure, Format format, bool exclusive)
    : Storage(std::move(file), structure, exclusive), format_(format) {}

TextStorage::~TextStorage() {
  try {
    commit(nullptr);
  } catch (const Error&) {
  }
}

std::string TextStorage::parseLine(std::string_view line) const {
  std::string image = blankRecord();
  if (format_ == Format::Sdf) {
    // Byte 0 of the image is the deletion mark, which the text does not carry. A short line leaves
    // the rest blank, and a long one is cut at the record length.
    std::size_t n = std::min(line.size(), image.size() - 1);
    std::memcpy(image.data() + 1, line.data(), n);
    return image;
  }
  std::vector<std::string> values = splitDelimited(line);
  // Fields without a value in the line stay blank, and surplus values are dropped.
  for (std::size_t i = 0; i < structure().size() && i < values.size(); ++i) {
    const FieldSpec& field = structure()[i];
    const std::string& value = values[i];
    std::string bytes;
    switch (field.type) {
      case 'N': bytes = formatNumber(parseNumber(value), field.width, field.decimals); break;
      case 'L': bytes = value.empty() ? " " : value.substr(0, 1); break;
      default: bytes = padRight(value, static_cast<std::size_t>(field.width)); break;
    }
    // The image has fixed offsets, so each value must fill its field exactly; another length would
    // shift the fields behind it.
    bytes.resize(static_cast<std::size_t>(field.width), ' ');
    image.replace(offset(static_cast<int>(i)), bytes.size(), bytes);
  }
  return image;
}

std::string TextStorage::formatLine(const std::string& image) const {
  if (format_ == Format::Sdf) return image.substr(1);
  std::string line;
  for (std::size_t i = 0; i < structure().size(); ++i) {
    const FieldSpec& field = structure()[i];
    std::string_view bytes(image.data() + offset(static_cast<int>(i)), static_cast<std::size_t>(field.width));
    if (i > 0) line += ',';
    // Only character fields get quotes, as only they may contain a comma. Trailing blanks are left
    // out, since parseLine pads the value again.
    if (field.type == 'C')
      line += '"' + trimRight(bytes) + '"';
    else
      line += trim(bytes);
  }
  return line;
}

void TextStorage::read(RecNo record, char* image) {
  // Records count from 1, the vector from 0. at() throws for a number past the end.
  std::memcpy(image, records_.at(record - 1).data(), recordLength());
}

void TextStorage::write(RecNo record, const char* image) {
  records_.at(record - 1).assign(image, recordLength());
  modified_ = true;
}

RecNo TextStorage::append(const char* image) {
  RecNo record = count() + 1;
  // The new record needs a lock of its own unless the whole file is locked. 0 tells the caller
  // that it was refused and nothing was added.
  if (!lockRecord(record) && !fileLocked()) return 0;
  records_.emplace_back(image, recordLength());
  modified_ = true;
  return record;
}

void TextStorage::commit(os::SyncGroup* toDisk) {
  if (!modified_) return;
  std::string text;
  for (const std::string& image : records_) text += formatLine(image) + "\r\n";
  text += '\x1A';
  beforeTableWrite();
  // Emptied first, because a new text shorter than the old one would otherwise leave the old end
  // behind it.
  file_.truncate(0);
  file_.writeAt(0, text.data(), text.size());
  if (toDisk) toDisk->add(file_);
  // Cleared only after the write, so a commit that throws is tried again by the next one.
  modified_ = false;
}

void TextStorage::zap() {
  records_.clear();
  modified_ = true;
}

void TextStorage::cutEnd(RecNo count) {
  // The smaller of the two numbers is taken, as resize would otherwise add empty images when count
  // is above the number of records.
  records_.resize(std::min<std::size_t>(records_.size(), count));
  modified_ = true;
}

void TextStorage::pack(const Keep& keep) {
  RecNo record = 0;
  // keep gets the record numbers from before the pack. The counter is captured by reference, so it
  // goes on counting even if the algorithm copies the predicate.
  std::erase_if(records_, [&](const std::string& image) { return !keep(++record, image.data()); });
  modified_ = true;
}

}  // namespace rt::db

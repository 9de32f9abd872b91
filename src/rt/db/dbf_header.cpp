/*
 * Translates between the bytes at the start of a table file and a DbfHeader. Reading goes through
 * parse, which refuses with a Data error whatever would let later record arithmetic leave the
 * file. Writing a new table runs validate first and then encode, which checks nothing itself.
 * encode takes the date and count bytes from encodeUpdate, which the storage also calls alone to
 * refresh them in an existing file.
 */
#include "rt/db/internal/dbf_header.h"

#include <cctype>
#include <set>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/value.h"

namespace rt::db {

using namespace rt::literals;

namespace {

[[noreturn]] void damaged(const std::string& file, std::string_view what) { tableDamaged("USE", what, file); }

[[noreturn]] void impossible(const std::string& file, std::string_view what) {
  throw Error(Error::Kind::Argument, "CREATE", std::string("Unmögliche Feldliste: "_cp850) + std::string(what), file);
}

// Going through unsigned char keeps a byte from 0x80 up from being sign-extended: C1 00 must give
// 193, not a negative number.
std::uint16_t readLittleEndian16(const char* bytes) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8);
}

void writeLittleEndian16(char* bytes, std::size_t value) {
  bytes[0] = static_cast<char>(value & 0xFF);
  bytes[1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

void tableDamaged(const char* operation, std::string_view what, const std::string& file) {
  throw Error(Error::Kind::Data, operation, std::string("Tabelle beschädigt: "_cp850) + std::string(what), file);
}

bool DbfHeader::hasMemo() const {
  for (const FieldSpec& field : fields)
    if (field.type == 'M') return true;
  return false;
}

// Counting starts at 1 because byte 0 of a record is its deletion mark. Widths 5, 7, 8, 1 and 10
// give offsets 1, 6, 13, 21 and 22.
std::vector<std::size_t> DbfHeader::fieldOffsets(const Structure& fields) {
  std::vector<std::size_t> offsets;
  std::size_t offset = 1;
  for (const FieldSpec& field : fields) {
    offsets.push_back(offset);
    offset += static_cast<std::size_t>(field.width);
  }
  return offsets;
}

// bytes starts at the file's first byte and may run past the header or stop short of the file's
// end, so lengths are checked against both it and fileSize. The header length is settled before
// the descriptors are walked, which keeps the loop inside bytes.
DbfHeader DbfHeader::parse(std::string_view bytes, std::uint64_t fileSize, const std::string& file) {
  if (bytes.size() < kFixedSize || fileSize < kFixedSize) damaged(file, "Dateikopf zu kurz");
  DbfHeader header;
  header.count = readLittleEndian32(bytes.data() + 4);
  header.headerLength = readLittleEndian16(bytes.data() + 8);
  header.recordLength = readLittleEndian16(bytes.data() + 10);
  // The least possible header is the fixed part and a terminator, 33 bytes.
  if (header.headerLength < kFixedSize + 1 || header.headerLength > fileSize || header.headerLength > bytes.size())
    damaged(file, std::string("falsche Kopflänge"_cp850));
  std::size_t position = kFixedSize;
  // The terminator ends the list, not headerLength: padding some writers put between the two is
  // skipped.
  while (position < header.headerLength && bytes[position] != '\x0D') {
    // A descriptor must leave at least one byte after it for the terminator. With one field that
    // takes a headerLength of 65; at 64 the table is refused.
    if (position + kDescriptorSize >= header.headerLength) damaged(file, "Feldbeschreibungen ohne Abschluss");
    const char* descriptor = bytes.data() + position;
    FieldSpec field;
    for (int i = 0; i < 11 && descriptor[i] != '\0'; ++i) field.name += descriptor[i];
    field.name = trimRight(field.name);
    field.type = static_cast<char>(std::toupper(static_cast<unsigned char>(descriptor[11])));
    int length = static_cast<unsigned char>(descriptor[16]);
    int decimals = static_cast<unsigned char>(descriptor[17]);
    // A character field has no decimals, so that byte serves as the high byte of its width: 44 and
    // 1 mean 44 + 256 = 300.
    if (field.type == 'C') {
      field.width = length + 256 * decimals;
    } else {
      field.width = length;
      field.decimals = field.type == 'N' ? decimals : 0;
    }
    if (field.type == 'F') field.type = 'N';
    if (field.name.empty()) damaged(file, "Feld ohne Namen");
    if (std::string_view("CNDLM").find(field.type) == std::string_view::npos)
      damaged(file, "Feldtyp " + std::string(1, field.type) + " von " + field.name + " unbekannt");
    // Looser than validate for numbers: width 5 with 4 decimals opens here but cannot be created.
    if (field.width <= 0 || (field.type == 'D' && field.width != 8) || (field.type == 'L' && field.width != 1) ||
        (field.type == 'M' && field.width != 10) ||
        (field.type == 'N' && field.decimals >= field.width && field.decimals > 0))
      damaged(file, "falsche Breite von " + field.name);
    header.fields.push_back(std::move(field));
    position += kDescriptorSize;
  }
  if (position >= header.headerLength) damaged(file, "Feldbeschreibungen ohne Abschluss");
  if (header.fields.empty()) damaged(file, "keine Felder");
  header.offsets = fieldOffsets(header.fields);
  std::size_t expected = 1;
  for (const FieldSpec& field : header.fields) expected += static_cast<std::size_t>(field.width);
  // Guarantees that every offset lies within the record. As each width is at least 1, it also
  // keeps recordLength from being 0, and the storage divides by it.
  if (expected != header.recordLength) damaged(file, std::string("Satzlänge passt nicht zu den Feldern"_cp850));
  // Multiplied in 64 bits, so a huge count cannot wrap round and pass. The end mark is not
  // counted, so a file without one is accepted.
  if (header.headerLength + static_cast<std::uint64_t>(header.count) * header.recordLength > fileSize)
    damaged(file, std::string("Satzzahl größer als die Datei"_cp850));
  return header;
}

// Yields the bytes for file offsets 1 to 7: year since 1900, month, day, then the count.
// 2024-03-07 becomes 7C 03 07. An empty date leaves three zeros. The storage writes all seven in
// one go, or the first three when just the date changes.
std::string DbfHeader::encodeUpdate(std::uint32_t count, Date updated) {
  std::string bytes(7, '\0');
  if (!updated.empty()) {
    bytes[0] = static_cast<char>((updated.year() - 1900) & 0xFF);
    bytes[1] = static_cast<char>(updated.month());
    bytes[2] = static_cast<char>(updated.day());
  }
  writeLittleEndian32(bytes.data() + 3, count);
  return bytes;
}

// Expects fields that passed validate. The buffer starts zeroed, so what is not set here, such as
// the padding after a name, is zero in the file.
std::string DbfHeader::encode(const Structure& fields, std::uint32_t count, Date updated) {
  std::size_t headerLength = kFixedSize + kDescriptorSize * fields.size() + 1;
  std::size_t recordLength = 1;
  for (const FieldSpec& field : fields) recordLength += static_cast<std::size_t>(field.width);
  std::string bytes(headerLength, '\0');
  bool memo = false;
  for (const FieldSpec& field : fields) memo = memo || field.type == 'M';
  // The storage looks at this byte's high bit before it parses the header, to decide whether to
  // look for a memo file left by a pack.
  bytes[0] = static_cast<char>(memo ? kVersionWithMemo : kVersion);
  bytes.replace(1, 7, encodeUpdate(count, updated));
  writeLittleEndian16(bytes.data() + 8, headerLength);
  writeLittleEndian16(bytes.data() + 10, recordLength);
  std::size_t position = kFixedSize;
  for (const FieldSpec& field : fields) {
    char* descriptor = bytes.data() + position;
    std::string name = upper(field.name);
    // Ten bytes at most, so the eleventh stays zero and ends the name for parse.
    name.copy(descriptor, name.size() < 10 ? name.size() : 10);
    descriptor[11] = field.type;
    if (field.type == 'C') {
      descriptor[16] = static_cast<char>(field.width & 0xFF);
      descriptor[17] = static_cast<char>(field.width >> 8);
    } else {
      descriptor[16] = static_cast<char>(field.width);
      descriptor[17] = static_cast<char>(field.decimals);
    }
    position += kDescriptorSize;
  }
  bytes[position] = '\x0D';
  return bytes;
}

// Throws at the first fault and returns nothing. The storage calls it before it touches the disk,
// so a refused layout leaves no file behind.
void DbfHeader::validate(const Structure& fields, const std::string& file) {
  if (fields.empty()) impossible(file, "keine Felder");
  std::set<std::string> names;
  std::size_t recordLength = 1;
  for (const FieldSpec& field : fields) {
    if (field.name.empty() || field.name.size() > 10) impossible(file, "Feldname \"" + field.name + "\"");
    for (char c : field.name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') impossible(file, "Feldname \"" + field.name + "\"");
    // Compared in upper case because encode stores names that way: A and a would become the same
    // field.
    if (!names.insert(upper(field.name)).second) impossible(file, "Feld " + field.name + " doppelt");
    bool fits = false;
    switch (field.type) {
      case 'C': fits = field.width >= 1 && field.width <= 65535 && field.decimals == 0; break;
      // Decimals need room for the point and a digit before it, so width 5 allows 3 decimals at
      // most.
      case 'N':
        fits = field.width >= 1 && field.width <= 20 && field.decimals >= 0 &&
               (field.decimals == 0 || field.decimals <= field.width - 2);
        break;
      case 'D': fits = field.width == 8 && field.decimals == 0; break;
      case 'L': fits = field.width == 1 && field.decimals == 0; break;
      case 'M': fits = field.width == 10 && field.decimals == 0; break;
      default: impossible(file, "Feldtyp von " + field.name);
    }
    if (!fits) impossible(file, "Breite von " + field.name);
    recordLength += static_cast<std::size_t>(field.width);
  }
  // The header keeps the record length in two bytes. A single character field of 65535 passes its
  // own check but fails here, since the deletion mark makes it 65536.
  if (recordLength > 65535) impossible(file, "Satz zu lang");
}

}  // namespace rt::db

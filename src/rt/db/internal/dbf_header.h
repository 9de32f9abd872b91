#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/date.h"
#include "rt/db/field.h"

namespace rt::db {

// The header of a dBASE table: 32 bytes of table data, a 32-byte descriptor
// per field, the 0x0D terminator.
struct DbfHeader {
  static constexpr std::size_t kFixedSize = 32;
  static constexpr std::size_t kDescriptorSize = 32;
  static constexpr unsigned char kVersion = 0x03;
  static constexpr unsigned char kVersionWithMemo = 0x83;

  Structure fields;
  std::vector<std::size_t> offsets;  // of each field in a record, after the deletion flag
  std::uint32_t count = 0;
  std::size_t headerLength = 0;
  std::size_t recordLength = 0;

  bool hasMemo() const;

  // A Data error naming `file` and what is wrong: short header, a header
  // length that does not fit the descriptors or the file, a record length
  // other than the fields', a count larger than the file holds.
  static DbfHeader parse(std::string_view bytes, std::uint64_t fileSize, const std::string& file);
  // The header bytes of a new table with this layout.
  static std::string encode(const Structure& fields, std::uint32_t count, Date updated);
  // Bytes 1 to 7: the date of the last update and the record count.
  static std::string encodeUpdate(std::uint32_t count, Date updated);

  // An Argument error naming the table for an impossible layout.
  static void validate(const Structure& fields, const std::string& file);
  static std::vector<std::size_t> fieldOffsets(const Structure& fields);
};

// A table found damaged while `operation` ran: a Data error naming `file`,
// "Tabelle beschädigt: " and what is wrong.
[[noreturn]] void tableDamaged(const char* operation, std::string_view what, const std::string& file);

// Inline: an index search reads one for every key it passes.
inline std::uint32_t readLittleEndian32(const char* bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

inline void writeLittleEndian32(char* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace rt::db

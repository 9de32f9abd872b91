/*
 * Converts between the bytes stored in a table field and typed values, with the field's type
 * letter choosing the form. Reading and writing both refuse what does not fit, with an error that
 * names the table, instead of storing or returning something else. Memo fields take a separate
 * path: their bytes hold only a block number, which memoBlock reads and memoReference writes.
 */
#include "rt/db/internal/field_codec.h"

#include <cstdint>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/number.h"

namespace rt::db {

using namespace rt::literals;

namespace {

// Blanks, a sign, digits and one point, blanks around them: what dBASE writers store.
bool isStoredNumber(std::string_view bytes) {
  std::size_t i = 0, n = bytes.size();
  while (i < n && bytes[i] == ' ') ++i;
  while (n > i && bytes[n - 1] == ' ') --n;
  // A field of blanks alone is accepted, so a number never filled in does not raise a data error.
  if (i == n) return true;
  if (bytes[i] == '-' || bytes[i] == '+') ++i;
  bool digits = false, point = false;
  for (; i < n; ++i) {
    char c = bytes[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is needed: "-" and "." fail, while "5." and ".5" pass.
  return digits;
}

[[noreturn]] void wrongType(const FieldSpec& field, const std::filesystem::path& table) {
  throw Error(Error::Kind::Argument, "REPLACE", std::string("falscher Datentyp für Feld "_cp850) + field.name,
              table.string());
}

}  // namespace

Number decodeNumber(const FieldSpec& field, std::string_view bytes, const std::filesystem::path& table) {
  if (!isStoredNumber(bytes))
    throw Error(Error::Kind::Data, "READ", "keine Zahl im Feld " + field.name + ": \"" + std::string(bytes) + "\"",
                table.string());
  return Number{parseNumber(bytes), field.width, field.decimals};
}

bool isStoredDate(std::string_view bytes) {
  if (bytes.find_first_not_of(' ') == std::string_view::npos) return true;
  if (bytes == "00000000") return true;
  // The bytes must survive the way through Date unchanged; a text that the date writes back
  // differently is no stored date.
  return Date::fromDtos(bytes).dtos() == bytes;
}

Value decodeField(const FieldSpec& field, std::string_view bytes, const std::filesystem::path& table) {
  switch (field.type) {
    case 'C': return Value(bytes);
    case 'N': return decodeNumber(field, bytes, table);
    case 'D': return Value(Date::fromDtos(bytes));
    // Only the first byte counts, and whatever is not in the list, a blank or an empty field
    // included, reads as false. encodeField writes just T or F.
    case 'L': return Value(!bytes.empty() && std::string_view("TtYyJj").find(bytes[0]) != std::string_view::npos);
    // Type M ends here as well, since the text of a memo is not in these bytes.
    default: throw Error(Error::Kind::Internal, "READ", "Feldtyp " + std::string(1, field.type), table.string());
  }
}

std::string encodeField(const FieldSpec& field, const Value& value, const std::filesystem::path& table) {
  auto width = static_cast<std::size_t>(field.width);
  switch (field.type) {
    case 'C':
      if (!value.isText()) wrongType(field, table);
      return padRight(value.text(), width);
    case 'N': {
      if (!value.isNumber()) wrongType(field, table);
      std::string text = formatNumber(value.num(), field.width, field.decimals);
      // An asterisk in the formatted text means that the number does not fit the field's width.
      // The message formats it again at width 30 to show the value itself.
      if (text.find('*') != std::string::npos)
        throw Error(
            Error::Kind::Data, "REPLACE",
            "Zahl " + trim(formatNumber(value.num(), 30, field.decimals)) + " passt nicht in das Feld " + field.name,
            table.string());
      return text;
    }
    case 'D':
      if (!value.isDate()) wrongType(field, table);
      return value.date().dtos();
    case 'L':
      if (!value.isLogical()) wrongType(field, table);
      return value.logical() ? "T" : "F";
    default: throw Error(Error::Kind::Internal, "REPLACE", "Feldtyp " + std::string(1, field.type), table.string());
  }
}

std::uint32_t memoBlock(const FieldSpec& field, std::string_view bytes, const std::filesystem::path& table) {
  std::uint64_t block = 0;
  for (char c : bytes) {
    // Blanks and zero bytes are skipped wherever they stand, so a reference padded on the left
    // reads the same as one without padding, and an empty one gives 0, for no memo.
    if (c == ' ' || c == '\0') continue;
    if (c < '0' || c > '9')
      throw Error(Error::Kind::Data, "READ", "falscher Memoverweis im Feld " + field.name, table.string());
    block = block * 10 + static_cast<std::uint64_t>(c - '0');
    // Tested after each digit, so block is at most 4294967295 before the next multiplication and
    // the 64-bit sum cannot overflow, however long the field is.
    if (block > 0xFFFFFFFFu)
      throw Error(Error::Kind::Data, "READ", "falscher Memoverweis im Feld " + field.name, table.string());
  }
  return static_cast<std::uint32_t>(block);
}

std::string memoReference(std::uint32_t block) {
  // Block 0 is written as blanks, which memoBlock reads back as 0. The largest block, 4294967295,
  // has exactly ten digits and fills the field.
  if (block == 0) return std::string(10, ' ');
  return padLeft(std::to_string(block), 10);
}

}  // namespace rt::db

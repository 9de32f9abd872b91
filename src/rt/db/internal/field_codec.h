#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "rt/core/value.h"
#include "rt/db/field.h"

namespace rt::db {

// The stored bytes of C, N, D and L fields and the values they stand for.
// Memo fields hold a block number, which the memo file resolves.

// A Data error naming the table and the field for an N field holding anything
// but a number.
Value decodeField(const FieldSpec& field, std::string_view bytes, const std::filesystem::path& table);
// An N field's number, checked as decodeField checks it.
Number decodeNumber(const FieldSpec& field, std::string_view bytes, const std::filesystem::path& table);
// A D field holding blanks (or zeros, as some writers leave it) or a real day;
// anything else reads as the empty date, but is damage.
bool isStoredDate(std::string_view bytes);

// The bytes for a value, exactly the field's width. A value of another type is
// an Argument error, a number too wide for the field a Data error naming the
// table and the field: nothing is written then.
std::string encodeField(const FieldSpec& field, const Value& value, const std::filesystem::path& table);

// A memo field's block number; 0 for a blank field.
std::uint32_t memoBlock(const FieldSpec& field, std::string_view bytes, const std::filesystem::path& table);
std::string memoReference(std::uint32_t block);

}  // namespace rt::db

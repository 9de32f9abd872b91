#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "rt/core/date.h"
#include "rt/core/value.h"
#include "rt/db/workarea.h"

namespace gendata {

// The record being filled. Each field is found by its name once a table: the
// large tables would spend more time finding their fields than writing them.
class Row {
 public:
  explicit Row(rt::db::WorkArea& area) : area_(area) {}

  void put(std::string_view field, const rt::Value& value);
  // A line of text, refused where it is longer than its field would keep.
  void putLine(std::string_view field, const std::string& line);
  rt::Value get(std::string_view field) const;
  // An amount in both currencies: the euro leads and the mark follows at the
  // fixed rate, rounded to the cent.
  void putPair(std::string_view markField, std::string_view euroField, double euro);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  int position(std::string_view field) const;

  rt::db::WorkArea& area_;
  mutable std::unordered_map<std::string, int, Hash, std::equal_to<>> positions_;
};

using Progress = std::function<void(std::string_view)>;
// Fills the blank record `n` (counted from 0) of a table.
using Filler = std::function<void(Row&, long n)>;

// Every hundredth record is marked deleted, so that a check run has work to do.
bool deletedRecord(long n);

// Appends `count` records to the table of the data directory, those that
// `deleted` names marked deleted, then builds its index files from the
// catalogue: one sort each instead of an insert per record and index.
// `progress` hears every tenth part of a long run.
void fill(const char* table, long count, const Filler& filler, const Progress& progress,
          const std::function<bool(long n)>& deleted = deletedRecord);

// Changes the one record of a table that a new installation brings.
void amend(const char* table, const std::function<void(Row&)>& change);

// The span the firm's records cover: the ten years up to today.
struct Calendar {
  rt::Date today;
  static constexpr int kDays = 3650;

  rt::Date first() const { return today - kDays; }
  // Record `n` of `count` in date order over the span, and `after` days beyond it.
  rt::Date spread(long n, long count, int after = 0) const;
};

// The mark side of an amount in euro.
double mark(double euro);

// A case number as the indexes and the text fields hold it, right-aligned in six.
std::string caseNumberText(long number);

}  // namespace gendata

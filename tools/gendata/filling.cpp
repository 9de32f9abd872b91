/*
 * Does the table work for the generators: fill opens a table exclusively, appends a record per n,
 * lets a filler write it through a Row, and builds the indexes at the end. Row finds fields by
 * name and remembers their positions. Calendar::spread, mark and caseNumberText give the
 * generators one common way to derive dates, mark amounts and case numbers.
 */
#include <string>

#include "internal/filling.h"
#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "tables/upkeep.h"

namespace gendata {

namespace {

constexpr const char* kData = "C:\\QIRA\\";
constexpr double kMarksPerEuro = 1.95583;

// Opens the table in the current work area, so the caller first selects a free one with a
// SelectScope.
rt::db::WorkArea& openAlone(const char* table) {
  rt::db::WorkArea& area = rt::db::current();
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  if (!area.use(std::string(kData) + table, exclusive))
    throw rt::Error(rt::Error::Kind::Lock, "USE", "Tabelle ist in Gebrauch", table);
  return area;
}

}  // namespace

void Row::put(std::string_view field, const rt::Value& value) { area_.put(position(field), value); }

// Raises an error for a line longer than the field; put makes no such check of its own.
void Row::putLine(std::string_view field, const std::string& line) {
  const int place = position(field);
  if (line.size() > static_cast<std::size_t>(area_.field(place).width))
    throw rt::Error(rt::Error::Kind::Argument, "REPLACE",
                    "Zeile passt nicht in das Feld " + std::string(field) + ": " + line, area_.path().string());
  area_.put(place, line);
}

rt::Value Row::get(std::string_view field) const { return area_.get(position(field)); }

void Row::putPair(std::string_view markField, std::string_view euroField, double euro) {
  put(euroField, euro);
  put(markField, mark(euro));
}

int Row::position(std::string_view field) const {
  auto found = positions_.find(field);
  // Only the first use of a name searches the table. A Row lasts for a whole fill, so later
  // records take the position from the map.
  if (found == positions_.end()) {
    const int place = area_.fieldPos(field);
    if (place == 0)
      throw rt::Error(rt::Error::Kind::Unknown, "REPLACE", "kein Feld " + std::string(field), area_.path().string());
    found = positions_.emplace(std::string(field), place).first;
  }
  return found->second;
}

bool deletedRecord(long n) { return n % 100 == 99; }

void fill(const char* table, long count, const Filler& filler, const Progress& progress,
          const std::function<bool(long n)>& deleted) {
  rt::db::SelectScope scope(rt::db::freeArea());
  rt::db::WorkArea& area = openAlone(table);
  Row row(area);
  for (long n = 0; n < count; ++n) {
    // Nobody else can append to a table open exclusively.
    static_cast<void>(area.appendBlank());
    filler(row, n);
    if (deleted(n)) area.deleteRecord();
    // Reports about every tenth of the table: with 250 records after 25, 50 and so on. Below 10
    // records count / 10 would be zero and could not divide.
    if (progress && count >= 10 && (n + 1) % (count / 10) == 0)
      progress(std::string(table) + ": " + std::to_string(n + 1) + " von " + std::to_string(count));
  }
  // Closed first, so that the index files are written after the last change
  // to the table and its memo file and count as current.
  area.close();
  openAlone(table);
  tables::buildIndexes(kData, table);
  area.close();
}

// Changes the first record only, does nothing on an empty table and builds no indexes.
void amend(const char* table, const std::function<void(Row&)>& change) {
  rt::db::SelectScope scope(rt::db::freeArea());
  rt::db::WorkArea& area = openAlone(table);
  Row row(area);
  area.goTop();
  if (!area.eof()) change(row);
  area.close();
}

// For n below count the days run from the first up to kDays + after - 1. If that span were 400
// days, record 5 of 1000 would fall 2000 / 1000 = 2 days after the first.
rt::Date Calendar::spread(long n, long count, int after) const {
  return first() + static_cast<int>(n * (kDays + after) / (count > 0 ? count : 1));
}

// Rounded to the pfennig: 100 euro give 195.58.
double mark(double euro) { return rt::toCents(euro * kMarksPerEuro); }

std::string caseNumberText(long number) { return rt::formatNumber(static_cast<double>(number), 6, 0); }

}  // namespace gendata

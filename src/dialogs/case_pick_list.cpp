/*
 * Walks the case table backwards from its last record, turns up to 31 records into rows and reads
 * the number back out of a chosen row.
 */
#include "dialogs/internal/case_pick_list.h"

#include "rt/core/joined_parts.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/tables.h"

namespace dialogs {

namespace {

constexpr std::size_t kMostRows = 31;

std::string caseRow(const rt::db::WorkArea& cases) {
  return rt::expr::strZero(cases.get("auftrnr").numberWithFormat(), 6) + " - " +
         rt::joinedParts(" ", {cases.get("vorname").text(), cases.get("name").text()});
}

}  // namespace

std::vector<std::string> casePickRows() {
  std::vector<std::string> rows;
  rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  if (!cases.isOpen()) return rows;
  int order = cases.order();
  rt::db::RecNo record = cases.eof() ? 0 : cases.recNo();
  // Order 0 leaves the index aside: the walk goes by record number.
  cases.setOrder(0);
  cases.goBottom();
  while (!cases.bof() && !cases.eof() && rows.size() < kMostRows) {
    rows.push_back(caseRow(cases));
    cases.skip(-1);
  }
  cases.setOrder(order);
  cases.goTo(record);
  return rows;
}

// "004711 - Hans Meier" is cut at the first hyphen to "004711 ", its trailing blank kept.
std::string pickedCaseNumber(const std::string& row) { return rt::trimLeft(row.substr(0, row.find('-'))); }

}  // namespace dialogs

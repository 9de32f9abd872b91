#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/upkeep.h"

namespace tables {

namespace {

// Deletes the placeholder cases ("#" in name and contact person) of the open
// table; their numbers.
std::vector<int> deletePlaceholders() {
  std::vector<int> removed;
  rt::db::evaluate(rt::db::current(), [&removed] {
    rt::db::WorkArea& area = rt::db::current();
    if (!area.get("NAME").text().starts_with("#") || !area.get("ANSP_NAME").text().starts_with("#")) return;
    Satzdelete();
    if (area.deleted()) removed.push_back(static_cast<int>(area.get("AUFTRNR").num()));
  });
  return removed;
}

// The lines a case number still has in the tables of its set.
struct LinesLeft {
  int orderLines = 0;
  int insuranceLines = 0;
  int payments = 0;
};

// Every visible record whose case number is one of the removed ones.
void countLines(Upkeep& upkeep, std::string_view table, std::map<int, LinesLeft>& left,
                const std::function<void(LinesLeft&, rt::db::WorkArea&)>& count) {
  if (!upkeep.open(table)) return;
  rt::db::WorkArea& area = rt::db::current();
  for (area.goTop(); !area.eof(); area.skip()) {
    if (area.deleted()) continue;
    auto found = left.find(static_cast<int>(area.get("AUFTRNR").num()));
    if (found != left.end()) count(found->second, area);
  }
}

std::string counted(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

// A placeholder case goes with its record only: its lines stay in their
// tables, and the report names them, so that nobody takes them for the lines
// of a later case of that number.
void removePlaceholders(Upkeep& upkeep, const CaseSet& set) {
  std::vector<int> removed;
  upkeep.pack({set.cases}, [&removed] { removed = deletePlaceholders(); });
  if (removed.empty()) return;
  std::map<int, LinesLeft> left;
  for (int number : removed) left[number];
  countLines(upkeep, set.orderLines, left, [](LinesLeft& lines, rt::db::WorkArea&) { ++lines.orderLines; });
  countLines(upkeep, set.insuranceLines, left, [](LinesLeft& lines, rt::db::WorkArea& area) {
    ++lines.insuranceLines;
    if (area.get("BEZ_BETRAG").num() != 0 || area.get("BEZ_BETREU").num() != 0) ++lines.payments;
  });
  for (const auto& [number, lines] : left) {
    std::vector<std::string> parts;
    if (lines.orderLines > 0) parts.push_back(counted(lines.orderLines, "Auftragszeile", "Auftragszeilen"));
    if (lines.insuranceLines > 0)
      parts.push_back(counted(lines.insuranceLines, "Versicherungszeile", "Versicherungszeilen"));
    if (lines.payments > 0) parts.push_back(counted(lines.payments, "Zahlung", "Zahlungen"));
    if (parts.empty()) continue;
    upkeep.note(std::string(set.label) + " " + std::to_string(number) + " entfernt. Es bleiben:");
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "   " : ", ") + part;
    upkeep.note(line);
  }
}

}  // namespace tables

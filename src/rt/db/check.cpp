#include "rt/db/check.h"

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/order.h"

namespace rt::db {

using namespace rt::literals;

std::vector<std::string> checkTable(WorkArea& area) {
  std::vector<std::string> findings;
  RecNo count = area.lastRec();
  for (RecNo record = 1; record <= count; ++record) {
    try {
      area.goTo(record);
      for (int field = 1; field <= area.fieldCount(); ++field) area.get(field);
    } catch (const Error& error) {
      findings.push_back("Satz " + std::to_string(record) + ": " + error.description());
    }
  }
  return findings;
}

std::vector<std::string> checkIndex(WorkArea& area, const std::filesystem::path& index) {
  std::vector<std::string> findings;
  try {
    std::unique_ptr<Order> order = Order::open(area, index, area.isExclusive());
    std::vector<NtxFile::Entry> entries = order->file().entries();
    RecNo count = area.lastRec();
    std::vector<int> seen(count + 1, 0);
    const NtxFile::Entry* previous = nullptr;
    for (const NtxFile::Entry& entry : entries) {
      std::string at = "Satz " + std::to_string(entry.record);
      if (entry.record == 0 || entry.record > count) {
        findings.push_back(at + " gibt es nicht");
        continue;
      }
      if (++seen[entry.record] == 2) findings.push_back(at + " mehrfach im Index");
      if (previous) {
        int order = collate(previous->key, entry.key);
        if (order > 0 || (order == 0 && previous->record > entry.record))
          findings.push_back(at + " in falscher Reihenfolge");
      }
      previous = &entry;
      area.goTo(entry.record);
      if (order->evaluateKey() != entry.key)
        findings.push_back(at + std::string(": Schlüssel \""_cp850) + entry.key + "\" passt nicht zum Satz");
    }
    for (RecNo record = 1; record <= count; ++record)
      if (seen[record] == 0) findings.push_back("Satz " + std::to_string(record) + " fehlt im Index");
  } catch (const Error& error) {
    findings.push_back(error.description());
  }
  return findings;
}

}  // namespace rt::db

#include "rt/db/check.h"

#include <algorithm>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/internal/dbf_header.h"
#include "rt/db/internal/dbf_storage.h"
#include "rt/db/internal/field_codec.h"
#include "rt/db/internal/order.h"
#include "rt/db/internal/storage.h"

namespace rt::db {

using namespace rt::literals;

namespace {

// A field as the tables read it, and stricter: a date that is neither blank
// nor a real day reads as the empty date, and zero bytes read as blanks in a
// text, but both are damage (a lost sector, a torn copy).
void checkField(Storage& storage, const FieldSpec& field, std::string_view bytes) {
  if (field.type == 'M') {
    storage.readMemo(field, bytes);
    return;
  }
  if (bytes.find('\0') != std::string_view::npos)
    throw Error(Error::Kind::Data, "CHECK", "Nullbytes im Feld " + field.name, storage.name());
  decodeField(field, bytes, storage.path());
  if (field.type == 'D' && !isStoredDate(bytes))
    throw Error(Error::Kind::Data, "CHECK", "kein Datum im Feld " + field.name + ": \"" + std::string(bytes) + "\"",
                storage.name());
}

// Pages the free list names that the tree still uses: the next update would
// give them out again and overwrite keys.
void checkFreePages(NtxFile& file, std::vector<std::string>& findings) {
  std::vector<std::uint32_t> used = file.pagesInUse();
  std::sort(used.begin(), used.end());
  for (std::uint32_t page : file.freePages())
    if (std::binary_search(used.begin(), used.end(), page))
      findings.push_back("freie Seite " + std::to_string(page) + " ist in Gebrauch");
}

// Every field of a record; the first damage is thrown, its description
// beginning with the record's number.
void checkRecord(Storage& storage, RecNo record, std::string& image) {
  const Structure& fields = storage.structure();
  try {
    storage.read(record, image.data());
    for (std::size_t i = 0; i < fields.size(); ++i)
      checkField(storage, fields[i],
                 std::string_view(image).substr(storage.offset(static_cast<int>(i)),
                                                static_cast<std::size_t>(fields[i].width)));
  } catch (const Error& error) {
    throw Error(error.kind(), error.operation(), "Satz " + std::to_string(record) + ": " + error.description(),
                error.file());
  }
}

}  // namespace

std::vector<std::string> checkTable(WorkArea& area) {
  // What the area changed goes to the table first.
  area.skip(0);
  Storage& storage = area.storage();
  std::vector<std::string> findings = storage.check();
  std::string image(storage.recordLength(), ' ');
  RecNo count = area.lastRec();
  for (RecNo record = 1; record <= count; ++record) {
    try {
      checkRecord(storage, record, image);
    } catch (const Error& error) {
      findings.push_back(error.description());
    }
  }
  return findings;
}

void readWhole(WorkArea& area) {
  area.skip(0);
  Storage& storage = area.storage();
  // Its findings are the memo file's.
  for (const std::string& finding : storage.check())
    throw Error(Error::Kind::Data, "CHECK", finding, memoPath(storage.path()).string());
  // Records the header does not count would be left behind unseen.
  if (const std::string fault = storage.lengthFault(); !fault.empty()) tableDamaged("CHECK", fault, storage.name());
  std::string image(storage.recordLength(), ' ');
  for (RecNo record = 1, count = area.lastRec(); record <= count; ++record) checkRecord(storage, record, image);
}

std::vector<std::string> checkIndex(WorkArea& area, const std::filesystem::path& index) {
  std::vector<std::string> findings;
  try {
    std::unique_ptr<Order> order = Order::open(area, index, area.isExclusive());
    std::vector<NtxFile::Entry> entries = order->file().entries();
    checkFreePages(order->file(), findings);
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

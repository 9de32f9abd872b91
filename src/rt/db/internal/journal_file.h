#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rt/db/field.h"
#include "rt/db/workarea.h"

namespace rt::db {

// The journal of one store, as its file holds it: a header (what the store
// is, the station, when it began), then an entry for each table it changed and
// one for each record, holding the record as it stood before its first change
// in the store; a record the store appended, as appended: deleted. Each entry
// carries its length and a checksum, so an entry cut off at the file's end is
// no entry. Entries are written whole, each before the change it allows, so a
// station cut off leaves whole entries and at most the beginning of one more;
// anything else is damage, and nothing after it counts.
//
// Right after the first table's entry stands its count mark, a second entry
// for that table with record length 0 (stations of older versions take it for
// a table named again and pass it by). It says 0 until the store hands its
// held writes to the tables; then, on the disk before them, it says how many
// entries the journal holds besides the header and the marks, and every table
// is named once more at the end. A journal that says it is whole and holds
// fewer entries was cut or damaged after its store began writing its tables.
//
// Right before the image of a record the store appended stands its table's
// append mark: a mark that says 0 after the count mark, which stations of
// older versions pass by alike. A take-back knows by it which records at a
// table's end are the store's own.
//
// A table the store made is named before it takes its name, its entry
// followed by its append mark twice: an append with no record, which
// stations of older versions pass by. A take-back removes it once nothing
// else stands in it.

// A table below the data directory by its name there ("AUFTR.DBF",
// "TTFL\FAUFTR.DBF"), which every station finds through its own mapping of
// that directory; any other by its drive path.
struct JournalTable {
  std::uint16_t id = 0;
  std::string name;
  // The index files the store kept up to date, named as the table is. An
  // entry for a table already named adds to its indexes.
  std::vector<std::string> indexes;
  // The table's record length and layoutSum when the store began; 0 in
  // journals written before they were kept.
  std::uint32_t recordLength = 0;
  std::uint32_t layout = 0;
  // Whether the store made it.
  bool created = false;
};

std::uint32_t layoutSum(const Structure& structure);

struct JournalImage {
  std::uint16_t table = 0;
  RecNo record = 0;
  std::string bytes;
  // Whether the store appended the record (its append mark before it).
  bool appended = false;
};

struct JournalContents {
  // The number of entries the journal said it holds once whole; 0 while its
  // store had not begun to write its tables (or from an older version).
  std::uint32_t announced = 0;
  // The entries read, the header and the marks not counted.
  std::uint32_t entries = 0;
  // Whether the header is whole.
  bool headed = false;
  // Whether it holds its store's first write whole: the header, the first
  // table's entry and the entry after it (its count mark). That write is on
  // the disk before the store writes any table, so a journal that ends short
  // of it was cut in that write or cut short later: whether its store wrote
  // anything cannot be known.
  bool begun = false;
  // Whether the bytes end otherwise than a cut leaves them, or fewer entries
  // stand than it said; what is read is then what came before the damage,
  // and `tables` holds besides each table named by a whole entry after it.
  bool damaged = false;
  // Damaged, whether it may have named tables that no entry read names.
  bool tablesLost = false;
  std::string description;
  std::string station;
  std::string started;
  std::vector<JournalTable> tables;
  std::vector<JournalImage> images;
};

std::string headerEntry(std::string_view description, std::string_view station, std::string_view started);
std::string tableEntry(const JournalTable& table);
std::string imageEntry(const JournalImage& image);
// The count mark of a journal whose first table is `first`, or a table named
// again at its end: `entries` as above, 0 for not yet whole.
std::string wholeMark(const JournalTable& first, std::uint32_t entries);
// Put right before the image of a record the store appended to `table`.
std::string appendMark(const JournalTable& table);
// Put right after the entry of a table the store makes.
std::string createdMark(const JournalTable& table);
// How long the first entry of `entries` is.
std::size_t firstEntryLength(std::string_view entries);

JournalContents readJournal(std::string_view bytes);

}  // namespace rt::db

/*
 * Keeps the progress of a laptop run as rows of one table, told apart by ART: a list's letter for
 * an accepted key, K for a list whose keys are all kept, L for the unit in hand. The constructor
 * creates or opens the table and reads back an L row; lookups walk through the rows, and new
 * answers are appended and committed. The destructor only closes the table, so a broken-off run
 * finds it again, while finish erases it. Work area 14 must stay with this table while the object
 * is in use.
 */
#include "exchange/run_state.h"

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/catalogue.h"

namespace exchange {

namespace {

using namespace rt::literals;
using rt::db::RecNo;

// Among the areas of the tracking's scratch tables; the run uses no other there.
constexpr int kRunStateArea = 14;
constexpr std::string_view kTable = "ttlauf";
// Shares the field ART with the codes of listCode, so a new list must not be given L or K.
constexpr std::string_view kUnitRow = "L";
constexpr std::string_view kKeepAllRow = "K";

rt::db::WorkArea& table() { return rt::db::area(kRunStateArea); }

std::string_view listCode(Renumbering list) {
  switch (list) {
    case Renumbering::Cases: return "B";
    case Renumbering::Contracts: return "V";
    case Renumbering::Addresses: return "A";
  }
  return "";
}

// Character fields come padded to their width; without the trim no comparison with a code or key
// would match.
std::string text(const rt::db::WorkArea& state, std::string_view field) {
  return rt::trimRight(state.get(field).text());
}

RecNo number(const rt::db::WorkArea& state, std::string_view field) {
  return static_cast<RecNo>(state.get(field).num());
}

}  // namespace

RunState::RunState(const std::string& directory) : name_(directory + std::string(kTable)) {
  // A file that is already there is kept, as it holds the answers of a run that did not finish.
  if (!rt::os::fileExists(name_ + ".dbf")) rt::db::createTable(name_, tables::table(kTable).fields);
  rt::db::WorkArea& state = table();
  if (!state.use(name_, {.exclusive = true}))
    throw rt::Error(rt::Error::Kind::File, "USE", "von einem anderen Arbeitsplatz belegt", name_);
  // begin keeps to a single L row; should there be several, the last one counts.
  for (state.goTop(); !state.eof(); state.skip()) {
    if (text(state, "ART") != kUnitRow) continue;
    unitRecord_ = state.recNo();
    unit_ = Unit{text(state, "ALT"), number(state, "SATZ"), number(state, "ZIEL")};
  }
}

RunState::~RunState() {
  try {
    table().close();
  } catch (const rt::Error&) {
  }
}

// Both sides are compared without trailing blanks. The first matching row wins, so accepting the
// same key a second time does not change the answer. The walk moves the table's record pointer.
std::optional<std::string> RunState::accepted(Renumbering list, std::string_view key) const {
  rt::db::WorkArea& state = table();
  const std::string wanted = rt::trimRight(key);
  for (state.goTop(); !state.eof(); state.skip())
    if (text(state, "ART") == listCode(list) && text(state, "ALT") == wanted) return text(state, "NEU");
  return std::nullopt;
}

// For a case, "000012" renumbered to "000345" becomes the row B, 000012, 000345.
void RunState::accept(Renumbering list, std::string_view key, std::string_view acceptedKey) {
  appendRow(listCode(list), key, acceptedKey);
}

// Here the list's letter stands in ALT instead of ART: keeping all addresses writes K, A and an
// empty NEU.
void RunState::keepAll(Renumbering list) { appendRow(kKeepAllRow, listCode(list), ""); }

bool RunState::keepingAll(Renumbering list) const {
  rt::db::WorkArea& state = table();
  for (state.goTop(); !state.eof(); state.skip())
    if (text(state, "ART") == kKeepAllRow && text(state, "ALT") == listCode(list)) return true;
  return false;
}

void RunState::appendRow(std::string_view kind, std::string_view old, std::string_view accepted) {
  rt::db::WorkArea& state = table();
  if (!state.appendBlank())
    throw rt::Error(rt::Error::Kind::File, "APPEND", std::string("Satz nicht angefügt"_cp850), name_);
  state.put("ART", std::string(kind));
  state.put("ALT", std::string(old));
  state.put("NEU", std::string(accepted));
  state.commit();
}

// The first call appends the L row, or the constructor has found one; each later call overwrites
// that same record, so the table does not grow with the units.
void RunState::begin(const Unit& unit) {
  rt::db::WorkArea& state = table();
  if (!unitRecord_) {
    if (!state.appendBlank())
      throw rt::Error(rt::Error::Kind::File, "APPEND", std::string("Satz nicht angefügt"_cp850), name_);
    state.put("ART", std::string(kUnitRow));
    state.commit();
    unitRecord_ = state.recNo();
  }
  // Lookups and appended rows have moved the record pointer since the last call.
  state.goTo(*unitRecord_);
  state.put("ALT", unit.step);
  state.put("SATZ", static_cast<double>(unit.first));
  state.put("ZIEL", static_cast<double>(unit.copy));
  // Moving on writes the record to the file; a killed program keeps that.
  state.goTo(*unitRecord_);
  unit_ = unit;
}

// The table is closed before the erase because an open file cannot be deleted under Windows. No
// lookup or entry may follow.
void RunState::finish() {
  table().close();
  if (rt::os::eraseFile(name_ + ".dbf") != 0)
    throw rt::Error(rt::Error::Kind::File, "ERASE", std::string("Datei nicht gelöscht"_cp850), name_ + ".dbf");
}

}  // namespace exchange

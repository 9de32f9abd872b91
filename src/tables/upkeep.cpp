/*
 * Packs database tables, builds their index files anew and reports on the text screen how far the
 * work is. Upkeep::open() puts a table into the current work area and remembers its name; packing
 * and indexing then act on whatever is open there, so each must follow a successful open(). The
 * free functions packTable() and buildIndexes() do the work without any state of an Upkeep, while
 * the methods around them collect the table names that finish() later counts. Remarks go through
 * note(), which shares the lower screen rows and their row counter with awaitReading().
 */
#include "tables/upkeep.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rt/console/entry_field.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/settings.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "tables/build_progress.h"
#include "tables/catalogue.h"
#include "tables/opener.h"
#include "tables/value_names.h"

namespace tables {

namespace {

using namespace rt::literals;

constexpr int kWaitRow = 15;
constexpr int kProgressRow = 16;
constexpr int kFirstNoteRow = 17;
constexpr int kLastNoteRow = 23;
constexpr int kPromptRow = 24;
// A note's room, from its column 5 to the screen's edge.
constexpr std::size_t kNoteWidth = 74;

}  // namespace

ExclusiveUse::ExclusiveUse() { rt::db::setExclusiveUse(true); }

ExclusiveUse::~ExclusiveUse() { rt::db::setExclusiveUse(false); }

// The directory is already stored when the body runs, because indexDirectory() reads it. The
// rewrites are settled here so that they are done before this object opens its first table.
Upkeep::Upkeep(std::string directory) : directory_(std::move(directory)), noteRow_(kFirstNoteRow) {
  rt::db::settleReplacements(indexDirectory());
}

// Each pattern is put directly behind `directory`, so a path has to end with its backslash.
void Upkeep::eraseScratchFiles(const std::string& directory) {
  // A scratch file another station still uses is left for a later check run;
  // the temporary indexes are those a list or a batch left when it was cut off.
  for (const char* pattern : {"Auf3*.dbf", "Auf5*.dbf", "Ver2*.dbf", "Se8*.*", "xtemp*.ntx", "temp*.ntx"})
    static_cast<void>(rt::os::eraseFiles(directory + pattern));
}

// The name is remembered before the file is looked for, so after false it stands for a table that
// is not open: buildIndexes() may follow only a true. Missing tables are kept in capitals, so
// "best" and "BEST" give one note.
bool Upkeep::open(std::string_view table) {
  const std::string name = directory_ + std::string(table);
  table_ = std::string(table);
  if (!rt::os::fileExists(tableName(name) + ".DBF")) {
    // Once in the report, however many passes go without it.
    if (missing_.insert(rt::upper(table)).second)
      note("Datei " + rt::upper(table) + std::string(" fehlt - übersprungen"_cp850));
    return false;
  }
  rt::console::console().clear(kProgressRow, 0, kProgressRow, 79);
  rt::console::console().write(kProgressRow, 5, "Datei " + rt::upper(table));
  DBaufmachen(name, "", "S");
  return true;
}

void Upkeep::pack(std::initializer_list<std::string_view> tables, const std::function<void()>& before) {
  for (std::string_view table : tables) {
    if (!open(table)) continue;
    // An empty std::function would throw when called. The callback has to come before the pack, so
    // that records it deletes are removed by that same pack.
    if (before) before();
    packTable(indexDirectory(), table);
    // Entered only after the pack has returned, so a fault leaves the table out of the count. A
    // table packed twice stands here twice; finish() evens that out.
    packed_.push_back(rt::upper(table));
  }
}

void Upkeep::buildIndexes() {
  // The qualification is needed: inside the class the plain name means this method, not the
  // function of the namespace.
  tables::buildIndexes(indexDirectory(), table_);
  indexed_.push_back(rt::upper(table_));
}

void Upkeep::reindex(std::initializer_list<std::string_view> tables) {
  for (std::string_view table : tables)
    if (open(table)) buildIndexes();
}

void Upkeep::packAndIndex(std::initializer_list<std::string_view> tables) {
  for (std::string_view table : tables) {
    if (!open(table)) continue;
    // Marks the index files out of date, so buildIndexes() has to follow while the table is still
    // open.
    packTable(indexDirectory(), table);
    packed_.push_back(rt::upper(table));
    buildIndexes();
  }
}

void Upkeep::note(const std::string& line) {
  // The counter holds the next free row. Seven notes fill rows 17 to 23 and leave it at 24, so the
  // eighth waits for a key, after which awaitReading() has set it back to 17.
  if (noteRow_ > kLastNoteRow) {
    awaitReading();
    rt::console::console().clear(kFirstNoteRow, 0, kLastNoteRow, 79);
  }
  // An older note may still stand in this row, as awaitReading() sets the counter back without
  // clearing the rows.
  rt::console::console().clear(noteRow_, 0, noteRow_, 79);
  rt::console::console().write(noteRow_, 5, line);
  ++noteRow_;
}

void Upkeep::awaitReading(std::string_view done) {
  rt::console::Console& console = rt::console::console();
  if (!done.empty()) {
    // Clears two rows, so the name of the last table opened goes together with the old wait line.
    console.clear(kWaitRow, 0, kProgressRow, 79);
    console.write(kWaitRow, 5, done);
  } else if (noteRow_ == kFirstNoteRow) {
    return;
  }
  console.write(kPromptRow, 5, "Weiter mit ENTER ...");
  console.showOnItsOwn();
  console.readKey();
  console.clear(kPromptRow, 0, kPromptRow, 79);
  noteRow_ = kFirstNoteRow;
}

void Upkeep::finish(std::string_view run) {
  const auto in = [](const std::vector<std::string>& tables, const std::string& table) {
    return std::find(tables.begin(), tables.end(), table) != tables.end();
  };
  // Each table lands in exactly one list, however often it was worked on. With BEST, BEST, VV
  // packed and BEST, ART indexed, `both` gets BEST, `packedOnly` VV and `indexedOnly` ART. The
  // comparison works because the names were entered in capitals on either side.
  std::vector<std::string> both, packedOnly, indexedOnly;
  for (const std::string& table : packed_)
    if (!in(both, table) && !in(packedOnly, table)) (in(indexed_, table) ? both : packedOnly).push_back(table);
  for (const std::string& table : indexed_)
    if (!in(packed_, table) && !in(indexedOnly, table)) indexedOnly.push_back(table);
  // Counted in files, once: "15 Dateien gepackt und indiziert, 8 nur indiziert".
  std::vector<std::pair<std::size_t, std::string_view>> parts;
  if (!both.empty()) parts.emplace_back(both.size(), "gepackt und indiziert");
  if (!packedOnly.empty()) parts.emplace_back(packedOnly.size(), "nur gepackt");
  if (!indexedOnly.empty()) parts.emplace_back(indexedOnly.size(), "nur indiziert");
  std::string done = std::string(run) + " beendet";
  // Only the first part carries the noun, in the singular for a count of 1: ": 1 Datei gepackt und
  // indiziert, 1 nur gepackt". Without parts the sentence is just "... beendet".
  for (std::size_t n = 0; n < parts.size(); ++n) {
    const auto [count, what] = parts[n];
    done += (n == 0 ? ": " : ", ") + std::to_string(count) +
            (n > 0        ? ""
             : count == 1 ? " Datei"
                          : " Dateien") +
            " " + std::string(what);
  }
  // The tables not packed by name, as many to a line as fit.
  if (!indexedOnly.empty()) {
    std::string line = "Nur indiziert, nicht gepackt:";
    for (const std::string& table : indexedOnly) {
      // The 2 covers the blank before the name and the comma after it. The heading has 29
      // characters, so a first name of four makes 35 and fits.
      if (line.size() + table.size() + 2 > kNoteWidth) {
        note(line);
        line = " ";
      }
      // Comparing addresses finds the last element only because the loop variable is a reference
      // into the vector; a copy would never match.
      line += " " + table + (&table == &indexedOnly.back() ? "" : ",");
    }
    note(line);
  }
  awaitReading(done + ".");
}

// open() can use the empty directory as it stands, but the index files need the real path.
std::string Upkeep::indexDirectory() const { return directory_.empty() ? dataDirectory() : directory_; }

void packTable(const std::string& directory, std::string_view table) {
  std::vector<std::string> indexes;
  for (const IndexSpec& index : tables::table(table).indexes) indexes.push_back(directory + rt::lower(index.file));
  rt::db::markIndexesOutOfDate(rt::db::current(), indexes);
  // A named object, so that it lives until the pack is over.
  const BuildProgress progress(rt::db::current());
  rt::db::current().pack();
}

void buildIndexes(const std::string& directory, std::string_view table) {
  rt::db::WorkArea& area = rt::db::current();
  const std::vector<IndexSpec>& indexes = tables::table(table).indexes;
  BuildProgress progress(area, indexes.size());
  for (const IndexSpec& index : indexes) {
    // The file name is formed just as in packTable(), so the file built here is the one marked
    // there.
    area.createIndex(directory + rt::lower(index.file), index.key);
    progress.nextPass();
  }
}

void endAction() {
  rt::db::closeAll();
  rt::memvars().releaseAll();
  rt::console::console().clearFields();
}

void showCheckWarning() {
  rt::console::Console& console = rt::console::console();
  console.write(5, 5, "Achtung, alle Index-Bereiche werden neu gesetzt !!!");
  console.write(7, 5, "Während dieser Zeit darf nicht in der Bestattungs-"_cp850);
  console.write(8, 5, "Verwaltung gearbeitet werden.");
}

std::string askAnswer(int row, int column, std::string_view prompt) {
  rt::console::Console& console = rt::console::console();
  console.write(row, column, prompt);
  // The field starts one blank behind the prompt: 20 characters from column 5 end in column 24,
  // and the field begins in 26. As size() counts bytes, the prompt must have one byte to a
  // character, as code page 850 text has.
  console.addField(row, column + static_cast<int>(prompt.size()) + 1,
                   rt::console::bindNamedValue(std::string(var::antw)));
  console.read();
  return rt::memvars().text(var::antw);
}

}  // namespace tables

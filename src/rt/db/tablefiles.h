#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/db/field.h"
#include "rt/db/workarea.h"

namespace rt::db {

// The host path of a table or index name: a drive path or a name in the
// default directory, found without regard to case, with the extension added
// when the name has none.
std::filesystem::path tablePath(std::string_view name, std::string_view defaultExtension = ".DBF");

// The extension a table of the format gets when its name has none.
std::string_view tableExtension(Format format);

// A new empty table (replacing a file of that name), with its memo file when
// the layout has a memo field. An Argument error for an impossible layout.
void createTable(std::string_view name, const Structure& structure, Format format = Format::Dbf);

// Which records of the source take part: those visible (deleted ones hidden
// while the setting is on, the filter), from the top in the current order or
// from the current record on (`rest`), while `whileCondition` holds, that meet
// `condition`.
struct Scope {
  Condition condition = {};
  Condition whileCondition = {};
  bool rest = false;
};

// Writes the records of the scope into a new table of the same layout (or
// only the named fields). Memo texts go along; deletion marks too.
void copyTo(WorkArea& source, std::string_view target, const Scope& scope = {},
            const std::vector<std::string>& fields = {}, Format format = Format::Dbf);

// Appends the records of another table, fields taken by name: absent fields
// are skipped, text is cut or padded, numbers are formatted anew, memo texts
// copied. The scope's conditions are evaluated on the source's records.
void appendFrom(WorkArea& target, std::string_view source, const Scope& scope = {}, Format format = Format::Dbf,
                const Structure& textStructure = {});

// The same from a table open in `source`, whose record pointer it moves.
void appendFrom(WorkArea& target, WorkArea& source, const Scope& scope = {});

struct SortField {
  std::string name;
  bool descending = false;
};

// Writes the records of the scope into a new table, ordered by the fields.
void sortTo(WorkArea& source, std::string_view target, const std::vector<SortField>& fields, const Scope& scope = {});

// Makes the table `target` a copy of the table open in `source`, memo file
// included, whole or not at all, even when the process is killed on the way:
// the copy is written beside the target and handed to the disk, then a mark
// is put beside it, and only then are the target's files changed. Whoever
// opens the target next, or settleReplacements, finishes what the mark says.
// With `backup`, the target's files are kept under that table name, unless
// files of that name are there already. A Lock error, with nothing changed,
// while another holder has the target open.
void replaceTable(WorkArea& source, std::string_view target, std::string_view backup = {});

// Finishes the replacements a killed process left half done in the folder (a
// drive path); those a live process is at are left to it.
void settleReplacements(std::string_view folder);

// A finished copy and the file it is to replace (drive paths).
struct FileReplacement {
  std::string copy;
  std::string target;
};
using Rename = std::function<int(std::string_view from, std::string_view to)>;

// Puts finished copies in the place of their files, all or none, also when
// the process is killed on the way: the copies are handed to the disk, then a
// record of the renames is put in the journal folder, and only then does each
// target go aside (its extension begun with "~") and its copy take its name.
// What went aside is erased at the end, then the record. A station cut off
// leaves the record, which whoever next opens, locks or appends to a table of
// the data directory, or settleStores at the start, carries out to the end,
// telling it as a store (`description`) that was finished. A rename refused
// here (a file in use) undoes the ones before: false, the old files stand and
// the copies stay. A File error when even the undoing fails; the record then
// stays for the next to finish. `rename` stands in for the renames in a test.
[[nodiscard]] bool replaceFiles(const std::vector<FileReplacement>& files, const std::string& description,
                                const Rename& rename = {});

// Marks index files as being changed before their table changes without them
// (a pack with no index open): until they are built anew they read as
// damaged, never as current. Files that are not there are passed over.
void markIndexesOutOfDate(const std::vector<std::string>& indexes);
// The same for the index files of the table open in `table`, inside a
// RunMark's run: the mark names them first, so that a start after the run
// was cut off before they were built anew builds them and tells it.
void markIndexesOutOfDate(const WorkArea& table, const std::vector<std::string>& indexes);

// Runs the action on every record of the scope, positioned on it.
void evaluate(WorkArea& area, const Action& action, const Scope& scope = {});

}  // namespace rt::db

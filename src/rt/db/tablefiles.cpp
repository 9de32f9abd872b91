/*
 * Creates tables and moves records between work areas by field name: copying, appending, sorting,
 * and running an action over a scope. Copy, append and sort share appendCopy, which adds one
 * record to the target from a list of matching field numbers, and walk, which steps through the
 * source and asks the scope's conditions. A table given by name is opened in a ScratchArea, so it
 * is closed again even when an error is thrown. Copy and sort create the target first, then open
 * it exclusively, fill it and close it.
 */
#include "rt/db/tablefiles.h"

#include <algorithm>
#include <utility>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/internal/dbf_storage.h"
#include "rt/db/internal/ntx_file.h"
#include "rt/db/internal/text_storage.h"
#include "rt/db/workareas.h"
#include "rt/os/paths.h"

namespace rt::db {

using namespace rt::literals;

namespace {

// A table opened in a free work area for one operation, closed at its end.
class ScratchArea {
 public:
  ScratchArea(std::string_view name, bool exclusive, Format format, const Structure& structure, const char* operation)
      : area_(area(freeArea())) {
    OpenOptions options;
    options.exclusive = exclusive;
    // The area number keeps the alias apart from that of another scratch table open at the same
    // time: area 3 gives _SCRATCH3.
    options.alias = "_SCRATCH" + std::to_string(area_.number());
    options.format = format;
    options.structure = structure;
    if (!area_.use(name, options))
      throw Error(Error::Kind::Lock, operation, "Tabelle ist gesperrt",
                  tablePath(name, tableExtension(format)).string());
  }
  ~ScratchArea() {
    // An error let out of a destructor would end the program, so it is dropped here. A caller that
    // must learn of a failed close calls close() first.
    try {
      area_.close();
    } catch (const Error&) {
    }
  }
  ScratchArea(const ScratchArea&) = delete;
  ScratchArea& operator=(const ScratchArea&) = delete;
  WorkArea& operator*() { return area_; }
  WorkArea* operator->() { return &area_; }
  void close() { area_.close(); }

 private:
  WorkArea& area_;
};

// Visits the records of the scope one after another. visit has to leave the record pointer where
// it found it, because skip goes on from there.
void walk(WorkArea& area, const Scope& scope, const std::function<void()>& visit) {
  if (!scope.rest) area.goTop();
  while (!area.eof()) {
    bool take = true;
    {
      SelectScope selected(area.number());
      // A while condition that fails ends the walk, even if later records would meet it; a failed
      // condition passes over one record only.
      if (scope.whileCondition && !scope.whileCondition()) break;
      take = !scope.condition || scope.condition();
    }
    if (take) visit();
    area.skip(1);
  }
}

using FieldPairs = std::vector<std::pair<int, int>>;

// Pairs of field numbers counted from 1, the source's first. fieldPos gives 0 for a name the
// target lacks, and that field is left out.
FieldPairs matchFields(const WorkArea& from, const WorkArea& to) {
  FieldPairs pairs;
  for (int position = 1; position <= from.fieldCount(); ++position)
    if (int target = to.fieldPos(from.field(position).name)) pairs.emplace_back(position, target);
  return pairs;
}

bool isText(char type) { return type == 'C' || type == 'M'; }

// Fields of one type, or text into memo and back; values of another type stay blank.
void transfer(const WorkArea& from, WorkArea& to, const FieldPairs& pairs) {
  for (auto [source, target] : pairs) {
    char sourceType = from.field(source).type, targetType = to.field(target).type;
    if (sourceType == targetType || (isText(sourceType) && isText(targetType))) to.put(target, from.get(source));
  }
  if (from.deleted()) to.deleteRecord();
}

void appendCopy(const WorkArea& from, WorkArea& to, const FieldPairs& pairs, const char* operation) {
  if (!to.appendBlank())
    throw Error(Error::Kind::Lock, operation, std::string("Anfügen abgewiesen"_cp850), to.path().string());
  transfer(from, to, pairs);
  // In a shared table the new record is locked by the append. Without the unlock a long copy would
  // pile up one lock per record.
  if (!to.isExclusive()) to.unlock(to.recNo());
}

}  // namespace

std::string_view tableExtension(Format format) {
  switch (format) {
    case Format::Sdf: return ".TAK";
    case Format::Delimited: return ".TXT";
    default: return ".DBF";
  }
}

std::filesystem::path tablePath(std::string_view name, std::string_view defaultExtension) {
  std::string full = trim(name);
  std::size_t slash = full.find_last_of("\\/");
  // The dot is looked for only behind the last slash, so one in a folder name does not count as an
  // extension: C:\DATA.1\BEST becomes C:\DATA.1\BEST.DBF.
  if (full.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) full += defaultExtension;
  return os::hostPath(full);
}

void createTable(std::string_view name, const Structure& structure, Format format) {
  std::filesystem::path path = tablePath(name, tableExtension(format));
  if (format == Format::Dbf)
    DbfStorage::create(path, structure);
  else
    TextStorage::create(path, structure);
}

void copyTo(WorkArea& source, std::string_view target, const Scope& scope, const std::vector<std::string>& fields,
            Format format) {
  Structure structure;
  if (fields.empty()) {
    structure = source.structure();
  } else {
    for (const std::string& name : fields) {
      // The named fields set the layout of the target and their order in it. An unknown name
      // throws before the target is created, so a file of that name is not touched.
      int position = source.fieldPos(name);
      if (position == 0) throw Error(Error::Kind::Unknown, "COPY TO", "kein Feld " + name, source.path().string());
      structure.push_back(source.field(position));
    }
  }
  createTable(target, structure, format);
  ScratchArea out(target, true, format, structure, "COPY TO");
  FieldPairs pairs = matchFields(source, *out);
  walk(source, scope, [&] { appendCopy(source, *out, pairs, "COPY TO"); });
  // Closed here and not left to the destructor, so that an error from the close reaches the
  // caller.
  out.close();
}

void appendFrom(WorkArea& target, std::string_view source, const Scope& scope, Format format,
                const Structure& textStructure) {
  // Opened shared, as the source is only read. A text file carries no layout of its own, which is
  // why the caller supplies one.
  ScratchArea in(source, false, format, textStructure, "APPEND FROM");
  appendFrom(target, *in, scope);
}

void appendFrom(WorkArea& target, WorkArea& source, const Scope& scope) {
  FieldPairs pairs = matchFields(source, target);
  walk(source, scope, [&] { appendCopy(source, target, pairs, "APPEND FROM"); });
}

void sortTo(WorkArea& source, std::string_view target, const std::vector<SortField>& fields, const Scope& scope) {
  std::vector<int> positions;
  for (const SortField& field : fields) {
    int position = source.fieldPos(field.name);
    if (position == 0) throw Error(Error::Kind::Unknown, "SORT", "kein Feld " + field.name, source.path().string());
    positions.push_back(position);
  }
  // A row holds only the sort keys and the record number; the record itself is read again when it
  // is written.
  std::vector<std::pair<std::vector<Value>, RecNo>> rows;
  walk(source, scope, [&] {
    std::vector<Value> keys;
    for (int position : positions) keys.push_back(source.get(position));
    rows.emplace_back(std::move(keys), source.recNo());
  });
  // The first field that differs decides. Rows equal in all fields keep the order of the walk,
  // under descending too, because both comparisons are strict.
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      int order = compareValues(a.first[i], b.first[i]);
      if (order != 0) return fields[i].descending ? order > 0 : order < 0;
    }
    return false;
  });
  createTable(target, source.structure());
  ScratchArea out(target, true, Format::Dbf, {}, "SORT");
  FieldPairs pairs = matchFields(source, *out);
  for (const auto& row : rows) {
    source.goTo(row.second);
    appendCopy(source, *out, pairs, "SORT");
  }
  out.close();
}

void markIndexesOutOfDate(const std::vector<std::string>& indexes) {
  for (const std::string& index : indexes) NtxFile::markOutOfDate(tablePath(index, ".NTX"));
}

void evaluate(WorkArea& area, const Action& action, const Scope& scope) {
  walk(area, scope, [&] {
    // walk selects the area only while it asks the conditions, so the action needs a selection of
    // its own. It ends before the walk skips on, and the caller's selection is back.
    SelectScope selected(area.number());
    action();
  });
}

}  // namespace rt::db

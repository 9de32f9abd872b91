#include "rt/db/internal/table_replacement.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/internal/dbf_storage.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/storage.h"
#include "rt/db/tablefiles.h"
#include "rt/os/file.h"
#include "rt/os/listing.h"

namespace rt::db {

namespace {

constexpr std::string_view kMarkEnding = ".replace";
constexpr std::string_view kCopyEnding = ".new";
constexpr std::string_view kComplete = "ok";

// The files of one replacement, by name in the target's folder. The copy's
// names follow from the target's; the mark records the rest.
struct Plan {
  std::filesystem::path folder;
  std::string table;
  std::string memo;
  bool newMemo = false;
  std::string backupTable;  // empty: no backup
  std::string backupMemo;   // empty: the target had no memo file to keep

  std::filesystem::path at(const std::string& name) const { return folder / name; }
  std::filesystem::path copyOf(const std::string& name) const { return folder / (name + std::string(kCopyEnding)); }

  std::string text() const {
    return table + "\n" + memo + "\n" + (newMemo ? "1" : "0") + "\n" + backupTable + "\n" + backupMemo + "\n" +
           std::string(kComplete) + "\n";
  }
  // Nothing when the text is not a whole mark.
  static std::optional<Plan> read(const std::filesystem::path& folder, const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() != 6 || lines[5] != kComplete || lines[0].empty() || lines[1].empty()) return std::nullopt;
    return Plan{folder, lines[0], lines[1], lines[2] == "1", lines[3], lines[4]};
  }
};

std::filesystem::path markOf(const std::filesystem::path& folder, const std::string& table) {
  return folder / (table + std::string(kMarkEnding));
}

std::filesystem::path exactMark(const std::filesystem::path& table) {
  std::filesystem::path exact = table;
  return exact += kMarkEnding;
}

// While the table's file is away its mark may be spelt as the file was.
std::filesystem::path markPath(const std::filesystem::path& table) {
  std::filesystem::path exact = exactMark(table);
  if (os::present(table) || os::present(exact)) return exact;
  const std::string wanted = upper(exact.filename().string());
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(table.parent_path(), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (upper(it->path().filename().string()) == wanted) return it->path();
  return exact;
}

// Each step is done only when it is still to do, so that a run cut off
// anywhere is finished by doing them all again. A backup takes only a free
// name: once it is taken, the table there is the new one.
void carryOut(const Plan& plan) {
  const auto moveOnto = [](const std::filesystem::path& from, const std::filesystem::path& to, bool onlyFree) {
    if (os::present(from) && !(onlyFree && os::present(to))) os::replaceFile(from, to);
  };
  if (!plan.backupTable.empty()) {
    moveOnto(plan.at(plan.table), plan.at(plan.backupTable), true);
    if (!plan.backupMemo.empty()) moveOnto(plan.at(plan.memo), plan.at(plan.backupMemo), true);
  }
  // The memo file before the table: a table file in place means all is.
  if (plan.newMemo) moveOnto(plan.copyOf(plan.memo), plan.at(plan.memo), false);
  moveOnto(plan.copyOf(plan.table), plan.at(plan.table), false);
  os::flushFolder(plan.folder);
}

void dropCopies(const Plan& plan) {
  os::removeFile(plan.copyOf(plan.table));
  os::removeFile(plan.copyOf(plan.memo));
}

void copyWhole(const std::filesystem::path& from, const std::filesystem::path& to) {
  const os::File in = os::File::open(from, os::File::Access::Read);
  os::File out = os::File::create(to);
  std::vector<char> buffer(1 << 20);
  std::uint64_t offset = 0;
  for (std::size_t got = 0; (got = in.readAt(offset, buffer.data(), buffer.size())) > 0; offset += got)
    out.writeAt(offset, buffer.data(), got);
  out.flush();
}

}  // namespace

bool replacementLeft(const std::filesystem::path& table) { return os::present(exactMark(table)); }

std::optional<std::filesystem::path> settleReplacement(const std::filesystem::path& table) {
  const std::filesystem::path mark = markPath(table);
  if (!os::present(mark)) return table;
  std::optional<os::File> file;
  try {
    file.emplace(os::File::open(mark, os::File::Access::ReadWrite));
  } catch (const Error&) {
    if (!os::present(mark)) return table;
    throw;
  }
  if (!lockOpen(*file, true)) return std::nullopt;
  // Finished meanwhile by whoever held it.
  if (!os::present(mark) || os::File::open(mark, os::File::Access::Read).identity() != file->identity()) return table;
  std::string text(static_cast<std::size_t>(file->size()), '\0');
  text.resize(file->readAt(0, text.data(), text.size()));
  const std::filesystem::path folder = mark.parent_path();
  std::string name = mark.filename().string();
  name.resize(name.size() - kMarkEnding.size());
  if (std::optional<Plan> plan = Plan::read(folder, text)) {
    carryOut(*plan);
  } else {
    // Marks are put in place whole; a torn one changed nothing yet.
    dropCopies(Plan{folder, name, memoPath(folder / name).filename().string(), false, {}, {}});
  }
  os::removeFile(mark);
  os::flushFolder(folder);
  return folder / name;
}

void replaceTable(WorkArea& source, std::string_view target, std::string_view backup) {
  source.commit();
  if (!settleReplacement(tablePath(target)))
    throw Error(Error::Kind::Lock, "COPY", "Tabelle ist in Gebrauch", std::string(target));
  const std::filesystem::path table = tablePath(target);
  // Nobody opens the target until its copy is in place.
  std::optional<os::File> held;
  if (os::present(table)) {
    held.emplace(os::File::open(table, os::File::Access::ReadWrite));
    if (!lockOpen(*held, true)) throw Error(Error::Kind::Lock, "COPY", "Tabelle ist in Gebrauch", table.string());
  }
  Plan plan{table.parent_path(),
            table.filename().string(),
            memoPath(table).filename().string(),
            source.storage().hasMemo(),
            {},
            {}};
  if (!backup.empty()) {
    const std::filesystem::path backupTable = tablePath(backup);
    const std::filesystem::path backupMemo = memoPath(backupTable);
    if (backupTable.parent_path() != plan.folder)
      throw Error(Error::Kind::Argument, "COPY", "Sicherung nicht neben der Tabelle", backupTable.string());
    const bool oldMemo = os::present(plan.at(plan.memo));
    if (held && !os::present(backupTable) && !(oldMemo && os::present(backupMemo))) {
      plan.backupTable = backupTable.filename().string();
      if (oldMemo) plan.backupMemo = backupMemo.filename().string();
    }
  }
  copyWhole(source.storage().path(), plan.copyOf(plan.table));
  if (plan.newMemo) copyWhole(memoPath(source.storage().path()), plan.copyOf(plan.memo));

  // The mark is written aside and renamed into place, so it is there whole or not at all.
  std::filesystem::path mark = markOf(plan.folder, plan.table);
  os::File markFile = os::File::create(std::filesystem::path(mark) += kCopyEnding);
  if (!lockOpen(markFile, true)) throw Error(Error::Kind::Lock, "COPY", "Tabelle ist in Gebrauch", table.string());
  const std::string text = plan.text();
  markFile.writeAt(0, text.data(), text.size());
  markFile.flush();
  markFile.rename(mark);
  os::flushFolder(plan.folder);

  carryOut(plan);
  os::removeFile(mark);
  os::flushFolder(plan.folder);
}

void settleReplacements(std::string_view folder) {
  for (const os::DirectoryEntry& entry : os::listFiles(std::string(folder) + "*" + std::string(kMarkEnding))) {
    std::string table = entry.path.string();
    table.resize(table.size() - kMarkEnding.size());
    static_cast<void>(settleReplacement(table));
  }
}

}  // namespace rt::db

#include "rt/db/internal/file_replacement.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rt/core/clock.h"
#include "rt/core/error.h"
#include "rt/db/internal/journal.h"
#include "rt/db/tablefiles.h"
#include "rt/db/transaction.h"
#include "rt/os/file.h"
#include "rt/os/file_ops.h"
#include "rt/os/host.h"
#include "rt/os/paths.h"

namespace rt::db {

namespace {

constexpr std::string_view kComplete = "ok";

// "C:\QIRA\SERIE.DBF" goes aside as "C:\QIRA\SERIE.~DBF": a table and its
// memo file, whose extensions differ in their last letter, keep apart.
std::string aside(const std::string& target) {
  const std::size_t dot = target.rfind('.');
  const std::size_t folder = target.find_last_of("\\/:");
  if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) return target + ".~";
  return target.substr(0, dot) + ".~" + target.substr(dot + 1);
}

// What the record of one replacement says.
struct Renames {
  std::string description;
  std::string station;
  std::string started;
  std::vector<FileReplacement> files;

  std::string text() const {
    std::string text = description + "\n" + station + "\n" + started + "\n" + std::to_string(files.size()) + "\n";
    for (const FileReplacement& file : files) text += file.copy + "\n" + file.target + "\n";
    return text + std::string(kComplete) + "\n";
  }
  // Nothing when the text is not a whole record.
  static std::optional<Renames> read(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 5 || lines.back() != kComplete) return std::nullopt;
    Renames renames{lines[0], lines[1], lines[2], {}};
    const std::size_t count = std::strtoul(lines[3].c_str(), nullptr, 10);
    if (lines.size() != 5 + 2 * count) return std::nullopt;
    for (std::size_t file = 0; file < count; ++file)
      renames.files.push_back({lines[4 + 2 * file], lines[5 + 2 * file]});
    return renames;
  }
};

void flushFolders(const std::vector<FileReplacement>& files) {
  std::set<std::filesystem::path> folders;
  for (const FileReplacement& file : files) folders.insert(os::hostPath(file.target).parent_path());
  for (const std::filesystem::path& folder : folders) os::flushFolder(folder);
}

// What went aside, then the record: from there on nothing is left to do.
void close(const Renames& renames, os::File& record) {
  for (const FileReplacement& file : renames.files) os::removeFile(os::hostPath(aside(file.target)));
  flushFolders(renames.files);
  const std::filesystem::path path = record.path();
  os::removeFile(path);
  os::flushFolder(path.parent_path());
}

// Each copy still there has not taken its target's name yet: the target goes
// aside, unless it is gone there already, and the copy takes its name.
void carryOut(const Renames& renames) {
  for (const FileReplacement& file : renames.files) {
    const std::filesystem::path copy = os::hostPath(file.copy);
    const std::filesystem::path target = os::hostPath(file.target);
    const std::filesystem::path away = os::hostPath(aside(file.target));
    if (!os::present(copy)) continue;
    if (os::present(target) && !os::present(away)) os::replaceFile(target, away);
    // Spelt as the rename here spells it once the target is away.
    os::replaceFile(copy, os::hostPath(file.target));
  }
  flushFolders(renames.files);
}

// Made under a name of its own and held while the renames run.
os::File writeRecord(const Renames& renames) {
  const std::filesystem::path folder = journalPlace().folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw Error(Error::Kind::File, "JOURNAL", "Ordner nicht angelegt", folder.string());
  for (;;) {
    const std::filesystem::path path = folder / journalFileName(kRenamesEnding);
    if (os::present(path)) continue;
    os::File record = os::File::create(path);
    if (!holdJournal(record)) continue;
    const std::string text = renames.text();
    record.writeAt(0, text.data(), text.size());
    record.flush();
    os::flushFolder(folder);
    return record;
  }
}

}  // namespace

bool replaceFiles(const std::vector<FileReplacement>& files, const std::string& description, const Rename& rename) {
  const Rename move =
      rename ? rename : Rename([](std::string_view from, std::string_view to) { return os::renameFile(from, to); });
  for (const FileReplacement& file : files) {
    os::File::open(os::hostPath(file.copy), os::File::Access::Read).flush();
    // Left by a replacement that broke off.
    static_cast<void>(os::eraseFile(aside(file.target)));
  }
  const Renames renames{description, os::computerName(), today().text() + " " + timeText().substr(0, 5), files};
  os::File record = writeRecord(renames);
  std::vector<FileReplacement> done;
  const auto step = [&](const std::string& from, const std::string& to) {
    if (move(from, to) != 0) return false;
    done.push_back({from, to});
    return true;
  };
  for (const FileReplacement& file : files) {
    const bool standing = os::present(os::hostPath(file.target));
    if ((standing && !step(file.target, aside(file.target))) || !step(file.copy, file.target)) {
      for (auto undo = done.rbegin(); undo != done.rend(); ++undo)
        if (move(undo->target, undo->copy) != 0)
          throw Error(Error::Kind::File, "RENAME", "Datei liegt als " + undo->target + " statt " + undo->copy + " vor",
                      undo->copy);
      flushFolders(files);
      const std::filesystem::path path = record.path();
      os::removeFile(path);
      os::flushFolder(path.parent_path());
      return false;
    }
  }
  flushFolders(files);
  close(renames, record);
  return true;
}

RenamesSettled settleRenames(const std::filesystem::path& path, const std::filesystem::path* table, bool& names) {
  std::optional<os::File> record;
  try {
    record.emplace(os::File::open(path, os::File::Access::ReadWrite));
  } catch (const Error&) {
    if (!os::present(path)) return RenamesSettled::Done;
    throw;
  }
  std::string text(static_cast<std::size_t>(record->size()), '\0');
  text.resize(record->readAt(0, text.data(), text.size()));
  const std::optional<Renames> renames = Renames::read(text);
  if (renames && table)
    for (const FileReplacement& file : renames->files) names = names || os::hostPath(file.target) == *table;
  if (!holdJournal(*record)) return RenamesSettled::Held;
  // Finished meanwhile by whoever held it.
  if (!os::present(path) || os::File::open(path, os::File::Access::Read).identity() != record->identity())
    return RenamesSettled::Done;
  if (!renames) {
    // Records are written whole before any rename; a torn one changed nothing.
    os::removeFile(path);
    os::flushFolder(path.parent_path());
    return RenamesSettled::Done;
  }
  carryOut(*renames);
  close(*renames, *record);
  StoreTakenBack told{renames->description, renames->station, renames->started, {}, true};
  for (const FileReplacement& file : renames->files) told.records.emplace_back(file.target, 1);
  tellStoreTakenBack(told);
  return RenamesSettled::Done;
}

}  // namespace rt::db

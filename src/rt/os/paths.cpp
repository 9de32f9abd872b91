/*
 * Keeps the root, drive letters, shares and default directory in one State for the process and
 * translates paths by it. The first use loads drives.conf of the default root; setRoot loads again
 * for another root. hostPath completes a name with the default directory, picks the drive's folder
 * and walks the rest, first as spelt, then folder by folder in any case. drivePathOf goes the
 * other way by comparing path text. What alters root, letters or default directory also raises
 * `changes`, so that a caller keeping host paths knows when to look again.
 */
#include "rt/os/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/os/internal/requests.h"

namespace rt::os {

namespace {

struct State {
  std::filesystem::path root;
  // An empty directory: the letter is no drive until NET USE connects it.
  std::map<char, std::filesystem::path> configured;
  // Filled from drives.conf alone; mapDrive and unmapDrive leave the marks as they are.
  std::set<char> removable;
  // Network shares by their upper-case UNC name without a closing backslash.
  std::map<std::string, std::filesystem::path> shares;
  // Not touched by load, so it outlives a change of root.
  std::string defaultDirectory = "C:\\QIRA\\";
  std::vector<ConfigurationFault> faults;
  std::uint64_t changes = 0;
};

// Host paths handed out must not depend on the working directory: a relative
// one would be taken for a name in the default directory when it comes back.
std::filesystem::path anchored(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute;
}

void load(State& s, const std::filesystem::path& root);

// The program's first use of a drive reads the configuration of its root.
State& state() {
  // load gets the new State as an argument and must not call state() itself: entering this
  // initialisation again before it has ended is undefined.
  static State s = [] {
    State fresh;
    load(fresh, defaultRoot());
    return fresh;
  }();
  return s;
}

std::string trimmed(std::string text) {
  // The "\r" makes a file with Windows line ends read like any other.
  std::size_t start = text.find_first_not_of(" \t\r");
  std::size_t end = text.find_last_not_of(" \t\r");
  return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

// "\\Zentrale\QIRA\" and "\\zentrale\qira" both become "\\ZENTRALE\QIRA". Stored names and
// looked-up names must both pass through here, or they would not meet.
std::string shareKey(std::string_view unc) {
  std::string key = upper(unc);
  while (key.size() > 2 && (key.back() == '\\' || key.back() == '/')) key.pop_back();
  return key;
}

// The entry of `directory` named `name` (CP850) in any case; the exact name wins.
// Names on the host are UTF-8.
std::filesystem::path findEntry(const std::filesystem::path& directory, std::string_view name) {
  std::filesystem::path exact = directory / cp850ToUtf8(name);
  std::error_code ec;
  counted(Request::Look);
  if (std::filesystem::exists(exact, ec)) return exact;
  counted(Request::Open);
  // Both sides are compared as CP850, so that umlauts fold as the program's own text does.
  std::string wanted = upper(name);
  for (auto it = std::filesystem::directory_iterator(directory, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (upper(utf8ToCp850(it->path().filename().string())) == wanted) return it->path();
  }
  // Also reached when `directory` is missing or cannot be read: the name is then a new one and
  // keeps its spelling.
  return exact;
}

// One line "name=directory": whether it could be read.
bool readLine(State& s, const std::string& line) {
  // The first "=" divides the line, so a directory may contain one but a name may not.
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  const std::string name = trimmed(line.substr(0, eq));
  const std::string directory = trimmed(line.substr(eq + 1));
  if (!directory.empty() && directory[0] != '/') return false;
  if (name.rfind("\\\\", 0) == 0) {
    // A share needs a directory, unlike a letter, for which an empty one is a meaningful entry.
    if (name.size() < 3 || directory.empty()) return false;
    s.shares[shareKey(name)] = directory;
    return true;
  }
  // For "F removable" the part after the letter is trimmed and raised to "REMOVABLE"; any other
  // text after the letter makes the line a fault.
  const bool removable = name.size() > 1 && upper(trimmed(name.substr(1))) == "REMOVABLE";
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])) || (name.size() > 1 && !removable))
    return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  s.configured[letter] = directory;
  if (removable) s.removable.insert(letter);
  return true;
}

void load(State& s, const std::filesystem::path& root) {
  ++s.changes;
  s.root = anchored(root);
  // Mappings made by mapDrive go too: after a change of root just the new file's lines count.
  s.configured.clear();
  s.removable.clear();
  s.shares.clear();
  s.faults.clear();
  const std::filesystem::path file = s.root / "drives.conf";
  std::error_code ec;
  // Having no drives.conf is a normal setup and no fault; the letters are then the folders under
  // the root.
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream config(file);
  // Opening a folder for reading can succeed on Linux, so the stream alone does not tell that this
  // is no readable file.
  if (!std::filesystem::is_regular_file(file, ec) || !config) {
    s.faults.push_back({0, file.string()});
    return;
  }
  std::string line;
  // Blank lines and remarks are counted as well, so a fault's number is the one an editor shows.
  for (int number = 1; std::getline(config, line); ++number) {
    const std::string text = trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    if (!readLine(s, text)) s.faults.push_back({number, text});
  }
}

}  // namespace

// A variable that is set but empty counts as not set. Without a usable HOME the root is placed
// under /tmp.
std::filesystem::path defaultRoot() {
  if (const char* root = std::getenv("QIRA_ROOT"); root && *root) return root;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "qira";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "qira";
}

void setRoot(const std::filesystem::path& root) { load(state(), root); }

const std::vector<ConfigurationFault>& driveConfigurationFaults() { return state().faults; }

const std::filesystem::path& root() { return state().root; }

std::optional<std::filesystem::path> driveDirectory(char letter) {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  State& s = state();
  // An entry wins over a folder of the same letter under the root, and an empty entry hides that
  // folder.
  if (auto it = s.configured.find(letter); it != s.configured.end())
    return it->second.empty() ? std::nullopt : std::optional(it->second);
  std::filesystem::path folder = s.root / std::string(1, letter);
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return folder;
  return std::nullopt;
}

bool removableDrive(char letter) {
  return state().removable.count(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) > 0;
}

void mapDrive(char letter, const std::filesystem::path& directory) {
  ++state().changes;
  state().configured[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = directory;
}

// Removes the entry altogether, so the letter falls back to its folder under the root if there is
// one. A line of drives.conf that mapDrive replaced does not come back.
void unmapDrive(char letter) {
  ++state().changes;
  state().configured.erase(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

std::optional<std::filesystem::path> shareDirectory(std::string_view unc) {
  const State& s = state();
  if (auto it = s.shares.find(shareKey(unc)); it != s.shares.end()) return it->second;
  return std::nullopt;
}

// Stored unchecked. It should begin with a letter and a colon, since hostPath takes its first two
// characters as the drive of a path like "\QIRA\x.dbf".
void setDefaultDirectory(std::string_view drivePath) {
  State& s = state();
  s.defaultDirectory = std::string(drivePath);
  ++s.changes;
}

std::uint64_t pathChanges() { return state().changes; }

const std::string& defaultDirectory() { return state().defaultDirectory; }

// Works on the text of the paths, without resolving symbolic links. With C at /r/C and M at
// /r/C/netz, /r/C/netz/a.dbf first gives "C:\netz\a.dbf" from a base of 3 parts; M's base has 4,
// so "M:\a.dbf" replaces it. Of two letters for the same folder the earlier one stays.
std::optional<std::string> drivePathOf(const std::filesystem::path& host) {
  const std::filesystem::path whole = host.lexically_normal();
  std::optional<std::string> best;
  std::size_t depth = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::filesystem::path> directory = driveDirectory(letter);
    if (!directory) continue;
    const std::filesystem::path base = directory->lexically_normal();
    const std::filesystem::path below = whole.lexically_relative(base);
    const auto parts = static_cast<std::size_t>(std::distance(base.begin(), base.end()));
    // A drive mapped inside another's folder names the path the nearer way.
    if (below.empty() || *below.begin() == ".." || (best && parts <= depth)) continue;
    std::string path = std::string(1, letter) + ":";
    for (const std::filesystem::path& part : below)
      if (part != ".") path += "\\" + utf8ToCp850(part.string());
    // The drive's own folder is told as "C:\", not as the bare "C:".
    best = below == "." ? path + "\\" : path;
    depth = parts;
  }
  return best;
}

std::string pathText(const std::filesystem::path& path) {
  // A drive path is not absolute to a Linux path type, so it leaves here unchanged.
  if (!path.is_absolute()) return path.string();
  if (std::optional<std::string> drivePath = drivePathOf(path)) return *drivePath;
  return utf8ToCp850(path.lexically_normal().string());
}

std::optional<char> driveLetter(std::string_view drivePath) {
  if (drivePath.size() >= 2 && drivePath[1] == ':' && std::isalpha(static_cast<unsigned char>(drivePath[0])))
    return static_cast<char>(std::toupper(static_cast<unsigned char>(drivePath[0])));
  return std::nullopt;
}

std::filesystem::path hostPath(std::string_view drivePath) {
  std::string full(drivePath);
  if (!full.empty() && full[0] == '\\') {
    // The root of the default directory's drive.
    full = defaultDirectory().substr(0, 2) + full;
  } else if (!driveLetter(full) && (full.empty() || full[0] != '/')) {
    std::string base = defaultDirectory();
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
    full = base + full;
  }
  std::filesystem::path result = "/";
  std::string_view rest(full);
  if (auto letter = driveLetter(rest)) {
    auto directory = driveDirectory(*letter);
    // A letter that stands for no directory still yields a path, its folder under the root.
    result = directory ? *directory : root() / std::string(1, *letter);
    rest.remove_prefix(2);
  }
  // ".." climbs no higher than the drive's folder, as on the drive itself.
  const std::filesystem::path top = result;
  // Goes through `rest` part by part and lets `entry` turn a folder and a name into the next path.
  // Empty parts and "." are dropped, so doubled separators do no harm:
  // "\QIRA\\QZ/./x\..\tbest.dbf" goes QIRA, QZ, x, back to QZ, tbest.dbf.
  const auto walk = [&](const auto& entry) {
    std::filesystem::path found = top;
    std::size_t pos = 0;
    while (pos <= rest.size()) {
      std::size_t next = rest.find_first_of("\\/", pos);
      if (next == std::string_view::npos) next = rest.size();
      std::string_view part = rest.substr(pos, next - pos);
      if (part == "..") {
        if (found != top) found = found.parent_path();
      } else if (!part.empty() && part != ".")
        found = entry(found, part);
      pos = next + 1;
    }
    return found;
  };
  // Spelt as the files are, the whole path is there: one look, not one a folder.
  std::filesystem::path exact =
      walk([](const std::filesystem::path& folder, std::string_view name) { return folder / cp850ToUtf8(name); });
  counted(Request::Look);
  std::error_code ec;
  if (exact == top || std::filesystem::exists(exact, ec)) return exact;
  // Some part is not there as spelt, so each folder is searched in turn. With "ttfl" on the disk,
  // "TTFL\LogTBest.dbf" becomes "ttfl/LogTBest.dbf": the known folder takes the disk's case and
  // the new file keeps its own.
  return walk(findEntry);
}

}  // namespace rt::os

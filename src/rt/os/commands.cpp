/*
 * Splits a command line into words and carries the command out through the file, drive and process
 * functions. runCommandLine drops a leading /C, chooses by the first word and passes the remaining
 * words to one function per command. A line of the wrong form throws through refuse, while a
 * well-formed command that does not succeed returns a nonzero status.
 */
#include "rt/os/commands.h"

#include <string>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "rt/os/process.h"
#include "rt/os/stream.h"

namespace rt::os {

namespace {

using namespace rt::literals;
using Words = std::vector<std::string>;

// Being [[noreturn]], it lets runCommandLine end in a refusal without a return value.
[[noreturn]] void refuse(std::string_view command, std::string_view why) {
  throw Error(Error::Kind::Command, "RUN", std::string(why), std::string(command));
}

Words splitWords(std::string_view line) {
  Words words;
  std::size_t i = 0;
  // A position past the end counts as blank, so a word or closing quote at the end of the line
  // needs no check of its own.
  auto blank = [&](std::size_t at) { return at >= line.size() || line[at] == ' ' || line[at] == '\t'; };
  while (i < line.size()) {
    if (blank(i)) {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      // The closing quote must end the word: "a"b is refused like a quote left open.
      if (close == std::string_view::npos || !blank(close + 1))
        refuse(line, "Anführungszeichen nicht geschlossen"_cp850);
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // A quote inside an unquoted word is an ordinary character, so o"neil.dbf stays one word.
      std::size_t end = i;
      while (!blank(end)) ++end;
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

// `name` must be upper case and not empty. One ending in a colon also matches as a prefix, so
// "/USER:" accepts "/user:filiale3".
bool isSwitch(const std::string& word, std::string_view name) {
  std::string upperWord = upper(word);
  return upperWord == name || (name.back() == ':' && upperWord.starts_with(name));
}

int copy(std::string_view line, const Words& args) {
  if (args.size() != 2) refuse(line, "COPY braucht Quelle und Ziel");
  // A pattern that matches no file copies nothing and gives 1.
  return copyFiles(args[0], args[1]) > 0 ? 0 : 1;
}

int makeFolder(std::string_view line, const Words& args) {
  if (args.size() != 1) refuse(line, "MD braucht ein Verzeichnis");
  return makeDirectory(args[0]) ? 0 : 1;
}

int erase(std::string_view line, const Words& args) {
  Words patterns;
  for (const std::string& arg : args)
    if (!isSwitch(arg, "/Q")) patterns.push_back(arg);
  if (patterns.empty()) refuse(line, "ERASE braucht eine Datei");
  // The status depends on what is left, not on what was erased, so a pattern that matched nothing
  // gives 0.
  bool left = false;
  for (const std::string& pattern : patterns) {
    // What stays is counted below, by the files still there.
    static_cast<void>(eraseFiles(pattern));
    left = left || !listFiles(pattern).empty();
  }
  return left ? 1 : 0;
}

int netUse(std::string_view line, const Words& args) {
  if (args.empty() || upper(args[0]) != "USE") refuse(line, "unbekannter NET-Befehl");
  // Only a two-character word such as "T:" can name the drive; "TT:" is refused.
  auto letter = args.size() > 1 && args[1].size() == 2 ? driveLetter(args[1]) : std::nullopt;
  if (!letter) refuse(line, "NET USE braucht einen Laufwerksbuchstaben");
  bool remove = false;
  Words plain;
  // Starts after USE and the letter. /USER: and /PERSISTENT: are accepted and dropped; a password
  // is only counted.
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (isSwitch(args[i], "/DELETE") || isSwitch(args[i], "/D"))
      remove = true;
    else if (!isSwitch(args[i], "/USER:") && !isSwitch(args[i], "/PERSISTENT:"))
      plain.push_back(args[i]);
  }
  // The share, then at most its password.
  if (plain.size() > 2 || (plain.empty() && !remove)) refuse(line, "NET USE: unerwartete Angaben");
  // With /DELETE a share may be given but is not looked at.
  if (remove) {
    unmapDrive(*letter);
    return 0;
  }
  // The check above leaves at least one plain word here. A share that begins with "/" is a host
  // directory, any other is looked up by name.
  const std::string& share = plain[0];
  auto directory =
      share.starts_with('/') ? std::optional<std::filesystem::path>(cp850ToUtf8(share)) : shareDirectory(share);
  // The error code makes is_directory answer false instead of throwing, so a directory that cannot
  // be reached gives status 2 and maps nothing.
  std::error_code ec;
  if (!directory || !std::filesystem::is_directory(*directory, ec)) return 2;
  mapDrive(*letter, *directory);
  return 0;
}

int start(std::string_view line, const Words& args) {
  if (args.empty()) refuse(line, "START braucht ein Programm");
  const std::string& name = args[0];
  // A drive letter or a slash of either kind makes the name a path to translate; a bare word is
  // searched for as it is.
  bool isPath = driveLetter(name) || name.find_first_of("\\/") != std::string::npos;
  auto program = isPath ? findProgram(hostPath(name).string()) : findProgram(cp850ToUtf8(name));
  if (!program) return 1;
  Words arguments;
  // Arguments without a drive letter are only converted to UTF-8, so switches keep their form.
  for (std::size_t i = 1; i < args.size(); ++i)
    arguments.push_back(driveLetter(args[i]) ? hostPath(args[i]).string() : cp850ToUtf8(args[i]));
  return startDetached(*program, arguments) ? 0 : 1;
}

}  // namespace

int runCommandLine(std::string_view commandLine) {
  Words words = splitWords(commandLine);
  // "/C" alone leaves no words and is refused below.
  if (!words.empty() && upper(words.front()) == "/C") words.erase(words.begin());
  if (words.empty()) refuse(commandLine, "kein Befehl");
  // Only the command is upper-cased; the arguments keep their case for file names.
  std::string command = upper(words.front());
  Words args(words.begin() + 1, words.end());
  if (command == "COPY") return copy(commandLine, args);
  if (command == "MD") return makeFolder(commandLine, args);
  if (command == "ERASE") return erase(commandLine, args);
  if (command == "NET") return netUse(commandLine, args);
  if (command == "START") return start(commandLine, args);
  refuse(commandLine, "unbekannter Befehl " + words.front());
}

}  // namespace rt::os

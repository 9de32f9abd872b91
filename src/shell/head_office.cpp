/*
 * Reads the head office's connection data from its INI file and maps or unmaps drive T: from them
 * with NET USE. Each call reads the file again, so an edited line counts from the next call on.
 * Connecting goes by the file alone; headOffice can also draw on the firm's branches.
 */
#include "shell/head_office.h"

#include <optional>
#include <sstream>

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/os/commands.h"
#include "rt/os/whole_file.h"
#include "shell/firm.h"

namespace shell {

namespace {

// A command the interpreter refuses (a share name with blanks) counts as a
// connection that failed, as a refused NET USE would.
void run(const std::string& commandLine) {
  try {
    rt::os::runCommandLine(commandLine);
  } catch (const rt::Error&) {
  }
}

}  // namespace

HeadOffice headOfficeFile() {
  HeadOffice office;
  const std::optional<std::string> text = rt::os::readWholeFile(kHeadOfficeFile);
  std::istringstream lines(text.value_or(std::string()));
  for (std::string line; std::getline(lines, line);) {
    // The file is read whole, so a CRLF line still ends in its carriage return after getline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = rt::upper(rt::trim(line.substr(0, equals)));
    const std::string value = rt::trim(line.substr(equals + 1));
    if (key == "FREIGABE") office.share = value;
    if (key == "BENUTZER") office.account = value;
    if (key == "PASSWORT") office.password = value;
    if (key == "TELEFON") office.telephone = value;
    if (key == "FILIALE") {
      // "BA 45" splits at the blank into code BA and digits 45; without a blank the digits stay
      // empty and no branch is added.
      const std::size_t blank = value.find(' ');
      const std::string digits = blank == std::string::npos ? std::string() : rt::trim(value.substr(blank));
      if (!digits.empty()) office.branches.push_back({rt::upper(value.substr(0, blank)), digits});
    }
  }
  return office;
}

HeadOffice headOffice(const Firm& own) {
  HeadOffice office = headOfficeFile();
  // One usable branch line in the file keeps all of the firm's out: the lists are not merged.
  if (office.branches.empty())
    for (const Office& branch : own.branches) office.branches.push_back({branch.code, branch.digits});
  return office;
}

HeadOffice headOffice() { return headOffice(firm()); }

void connectHeadOffice(const std::string& persistence) {
  const HeadOffice office = headOfficeFile();
  std::string command = "/C NET USE T: " + office.share;
  // NET USE takes the password before /USER; an empty part is left out with its leading blank.
  if (!office.password.empty()) command += " " + office.password;
  if (!office.account.empty()) command += " /USER:" + office.account;
  run(command + " /PERSISTENT:" + persistence);
}

void disconnectHeadOffice() { run("/C NET USE T: " + headOfficeFile().share + " /DELETE"); }

}  // namespace shell

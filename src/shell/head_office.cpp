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

// The branches of the firm's data, for a file that names none.
std::vector<Branch> firmBranches() {
  std::vector<Branch> branches;
  for (const Office& office : firm().branches) branches.push_back({office.code, office.digits});
  return branches;
}

}  // namespace

HeadOffice headOffice() {
  HeadOffice office;
  const std::optional<std::string> text = rt::os::readWholeFile(kHeadOfficeFile);
  std::istringstream lines(text.value_or(std::string()));
  for (std::string line; std::getline(lines, line);) {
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
      const std::size_t blank = value.find(' ');
      const std::string digits = blank == std::string::npos ? std::string() : rt::trim(value.substr(blank));
      if (!digits.empty()) office.branches.push_back({rt::upper(value.substr(0, blank)), digits});
    }
  }
  if (office.branches.empty()) office.branches = firmBranches();
  return office;
}

void connectHeadOffice(const std::string& persistence) {
  const HeadOffice office = headOffice();
  std::string command = "/C NET USE T: " + office.share;
  if (!office.password.empty()) command += " " + office.password;
  if (!office.account.empty()) command += " /USER:" + office.account;
  run(command + " /PERSISTENT:" + persistence);
}

void disconnectHeadOffice() { run("/C NET USE T: " + headOffice().share + " /DELETE"); }

}  // namespace shell

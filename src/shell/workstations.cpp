#include "shell/workstations.h"

#include <algorithm>

#include "rt/core/collation.h"
#include "rt/core/value.h"
#include "shell/firm.h"
#include "shell/head_office.h"

namespace shell {

namespace {

// The head office's system number; the sites follow it, the laptop has its own.
constexpr int kHeadOfficeSystem = 14;

struct Site {
  std::string code;
  std::string place;
};

// A branch's town without its postcode ("37520 Kestorf" is Kestorf).
std::string placeOf(std::string_view town) {
  const std::size_t blank = town.find(' ');
  return blank == std::string_view::npos ? std::string(town) : rt::trim(town.substr(blank + 1));
}

// The installation's branch sites with the towns the firm names them by; a
// code the firm does not list is its own name. The tracking flag and the
// configuration's rows leave room for so many.
std::vector<Site> sites(const Firm& own) {
  std::vector<Site> list;
  for (const Branch& branch : headOffice(own).branches) {
    if (list.size() == kMostBranches) break;
    if (std::find(std::begin(kOwnSiteCodes), std::end(kOwnSiteCodes), branch.code) != std::end(kOwnSiteCodes)) continue;
    std::string place = branch.code;
    for (const Office& office : own.branches)
      if (office.code == branch.code && !office.town.empty()) place = placeOf(office.town);
    list.push_back({branch.code, place});
  }
  return list;
}

// The header's half holds 40 characters: a long place name takes the line's indent.
constexpr std::size_t kLineWidth = 40;

Workstation station(std::string choice, const std::string& label, std::string netver, std::string qzver, int system) {
  std::string line = "  PC: " + label;
  if (line.size() > kLineWidth) line.erase(0, 2);
  return {std::move(choice), label, line, std::move(netver), std::move(qzver), std::to_string(system)};
}

std::vector<Workstation> stationsOf(const Firm& own) {
  const std::string& town = own.town;
  const std::vector<Site> branches = sites(own);
  std::vector<Workstation> list = {
      station("1", "Server in " + town, "T:\\QIRA\\", "T:\\QIRA\\QN\\", kHeadOfficeSystem),
      station("2", "Arbeitsplatz in " + town, "M:\\QIRA\\", "QZ", kHeadOfficeSystem),
      station("3", "LapTop", "M:\\QIRA\\", "LT", 10),
  };
  list.back().line = "  PC: Laptop";
  for (std::size_t i = 0; i < branches.size(); ++i)
    list.push_back(station("N" + std::to_string(i + 1), "Nebenrechner in " + branches[i].place, "M:\\QIRA\\",
                           branches[i].code, kHeadOfficeSystem + 1 + static_cast<int>(i)));
  for (std::size_t i = 0; i < branches.size(); ++i)
    list.push_back(station("H" + std::to_string(i + 1), "Hauptrechner in " + branches[i].place, "T:\\QIRA\\",
                           "T:\\QIRA\\" + branches[i].code + "\\", kHeadOfficeSystem + 1 + static_cast<int>(i)));
  list.push_back(station("", "Nebenrechner in " + town, "M:\\QIRA\\", "QN", kHeadOfficeSystem));
  list.back().label.clear();
  return list;
}

}  // namespace

std::vector<Workstation> workstations() { return stationsOf(firm()); }

std::string mainComputerHint() { return "(Hauptrechner = PC zur Verbindung mit " + firm().town + ")"; }

// The main screen's header goes on while the firm's file cannot be read,
// naming no firm's town.
std::string workstationLine(std::string_view netver, std::string_view qzver) {
  const std::string net = rt::upper(netver);
  const std::string qz = rt::upper(qzver);
  for (const Workstation& station : stationsOf(shownFirm().value_or(Firm{})))
    if (net.starts_with(station.netver) && qz.starts_with(station.qzver)) return rt::padRight(station.line, kLineWidth);
  return rt::padRight("ACHTUNG: Konfig mit <7-1>!", kLineWidth);
}

std::vector<std::string> distributionSites() {
  std::vector<std::string> codes;
  for (const Site& site : sites(firm())) codes.push_back(site.code);
  return codes;
}

}  // namespace shell

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The workstations of the installation: which computer this is decides its
// network directory, its transfer directory (or site code) and its system
// number, the position of its flag in the tracking.
struct Workstation {
  std::string choice;  // what the configuration takes; "" for a line the main screen alone knows
  std::string label;   // as the configuration lists it
  std::string line;    // as the main screen names it
  std::string netver;
  std::string qzver;
  std::string system;

  bool operator==(const Workstation&) const = default;
};

// In the order the configuration lists and the main screen tests them: the
// head office's server, workstation and laptop, then a secondary and a main
// computer for each branch site of the installation.
std::vector<Workstation> workstations();

// The configuration's hint which computer a main computer is.
std::string mainComputerHint();

// The header line that names the workstation by the beginnings of its
// network and transfer directories, or the hint to configure it.
std::string workstationLine(std::string_view netver, std::string_view qzver);

// The branch sites, by their codes: the folder names of their pick-up
// directories under the head office's network directory, which the
// distribution fills.
std::vector<std::string> distributionSites();

}  // namespace shell

#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

// The workstations of the installation: which computer this is decides its
// network directory, its transfer directory (or site code) and its system
// number, the position of its flag in the tracking.
struct Workstation {
  std::string_view choice;  // what the configuration takes; "" for a line the main screen alone knows
  std::string_view label;   // as the configuration lists it
  std::string_view line;    // as the main screen names it
  std::string_view netver;
  std::string_view qzver;
  std::string_view system;
};

// In the order the configuration lists and the main screen tests them.
std::span<const Workstation> workstations();

// The header line that names the workstation by the beginnings of its
// network and transfer directories, or the hint to configure it.
std::string workstationLine(std::string_view netver, std::string_view qzver);

// The sites whose pick-up directories under the head office's network
// directory the distribution fills, by their folder names.
std::span<const std::string_view> distributionSites();

}  // namespace shell

#include "rt/core/collation.h"
#include "rt/core/value.h"
#include "shell/menus.h"

namespace shell {

namespace {

struct Workstation {
  std::string_view netver;
  std::string_view qzver;
  std::string_view label;
};

// Installation data: the workstations of the head office and the branch sites
// on their own networks (site code as transfer directory), each site's main
// computer on the head-office share (its folder there), and the laptop.
constexpr Workstation kWorkstations[] = {
    {"M:\\QIRA\\", "QZ", "  PC: Arbeitsplatz in Quellbrunn"},
    {"M:\\QIRA\\", "QN", "  PC: Nebenrechner in Quellbrunn"},
    {"M:\\QIRA\\", "TF", "  PC: Arbeitsplatz in Tannfeld"},
    {"M:\\QIRA\\", "BA", "  PC: Arbeitsplatz in Burgau"},
    {"M:\\QIRA\\", "HM", "  PC: Arbeitsplatz in Hohenmoor"},
    {"M:\\QIRA\\", "LD", "  PC: Arbeitsplatz in Lindach"},
    {"M:\\QIRA\\", "WT", "  PC: Arbeitsplatz in Wiesental"},
    {"M:\\QIRA\\", "LT", "  PC: Laptop"},
    {"T:\\QIRA\\", "T:\\QIRA\\QZ\\", "  PC: Hauptrechner in Quellbrunn"},
    {"T:\\QIRA\\", "T:\\QIRA\\TF\\", "  PC: Hauptrechner in Tannfeld"},
    {"T:\\QIRA\\", "T:\\QIRA\\BA\\", "  PC: Hauptrechner in Burgau"},
    {"T:\\QIRA\\", "T:\\QIRA\\HM\\", "  PC: Hauptrechner in Hohenmoor"},
    {"T:\\QIRA\\", "T:\\QIRA\\LD\\", "  PC: Hauptrechner in Lindach"},
    {"T:\\QIRA\\", "T:\\QIRA\\WT\\", "  PC: Hauptrechner in Wiesental"},
};

}  // namespace

std::string workstationLine(std::string_view netver, std::string_view qzver) {
  const std::string net = rt::upper(netver);
  const std::string qz = rt::upper(qzver);
  for (const Workstation& station : kWorkstations)
    if (net.starts_with(station.netver) && qz.starts_with(station.qzver)) return rt::padRight(station.label, 40);
  return rt::padRight("ACHTUNG: Konfig mit <7-1>!", 40);
}

}  // namespace shell

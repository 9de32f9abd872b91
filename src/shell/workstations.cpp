#include "shell/workstations.h"

#include "rt/core/collation.h"
#include "rt/core/value.h"

namespace shell {

namespace {

// Installation data. The head office (system number 14) and the five branch
// sites (15 to 19): a site's main computer works on the head-office share,
// T:, in its folder there; the others work on their site's own network, M:,
// known by the site's code; the laptop has a code of its own.
constexpr Workstation kWorkstations[] = {
    {"1", "Server in Quellbrunn", "  PC: Server in Quellbrunn", "T:\\QIRA\\", "T:\\QIRA\\QN\\", "14"},
    {"2", "Arbeitsplatz in Quellbrunn", "  PC: Arbeitsplatz in Quellbrunn", "M:\\QIRA\\", "QZ", "14"},
    {"3", "LapTop", "  PC: Laptop", "M:\\QIRA\\", "LT", "10"},
    {"N1", "Nebenrechner in Tannfeld", "  PC: Nebenrechner in Tannfeld", "M:\\QIRA\\", "TF", "15"},
    {"N2", "Nebenrechner in Burgau", "  PC: Nebenrechner in Burgau", "M:\\QIRA\\", "BA", "16"},
    {"N3", "Nebenrechner in Hohenmoor", "  PC: Nebenrechner in Hohenmoor", "M:\\QIRA\\", "HM", "17"},
    {"N4", "Nebenrechner in Lindach", "  PC: Nebenrechner in Lindach", "M:\\QIRA\\", "LD", "18"},
    {"N5", "Nebenrechner in Wiesental", "  PC: Nebenrechner in Wiesental", "M:\\QIRA\\", "WT", "19"},
    {"H1", "Hauptrechner in Tannfeld", "  PC: Hauptrechner in Tannfeld", "T:\\QIRA\\", "T:\\QIRA\\TF\\", "15"},
    {"H2", "Hauptrechner in Burgau", "  PC: Hauptrechner in Burgau", "T:\\QIRA\\", "T:\\QIRA\\BA\\", "16"},
    {"H3", "Hauptrechner in Hohenmoor", "  PC: Hauptrechner in Hohenmoor", "T:\\QIRA\\", "T:\\QIRA\\HM\\", "17"},
    {"H4", "Hauptrechner in Lindach", "  PC: Hauptrechner in Lindach", "T:\\QIRA\\", "T:\\QIRA\\LD\\", "18"},
    {"H5", "Hauptrechner in Wiesental", "  PC: Hauptrechner in Wiesental", "T:\\QIRA\\", "T:\\QIRA\\WT\\", "19"},
    {"", "", "  PC: Nebenrechner in Quellbrunn", "M:\\QIRA\\", "QN", "14"},
};

constexpr std::string_view kDistributionSites[] = {"TF", "BA", "HM"};

}  // namespace

std::span<const Workstation> workstations() { return kWorkstations; }

std::string workstationLine(std::string_view netver, std::string_view qzver) {
  const std::string net = rt::upper(netver);
  const std::string qz = rt::upper(qzver);
  for (const Workstation& station : kWorkstations)
    if (net.starts_with(station.netver) && qz.starts_with(station.qzver)) return rt::padRight(station.line, 40);
  return rt::padRight("ACHTUNG: Konfig mit <7-1>!", 40);
}

std::span<const std::string_view> distributionSites() { return kDistributionSites; }

}  // namespace shell

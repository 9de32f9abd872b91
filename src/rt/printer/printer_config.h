#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::printer {

// Where a line printer port sends its bytes: a device file or a spool
// command that takes the raw bytes on its standard input.
struct PortSetting {
  std::filesystem::path device;
  std::vector<std::string> command;
  bool operator==(const PortSetting&) const = default;
};

// The printers of an installation, from "printer.conf" beside "drives.conf":
//
//   LPT1=/dev/usb/lp0           the port is a device file
//   LPT1=/home/buero/lpt1.prn   or a file, made when missing and appended to
//   LPT1=|lp -d Laser -o raw    the port is a spool command: blanks separate its
//                               arguments, double quotes hold blanks; no shell
//   PDF=/home/buero/Ausdrucke   page prints become PDF files in this folder
//
// Without a line for it, LPT1 is the spool command "lp -o raw" on the default
// printer. Without a PDF line, page prints go to the system's printers, and
// into the folder PDF under the root where it has none.
struct PrinterConfig {
  std::map<std::string, PortSetting> ports;
  std::optional<std::filesystem::path> pdfFolder;

  // The setting of a port name ("LPT1"); empty for a port that is not set up.
  PortSetting port(std::string_view name) const;
};

PrinterConfig parsePrinterConfig(std::string_view text);
// The configuration file of the installation root; none there is the defaults.
PrinterConfig readPrinterConfig();

}  // namespace rt::printer

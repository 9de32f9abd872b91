#pragma once

#include "rt/printer/printers.h"

namespace rt::printer {

// The printers set up in the installation's "printer.conf" (read at every
// job, so that a changed root counts) and the system's page printers.
class SystemPrinters : public Printers {
 public:
  // A device that can be opened for writing, or a spool command that can be found.
  bool portReady(std::string_view port) override;
  std::unique_ptr<PortJob> openPort(std::string_view port) override;
  // A device file, which the printer on the port reads directly.
  bool handFed(std::string_view port) override;
  std::unique_ptr<PageSurface> openPage(std::string_view printerName, Orientation orientation) override;
};

}  // namespace rt::printer

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/printer/page_geometry.h"
#include "rt/printer/page_surface.h"

namespace rt::printer {

// One job of bytes on the line printer's port or in a file. A failure is an rt::Error.
class PortJob {
 public:
  virtual ~PortJob() = default;
  virtual void write(std::string_view bytes) = 0;
  // Hands the job over to the printer.
  virtual void finish() = 0;
  // Drops the job where the port allows it. Never fails.
  virtual void abandon() noexcept = 0;
};

// The printers of the installation: the line printer's ports and the page
// printers. Tests put a recording printer in their place.
class Printers {
 public:
  virtual ~Printers() = default;
  virtual bool portReady(std::string_view port) = 0;
  virtual std::unique_ptr<PortJob> openPort(std::string_view port) = 0;
  // Whether the port's paper is fed by hand, sheet by sheet: a spool queue
  // or a file takes a print whole.
  virtual bool handFed(std::string_view /*port*/) { return false; }
  // The default printer for a blank name.
  virtual std::unique_ptr<PageSurface> openPage(std::string_view printerName, Orientation orientation) = 0;
};

// The printers in force: the system's unless a scope has put others in place.
Printers& printers();

// Puts `printers` in place for the life of the scope; the previous ones come back after.
class PrintersScope {
 public:
  explicit PrintersScope(std::shared_ptr<Printers> printers);
  ~PrintersScope();
  PrintersScope(const PrintersScope&) = delete;
  PrintersScope& operator=(const PrintersScope&) = delete;

 private:
  std::shared_ptr<Printers> previous_;
};

// "LPT1" for a target naming the first parallel port ("lpt1", "LPT1:", "PRN"),
// "LPT2" and so on for the others; nothing for a file name.
std::optional<std::string> portName(std::string_view target);

}  // namespace rt::printer

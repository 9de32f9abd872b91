#include "rt/printer/system_printers.h"

#include <cstdio>

#include "rt/core/error.h"
#include "rt/os/error_text.h"
#include "rt/os/paths.h"
#include "rt/os/stream.h"
#include "rt/printer/pdf_surface.h"
#include "rt/printer/printer_config.h"
#include "rt/printer/qt_page_surface.h"
#include "rt/printer/stream_job.h"

namespace rt::printer {

namespace {

// The first free "print-0001.pdf" of the folder; a folder that cannot be made
// is a printer that fails.
std::filesystem::path nextPdfFile(const std::filesystem::path& folder) {
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed) throw Error(Error::Kind::Printer, "PDF", rt::os::errorText(failed.value()), rt::os::pathText(folder));
  for (int number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "print-%04d.pdf", number);
    if (!std::filesystem::exists(folder / name)) return folder / name;
  }
}

}  // namespace

bool SystemPrinters::portReady(std::string_view port) {
  PortSetting setting = readPrinterConfig().port(port);
  if (!setting.command.empty()) return rt::os::findProgram(setting.command.front()).has_value();
  // A device is never made: a missing one is a printer switched off or unplugged.
  std::error_code ec;
  return !setting.device.empty() && rt::os::canWrite(setting.device) &&
         (!rt::os::isDevicePath(setting.device) || std::filesystem::exists(setting.device, ec));
}

std::unique_ptr<PortJob> SystemPrinters::openPort(std::string_view port) {
  PortSetting setting = readPrinterConfig().port(port);
  if (!setting.command.empty()) return streamJob(rt::os::OutputStream::startProgram(setting.command));
  if (setting.device.empty())
    throw Error(Error::Kind::Printer, "Drucker", "Anschluss nicht eingerichtet", std::string(port));
  return streamJob(rt::os::OutputStream::openDevice(setting.device));
}

bool SystemPrinters::handFed(std::string_view port) {
  const PortSetting setting = readPrinterConfig().port(port);
  return setting.command.empty() && !setting.device.empty() && rt::os::isDevicePath(setting.device);
}

std::unique_ptr<PageSurface> SystemPrinters::openPage(std::string_view printerName, Orientation orientation) {
  PrinterConfig config = readPrinterConfig();
  if (config.pdfFolder) return openPdfFile(nextPdfFile(*config.pdfFolder), orientation);
  if (auto printer = openSystemPrinter(printerName, orientation)) return printer;
  if (!printerName.empty())
    throw Error(Error::Kind::Printer, "Drucker", "Drucker nicht gefunden", std::string(printerName));
  return openPdfFile(nextPdfFile(rt::os::root() / "PDF"), orientation);
}

}  // namespace rt::printer

#include "rt/printer/system_printers.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/os/error_text.h"
#include "rt/os/paths.h"
#include "rt/os/stream.h"
#include "rt/printer/internal/handed_on_surface.h"
#include "rt/printer/internal/print_queue.h"
#include "rt/printer/internal/spool_watch.h"
#include "rt/printer/pdf_surface.h"
#include "rt/printer/printer_config.h"
#include "rt/printer/stream_job.h"

namespace rt::printer {

namespace {

// A folder for page prints that cannot be made is a printer that fails.
const std::filesystem::path& madeFolder(const std::filesystem::path& folder) {
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed) throw Error(Error::Kind::Printer, "PDF", rt::os::errorText(failed.value()), rt::os::pathText(folder));
  return folder;
}

// The first free "print-0001.pdf" of the folder.
std::filesystem::path nextPdfFile(const std::filesystem::path& folder) {
  madeFolder(folder);
  for (int number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "print-%04d.pdf", number);
    if (!std::filesystem::exists(folder / name)) return folder / name;
  }
}

std::filesystem::path keptPrintsFolder() { return rt::os::root() / "PDF"; }

std::string keptNotice(const std::filesystem::path& file) {
  return std::string("Kein Druckdienst erreichbar. Der Ausdruck ist gespeichert in der Datei"_cp850) + "\n" +
         rt::os::pathText(file);
}

// Printed where no print service takes it: kept for the user, who is told where.
std::unique_ptr<PageSurface> keptPdf(Orientation orientation) {
  return openHandedOnPdf(nextPdfFile(keptPrintsFolder()), orientation,
                         [](const std::filesystem::path& file) { return keptNotice(file); });
}

[[noreturn]] void refused(const std::string& queue, const std::string& reason) {
  throw Error(Error::Kind::Printer, "Drucken",
              "Der Drucker " + queue + std::string(" nimmt keine Aufträge an: "_cp850) +
                  (reason.empty() ? std::string("kein Grund angegeben") : reason),
              "");
}

// The file the queue is handed; beside the kept prints, so that it can stay
// there whole should the service go away before it takes it.
std::filesystem::path queuedFile() {
  static std::atomic<int> count = 0;
  return madeFolder(keptPrintsFolder()) /
         ("auftrag-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".pdf");
}

// The queue's answer is read: a job it refuses is an error naming it and the
// reason, and nothing of it is lost, as the print can be repeated.
std::string handToQueue(const PrintQueue& queue, const std::filesystem::path& file) {
  const Submission taken = submitToQueue(queue.name, file);
  std::error_code ignored;
  if (taken.reach == Reach::NoService) {
    const std::filesystem::path kept = nextPdfFile(keptPrintsFolder());
    std::filesystem::rename(file, kept, ignored);
    if (!ignored) return keptNotice(kept);
  }
  std::filesystem::remove(file, ignored);
  if (taken.notAccepting) {
    // The keeper's reason says more than the service's general answer.
    const QueueLookup now = findPrintQueue(queue.name);
    refused(queue.name, now.queue.message.empty() ? taken.why : now.queue.message);
  }
  if (taken.job == 0)
    throw Error(Error::Kind::Printer, "Drucken",
                "Der Drucker " + queue.name + std::string(" hat den Auftrag nicht angenommen: "_cp850) + taken.why, "");
  const QueueLookup now = findPrintQueue(queue.name);
  if (!now.queue.stopped) return {};
  return "Der Drucker " + queue.name + " ist angehalten" +
         (now.queue.message.empty() ? std::string() : ": " + now.queue.message) +
         std::string(". Der Ausdruck wartet in seiner Warteschlange, bis der Drucker wieder freigegeben wird."_cp850);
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
  if (!setting.command.empty())
    return streamJob(
        rt::os::OutputStream::startProgram(setting.command, spoolWatch(std::string(port), setting.command.front())));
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
  const QueueLookup found = findPrintQueue(printerName);
  if (found.reach == Reach::NoService || (found.reach == Reach::Missing && printerName.empty()))
    return keptPdf(orientation);
  if (found.reach == Reach::Missing)
    throw Error(Error::Kind::Printer, "Drucker", "Drucker nicht gefunden", std::string(printerName));
  // Asked before anything is drawn, so that a refusal costs the user no wait.
  if (!found.queue.accepting) refused(found.queue.name, found.queue.message);
  return openHandedOnPdf(queuedFile(), orientation,
                         [queue = found.queue](const std::filesystem::path& file) { return handToQueue(queue, file); });
}

}  // namespace rt::printer

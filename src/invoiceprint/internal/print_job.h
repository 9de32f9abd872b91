#pragma once

namespace invoiceprint {

// Switches the printer off at the end of a print job, also when a fault ends
// it, so that the screens do not go on writing to the printer.
class PrintJob {
 public:
  PrintJob();
  // Switching off can fail; a fault on the way out of another gives way to it.
  ~PrintJob() noexcept(false);
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

 private:
  int faultsInFlight_;
};

}  // namespace invoiceprint

#pragma once

namespace invoiceprint {

// Switches the printer off at the end of a print job, so that the screens do
// not go on writing to the printer; a fault that ends the job drops it, with
// nothing of it printed.
class PrintJob {
 public:
  PrintJob();
  // Switching off can fail.
  ~PrintJob() noexcept(false);
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

 private:
  int faultsInFlight_;
};

}  // namespace invoiceprint

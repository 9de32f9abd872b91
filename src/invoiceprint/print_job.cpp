#include "invoiceprint/internal/print_job.h"

#include <exception>

#include "print/print_state.h"
#include "rt/core/error.h"

namespace invoiceprint {

PrintJob::PrintJob() : faultsInFlight_(std::uncaught_exceptions()) {}

PrintJob::~PrintJob() noexcept(false) {
  if (std::uncaught_exceptions() == faultsInFlight_) {
    print::Drucker_aus();
    return;
  }
  try {
    print::Drucker_aus();
  } catch (const rt::Error&) {
  }
}

}  // namespace invoiceprint

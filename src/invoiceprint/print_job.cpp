/*
 * Ends a print job with its scope: completed normally, but dropped when an exception raised since
 * construction unwinds it.
 */
#include "invoiceprint/internal/print_job.h"

#include <exception>

#include "print/print_state.h"

namespace invoiceprint {

PrintJob::PrintJob() : faultsInFlight_(std::uncaught_exceptions()) {}

PrintJob::~PrintJob() noexcept(false) {
  if (std::uncaught_exceptions() == faultsInFlight_)
    print::Drucker_aus();
  else
    print::dropPrintJob();
}

}  // namespace invoiceprint

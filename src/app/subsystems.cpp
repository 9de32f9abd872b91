/*
 * Runs one registration call after another and keeps no state of its own, so a subsystem missing
 * from the list registers nothing through here. Adding one takes two edits: its header among the
 * includes and its call in the list. The text-mode subsystems are called by their short
 * namespaces, frames, invoicing and screens.
 */
#include "app/subsystems.h"

#include "caseform/caseform.h"
#include "caseops/caseops.h"
#include "exchange/exchange.h"
#include "forms/forms.h"
#include "insurance/insurance.h"
#include "invoiceprint/invoiceprint.h"
#include "invoices/invoices.h"
#include "letters/letters.h"
#include "print/print.h"
#include "questionnaire/questionnaire.h"
#include "registers/registers.h"
#include "reports/reports.h"
#include "shell/shell.h"
#include "tables/tables.h"
#include "textmode/frames/frames.h"
#include "textmode/invoicing/invoicing.h"
#include "textmode/screens/screens.h"

namespace app {

void registerSubsystems() {
  tables::registerRoutines();
  shell::registerRoutines();
  print::registerPrint();
  caseform::registerRoutines();
  exchange::registerRoutines();
  caseops::registerRoutines();
  invoices::registerRoutines();
  forms::registerRoutines();
  invoiceprint::registerRoutines();
  letters::registerRoutines();
  insurance::registerRoutines();
  questionnaire::registerRoutines();
  reports::registerRoutines();
  frames::registerRoutines();
  invoicing::registerRoutines();
  screens::registerRoutines();
  registers::registerRoutines();
}

}  // namespace app

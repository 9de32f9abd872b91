#pragma once

#include <array>
#include <string>

#include "rt/core/date.h"
#include "textmode/invoicing/internal/run.h"

namespace invoicing {

// The answers of the invoice's print questions.
struct InvoiceAnswers {
  std::string edrucker = "h";
  rt::Date zdate;
  std::string textjn = "j";
  double anz = 2;
};

// The statement's print dialogue: the captions and totals of invoices I and
// II at its head, the payment texts under a remainder, the credit texts
// under a credit.
struct StatementAnswers {
  std::string edrucker = "h";
  rt::Date zdate;
  double anz = 2;
  std::string rechtext1, rechtext2;
  double zrechbetr1 = 0;
  double zrechbetr2 = 0;
  std::array<std::string, 5> zahltext;
  std::array<std::string, 2> guttext;
};

// "dru" and "drun" of the invoice editor: the questions, the store, then
// RECHDR or (`sectioned`) the sectioned invoice print of the stored lines.
void printInvoice(EditorRun& run, bool sectioned);
// "dru" of the statement editor: the dialogue on the locked case record,
// whose totals it edits, the store, then RECHDR2.
void printStatement(EditorRun& run);

// The prints of the table, to the case of work area 1: the invoice stores
// its total in the case when it differs; the statement asks for an
// envelope after its copies. A printer given up ends either at once.
void RECHDR(const EditorRun& run, const InvoiceAnswers& answers);
void RECHDR2(const EditorRun& run, const StatementAnswers& answers);

}  // namespace invoicing

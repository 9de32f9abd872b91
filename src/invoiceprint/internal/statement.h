#pragma once

#include <string>
#include <vector>

#include "invoiceprint/internal/page_rows.h"
#include "rt/core/value.h"

class QWidget;

namespace invoiceprint {

// The standard texts of the statement: the label of section I, the payment
// texts of the account chosen (the firm's own or the partner firm's) and the
// credit texts.
struct StatementTexts {
  std::string sectionI;
  std::vector<std::string> payment;
  std::string credit1;
  std::string credit2;
};

// One statement print, from the questions to the follow-up documents.
struct StatementRun {
  std::string cAuf;
  QWidget* owner = nullptr;
  bool asked = false;
  // "1" the firm's own account, "2" the partner firm's.
  std::string account = "1";
  // The answers of the print options, as typed.
  rt::Array entries;
  double copies = 0;
  double coverLetters = 0;
  double pictures = 0;
  // "j" a large envelope, "k" a small one, "" none.
  std::string envelope;
  std::string date;
  std::string paymentDate;
  std::string discountDate;
  int linesArea = 0;
  // The letterhead's foot names the firm's own account: on the partner's
  // statement it is left out, and the head names the firm's tax number.
  bool letterheadFootLeftOut = false;
  std::vector<PrintedLine> lines;
  StatementTexts texts;
};

// The account question and the print options over the run's owner; the
// options are asked again, as typed, until the dates are dates and the counts
// numbers. The account goes into the case at once. False when the user left
// either with Esc: nothing is to be printed.
[[nodiscard]] bool askAccountAndOptions(StatementRun& run);

// The statement page of one pass.
void printStatementPage(const StatementRun& run);

// The statement total and date in the case, the follow-up appointment and
// the archive of the lines, as one whole store.
void keepStatementRecords(const StatementRun& run);

// The cover letter, the picture pages and the envelope.
void printFollowUpDocuments(const StatementRun& run);

}  // namespace invoiceprint

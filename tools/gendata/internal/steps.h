#pragma once

#include <vector>

#include "internal/filling.h"
#include "internal/firm.h"

// The steps of a generated installation, one family of tables each.
namespace gendata {

// A set of cases with their lines: the funeral cases, or the pre-need
// contracts, which have no death and no invoice yet.
struct CaseTables {
  const char* cases;
  const char* insuranceLines;
  const char* orderLines;
  bool preNeed;
};
inline constexpr CaseTables kFuneralCases = {"best", "vv", "auftr", false};
inline constexpr CaseTables kPreNeedContracts = {"vbest", "vvv", "vauftr", true};

// Cases are numbered from 1; the record of number n is the (n-1)-th. A case
// marked deleted or a placeholder (one in a thousand, "#" in its names, which
// the check run removes) has no lines.
bool placeholderCase(long number);
bool caseWithLines(long number);

// What each article sold in the current year, in the order of firm::articles().
struct Sales {
  long quantity = 0;
  double euro = 0;
};
using YearSales = std::vector<Sales>;

void writeCases(const CaseTables& set, long count, const Calendar& calendar, const Progress& progress);
void writeInsuranceLines(const CaseTables& set, long count, const Calendar& calendar, const Progress& progress);
YearSales writeOrderLines(const CaseTables& set, long count, const Calendar& calendar, const Progress& progress);

// The registers: addresses, articles with their stock receipts, the invoice series.
void writeAddresses();
// The fields an insurance line copies from the address register.
void putAddress(Row& a, const firm::Address& address);
void writeArticles(const YearSales& sales, const Calendar& calendar);
void writeStockReceipts(const Calendar& calendar);
void writeSeries();

// The appointment calendar and the cash book with its texts and daily
// balances, `count` records each over the span of `cases` cases.
void writeAppointments(long count, long cases, const Calendar& calendar, const Progress& progress);
void writeCashBook(long count, long cases, const Calendar& calendar, const Progress& progress);

// Stored letters, follow-up pages, the invoices' closing texts and the
// dunning templates; texts the installation brings already stay as they are.
void writeTexts(const Calendar& calendar);

}  // namespace gendata

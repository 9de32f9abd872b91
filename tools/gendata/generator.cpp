/*
 * Builds the empty installation first, then fills it one family of tables after another. Funeral
 * cases and pre-need contracts go through the same three writers with a different table set, and
 * the funeral order lines return the sales that the article register is written from.
 */
#include "generator.h"

#include <algorithm>

#include "installation.h"
#include "internal/steps.h"
#include "rt/core/clock.h"

namespace gendata {

void generate(const std::filesystem::path& root, Size size, const std::function<void(std::string_view)>& progress) {
  setup::buildInstallation(root, progress);
  const Calendar calendar{rt::today()};
  const long cases = static_cast<long>(100000 * size.scale);
  // Scale 0.0002 gives 20 cases, and 20 / 50 is 0 in whole numbers; one contract is kept even
  // then.
  const long contracts = std::max(cases / 50, 1L);
  const long events = static_cast<long>(500000 * size.scale);

  writeAddresses();
  writeCases(kFuneralCases, cases, calendar, progress);
  writeInsuranceLines(kFuneralCases, cases, calendar, progress);
  const YearSales sales = writeOrderLines(kFuneralCases, cases, calendar, progress);
  writeCases(kPreNeedContracts, contracts, calendar, progress);
  writeInsuranceLines(kPreNeedContracts, contracts, calendar, progress);
  // Contracts have no invoice yet, so their sums stay out of the year's sales.
  static_cast<void>(writeOrderLines(kPreNeedContracts, contracts, calendar, progress));
  writeArticles(sales, calendar);
  writeStockReceipts(calendar);
  writeSeries();
  writeAppointments(events, cases, calendar, progress);
  writeCashBook(events, cases, calendar, progress);
  writeTexts(calendar);
}

}  // namespace gendata

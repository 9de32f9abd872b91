#include <algorithm>
#include <optional>
#include <vector>

#include "invoiceprint/internal/case_record.h"
#include "invoiceprint/internal/line_archive.h"
#include "invoiceprint/internal/statement.h"
#include "invoiceprint/internal/value_names.h"
#include "invoiceprint/invoiceprint.h"
#include "invoices/case_totals.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/firm.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

using namespace rt::literals;

// None for a date text that is no date: it is not stored.
std::optional<rt::Date> statementDate(const StatementRun& run) {
  const std::optional<rt::Date> date = rt::parseDate(rt::trim(run.date), rt::today());
  if (!date || date->empty()) return std::nullopt;
  return date;
}

// The reminder of the statement, or the partner firm's fax note, unless the
// appointments hold its text already; compared as the appointment stores it.
void addFollowUp(const StatementRun& run) {
  const bool partner = run.account == "2";
  const std::string text = (partner ? partnerFollowUpPhrase() : std::string("Heute erinnern: ")) + caseTrimmed("name") +
                           "/" + rt::formatNumber(caseNumber("auftrnr"), 6, 0);
  const rt::Date date = partner ? rt::today() + 14 : statementDate(run).value_or(rt::today()) + 23;
  const rt::db::SelectScope selected(tables::kInvoicePrintArea);
  tables::DBaufmachen("term", "xterm", "S");
  rt::db::WorkArea& appointments = rt::db::current();
  const std::size_t width = static_cast<std::size_t>(appointments.field(appointments.fieldPos("tx")).width);
  const std::string stored = text.substr(0, std::min(width, text.size()));
  bool present = false;
  for (appointments.goTop(); !appointments.eof() && !present; appointments.skip())
    present = appointments.get("tx").text().find(stored) != std::string::npos;
  if (!present) {
    const rt::db::RecordLock lock = tables::appendedRecord();
    appointments.put("datum", date);
    appointments.put("tx", stored);
  }
  appointments.close();
}

}  // namespace

std::string partnerFollowUpPhrase(std::string_view partner) {
  return "Heute Fax an " + std::string(partner) + std::string(" für "_cp850);
}

std::string partnerFollowUpPhrase() { return partnerFollowUpPhrase(shell::partnerName()); }

void keepStatementRecords(const StatementRun& run) {
  static_cast<void>(tables::storeWhole("Gedruckte Aufstellung zu Auftrag " + rt::trim(run.cAuf), [&run] {
    if (run.copies > 0) {
      std::vector<std::pair<std::string, rt::Value>> date;
      if (const std::optional<rt::Date> typed = statementDate(run)) date.emplace_back("abr_datum", *typed);
      // The disbursements as stored: lines printed from the editor before they are saved are not yet.
      invoices::storeCaseTotals(rt::expr::val(run.cAuf).value, date);
    }
    addFollowUp(run);
    archiveStatementLines(run.linesArea, run.cAuf);
    return true;
  }));
}

}  // namespace invoiceprint

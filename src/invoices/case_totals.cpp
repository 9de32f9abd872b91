/*
 * Adds up a case's stored order lines and brings the total fields of its case record into line
 * with them. storeCaseTotals first sums, then moves the case area to the record, collects the
 * fields that differ, and writes them under a lock in one transaction with their tracking entry.
 * OnCase puts the shared case area back afterwards, so an editor showing another case does not
 * lose its place.
 */
#include "invoices/case_totals.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/record_image.h"
#include "exchange/recorder.h"
#include "rt/core/number.h"
#include "rt/db/notices.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using rt::db::WorkArea;

// Puts work area 1 on the case for the scope, and back on the record it stood on.
class OnCase {
 public:
  explicit OnCase(double caseNumber) : cases_(rt::db::area(tables::kCaseArea)), shown_(cases_.recNo()) {
    // When the area already stands on the case, neither order nor position is touched and the
    // destructor has nothing to undo.
    if (cases_.get("auftrnr").num() == caseNumber) {
      found_ = true;
      return;
    }
    // Set before the seek, so that order and record are restored even when the case is not found.
    moved_ = true;
    order_ = cases_.order();
    cases_.setOrder(1);
    found_ = cases_.seek(rt::Value(tables::caseNumberKey(caseNumber)), false);
  }
  ~OnCase() {
    if (!moved_) return;
    cases_.setOrder(order_);
    cases_.goTo(shown_);
  }
  OnCase(const OnCase&) = delete;
  OnCase& operator=(const OnCase&) = delete;

  bool found() const { return found_; }

 private:
  WorkArea& cases_;
  rt::db::RecNo shown_;
  int order_ = 0;
  bool moved_ = false;
  bool found_ = false;
};

}  // namespace

CaseTotals storedTotals(double caseNumber) {
  WorkArea& orders = rt::db::area(tables::kOrderLineArea);
  const rt::db::NoticePause quiet(tables::kOrderLineArea);
  CaseTotals totals;
  static_cast<void>(orders.seek(rt::Value(exchange::caseKey(caseNumber)), false));
  // The loop relies on the lines of a case lying together in the current order. A case without
  // lines leaves all totals at 0, which clears old totals in the case record.
  for (; !orders.eof() && orders.get("auftrnr").num() == caseNumber; orders.skip()) {
    const std::string rn = orders.get("rn").text();
    if (rn == "3")
      totals.disbursements = rt::toCents(totals.disbursements + leadingAmount(orders));
    else
      totals.invoice.add(sectionOf(rn), leadingAmount(orders));
  }
  return totals;
}

void storeCaseTotals(double caseNumber, const std::vector<std::pair<std::string, rt::Value>>& with) {
  const CaseTotals totals = storedTotals(caseNumber);
  const OnCase onCase(caseNumber);
  if (!onCase.found()) return;
  WorkArea& cases = rt::db::area(tables::kCaseArea);
  // Starting from `with` makes the list non-empty whenever the caller passes fields, so they are
  // written even if every total already agrees.
  std::vector<std::pair<std::string, rt::Value>> changed = with;
  for (const auto& [name, total] :
       {std::pair{"r_b_1", totals.invoice.I}, std::pair{"r_b_2", totals.invoice.II},
        std::pair{"r_b_1h", totals.invoice.III}, std::pair{"r_b_2h", totals.disbursements}}) {
    const std::string field = rt::trim(shell::settingText(name));
    // The stored value is rounded to cents before comparing, so a mere floating point remainder
    // causes no write and no tracking entry. A setting that names no field of the table is passed
    // over.
    if (cases.hasField(field) && rt::toCents(cases.get(field).num()) != total)
      changed.emplace_back(field, rt::Value(total));
  }
  if (changed.empty()) return;
  const rt::db::SelectScope selected(tables::kCaseArea);
  const std::optional<rt::db::RecordLock> lock = tables::lockedRecord();
  if (!lock) return;
  // The case and its change recorded for the other sites, together; inside a
  // store of the lines, with them.
  rt::db::Transaction store("Summen zu Auftrag " + rt::trim(rt::formatNumber(caseNumber, 6, 0)));
  // The image must be taken before the puts below, because Trckng receives it as the record's
  // former state.
  exchange::RecordImage before = exchange::SatzGet(tables::kCaseArea, cases.recNo());
  for (const auto& [field, value] : changed) cases.put(field, value);
  static_cast<void>(exchange::Trckng(tables::kCaseArea, cases.recNo(), before, tables::isPreNeed() ? "V" : "B"));
  store.commit();
}

}  // namespace invoices

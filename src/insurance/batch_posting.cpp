#include <optional>
#include <string>
#include <vector>

#include "dialogs/record_lock.h"
#include "exchange/exchange.h"
#include "insurance/insurance.h"
#include "insurance/internal/payment_batch.h"
#include "rt/core/clock.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using rt::Value;
using rt::db::RecNo;
using rt::db::WorkArea;

// The line numbers of the filled batch lines, in the order that stays when the others go.
std::vector<RecNo> dropEmptyLines(WorkArea& batch) {
  std::vector<RecNo> filled;
  rt::db::SelectScope selected(batch.number());
  for (batch.goTop(); !batch.eof(); batch.skip()) {
    if (batch.get("auftrnr").num() == 0)
      tables::Satzdelete();
    else
      filled.push_back(batch.recNo());
  }
  batch.pack();
  return filled;
}

// Why a batch line was not posted, as the user reads it; empty when it was.
std::string missing(const WorkArea& payment) {
  const double number = payment.get("auftrnr").num();
  const std::string shown = "Auftrag " + rt::trim(rt::formatNumber(number, 6, 0));
  if (!rt::db::area(tables::kCaseArea).seek(Value(tables::caseNumberKey(number)), false))
    return shown + " nicht vorhanden";
  const std::string slot = rt::trim(payment.get("bb").text());
  if (slot.empty()) return shown + " ohne Versicherungs-Zeile";
  return shown + " hat keine Versicherungs-Zeile " + slot;
}

// The payment of the batch line is added to its insurance line; false when
// the case has no line of that slot.
bool post(const WorkArea& payment, exchange::TrackingTable& tvv, QWidget* owner) {
  rt::db::SelectScope selected(tables::kInsuranceLineArea);
  WorkArea& stock = rt::db::current();
  const std::string key = exchange::caseKey(payment.get("auftrnr").num()) +
                          rt::expr::strZero(rt::Number{exchange::slotNumber(payment.get("bb"))}, 2);
  if (!stock.seek(Value(key), false)) return false;
  exchange::Triple triple;
  {
    const std::optional<rt::db::RecordLock> lock = dialogs::lockForWriting(owner);
    if (!lock) return false;
    // Taken under the lock: what another station saved meanwhile counts.
    stock.skip(0);
    triple.before = exchange::SatzGet(tables::kInsuranceLineArea, stock.recNo());
    const rt::Date paidOn = payment.get("bez_am").date();
    stock.put("bez_am", Value(paidOn.empty() ? rt::today() : paidOn));
    for (const char* field : {"bez_betrag", "bez_betreu"})
      stock.put(field, Value(rt::toCents(stock.get(field).num() + payment.get(field).num())));
    stock.commit();
    triple.after = exchange::SatzGet(tables::kInsuranceLineArea, stock.recNo());
  }
  triple.difference = exchange::SatzDiff(tables::kInsuranceLineArea, triple.before, triple.after, "2", 0).image;
  recordLine(tvv, triple);
  return true;
}

}  // namespace

std::optional<std::string> postBatch(QWidget* owner) {
  WorkArea& batch = rt::db::area(tables::kBatchLineArea);
  // Before the store: the batch's pack is no part of it.
  const std::vector<RecNo> filled = dropEmptyLines(batch);
  std::string skipped;
  std::size_t posted = 0;
  const bool stored = tables::storeWhole("Stapel der Versicherungs-Zahlungen", [&] {
    exchange::TrackingTable tvv("tvv");
    std::size_t k = 0;
    for (batch.goTop(); !batch.eof(); batch.skip(), ++k) {
      if (post(batch, tvv, owner)) {
        ++posted;
        continue;
      }
      skipped += "\nZeile " + std::to_string(filled[k]) + ": " + missing(batch) + ", nicht gebucht";
    }
    tvv.close();
    return true;
  });
  if (!stored) return std::nullopt;
  const std::string count = posted == 0 ? "Keine" : std::to_string(posted);
  return count + (posted == 1 ? " Zeile" : " Zeilen") + " gebucht." + skipped;
}

}  // namespace insurance

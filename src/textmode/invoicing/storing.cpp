#include <optional>
#include <string>

#include "exchange/record_image.h"
#include "exchange/recorder.h"
#include "invoices/case_totals.h"
#include "rt/core/number.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/money_pair.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/bookings.h"
#include "textmode/invoicing/internal/sections.h"

namespace invoicing {

namespace {

// Only a first 120 blank characters mark the end: the statement's other
// amount stands behind them.
constexpr int kStoredWidth = 120;

bool ownStock(std::string_view kind) { return kind.starts_with("1"); }

std::optional<std::string> linkedBy(const EditorRun& run) {
  if (run.statement()) return std::nullopt;
  return run.zkzoffge;
}

void takeBack(const EditorRun& run, rt::db::WorkArea& lines) {
  for (rt::db::RecNo record : run.held.records()) {
    lines.goTo(record);
    if (ownStock(lines.get("kennz").text()))
      book(Booking::TakeBack, lines.get("zugr_z_st").text(), {lines.get("betrag").num(), lines.get("betrageu").num()},
           linkedBy(run));
    rt::db::select(tables::kOrderLineArea);
    lines.goTo(record);
    tables::Satzdelete();
  }
}

void storeLine(const EditorRun& run, rt::db::WorkArea& lines, int number) {
  const std::string text = line(number);
  rt::db::select(tables::kOrderLineArea);
  const rt::db::RecordLock appended = tables::appendedRecord();
  exchange::RecordImage before = exchange::SatzGet(tables::kOrderLineArea, lines.recNo());
  // What the entry does not set (a paid mark, the other form's texts, the
  // posted mark) stands as the loaded line had it.
  const rt::Array& carried = run.carried[static_cast<std::size_t>(number)];
  for (int n = 1; n <= lines.fieldCount() && n <= static_cast<int>(carried.size()); ++n)
    lines.put(n, carried[static_cast<std::size_t>(n - 1)]);
  lines.put("auftrnr", rt::expr::val(run.auf).value);
  lines.put("kennz", columns(text, 71, 71));
  lines.put("zeile", rt::formatNumber(number, 2, 0));
  lines.put("zugr_z_st", columns(text, 4, 9));
  if (run.statement()) {
    lines.put("kzbez", columns(text, 14, 14));
    lines.put("bezeichf1", columns(text, 16, 50));
    lines.put("bezeichf2", columns(text, 75, 89));
  } else {
    lines.put("bezeich", columns(text, 16, 60));
  }
  const shell::MoneyPair amount = storedPair(number, run.form());
  lines.put("betrag", amount.dm);
  lines.put("betrageu", amount.eur);
  lines.put("mwst_schl", columns(text, 72, 72));
  lines.put("ttmm", columns(text, 120, 123));
  lines.put("rn", run.nt);
  static_cast<void>(exchange::Trckng(tables::kOrderLineArea, lines.recNo(), before));
  if (ownStock(lines.get("kennz").text()))
    book(Booking::Sale, lines.get("zugr_z_st").text(), {lines.get("betrag").num(), lines.get("betrageu").num()},
         linkedBy(run));
}

}  // namespace

bool store(EditorRun& run) {
  if (!takeOverStoredMeanwhile(run)) return false;
  rt::db::WorkArea& lines = rt::db::area(tables::kOrderLineArea);
  const bool stored = tables::storeWhole(storeName(run), [&] {
    takeBack(run, lines);
    run.held.releaseAll();
    for (int number = 1; number <= kLines && !rt::trim(columns(line(number), 1, kStoredWidth)).empty(); ++number)
      storeLine(run, lines, number);
    // A table stored without its print must not leave the totals of an earlier one.
    invoices::storeCaseTotals(rt::expr::val(run.auf).value);
    return true;
  });
  rt::db::select(tables::kOrderLineArea);
  return stored;
}

std::string storeName(const EditorRun& run) {
  const char* what = run.kind == Kind::Invoice      ? "Rechnung"
                     : run.kind == Kind::Supplement ? "Nachtrags-Rechnung"
                                                    : "Aufstellung";
  return std::string(what) + " zu Auftrag " + rt::trim(run.auf);
}

}  // namespace invoicing

#include <optional>
#include <string>

#include "exchange/record_image.h"
#include "exchange/recorder.h"
#include "print/screen_questions.h"
#include "shell/money_pair.h"
#include "rt/core/number.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/bookings.h"
#include "textmode/invoicing/internal/sections.h"
#include "textmode/invoicing/internal/value_names.h"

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
  for (rt::db::RecNo record : run.loaded) {
    lines.goTo(record);
    if (ownStock(lines.get("kennz").text()))
      book(Booking::TakeBack, lines.get("zugr_z_st").text(), {lines.get("betrag").num(), lines.get("betrageu").num()},
           linkedBy(run));
    rt::db::select(tables::kOrderLineArea);
    lines.goTo(record);
    tables::Satzdelete();
  }
}

// The line's amounts.
shell::MoneyPair storeLine(const EditorRun& run, rt::db::WorkArea& lines, int number) {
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
  return amount;
}

// The case's invoice total in both currencies, the sum of the lines just
// stored, with its tracking where it changes: a table stored without its
// print must not leave the total of an earlier one.
void storeTotals(const EditorRun& run, const shell::MoneyPair& sum) {
  if (run.statement()) return;
  const std::string_view total = run.kind == Kind::Supplement ? var::r_b_2 : var::r_b_1;
  const std::string lead = print::fieldNamedBy(total);
  const std::string other = print::fieldNamedBy(std::string(total) + "h");
  const bool dm = shell::dmLeads();
  const rt::db::SelectScope selected(tables::kCaseArea);
  rt::db::WorkArea& cases = rt::db::current();
  if (!cases.seek(rt::Value(run.auf))) return;
  if (cases.get(lead).num() == (dm ? sum.dm : sum.eur) && cases.get(other).num() == (dm ? sum.eur : sum.dm)) return;
  const std::optional<rt::db::RecordLock> lock = tables::lockedRecord();
  if (!lock) return;
  exchange::RecordImage before = exchange::SatzGet(tables::kCaseArea, cases.recNo());
  cases.put(lead, dm ? sum.dm : sum.eur);
  cases.put(other, dm ? sum.eur : sum.dm);
  static_cast<void>(exchange::Trckng(tables::kCaseArea, cases.recNo(), before));
}

}  // namespace

bool store(EditorRun& run) {
  if (!takeOverStoredMeanwhile(run)) return false;
  rt::db::WorkArea& lines = rt::db::area(tables::kOrderLineArea);
  takeBack(run, lines);
  run.loaded.clear();
  run.locks.clear();
  shell::MoneyPair sum;
  for (int number = 1; number <= kLines && !rt::trim(columns(line(number), 1, kStoredWidth)).empty(); ++number) {
    const shell::MoneyPair amount = storeLine(run, lines, number);
    sum = {rt::toCents(sum.dm + amount.dm), rt::toCents(sum.eur + amount.eur)};
  }
  storeTotals(run, sum);
  rt::db::select(tables::kOrderLineArea);
  return true;
}

}  // namespace invoicing

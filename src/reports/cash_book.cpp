#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "print/list_line.h"
#include "print/print_state.h"
#include "reports/internal/formats.h"
#include "reports/internal/selection.h"
#include "reports/internal/sheet.h"
#include "reports/internal/value_names.h"
#include "reports/reports.h"
#include "rt/console/keys.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/money_pair.h"
#include "tables/opener.h"
#include "tables/whole_store.h"

namespace reports {

namespace {

using namespace rt::literals;
using print::Sage;

constexpr int kEntryArea = 1;
constexpr int kBalanceArea = 3;
// How far back the opening balance is looked for.
constexpr int kDaysBack = 100;

// The key of a day in the cash book's orders: the year, the month and the day right-aligned.
std::string dayKey(const rt::Date& day) {
  return number(day.year(), 4) + number(day.month(), 2) + number(day.day(), 2);
}

// The cash book of a range of days with the balance carried from day to day
// and page to page; each day's closing balance is stored.
class CashBook : public Sheet {
 public:
  CashBook() : Sheet("6.4  ", "Drucken Kassenbuch") { pages.sheetPrompt = "Neue Seite einlegen ... ENTER ..."; }

 protected:
  // A range backwards or without a day would store a balance for a day
  // whose entries it never read: asked again, until Esc leaves.
  void select() override {
    rt::console::Console& console = rt::console::console();
    // The range stands where the output choice's box was, not over it.
    console.clear(6, 20, 16, 62);
    for (;;) {
      Sage(11, 15, "    Datum von ");
      console.addField(11, 30, bindDate(from_));
      Sage(12, 15, "    Datum bis ");
      console.addField(12, 30, bindDate(to_));
      if (console.read() == rt::console::key::Esc) leaveSelection();
      Sage(14, 15, std::string(60, ' '));
      if (from_.empty() || to_.empty())
        Sage(14, 15, "Bitte beide Daten eingeben !");
      else if (from_ > to_)
        Sage(14, 15, "Das Datum von liegt nach dem Datum bis !");
      else
        return;
    }
  }

  rt::db::WorkArea& open() override {
    rt::db::select(kBalanceArea);
    tables::DBaufmachen("kbbetrag", "xkbbetr", "S");
    balance_ = openingBalance();
    day_ = from_;
    rt::db::select(kEntryArea);
    tables::DBaufmachen("kbbuch", "xkbbuch", "S");
    rt::db::WorkArea& entries = rt::db::current();
    entries.seek(rt::Value(dayKey(from_)), true);
    return entries;
  }

  Verdict test() override { return date() > to_ ? Verdict::Stop : Verdict::List; }

  void beforePage() override {
    if (pages.firstPage() || date() == day_) return;
    closeDay();
    next();
  }

  void head(int page) override {
    const std::string currency = shell::settingText(var::w_g);
    Sage(1, 1, rt::today());
    Sage(2, 1, "Seite" + print::figureText(page, 3, 0));
    Sage(3, 16, "Kassenbuch vom " + from_.text() + " bis " + to_.text());
    Sage(4, 16, std::string(40, '='));
    Sage(5, 0, "Datum");
    Sage(5, 11, "Auftr.");
    Sage(5, 18, "Text");
    Sage(5, 48, "Beleg");
    Sage(5, 55, currency + "-Einnahme");
    Sage(5, 68, currency + "-Ausgabe");
    Sage(6, 0, std::string(79, '-'));
    static_cast<void>(
        print::ListLine().text(0, std::string("Übertrag / "_cp850) + currency).figure(58, 8, balance_).write(7));
  }

  int headRows() const override { return 8; }

  void lines() override {
    const rt::db::WorkArea& entry = entries();
    write(print::ListLine()
              .fixed(0, entry.get("DATUM"))
              .text(11, entry.get("AUFTRNR").text())
              .text(18, entry.get("TX").text())
              .figure(49, 4, entry.get("BELEG").num(), 0)
              .figure(58, 8, receipt())
              .figure(70, 8, payment()));
  }

  void afterLines() override {
    balance_ = rt::toCents(balance_ + receipt() - payment());
    day_ = date();
  }

  // With nothing listed the closing line stands at the top of the page and
  // the first day of the range closes with the opening balance.
  void totals() override {
    if (pages.firstPage()) pages.zei = 1;
    closeDay();
    storeBalances();
  }

  // Esc at a new sheet ends the print there: the sheets printed are handed
  // over and the user learns which days' balances the next print finds.
  void leaveAtPrompt() override {
    const std::optional<rt::Date> lastClosed =
        closed_.empty() ? std::nullopt : std::optional<rt::Date>(closed_.back().first);
    storeBalances();
    if (!pages.onScreen()) {
      pages.end();
      rt::console::Console& console = rt::console::console();
      console.clear();
      console.write(10, 5, "Druck abgebrochen.");
      console.write(11, 5,
                    lastClosed ? std::string("Tages-Endbeträge gespeichert bis zum "_cp850) + lastClosed->text() + "."
                               : std::string("Keine Tages-Endbeträge gespeichert."_cp850));
      rt::console::pause(console, " Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
    }
    Sheet::leaveAtPrompt();
  }

 private:
  static const rt::db::WorkArea& entries() { return rt::db::area(kEntryArea); }
  static rt::Date date() { return entries().get("DATUM").date(); }
  static double receipt() { return entries().get(shell::settingText(var::e_n)).num(); }
  static double payment() { return entries().get(shell::settingText(var::a_g)).num(); }

  // The balance stored for the nearest of the days before the first.
  double openingBalance() const {
    rt::db::WorkArea& balances = rt::db::area(kBalanceArea);
    for (int back = 1; back <= kDaysBack; ++back)
      if (balances.seek(rt::Value(dayKey(from_ - back)), false))
        return balances.get(shell::settingText(var::b_g)).num();
    return 0;
  }

  void closeDay() {
    write(print::ListLine().text(0, "Endsumme / " + shell::settingText(var::w_g)).figure(57, 9, balance_), 2);
    closed_.emplace_back(day_, balance_);
  }

  // The balances of the days closed are stored together once the lines are
  // printed, left at a page prompt too: all of them or none, and locked only
  // while they are written, so that other stations need not wait.
  void storeBalances() {
    if (closed_.empty()) return;
    const std::string what = std::string("Tages-Endbeträge des Kassenbuchs vom "_cp850) + closed_.front().first.text() +
                             " bis " + closed_.back().first.text();
    static_cast<void>(tables::storeWhole(what, [this] {
      for (const auto& [day, balance] : closed_) storeBalance(day, balance);
      return true;
    }));
    closed_.clear();
  }

  static void storeBalance(const rt::Date& day, double balance) {
    rt::db::SelectScope selected(kBalanceArea);
    rt::db::WorkArea& balances = rt::db::current();
    const bool found = balances.seek(rt::Value(dayKey(day)), false);
    const std::optional<rt::db::RecordLock> lock = found ? tables::lockedRecord() : tables::appendedRecord();
    if (!lock) return;
    if (!found) balances.put("DATUM", day);
    shell::EURODRBU(balance);
    balances.commit();
  }

  rt::Date from_ = rt::today();
  rt::Date to_ = rt::today();
  rt::Date day_;
  double balance_ = 0;
  std::vector<std::pair<rt::Date, double>> closed_;
};

}  // namespace

void DRBUCH() { runReport<CashBook>(); }

}  // namespace reports

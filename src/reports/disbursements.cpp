#include <string>

#include "print/print_state.h"
#include "reports/internal/selection.h"
#include "reports/internal/sheet.h"
#include "reports/internal/value_names.h"
#include "reports/reports.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using namespace rt::literals;

// The bought-in order lines not marked as paid, from a case on.
class Disbursements : public Sheet {
 public:
  Disbursements() : Sheet("S.8  ", "Übersicht offene Auslagen"_cp850) {}

 protected:
  bool printerFirst() const override { return true; }

  // A case without order lines is refused.
  void select() override {
    openCaseSet("1010000", false);
    rt::db::WorkArea& lines = orderLines();
    askStartNumber(lines, "ohne Eingabe der Auftrags-Nr = anzeigen alle",
                   [&lines](double number) { return lines.seek(rt::Value(caseKey(number)), false); });
  }

  rt::db::WorkArea& open() override { return orderLines(); }

  bool pageBeforeTests() const override { return true; }

  Verdict test() override {
    const rt::db::WorkArea& line = orderLines();
    return line.get("KENNZ").text().starts_with("2") && !line.get("KZBEZ").text().starts_with("b") ? Verdict::List
                                                                                                   : Verdict::Pass;
  }

  void head(int page) override {
    const std::string currency = shell::settingText(var::w_g);
    print::writePageHead(
        {.title = "Offene Auslagen / " + currency,
         .titleRule = 21,
         .heads = {{5, 1, "Auftr"}, {5, 8, "Name"}, {5, 20, "Bezeichnung"}, {5, 60, "Betrag/" + currency}},
         .ruleLength = 67},
        page);
  }

  void lines() override {
    const rt::db::WorkArea& line = orderLines();
    const double order = line.get("AUFTRNR").num();
    rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
    cases.seek(rt::Value(caseKey(order)), false);
    const double owed = line.get(shell::settingText(var::b_g)).num();
    write(print::ListLine()
              .text(1, caseKey(order))
              .text(8, cases.get("NAME").text().substr(0, 10))
              .text(20, line.get("BEZEICHF1").text())
              .figure(60, 8, owed)
              .text(69, line.get("KZBEZ").text()));
    total_ = rt::toCents(total_ + owed);
  }

  // With nothing listed the total stands at the top of the page.
  void totals() override {
    if (pages.firstPage()) pages.zei = 1;
    write(print::ListLine().text(20, "Gesamtsumme/" + shell::settingText(var::w_g)).figure(60, 8, total_), 2);
  }

 private:
  static rt::db::WorkArea& orderLines() { return rt::db::area(tables::kOrderLineArea); }

  double total_ = 0;
};

}  // namespace

void DROFF() { runReport<Disbursements>(); }

}  // namespace reports

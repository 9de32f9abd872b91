#include <array>
#include <cmath>
#include <string>

#include "print/print_state.h"
#include "reports/internal/selection.h"
#include "reports/internal/sheet.h"
#include "reports/internal/value_names.h"
#include "reports/reports.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using namespace rt::literals;
using print::Sage;

// One line an order of a range: own and bought-in services, payments and
// the balance; the totals at the end. The open-balance list fills in only
// the orders whose balance is open.
// Where the amounts of each column end: an order's and totals that fit
// there, and totals of up to 12 characters (-99999999.99) a blank apart.
constexpr std::array kOrderColumnEnds = {37, 47, 57, 67, 77};
constexpr std::array kWideColumnEnds = {25, 38, 51, 64, 77};
constexpr int kWideColumnWidth = 12;

std::array<std::string, 5> columnHeads() {
  const std::string currency = shell::settingText(var::w_g);
  return {"EL-" + currency, "FL-" + currency, "Gesamt", std::string("Eingänge"_cp850), "Saldo"};
}

print::ListLine totalsLine(const double (&figures)[5], const std::array<int, 5>& ends, int width) {
  print::ListLine line;
  line.text(1, "Summen");
  for (std::size_t n = 0; n < ends.size(); ++n) line.figure(ends[n] + 1 - width, width, figures[n]);
  return line;
}

class Turnover : public Sheet {
 public:
  Turnover(bool contracts, bool openOnly)
      : Sheet(openOnly ? "2.8  " : "2.7  ", openOnly ? "Umsatz - offene Beträge"_cp850 : "Umsatz-Liste"),
        contracts_(contracts),
        openOnly_(openOnly) {
    if (openOnly) {
      pages.prompt = " Weiter mit ENTER ...";
      pages.leaveAtPrompt = false;
    } else {
      pages.prompt = " Weiter mit ENTER .../ Abbrechen mit F10 ";
    }
  }

 protected:
  void leaveAtChoice() override { rt::console::console().clear(); }
  // The menu's next pass finds the tables as they were.
  void leaveAtPrompt() override {}

  // Asked until confirmed with j.
  void select() override {
    rt::console::Console& console = rt::console::console();
    std::string confirmed = " ";
    const int confirmRow = openOnly_ ? 20 : 21;
    while (confirmed != "j" && confirmed != "J") {
      Sage(17, 19, "von Auftr-Nr ");
      console.addField(17, 33, shell::bindText(from_));
      Sage(18, 19, "bis Auftr-Nr ");
      console.addField(18, 33, shell::bindText(to_));
      console.read();
      Sage(confirmRow, 19, "Alle Eingaben O.K.");
      console.addField(confirmRow, 38, shell::bindText(confirmed));
      console.read();
      // Answered, the question goes before the fields are edited again.
      console.clear(confirmRow, 19, confirmRow, 38);
    }
  }

  // A number typed from the left is sought by its value too; one beyond
  // the last order lists nothing.
  rt::db::WorkArea& open() override {
    openCaseSet("1110000", contracts_);
    rt::db::WorkArea& lines = orderLines();
    if (!rt::trim(from_).empty()) lines.seek(rt::Value(caseKey(rt::expr::val(from_).value)), true);
    bounded_ = !rt::trim(to_).empty();
    last_ = rt::expr::val(to_).value;
    // A walk over every order line: its fields, and those of the tables
    // each order seeks in, by their places.
    numberField_ = lines.fieldPos("AUFTRNR");
    kindField_ = lines.fieldPos("KENNZ");
    sectionField_ = lines.fieldPos("RN");
    amountField_ = lines.fieldPos(shell::settingText(var::b_g));
    const rt::db::WorkArea& payments = rt::db::area(tables::kInsuranceLineArea);
    paymentOrderField_ = payments.fieldPos("AUFTRNR");
    paidField_ = payments.fieldPos(shell::settingText(var::b_b_g));
    nameField_ = rt::db::area(tables::kCaseArea).fieldPos("NAME");
    return lines;
  }

  // Every line the loop lists passes here first: its order number is read
  // once, for the test, the control break and what follows the lines.
  Verdict test() override {
    current_ = orderLines().numericValue(numberField_).value;
    return bounded_ && current_ > last_ ? Verdict::Stop : Verdict::List;
  }

  void beforePage() override {
    if (!pages.firstPage() && current_ != order_) closeOrder();
  }

  void head(int page) override {
    const std::array<std::string, 5> heads = columnHeads();
    print::writePageHead({.title = "Umsatz-Statistik / " + shell::settingText(var::w_g),
                          .titleColumn = 13,
                          .titleRule = 22,
                          .heads = {{5, 1, "Auftr"},
                                    {5, 8, "Name"},
                                    {5, 30, heads[0]},
                                    {5, 40, heads[1]},
                                    {5, 52, heads[2]},
                                    {5, 60, heads[3]},
                                    {5, 73, heads[4]}},
                          .ruleLength = 78},
                         page);
  }

  // A line of section 4 counts nowhere.
  void lines() override {
    const rt::db::WorkArea& line = orderLines();
    if (line.characterText(sectionField_).starts_with("4")) return;
    const double value = line.numericValue(amountField_).value;
    if (line.characterText(kindField_).starts_with("1")) {
      own_ = rt::toCents(own_ + value);
      totalOwn_ = rt::toCents(totalOwn_ + value);
    } else {
      boughtIn_ = rt::toCents(boughtIn_ + value);
      totalBoughtIn_ = rt::toCents(totalBoughtIn_ + value);
    }
  }

  void afterLines() override {
    order_ = current_;
    read_ = true;
  }

  // With nothing listed the totals stand at the top of the page. Each
  // column's amounts end ten columns after the one before, so that totals up
  // to 999999.99 keep a blank between them on one line under the page's heads.
  // Larger ones take wider columns under heads of their own in the row
  // above, which the line has room for without the name.
  void totals() override {
    if (pages.firstPage()) pages.zei = 1;
    if (read_) closeOrder();
    const double figures[] = {totalOwn_, totalBoughtIn_, total_, totalPaid_, totalBalance_};
    print::ListLine line = totalsLine(figures, kOrderColumnEnds, 10);
    if (line.rows() == 1) return write(line, 2);
    print::ListLine heads;
    const std::array<std::string, 5> texts = columnHeads();
    for (std::size_t n = 0; n < texts.size(); ++n) {
      const std::string head = rt::trimRight(texts[n]);
      heads.text(kWideColumnEnds[n] + 1 - static_cast<int>(head.size()), head);
    }
    write(heads);
    write(totalsLine(figures, kWideColumnEnds, kWideColumnWidth));
  }

  void finish() override { shell::endAction(); }

 private:
  static rt::db::WorkArea& orderLines() { return rt::db::area(tables::kOrderLineArea); }

  // The order's line; in the open-balance list its number alone when the
  // balance is within two cents, the whole line otherwise.
  void closeOrder() {
    print::ListLine line;
    line.text(1, rt::expr::strZero(rt::Number{order_}, 6, 0));
    const double total = rt::toCents(own_ + boughtIn_);
    const double paid = payments();
    const double balance = rt::toCents(total - paid);
    if (!openOnly_ || std::abs(balance) > 0.02) {
      rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
      cases.seek(rt::Value(caseKey(order_, contracts_)), false);
      line.text(8, cases.characterText(nameField_).substr(0, 20))
          .figure(29, 9, own_)
          .figure(39, 9, boughtIn_)
          .figure(49, 9, total)
          .figure(58, 10, paid)
          .figure(68, 10, balance);
      total_ = rt::toCents(total_ + total);
      totalPaid_ = rt::toCents(totalPaid_ + paid);
      totalBalance_ = rt::toCents(totalBalance_ + balance);
    }
    write(line);
    own_ = 0;
    boughtIn_ = 0;
  }

  // What the order's insurance lines were paid.
  double payments() const {
    rt::db::WorkArea& lines = rt::db::area(tables::kInsuranceLineArea);
    double paid = 0;
    for (lines.seek(rt::Value(caseKey(order_)), false);
         !lines.eof() && lines.numericValue(paymentOrderField_).value == order_; lines.skip())
      paid = rt::toCents(paid + lines.numericValue(paidField_).value);
    return paid;
  }

  bool contracts_;
  bool openOnly_;
  std::string from_ = std::string(6, ' ');
  std::string to_ = std::string(6, ' ');
  bool bounded_ = false;
  double last_ = 0;
  int numberField_ = 0;
  int kindField_ = 0;
  int sectionField_ = 0;
  int amountField_ = 0;
  int paymentOrderField_ = 0;
  int paidField_ = 0;
  int nameField_ = 0;
  double current_ = 0;
  double order_ = 0;
  bool read_ = false;
  double own_ = 0;
  double boughtIn_ = 0;
  double totalOwn_ = 0;
  double totalBoughtIn_ = 0;
  double total_ = 0;
  double totalPaid_ = 0;
  double totalBalance_ = 0;
};

}  // namespace

void DRUMS(bool contracts) { runReport<Turnover>(contracts, false); }

void DRUMS0(bool contracts) { runReport<Turnover>(contracts, true); }

}  // namespace reports

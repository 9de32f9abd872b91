#include <optional>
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
    start_ = askStartNumber("ohne Eingabe der Auftrags-Nr = anzeigen alle", from);
  }

  // A walk over every order line from the case asked for: its fields, and
  // the case's name, by their places.
  rt::db::WorkArea& open() override {
    rt::db::WorkArea& lines = orderLines();
    if (!start_ || !from(*start_)) lines.goTop();
    numberField_ = lines.fieldPos("AUFTRNR");
    kindField_ = lines.fieldPos("KENNZ");
    paidMarkField_ = lines.fieldPos("KZBEZ");
    labelField_ = lines.fieldPos("BEZEICHF1");
    amountField_ = lines.fieldPos(shell::settingText(var::b_g));
    nameField_ = rt::db::area(tables::kCaseArea).fieldPos("NAME");
    return lines;
  }

  bool pageBeforeTests() const override { return true; }

  Verdict test() override {
    const rt::db::WorkArea& line = orderLines();
    return line.characterText(kindField_).starts_with("2") && !line.characterText(paidMarkField_).starts_with("b")
               ? Verdict::List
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
    const double order = line.numericValue(numberField_).value;
    const double owed = line.numericValue(amountField_).value;
    write(print::ListLine()
              .text(1, caseKey(order))
              .text(8, caseName(order))
              .text(20, line.characterText(labelField_))
              .figure(60, 8, owed)
              .text(69, line.characterText(paidMarkField_)));
    total_ = rt::toCents(total_ + owed);
  }

  // With nothing listed the total stands at the top of the page.
  void totals() override {
    if (pages.firstPage()) pages.zei = 1;
    write(print::ListLine().text(20, "Gesamtsumme/" + shell::settingText(var::w_g)).figure(60, 8, total_), 2);
  }

 private:
  static rt::db::WorkArea& orderLines() { return rt::db::area(tables::kOrderLineArea); }
  static bool from(double number) { return orderLines().seek(rt::Value(caseKey(number)), false); }

  // An order's lines follow each other: its case is sought once for them all.
  const std::string& caseName(double order) {
    if (order != namedOrder_) {
      rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
      cases.seek(rt::Value(caseKey(order)), false);
      name_ = cases.characterText(nameField_).substr(0, 10);
      namedOrder_ = order;
    }
    return name_;
  }

  int numberField_ = 0;
  int kindField_ = 0;
  int paidMarkField_ = 0;
  int labelField_ = 0;
  int amountField_ = 0;
  int nameField_ = 0;
  double namedOrder_ = -1;
  std::string name_;
  double total_ = 0;
  std::optional<double> start_;
};

}  // namespace

void DROFF() { runReport<Disbursements>(); }

}  // namespace reports

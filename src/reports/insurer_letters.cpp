/*
 * Lists the insurance lines of a range of cases, or the payments for contracts, with a sum after
 * each case and a grand total. open() places the walk at the first wanted case and test() ends it
 * past the last one. For each listed line the sum of the previous case is written before the new
 * line, and the new amount is added afterwards. This works because the lines of a case follow each
 * other. The settings decide which currency's amount field is read.
 */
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

// The insurance lines of a range of cases, a total after each case.
class InsurerLetters : public Sheet {
 public:
  // The flag chooses the set of insurance lines opened as well as the title.
  explicit InsurerLetters(bool contracts)
      : Sheet("2.3  ", "Übersicht Versicherungs-Anschreiben"_cp850), contracts_(contracts) {}

 protected:
  void leaveAtChoice() override { rt::console::console().clear(); }

  void select() override {
    rt::console::Console& console = rt::console::console();
    Sage(17, 16, "von Auftrags-Nr ");
    console.addField(17, 33, shell::bindText(from_));
    Sage(18, 16, "bis Auftrags-Nr ");
    console.addField(18, 33, shell::bindText(to_));
    Sage(19, 16, "Werden keine Auftrags-Nr eingegeben = Anz/Dr alle");
    console.read();
  }

  // A number typed from the left is sought by its value too; a case
  // without lines starts at the next one.
  rt::db::WorkArea& open() override {
    openCaseSet("0100000", contracts_);
    rt::db::WorkArea& lines = rt::db::area(tables::kInsuranceLineArea);
    // The key is built from the number's value, so "120" and "   120" find the same place. Typing
    // 115 when there is no such case lands on 120. With the lower end blank the walk starts where
    // the table stands after opening.
    if (!blank(from_)) lines.seek(rt::Value(caseKey(first(), false)), true);
    return lines;
  }

  // A range only when both ends are given.
  Verdict test() override {
    // With just one end given nothing is tested here. A lower end still works through the starting
    // place chosen in open(), whereas an upper end alone has no effect and the whole table is
    // listed.
    if (blank(from_) || blank(to_)) return Verdict::List;
    const double number = caseNumber();
    if (number < first()) return Verdict::Pass;
    // Case numbers rise along the walk, so the first one above the upper end finishes it. A range
    // from 130 to 120 stops at its first line.
    return number > rt::expr::val(to_).value ? Verdict::Stop : Verdict::List;
  }

  void beforePage() override {
    // caseSum_ still holds the previous case at this point, as afterLines() has not yet added the
    // current line. Before the first page there is no previous case to total.
    if (pages.firstPage() || caseNumber() == shownCase_) return;
    caseTotal("Summe Auftr");
    // Leaves an empty row between the sum and the next case.
    next();
  }

  void head(int page) override {
    const std::string currency = shell::settingText(var::w_g);
    print::writePageHead(
        {.title = std::string("Übersicht "_cp850) +
                  std::string(contracts_ ? "Zahlungen für Vorverträge"_cp850 : "Versicherungs-Anschreiben"),
         .titleColumn = 13,
         .titleRule = 35,
         .heads = {{5, 1, "Auftr"},
                   {5, 8, "VKZ"},
                   {5, 14, "Name der Versich."},
                   {5, 35, "Erf-Datum"},
                   {5, 48, "Bez-" + currency},
                   {5, 57, "Bez-Dat."}},
         .ruleLength = 68},
        page);
  }

  void lines() override {
    const rt::db::WorkArea& line = lineArea();
    write(print::ListLine()
              .figure(1, 6, caseNumber(), 0)
              .text(8, line.get("VERSKZ").text())
              .text(14, line.get("NAME1").text())
              .fixed(35, line.get("ERF_DATUM"))
              .figure(46, 10, paid())
              .fixed(57, line.get("BEZ_AM")));
  }

  void afterLines() override {
    // Rounding to cents after each addition keeps the small errors of binary fractions from
    // building up over a long list.
    caseSum_ = rt::toCents(caseSum_ + paid());
    total_ = rt::toCents(total_ + paid());
    // Has to be set after the line is written: beforePage() recognises a new case by comparing
    // with this number.
    shownCase_ = caseNumber();
  }

  // With nothing listed the closing lines start at the top of the page.
  void totals() override {
    // From position 1 the dashes fall on row 2, the case sum on row 3 and the grand total on row
    // 5.
    if (pages.firstPage()) pages.zei = 1;
    const std::string currency = shell::settingText(var::w_g);
    // The last case has no following case to trigger its sum, so it is written here, with the
    // currency in its caption.
    caseTotal("Summe Auftr / " + currency);
    write(print::ListLine().text(1, "Summe GESAMT / " + currency).figure(45, 11, total_), 2);
  }

 private:
  static bool blank(const std::string& typed) { return rt::trim(typed).empty(); }
  static const rt::db::WorkArea& lineArea() { return rt::db::area(tables::kInsuranceLineArea); }
  static double caseNumber() { return lineArea().get("AUFTRNR").num(); }
  // The field's name comes from the settings, so the same code reads the mark or the euro amount.
  static double paid() { return lineArea().get(shell::settingText(var::b_b_g)).num(); }
  double first() const { return rt::expr::val(from_).value; }

  void caseTotal(const std::string& caption) {
    Sage(next(), 1, std::string(68, '-'));
    // Eleven characters from column 45 end in column 55, just like the ten from column 46 in the
    // lines above; sums stay aligned and have room for one more digit.
    write(print::ListLine().text(1, caption).figure(45, 11, caseSum_));
    // Clears the sum for the next case; total_ runs on separately.
    caseSum_ = 0;
  }

  bool contracts_;
  std::string from_ = std::string(6, ' ');
  std::string to_ = std::string(6, ' ');
  double shownCase_ = 0;
  double caseSum_ = 0;
  double total_ = 0;
};

}  // namespace

void DRVUEB(bool contracts) { runReport<InsurerLetters>(contracts); }

}  // namespace reports

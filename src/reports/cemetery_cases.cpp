/*
 * Lists burial cases by cemetery, limited to names beginning with a typed text and, if wanted, to
 * months and a year of death. The choices are read first, then the case set is opened, sorted by
 * cemetery and positioned at the first match. From there test() passes over cases outside the
 * limits and ends the list at the first name that no longer matches. Each case listed takes a
 * block of at least three rows.
 */
#include <optional>
#include <string>

#include "print/print_state.h"
#include "reports/internal/scratch_index.h"
#include "reports/internal/selection.h"
#include "reports/internal/sheet.h"
#include "reports/reports.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using namespace rt::literals;
using print::Sage;

// The cases of the cemeteries whose names begin with a text, by cemetery.
class CemeteryCases : public Sheet {
 public:
  CemeteryCases() : Sheet("  ", "Übersicht Best-Fälle nach Friedhöfen"_cp850) {}

 protected:
  void leaveAtChoice() override { rt::console::console().clear(); }

  void select() override {
    rt::console::Console& console = rt::console::console();
    // These are bound to the fields and filled by read(), so they can be turned into numbers only
    // after it.
    std::string firstMonth(2, ' ');
    std::string lastMonth(2, ' ');
    std::string year(4, ' ');
    Sage(17, 15, "    Friedhof ");
    console.addField(17, 29, shell::bindText(cemetery_));
    Sage(18, 15, "    von Monat = ");
    console.addField(18, 32, shell::bindText(firstMonth));
    Sage(19, 15, "    bis Monat = ");
    console.addField(19, 32, shell::bindText(lastMonth));
    Sage(20, 15, "        Jahr  = ");
    console.addField(20, 32, shell::bindText(year));
    console.read();
    // The field pads the name with blanks. Left on, they would have to match too, and Wald would
    // not find Waldfriedhof.
    cemetery_ = rt::trimRight(cemetery_);
    firstMonth_ = static_cast<int>(rt::expr::val(firstMonth).value);
    lastMonth_ = static_cast<int>(rt::expr::val(lastMonth).value);
    year_ = static_cast<int>(rt::expr::val(year).value);
  }

  rt::db::WorkArea& open() override {
    openCaseSet("1000000", false);
    rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
    // Sorted by name, the cases with a common beginning stand together, which lets the seek find
    // the first and test() stop after the last.
    order_.emplace(cases, "temp", "beifried");
    cases.seek(rt::Value(cemetery_), false);
    return cases;
  }

  bool testsBeforeDeleted() const override { return true; }

  // The months and the year limit the date of death shown; a bound left
  // blank sets no limit, and a case without the date is outside any.
  Verdict test() override {
    // Stop ends the whole list, while Pass below only skips one case. With nothing typed the
    // beginning is empty and fits every name, so the list runs through all cemeteries.
    if (!cases().get("BEIFRIED").text().starts_with(cemetery_)) return Verdict::Stop;
    // Without any limit the date isn't looked at, so cases with no date of death are listed as
    // well.
    if (year_ == 0 && firstMonth_ == 0 && lastMonth_ == 0) return Verdict::List;
    const rt::Date died = cases().get("GESTORBEN").date();
    // Each limit counts by itself. With months 3 to 5 and 2023, a death in April 2023 is listed
    // and one in June passed over; without the year, April of any year is listed.
    const bool outside = died.empty() || (year_ != 0 && died.year() != year_) ||
                         (firstMonth_ != 0 && died.month() < firstMonth_) ||
                         (lastMonth_ != 0 && died.month() > lastMonth_);
    return outside ? Verdict::Pass : Verdict::List;
  }

  void head(int page) override {
    print::writePageHead({.title = std::string("Übersicht Bestattungs-Fälle nach Friedhöfen"_cp850),
                          .titleColumn = 12,
                          .titleRule = 43,
                          .heads = {{5, 10, "Friedhof"}, {5, 25, "Verstorbener"}, {5, 50, "gestorben"}},
                          .ruleLength = 74},
                         page);
  }

  void lines() override {
    const rt::db::WorkArea& c = cases();
    // A cemetery's name goes on below in its column, so the case takes a row more.
    const print::ListLine deceased =
        print::ListLine()
            .wrapped(10, c.get("BEIFRIED").text())
            .text(25, rt::joinedParts(", ", {c.get("NAME").text(), c.get("VORNAME").text()}))
            .fixed(50, c.get("GESTORBEN"));
    // Two further rows, the contact and the address, follow the first line. A name wrapped over
    // two rows thus asks for 2 + 2 = 4 rows, so that no case is torn apart by a page end.
    keepTogether(deceased.rows() + 2);
    write(deceased);
    write(print::ListLine()
              .text(10, "Ansp.-Partner:")
              .text(25, rt::joinedParts(", ", {c.get("ANSP_NAME").text(), c.get("ANSP_VNAME").text()})));
    write(print::ListLine().text(25, rt::joinedParts(", ", {c.get("ANSP_STR").text(), c.get("ANSP_ORT").text()})));
    next();
  }

 private:
  // Fetched by its number, so the cases are found whichever area is the current one.
  static const rt::db::WorkArea& cases() { return rt::db::area(tables::kCaseArea); }

  std::string cemetery_ = std::string(10, ' ');
  int firstMonth_ = 0;
  int lastMonth_ = 0;
  int year_ = 0;
  ScratchOrder order_;
};

}  // namespace

void DRFRIED() { runReport<CemeteryCases>(); }

}  // namespace reports

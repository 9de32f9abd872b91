/*
 * Prints four statistics over a range of case numbers: three count the codes found in one field,
 * the fourth counts cases per cemetery. The shared base asks for the range, tests each case
 * against it and writes the heading block, while the derived classes tally in lines() and finish
 * in totals(). The code counts write nothing until the walk is over. The cemetery count writes as
 * it goes and depends on the cases arriving sorted by cemetery. Its row position lives in the
 * shared pages.zei.
 */
#include <array>
#include <optional>
#include <string>

#include "print/print_state.h"
#include "reports/internal/formats.h"
#include "reports/internal/scratch_index.h"
#include "reports/internal/selection.h"
#include "reports/internal/sheet.h"
#include "reports/reports.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using namespace rt::literals;
using print::Sage;

// The last row that may still carry a cemetery line on paper; row 60 itself is used.
constexpr int kLastSheetRow = 60;

// The cases of a range of numbers counted, without pages: the printer starts
// first and is off while the range is asked.
class Counting : public Sheet {
 protected:
  Counting(std::string_view unr, std::string_view ueb, std::string_view heading, std::size_t rule)
      : Sheet(unr, ueb), heading_(heading), rule_(rule) {}

  bool printerFirst() const override { return true; }

  // The typed text lands in from_ and to_, which test() and headingBlock() read later, so the
  // range has to be asked before the walk begins.
  void select() override {
    rt::console::Console& console = rt::console::console();
    Sage(5, 10, "von Auftrags-Nr ");
    console.addField(5, 27, shell::bindText(from_));
    Sage(6, 10, "bis Auftrags-Nr ");
    console.addField(6, 27, shell::bindText(to_));
    console.read();
  }

  Verdict test() override {
    const double number = cases().get("AUFTRNR").num();
    // Both ends belong to the range. A blank end has the value 0, so leaving the lower one blank
    // starts at the beginning, while leaving the upper one blank shuts out all positive numbers.
    return rt::expr::val(from_).value <= number && number <= rt::expr::val(to_).value ? Verdict::List : Verdict::Pass;
  }

  bool paged() const override { return false; }
  void head(int) override {}

  // Uses the fixed rows 5 to 8, so whatever follows has to start below them: the code counts at
  // row 10, the cemeteries at row 11.
  void headingBlock() {
    Sage(5, 10, heading_ + rt::today().text());
    Sage(6, 10, std::string(rule_, '='));
    Sage(7, 10, "von Auftrnr: " + from_);
    Sage(8, 10, "bis Auftrnr: " + to_);
  }

  static const rt::db::WorkArea& cases() { return rt::db::area(tables::kCaseArea); }

 private:
  std::string heading_;
  std::size_t rule_;
  std::string from_ = std::string(6, ' ');
  std::string to_ = std::string(6, ' ');
};

// Both members are views, so the text behind them must outlive the report that holds the code.
struct Code {
  std::string_view code;
  std::string_view caption;
};

// How many cases carry each of three codes of a field.
class CodeCount : public Counting {
 public:
  CodeCount(std::string_view unr, std::string_view ueb, std::string_view heading, std::size_t rule, const char* field,
            std::array<Code, 3> codes)
      : Counting(unr, ueb, heading, rule), field_(field), codes_(codes) {}

 protected:
  rt::db::WorkArea& open() override {
    openCaseSet("1000000", false);
    return rt::db::area(tables::kCaseArea);
  }

  bool writesWhileWalking() const override { return false; }

  void lines() override {
    const std::string code = cases().get(field_).text();
    // The comparison is by beginning and is case-sensitive: "oa" does not count as OA. The first
    // code that fits takes the case, so where one code begins another, the longer one would have
    // to stand first.
    for (std::size_t i = 0; i < codes_.size(); ++i)
      if (code.starts_with(codes_[i].code)) {
        ++counts_[i];
        break;
      }
  }

  void totals() override {
    // The question for the range is still on the console and has to go before the heading is
    // written over the same rows.
    rt::console::console().clear();
    headingBlock();
    for (std::size_t i = 0; i < codes_.size(); ++i)
      Sage(10 + 2 * static_cast<int>(i), 10, number(counts_[i], 5) + std::string(codes_[i].caption));
    // Extends the output to row 15, which on paper becomes a last, empty row.
    Sage(15, 10, " ");
  }

 private:
  const char* field_;
  std::array<Code, 3> codes_;
  std::array<double, 3> counts_ = {};
};

// How many cases each cemetery received, one line a cemetery; cases whose
// cemetery is blank count nowhere.
class CemeteryCount : public Counting {
 public:
  CemeteryCount() : Counting("S.6  ", "Statistik Friedhof", "STATISTIK - FRIEDHÖFE   "_cp850, 32) {}

 protected:
  rt::db::WorkArea& open() override {
    rt::db::select(tables::kCaseArea);
    tables::DBaufmachen("BEST", "", "S");
    rt::db::WorkArea& cases = rt::db::current();
    // Brings the cases of one cemetery together. lines() compares a case just with the one before
    // it, so unsorted cases would give several lines for the same cemetery. The walk must then
    // start at the top of this new order.
    order_.emplace(cases, "xtemp8", "beifried");
    cases.goTop();
    // The heading ends on row 8. Setting the position to 10 puts the first cemetery on row 11.
    pages.zei = 10;
    headingBlock();
    return cases;
  }

  void lines() override {
    const std::string cemetery = cases().get("BEIFRIED").text();
    // Asks about the previous cemetery, not the current one. The initial blank therefore matches
    // the blank cemeteries sorted to the front, and the first named one starts its count at 1
    // without writing a line for them.
    const bool counts = !cemetery_.starts_with(" ");
    if (cemetery.starts_with(cemetery_)) {
      if (counts) ++cases_;
    } else {
      if (counts) cemeteryLine();
      cases_ = 1;
    }
    cemetery_ = cemetery;
  }

  // A line is written when the next cemetery appears; the last one has no successor and gets its
  // line here.
  void totals() override { cemeteryLine(); }

 private:
  // On the screen a pause after row 23 and the next line on row 2; on paper
  // a new sheet where a line would fall below its last row.
  void cemeteryLine() {
    // Starting on row 11, the first sheet takes 50 cemeteries up to row 60. The 51st finds 60 + 1
    // > 60, and the position 1 then puts it on row 2 of the new sheet.
    if (!pages.onScreen() && pages.zei + 1 > kLastSheetRow) {
      print::NeueSeite();
      pages.zei = 1;
    }
    Sage(next(), 10, number(cases_, 5) + "  " + cemetery_);
    // The 13th cemetery fills row 23 and brings the pause; after the screen is cleared, the 14th
    // stands on row 2.
    if (pages.onScreen() && pages.zei >= 23) {
      rt::console::pause(rt::console::console(), "          Weiter mit ENTER...");
      rt::console::console().clear();
      pages.zei = 1;
    }
  }

  std::string cemetery_ = " ";
  double cases_ = 0;
  ScratchOrder order_;
};

}  // namespace

void DRBSTAT1() {
  runReport<CodeCount>("S.3  ", "Statistik Bestattungs-Fälle"_cp850, "STATISTIK - AUFBAHRUNGEN    ", 36, "KZOFFGE",
                       std::array<Code, 3>{{{"OA", "  OA  offene Aufbahrungen"},
                                            {"GK", "  GK  geschlossene Aufbahrungen komplett"},
                                            {"GE", "  GE  geschlossene Aufbahrungen eigene Kleidung"}}});
}

void DRBSTAT2() {
  runReport<CodeCount>(
      "S.4  ", "Statistik Wohng/KH/Heim", "STATISTIK - WOHNUNG/KH/HEIM   ", 39, "KZWO",
      std::array<Code, 3>{
          {{"W", "  in der Wohnung gestorben"}, {"K", "  im Krankenhaus gestorben"}, {"H", "  im Heim gestorben"}}});
}

void DRBSTAT3() {
  runReport<CodeCount>(
      "S.5  ", "Statistik Sterbe-Ort", "STATISTIK - STERBEORT   ", 32, "KZORT",
      std::array<Code, 3>{
          {{"O", "  in Quellbrunn gestorben"}, {"B", "  im Kestorf gestorben"}, {"A", "  auswärts gestorben"_cp850}}});
}

void DRBSTAT4() { runReport<CemeteryCount>(); }

}  // namespace reports

/*
 * Prints the cases or, when asked for, the contracts in the order of their numbers, from a number
 * the user may give. CaseList opens the set, asks for the number and finds the first record;
 * ShortList and FromToday decide on the layout, and FromToday also on which records are listed.
 * The small accessors read whatever record the case area stands on, so they are valid only while a
 * record is current there.
 */
#include <optional>
#include <string>

#include "print/print_state.h"
#include "reports/internal/selection.h"
#include "reports/internal/sheet.h"
#include "reports/reports.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using namespace rt::literals;
using print::Sage;

// The cases, or the contracts, from a case number on: the printer starts
// first and is off while the number is asked.
class CaseList : public Sheet {
 protected:
  CaseList(bool contracts, std::string_view unr, std::string_view ueb, std::string_view hint)
      : Sheet(unr, ueb), contracts_(contracts), hint_(hint) {}

  bool printerFirst() const override { return true; }

  void select() override {
    // Has to come before the question, because the check passed to askStartNumber() seeks in this
    // set.
    openCaseSet("1000000", contracts_);
    start_ = askStartNumber(hint_, [this](double number) { return from(number); });
    numberGiven_ = start_.has_value();
  }

  rt::db::WorkArea& open() override {
    rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
    // from() does more than test: when it succeeds, the area already stands on the first case to
    // print. The top is taken when no number was given or no case lies at or after it; start_ is
    // tested first because an empty one must not be dereferenced.
    if (!start_ || !from(*start_)) cases.goTop();
    return cases;
  }

  std::string title() const { return std::string(contracts_ ? "Vorverträge"_cp850 : "Bestattungs-Fälle"_cp850); }

  static const rt::db::WorkArea& cases() { return rt::db::area(tables::kCaseArea); }
  static std::string deceased() {
    return rt::joinedParts(" ", {cases().get("VORNAME").text(), cases().get("NAME").text()});
  }
  // Fills up with zeros to six places, so 3 becomes "000003".
  static std::string number() { return rt::expr::strZero(cases().get("AUFTRNR").numberWithFormat(), 6, 0); }

  // Lets FromToday drop its date test once a number was typed.
  bool numberGiven_ = false;

 private:
  // The cases from the number on; false where none is.
  bool from(double number) const {
    rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
    // The seek settles for the next higher key when the number itself is missing: with cases 1, 2
    // and 5, asking for 3 stops at 5, and asking for 9 runs to the end and gives false.
    cases.seek(rt::Value(caseKey(number, contracts_)), true);
    return !cases.eof();
  }

  bool contracts_;
  std::string hint_;
  std::optional<double> start_;
};

class ShortList : public CaseList {
 public:
  explicit ShortList(bool contracts)
      : CaseList(contracts, "2.1  ", "Übersicht Bestattungs-Fälle"_cp850,
                 "ohne Eingabe der Auftrags-Nr = anzeigen alle") {}

 protected:
  void head(int page) override {
    print::writePageHead({.title = title(),
                          .titleRule = 17,
                          .heads = {{5, 1, "Name"}, {5, 43, "Best-Dat"}, {5, 54, "Auftr-Nr"}},
                          .ruleLength = 64},
                         page);
  }

  void lines() override {
    write(print::ListLine().text(1, deceased()).fixed(43, cases().get("BEERD_DAT")).text(54, number()));
  }
};

class FromToday : public CaseList {
 public:
  explicit FromToday(bool contracts)
      : CaseList(contracts, "  ", "Bestattungs-Fälle - ab heute"_cp850, "ohne Eingabe der Auftrags-Nr = ab heute") {}

 protected:
  bool testsBeforeDeleted() const override { return true; }

  // Without a number only the funerals still to come, today's among them.
  Verdict test() override {
    const rt::Date funeral = cases().get("BEERD_DAT").date();
    // With today the 15th, a funeral on the 14th or without a date is passed over and one on the
    // 15th is listed. The list cannot stop at an old funeral, because the cases are in the order
    // of their numbers and a later date may still follow.
    return !numberGiven_ && (funeral.empty() || funeral < rt::today()) ? Verdict::Pass : Verdict::List;
  }

  void head(int page) override {
    print::writePageHead(
        {.title = title(),
         .titleRule = 17,
         .pageColumn = 61,
         .heads = {{5, 1, std::string("Verstorbener/Angehöriger"_cp850)}, {5, 36, "Beerdigung"}, {5, 61, "Pastor"}},
         .ruleLength = 79},
        page);
  }

  // Each case takes six lines, the closing rule included. The two remarks are written even when
  // empty, so the height stays the same.
  void lines() override {
    const rt::db::WorkArea& c = cases();
    write(print::ListLine()
              .text(1, deceased())
              .text(30, c.get("KZOFFGE").text() + "/" + c.get("BEST_ART").text() + "  " + c.get("BEIFRIED").text())
              .text(61, number()));
    write(print::ListLine().text(36, print::valueText(c.get("BEERD_DAT")) + " " +
                                         print::valueText(c.get("BEERD_ZEIT")) + " Uhr  " + c.get("PASTOR").text()));
    Sage(next(), 36, c.get("KOMMBEERD1"));
    Sage(next(), 36, c.get("KOMMBEERD2"));
    Sage(next(), 1,
         std::string("Angehöriger: "_cp850) +
             rt::joinedParts(" ", {c.get("ANSP_VNAME").text(), c.get("ANSP_NAME").text()}));
    Sage(next(), 1, std::string(79, '-'));
  }
};

}  // namespace

void DRBEST(bool contracts) { runReport<ShortList>(contracts); }

void DRAKTBE(bool contracts) { runReport<FromToday>(contracts); }

}  // namespace reports

/*
 * Prints line groups from small line tables of case 4711 and checks the returned sum, the drawn
 * texts and the memvars lFremd and nMSum. The fixture sets the start row and column, and
 * printGroup gives each group a page document of its own. The VAT shares live as long as the test,
 * so groups printed one after the other add up as the groups of one copy do.
 */
#include "print/line_groups.h"

#include <gtest/gtest.h>

#include "print/form_print_testing.h"
#include "print/print_values.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/printer/page_printer.h"
#include "tables/tables.h"

namespace print {
namespace {

using testing::Placed;

// Starts each test at row 10 with nMSum at 0, so what a test reads there comes from its own
// groups.
class LineGroups : public testing::FormPrintTest {
 protected:
  void SetUp() override {
    FormPrintTest::SetUp();
    setValue("nZei", 10);
    setValue("nSpa", 0);
    setValue("nMSum", 0);
    setGeometry({100, 100, 42, 25});
  }

  static FormElement member(std::string feld, int ffont, double zeile, double spalte, std::string bereich = "v") {
    FormElement element;
    element.seite = "v";
    element.bereich = std::move(bereich);
    element.feld = std::move(feld);
    element.ffont = ffont;
    element.zeile = zeile;
    element.spalte = spalte;
    return element;
  }

  double printGroup(const LineGroup &group, int section = 0) {
    rt::printer::PagePrinter page = rt::printer::openPagePrinter();
    page.startDocument();
    double sum = RepDruck1G(group, section, page, {"12.Courier New"}, vat_);
    static_cast<void>(page.endDocument());
    return sum;
  }

  // One copy's VAT, over all its groups.
  VatShares vat_{19, 7};
  // The second line has the amount 0 and the third an empty BEZEICH, so both ways a value can stay
  // undrawn come up.
  const std::vector<testing::Fields> lines_ = {
      {{"AUFTRNR", 4711}, {"KENNZ", "1"}, {"RN", " "}, {"MWST_SCHL", "3"}, {"BETRAG", 119}, {"BEZEICH", "Sarg"}},
      {{"AUFTRNR", 4711}, {"KENNZ", "2"}, {"RN", "2"}, {"MWST_SCHL", "3"}, {"BETRAG", 0}, {"BEZEICH", "Leer"}},
      {{"AUFTRNR", 4711}, {"KENNZ", "3"}, {"RN", "3"}, {"MWST_SCHL", "2"}, {"BETRAG", 7.5}, {"BEZEICH", ""}},
  };
};

// Sums 119 + 0 + 7.5 = 126.5. A zeile of -1 goes one row down and 0 stays on the row, so from nZei
// 10 the lines stand on rows 11, 12 and 13.
TEST_F(LineGroups, AVGroupTakesEveryLineOfTheCaseWithoutVat) {
  openLines(lines_);
  LineGroup group{{member("bezeich", 1, -1, 5), member("betrag", 1, 0, 20)}, "1", "3", "V"};
  EXPECT_EQ(printGroup(group), 126.5);
  // A 0 is not drawn; a line whose first value is empty still has a row of its own.
  EXPECT_EQ(
      placed(),
      (std::vector<Placed>{
          {1, 11, 5, "", "Sarg"}, {1, 11, 20, "", "  119.00"}, {1, 12, 5, "", "Leer"}, {1, 13, 20, "", "    7.50"}}));
  EXPECT_EQ(numberValue("nMSum"), 0);
  // Area 5 is selected after the printing, not the group's area 3.
  EXPECT_EQ(rt::db::selected(), 5);
}

TEST_F(LineGroups, AnRGroupSelectsKindAndSectionAndNotesForeignLines) {
  openLines(lines_);
  struct Case {
    std::string kind;
    int section;
    double sum;
    bool foreign;
  };
  // The section must match RN: kind "3" finds nothing in section 0 and 7.5 in section 3. The sum 0
  // for kind "2" comes from that line's own amount.
  for (const Case &c :
       {Case{"1", 0, 119, true}, Case{"2", 2, 0, true}, Case{"3", 0, 0, true}, Case{"3", 3, 7.5, true}}) {
    SCOPED_TRACE(c.kind + "/" + std::to_string(c.section));
    // Set back each round, else a true from the round before would hide a group that does not set
    // it.
    setValue("lFremd", false);
    EXPECT_EQ(printGroup({{member("betrag", 0, -1, 0)}, c.kind, "3", "R"}, c.section), c.sum);
    EXPECT_EQ(rt::memvars().logical("lFremd"), c.foreign);
  }
  // The one full-rate line with an amount holds 119 gross, of which 19 is VAT at 19 %. The last
  // group added its 7.5 at another rate and left this figure as it was.
  EXPECT_EQ(numberValue("nMSum"), 19);
}

TEST_F(LineGroups, AScratchTableIsReadFromItsTopAndACaseWithoutLinesPrintsNothing) {
  makeTable("auftrk", "auftr", lines_);
  {
    rt::db::SelectScope scope(13);
    tables::DBaufmachen("auftrk", "", "S");
  }
  LineGroup group{{member("betrag", 1, -1, 5)}, "1", "13", "V"};
  EXPECT_EQ(printGroup(group), 126.5);

  // The table now holds a line of case 4712 alone. The recorder still has the texts of the first
  // printing, so the count before and after is compared.
  openLines({{{"AUFTRNR", 4712}, {"BETRAG", 5}}});
  std::size_t before = recorder_->texts().size();
  EXPECT_EQ(printGroup({{member("betrag", 1, -1, 5)}, "1", "3", "V"}), 0);
  EXPECT_EQ(recorder_->texts().size(), before);
}

}  // namespace
}  // namespace print

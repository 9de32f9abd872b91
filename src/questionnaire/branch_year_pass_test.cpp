/*
 * Checks which records stay visible after StatistikDruck has run. The fixture writes five cases
 * and opens them; the test then walks the filtered table and compares the case numbers.
 */
#include <gtest/gtest.h>

#include "questionnaire/questionnaire.h"
#include "questionnaire/questionnaire_testing.h"
#include "rt/db/workareas.h"

namespace questionnaire {
namespace {

using rt::Date;

class BranchYearPass : public testing::QuestionnaireTest {
 protected:
  BranchYearPass() {
    const Date died2020 = Date::fromYmd(2020, 6, 1);
    append("best", {{{"AUFTRNR", 1.0}, {"SONST1", "~3000000"}, {"GESTORBEN", died2020}},
                    {{"AUFTRNR", 2.0}, {"SONST1", "~0300000"}, {"GESTORBEN", died2020}},
                    {{"AUFTRNR", 3.0}, {"GESTORBEN", Date::fromYmd(2020, 12, 31)}},
                    {{"AUFTRNR", 4.0}, {"SONST1", "~3000000"}, {"GESTORBEN", Date::fromYmd(2021, 1, 1)}},
                    {{"AUFTRNR", 5.0}, {"SONST1", "~3000000"}}});
    openTable("best");
  }
};

TEST_F(BranchYearPass, LeavesTheCasesOfTheBranchAndYearBehindItsFilter) {
  struct Case {
    int branch;
    int year;
    std::vector<double> cases;
  };
  // Branch 0 finds case 2, whose 3 stands in the second row, and case 3, whose SONST1 was not
  // filled and reads as 0.
  const Case cases[] = {{3, 2020, {1}}, {0, 2020, {2, 3}}, {3, 2021, {4}}, {3, 2019, {}}, {8, 2020, {}}};
  rt::db::WorkArea& table = rt::db::area(1);
  // The passes run on one open table, so each call must replace the filter of the one before.
  for (const Case& c : cases) {
    EXPECT_TRUE(StatistikDruck(c.branch, c.year));
    EXPECT_TRUE(table.eof()) << c.branch << "/" << c.year;
    std::vector<double> shown;
    for (table.goTop(); !table.eof(); table.skip()) shown.push_back(table.get("AUFTRNR").num());
    EXPECT_EQ(shown, c.cases) << c.branch << "/" << c.year;
  }
}

}  // namespace
}  // namespace questionnaire

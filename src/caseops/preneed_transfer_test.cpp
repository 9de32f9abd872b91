#include <gtest/gtest.h>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/console/keys.h"
#include "rt/core/collation.h"
#include "rt/db/store_testing.h"
#include "rt/db/workareas.h"
#include "tables/tables_testing.h"

namespace caseops {
namespace {

using rt::console::key::Enter;
using rt::console::testing::ScriptExhausted;
using Texts = std::vector<std::string>;

// Contract 4711 with an insurance line and four order lines: two own lines
// of coffin 100, one own line of an article not in the register, one
// bought-in line of coffin 100. Contract 4712 stays. Case 815 holds its number.
class ContractTransfer : public testing::CaseOpsTest {
 protected:
  ContractTransfer() {
    append("vbest", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}}, {{"AUFTRNR", 4712.0}, {"NAME", "Schulz"}}});
    append("vvv", {{{"AUFTRNR", 4711.0}, {"BB", "1"}}, {{"AUFTRNR", 4712.0}, {"BB", "1"}}});
    append("vauftr", {
                         line(4711, "1", " 1", "100", 1000, 511.60),
                         line(4711, "1", " 2", "100", 900, 460.60),
                         line(4711, "1", " 3", "999", 50, 25.56),
                         line(4711, "2", " 4", "100", 300, 153.39),
                         line(4712, "1", " 1", "100", 1000, 511.29),
                     });
    append("best", {{{"AUFTRNR", 815.0}, {"NAME", "Keller"}}});
    append("art", {{{"ART_LEI", "100"}, {"BESTAND", 5.0}, {"MGJAHR", 2.0}, {"UMSATZ", 10.0}, {"UMSATZEU", 5.0}}});
  }

  static tables::Record line(double number, const char* kennz, const char* zeile, const char* article, double dm,
                             double eur) {
    return {{"AUFTRNR", number},    {"KENNZ", kennz}, {"ZEILE", zeile},
            {"ZUGR_Z_ST", article}, {"BETRAG", dm},   {"BETRAGEU", eur}};
  }

  // The contract's number and the new case number, each ended with Enter.
  void typeNumbers(std::string_view contract, std::string_view number) {
    console_.type(contract).press(Enter).type(number).press(Enter);
  }
};

TEST_F(ContractTransfer, ARefusedEntryIsToldAtRowEightAndChangesNothing) {
  struct Case {
    const char* name;
    const char* contract;
    const char* number;
    const char* told;
  };
  const Case cases[] = {
      {"unknown without leading zeros", "4713", "200", "Vorvertrag nicht vorhanden"},
      {"unknown contract", "000815", "200", "Vorvertrag nicht vorhanden"},
      {"number taken by a case", "004711", "815", "Auftr-Nr schon vorhanden"},
      {"number zero", "004711", "0", "Auftr-Nr nur von 1 bis 999999"},
  };
  for (const Case& c : cases) {
    // The refusal before still stands when the clerk starts anew.
    console_.hesitate();
    typeNumbers(c.contract, c.number);
    EXPECT_THROW(VUEBER(), ScriptExhausted) << c.name;
    EXPECT_TRUE(screenLine(8).starts_with("║" + std::string(18, ' ') + c.told)) << c.name << screenLine(8);
    EXPECT_EQ(rt::trimRight(screenLine(9).substr(0, 60)), "║" + std::string(18, ' ') + "Weiter mit ENTER ...")
        << c.name;
    rt::db::closeAll();
    EXPECT_EQ(numbers("vbest"), std::vector<int>({4711, 4712})) << c.name;
    EXPECT_EQ(numbers("best"), std::vector<int>({815})) << c.name;
  }
}

TEST_F(ContractTransfer, OnlyALowerCaseAnswerIsTakenAndNoLeavesEverythingAsItWas) {
  typeNumbers("004711", "200");
  console_.type("J").type("N").type("n");
  console_.type("!").press(Enter, 2);
  VUEBER();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_FALSE(rt::db::area(1).isOpen());
  EXPECT_EQ(numbers("vbest"), std::vector<int>({4711, 4712}));
  EXPECT_EQ(numbers("best"), std::vector<int>({815}));
  EXPECT_EQ(column("art", "BESTAND"), Texts({"5"}));
}

TEST_F(ContractTransfer, TheContractMovesWithItsLinesAndItsOwnArticlesAreBooked) {
  typeNumbers("", "200");      // a blank contract number keeps the prompts open
  typeNumbers("004711", "");   // a blank case number starts the screen over
  typeNumbers("4711", "200");  // without its leading zeros the contract is found all the same
  console_.type("J").type("j");
  VUEBER();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_FALSE(rt::db::area(1).isOpen());

  EXPECT_EQ(numbers("vbest"), std::vector<int>({4712}));
  EXPECT_EQ(numbers("vvv"), std::vector<int>({4712}));
  EXPECT_EQ(numbers("vauftr"), std::vector<int>({4712}));
  EXPECT_EQ(numbers("best"), std::vector<int>({815, 200}));
  EXPECT_EQ(column("best", "NAME"), Texts({"Keller", "Meier"}));
  EXPECT_EQ(numbers("vv"), std::vector<int>({200}));
  EXPECT_EQ(numbers("auftr"), std::vector<int>({200, 200, 200, 200}));
  EXPECT_EQ(column("auftr", "ZUGR_Z_ST"), Texts({"100", "100", "******", "100"}));
  // Two own lines of the coffin: two units, their amounts in both currencies,
  // the cents of each line kept.
  EXPECT_EQ(column("art", "BESTAND"), Texts({"3"}));
  EXPECT_EQ(column("art", "MGJAHR"), Texts({"4"}));
  EXPECT_EQ(column("art", "UMSATZ"), Texts({"1910"}));
  EXPECT_EQ(column("art", "UMSATZEU"), Texts({"977"}));
}

// Cut off at any write, the contract is still a contract with its lines, or
// a case with its lines and its articles booked.
TEST_F(ContractTransfer, CutAtAnyWriteTheContractMovesWholeOrStays) {
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"vbest", "vvv", "vauftr", "best", "vv", "auftr", "art"});
  run.reset = [this] { restoreDrive(); };
  run.store = [this] {
    typeNumbers("4711", "200");
    console_.type("j");
    VUEBER();
  };
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 10u);
}

}  // namespace
}  // namespace caseops

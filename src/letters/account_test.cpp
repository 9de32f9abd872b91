/*
 * Checks the account from the stored records up to the finished texts. Most tests run on the
 * fixture's case and compare whole statements or tables, so a shifted column fails as surely as a
 * wrong sum. One test adds records of its own to compare sums to the last bit, and another checks
 * that reading disturbs neither the selected work area nor the case record. Fee and leading
 * currency are set inside the tests, before the call that depends on them.
 */
#include "letters/account.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "letters/dialog_values.h"
#include "letters/letters_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace letters {
namespace {

using namespace rt::literals;

std::string joined(std::initializer_list<std::string_view> lines) {
  std::string text;
  // The break goes before each line but the first, so the result ends without one, as the
  // statement and the table do. An empty first line would lose its break, because the check looks
  // at the text gathered so far.
  for (std::string_view line : lines) text += (text.empty() ? "" : "\r\n") + std::string(line);
  return text;
}

class AccountTest : public testing::DunningTest {
 protected:
  // gtest builds a new fixture for each test, so this object exists before the test body starts
  // and lasts until the body is done.
  const DialogValues values_{"  4711"};
};

TEST_F(AccountTest, TheStatementListsEveryLineBesideTheStoredTotals) {
  struct Case {
    const char* currency;
    std::string statement;
  } cases[] = {
      {"E", joined({
                "                                                    Rechnung JETZT: | ->letzter Druck hatte ",
                "                                                                        eine andere Summe: <-",
                "100    Sarg Eiche, massiv............................ 1000.10",
                "120    Überführung...................................   50.20"_cp850,
                "130    Altdaten......................................   25.50",
                "140    Kerzen........................................    4.50",
                "unsere Rechnung über Leistungen I  _____________________   1080.30"_cp850,
                "200    Trauerfeier in der Kapelle am Friedhof Quellb.  300.00",
                "unsere Rechnung über Leistungen II _____________________    300.00         250.00<-"_cp850,
                "2850   Grabstelle....................................  200.00",
                "unsere Rechnung über Leistungen III_____________________    200.00        2112.89<-"_cp850,
                "300    Friedhofsgebühren.............................  150.00"_cp850,
                "unsere Auslagen aus Fremdleistungen_____________________    150.00         293.37<-",
                "------------------------------------------------------------------ ",
                "Summe der Rechnungen                                       1730.30",
                "                                                                  ",
                "Versicherungen:                                                   ",
                "Name                          Erf-Dat   Pol-EUR  bez.am    bez-EUR",
                "------------------------------------------------------------------",
                "Sterbekasse Nord               01.03.   1000.00  10.04.     600.00 -1 ",
                "Lebensversicherung Süd auf G   02.03.   2000.00    .  .     500.00 -2 "_cp850,
                "------------------------------------------------------------------ ",
                "Summe der Versicherungen/Zahlungen                         1100.00",
                "------------------------------------------------------------------ ",
                "Total-Saldo dieses Auftrages                                630.30",
                "==================================================================",
            })},
      {"D", joined({
                "                                                    Rechnung JETZT: | ->letzter Druck hatte ",
                "                                                                        eine andere Summe: <-",
                "100    Sarg Eiche, massiv............................ 1956.03",
                "120    Überführung...................................   98.18"_cp850,
                "130    Altdaten......................................   49.87",
                "140    Kerzen........................................    8.80",
                "unsere Rechnung über Leistungen I  _____________________   2112.88        2112.89<-"_cp850,
                "200    Trauerfeier in der Kapelle am Friedhof Quellb.  586.75",
                "unsere Rechnung über Leistungen II _____________________    586.75         293.37<-"_cp850,
                "2850   Grabstelle....................................  391.17",
                "unsere Rechnung über Leistungen III_____________________    391.17        1080.30<-"_cp850,
                "300    Friedhofsgebühren.............................  293.37"_cp850,
                "unsere Auslagen aus Fremdleistungen_____________________    293.37         250.00<-",
                "------------------------------------------------------------------ ",
                "Summe der Rechnungen                                       3384.17",
                "                                                                  ",
                "Versicherungen:                                                   ",
                "Name                          Erf-Dat   Pol-DM   bez.am    bez-DM ",
                "------------------------------------------------------------------",
                "Sterbekasse Nord               01.03.   1955.83  10.04.    1173.50 -1 ",
                "Lebensversicherung Süd auf G   02.03.   3911.66    .  .     977.92 -2 "_cp850,
                "------------------------------------------------------------------ ",
                "Summe der Versicherungen/Zahlungen                         2151.42",
                "------------------------------------------------------------------ ",
                "Total-Saldo dieses Auftrages                               1232.75",
                "==================================================================",
            })},
  };
  // The fee belongs to the letter, not to the statement.
  setDunningFee(5);
  // The order of the cases matters: DM comes last, and the check after the loop reads what that
  // last call published.
  for (const Case& c : cases) {
    leadingCurrency(c.currency);
    EXPECT_EQ(MahnTab2(), c.statement) << c.currency;
  }
  // With the fee of 5 included this would be 1237.75, so the value shows that the statement
  // publishes its balance without the fee.
  EXPECT_DOUBLE_EQ(rt::memvars().number("nGSum"), 1232.75);
}

// A fee below zero shows that the row depends on the fee being other than zero, not on its being
// positive. The balance becomes 1730.30 - 1100.00 - 5.00 = 625.30.
TEST_F(AccountTest, TheTableAddsANonZeroFeeToTheBalance) {
  setDunningFee(-5);
  EXPECT_EQ(Tabelle(PartSixForm::Table, "").text, joined({
                                                      "unsere Rechnung über Leistungen I      1080.30"_cp850,
                                                      "unsere Rechnung über Leistungen II      300.00"_cp850,
                                                      "unsere Rechnung über Leistungen III     200.00"_cp850,
                                                      "unsere Auslagen aus Fremdleistungen     150.00",
                                                      "                                    ----------",
                                                      "Summe der Rechnungen                   1730.30",
                                                      "Bisher eingegangene Zahlungen          1100.00",
                                                      "Gebühr für diese Mahnung                 -5.00"_cp850,
                                                      "                                    ----------",
                                                      "Noch offen stehender Restbetrag         625.30",
                                                      "                                    ==========",
                                                  }));
  const struct {
    const char* name;
    double expected;
  } sums[] = {{"nSummeI", 1080.30}, {"nSummeII", 300}, {"nASum", 150},
              {"nSumme", 1580.30},  {"nVSum", 1100},   {"nGSum", 625.30}};
  for (const auto& sum : sums) EXPECT_NEAR(rt::memvars().number(sum.name), sum.expected, 1e-9) << sum.name;

  // The table is built anew because the fee is read during the call; without a fee its row
  // disappears and the balance is 630.30 again.
  setDunningFee(0);
  const std::string table = Tabelle(PartSixForm::Table, "").text;
  // The last rule carries no line break, so ten rows hold nine of them. A fee row would make it
  // ten.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 9) << "ten rows";
  EXPECT_TRUE(table.ends_with(
      "Noch offen stehender Restbetrag         630.30\r\n                                    =========="));
}

TEST_F(AccountTest, TheAmountIsInEuroWhateverTheLeadingCurrency) {
  EXPECT_EQ(Tabelle(PartSixForm::Amount, "").text, "    630.30 EUR");
  leadingCurrency("D");
  EXPECT_EQ(Tabelle(PartSixForm::Amount, "").text, "   1232.75 EUR");
}

TEST_F(AccountTest, TheOpeningTextsPhraseTurnsWithTheForm) {
  // The blanks around both phrases belong to the sentence, not to the phrase that is searched for,
  // so the expected texts also show that the spacing survives the exchange.
  const std::string amount(" in Höhe von "_cp850);
  const std::string table(" laut folgender Tabelle ");
  // The first two cases hold the phrase twice, once for each direction, and expect only the first
  // to turn. The third already has the phrase that fits its form, and the last has neither phrase;
  // both must come back unchanged.
  struct Case {
    PartSixForm form;
    std::string opening;
    std::string expected;
  } cases[] = {
      {PartSixForm::Table, "offen" + amount + "und" + amount, "offen" + table + "und" + amount},
      {PartSixForm::Amount, "offen" + table + "und" + table, "offen" + amount + "und" + table},
      {PartSixForm::Table, "offen" + table, "offen" + table},
      {PartSixForm::Amount, "ohne Wendung", "ohne Wendung"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tabelle(c.form, c.opening).openingText, c.expected) << c.opening;
}

// 0.10 + 0.20 + ... as plain binary fractions falls short of the cent; every
// sum of the account is the exact decimal sum of its parts.
TEST_F(AccountTest, SumsOfManyCentsAreTheExactDecimalSums) {
  std::vector<tables::Record> lines;
  // Takes whole cents, so the loops below can count in integers and the division gives the double
  // nearest to each amount.
  const auto add = [&lines](const char* rn, int cents) {
    lines.push_back({{"AUFTRNR", 4712}, {"RN", rn}, {"ZEILE", " 1"}, {"BETRAGEU", cents / 100.0}});
  };
  // The amounts run 0.10, 0.20 up to 1.90. The blank code counts as 0 and so falls into section I.
  for (int n = 1; n <= 19; ++n) add(" ", n * 10);  // 19.00 in section I
  for (int n = 1; n <= 30; ++n) add("3", n);       // 4.65 of disbursements
  std::vector<tables::Record> payments;
  for (int n = 1; n <= 8; ++n)  // 3.60 paid
    payments.push_back({{"AUFTRNR", 4712}, {"BB", std::to_string(n + 1)}, {"BEZ_BETREU", n / 10.0}});
  // The work areas are closed before the records are added to the tables, and DATEI has to run
  // afterwards, since the lines below need the case area open again.
  rt::db::closeAll();
  append("auftr", lines);
  append("vv", payments);
  rt::memvars().set("schdat", "1110000");
  tables::DATEI();
  // readAccount takes its case from the current record of the case area, so the record must be
  // chosen before the call; the second one is the case the added lines belong to.
  rt::db::select(tables::kCaseArea);
  rt::db::current().goTo(2);

  const Account account = readAccount();
  // EXPECT_EQ compares the doubles exactly, with no tolerance, so a sum that is off by a binary
  // remainder fails here.
  EXPECT_EQ(account.sum(Section::I), 119.00);  // the urn's 100 besides
  EXPECT_EQ(account.sum(Section::Disbursements), 4.65);
  EXPECT_EQ(account.invoiced(), 119.00);
  // 119.00 + 4.65 of disbursements.
  EXPECT_EQ(account.costs(), 123.65);
  // The eight payments added above make 3.60; the other 70.00 come from payments the case had
  // already.
  EXPECT_EQ(account.paid, 73.60);
  // 123.65 - 73.60, the same figure that the letter shows below because the fee is zero.
  EXPECT_EQ(account.balance(), 50.05);
  EXPECT_EQ(Tabelle(PartSixForm::Amount, "").text, "     50.05 EUR");
}

TEST_F(AccountTest, TheAccountLeavesTheSelectedAreaAndTheCaseAlone) {
  // An area that the account does not read, so a select left behind by the reading code would show
  // up in the check.
  rt::db::select(7);
  const rt::db::RecNo caseRecord = rt::db::area(1).recNo();
  // The results are dropped because only the side effects count. The order and insurance areas are
  // not checked, as reading moves their records.
  static_cast<void>(MahnTab2());
  static_cast<void>(Tabelle(PartSixForm::Table, ""));
  EXPECT_EQ(rt::db::selected(), 7);
  EXPECT_EQ(rt::db::area(1).recNo(), caseRecord);
}

}  // namespace
}  // namespace letters

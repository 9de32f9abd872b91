/*
 * Prepares the articles, case fields and settings the text-mode invoicing tests need, runs a
 * routine as a menu would and reads back what it stored. The constructor fills the tables on top
 * of the base class's installation; runMenu loads the settings again before each routine. figures
 * and sectionRows open the table files in a free work area of their own and close it again, so
 * they report the stored records, not the editor's table in memory.
 */
#include "textmode/invoicing/invoicing_testing.h"

#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/expr/registry.h"
#include "textmode/invoicing/invoicing.h"

namespace invoicing::testing {

namespace {

using namespace rt::literals;

// Numbers come out with two decimals and without padding, so a price of 409.03 compares as
// "409.03".
std::string trimmed(const rt::db::WorkArea& area, std::string_view field) {
  const rt::Value value = area.get(field);
  return value.isNumber() ? rt::trim(rt::formatNumber(value.num(), 12, 2)) : rt::trim(value.text());
}

}  // namespace

InvoicingTest::InvoicingTest() {
  registerRoutines();
  settings();
  setFields("best", {{"KZOFFGE", "GK"}, {"ANREDE", "Frau"}, {"GESTORBEN", rt::Date::fromYmd(2024, 3, 1)}});
  // BEZ and BEZF1 get the same text, so an article reads alike whichever of the two fields is
  // used.
  const auto article = [](const char* number, std::string_view text, double dm, double eur) {
    return tables::Record{{"ART_LEI", number}, {"AUSG", "1"},       {"BEZ", text},      {"BEZF1", text},
                          {"VK_PREIS", dm},    {"VK_PREISEU", eur}, {"MWST_SCHL", "3"}, {"BESTAND", 10}};
  };
  tables::Record coffin = article("4000", "Sarg Kiefer", 800, 409.03);
  coffin.insert(coffin.end(), {{"PRDECKE", "5001"}, {"PRKLEID", "5002"}, {"PRSTRUMPFE", "5003"}});
  append("art", {coffin, article("5001", "Decke", 0, 0), article("5002", "Kleid", 0, 0),
                 article("5003", "Strümpfe"_cp850, 0, 0)});
  // The records appended above already have a stock of 10; this pass gives it to the articles the
  // base class created as well.
  rt::db::WorkArea& articles = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(articles.use("C:\\QIRA\\art"));
  for (articles.goTop(); !articles.eof(); articles.skip()) {
    EXPECT_TRUE(articles.lock());
    articles.put("BESTAND", 10);
  }
  articles.close();
}

void InvoicingTest::settings(bool dmLeads) {
  lead(dmLeads);
  leadCurrency(dmLeads);
  rt::Memvars& values = rt::memvars();
  values.set("xfaktor", 1.95583);
  values.set("w_gh", dmLeads ? "EUR" : "DM ");
  values.set("v_p", dmLeads ? "vk_pr" : "vk_preu");
  values.set("v_ph", dmLeads ? "vk_preu" : "vk_pr");
  values.set("zschl_voll", 19);
  values.set("zschl_halb", 7);
  values.set("cLon", "L");
  values.set("cLPTSCR", "S");
  values.set("cBriefKopf", "n");
  values.set("aFonts", rt::Value::array());
  // Set only when absent, so that a printer a test has chosen survives the settings call in
  // runMenu.
  if (!values.exists("cLPT")) values.set("cLPT", "LPTA");
  values.set("cDatver", "C:\\QIRA\\");
}

// The currency that leads is taken over from the values already set; otherwise the default of
// settings would turn a DM test back to the euro. Other values changed by hand, such as xfaktor,
// are overwritten here. The keys are queued before the call because the routine reads them while
// it runs.
void InvoicingTest::runMenu(const char* routine, const char* prog, std::string_view keys) {
  settings(rt::memvars().exists("xdmeu") && rt::memvars().text("xdmeu") == "D");
  rt::memvars().set("prog", prog);
  console_.type(keys);
  rt::expr::routines().call(routine);
}

// Without a matching article the result is empty; with several of the same number the last record
// read wins.
std::string InvoicingTest::figures(std::string_view article) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions options;
  options.alias = "FIGURES";
  EXPECT_TRUE(area.use("C:\\QIRA\\art", options));
  std::string text;
  for (area.goTop(); !area.eof(); area.skip())
    if (rt::trim(area.get("art_lei").text()) == article)
      text = rt::trim(rt::formatNumber(area.get("bestand").num(), 6, 0)) + "|" +
             rt::trim(rt::formatNumber(area.get("mgjahr").num(), 6, 0)) + "|" + trimmed(area, "umsatz") + "|" +
             trimmed(area, "umsatzeu");
  area.close();
  return text;
}

// text names the description field to show, so a test can ask for a field other than "bezeich".
// rn, kennz and zeile stay untrimmed, and a blank section or kind shows up as a blank in the row.
std::vector<std::string> InvoicingTest::sectionRows(std::string_view text) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions options;
  options.alias = "SECTIONS";
  options.indexes = {"C:\\QIRA\\xaufauf"};
  EXPECT_TRUE(area.use("C:\\QIRA\\auftr", options));
  std::vector<std::string> rows;
  for (area.goTop(); !area.eof(); area.skip())
    rows.push_back(area.get("rn").text() + "|" + area.get("kennz").text() + "|" + area.get("zeile").text() + "|" +
                   trimmed(area, "zugr_z_st") + "|" + trimmed(area, text) + "|" + trimmed(area, "betrag") + "/" +
                   trimmed(area, "betrageu"));
  area.close();
  return rows;
}

}  // namespace invoicing::testing

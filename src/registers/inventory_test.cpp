#include <gtest/gtest.h>

#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/console/keys.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/store_testing.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace registers {
namespace {

using rt::console::key::Enter;
using Texts = std::vector<std::string>;

// The five articles of the fixture, 19999 the first by number.
class InventoryTest : public testing::RegistersTest {
 protected:
  // Numbers from `first` on.
  void moreArticles(int first, int count) {
    std::vector<tables::Record> articles;
    for (int n = first; n < first + count; ++n) articles.push_back({{"ART_LEI", std::to_string(n)}, {"BEZ", "Zusatz"}});
    rt::db::area(tables::kArticleArea).close();
    append("art", articles);
  }
  // Keeps each article's stock and price as offered.
  void keepPage(int articles) { console_.press(Enter, 2 * articles); }
};

TEST_F(InventoryTest, FifteenArticlesAPageAndNSkipsOne) {
  for (int extra : {10, 11}) {
    SCOPED_TRACE(5 + extra);
    if (extra == 11) {
      moreArticles(6000, 1);
    } else {
      moreArticles(5000, 10);
    }
    std::string lastOfFirst, firstOfSecond, heading;
    console_.type("j");
    console_.look([&] {
      heading = screenLine(5);
      lastOfFirst = screenLine(21);
    });
    console_.type("n");
    if (extra == 11) console_.look([&] { firstOfSecond = screenLine(7) + "|" + screenLine(8); }).type("n");
    PRINV();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_NE(heading.find("EK-Pr/EUR"), std::string::npos) << heading;
    EXPECT_NE(lastOfFirst.find("5009"), std::string::npos) << lastOfFirst;
    if (extra == 11) {
      EXPECT_NE(firstOfSecond.find("6000"), std::string::npos) << firstOfSecond;
    }
    // The menu loads the settings again before every action.
    leadingCurrency("E");
  }
}

TEST_F(InventoryTest, TypedValuesAreStoredAndOfferedAgainAndThePurchasePriceFollowsInTheOtherCurrency) {
  for (const char* currency : {"E", "D"}) {
    SCOPED_TRACE(currency);
    leadingCurrency(currency);
    std::string offered;
    console_.type("j").type("j");
    console_.type("7").press(Enter).type("12.50").press(Enter);
    keepPage(4);
    // The Enter typed right after an answer goes with it.
    console_.type("n").press(Enter);
    console_.look([&] { offered = screenLine(7); });
    keepPage(5);
    console_.type("j");
    PRINV();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_NE(offered.find("   7"), std::string::npos) << offered;
    rt::db::WorkArea& art = rt::db::area(tables::kArticleArea);
    tables::DBaufmachen("art", "xart_lei", "S");
    art.goTop();
    EXPECT_EQ(art.get("bestand").num(), 7);
    const bool euro = std::string_view(currency) == "E";
    EXPECT_EQ(art.get(euro ? "ek_preiseu" : "ek_preis").num(), 12.5);
    EXPECT_NEAR(art.get(euro ? "ek_preis" : "ek_preiseu").num(), euro ? 24.45 : 6.39, 0.005);
    art.close();
  }
}

// The price has four places before its comma: the fifth digit of "12345,00"
// is refused at its key and told, and the price stored is what the field
// shows, 1234.00.
TEST_F(InventoryTest, APriceDigitWithNoPlaceBeforeTheCommaIsRefusedAtItsKey) {
  std::string told, shown;
  console_.type("j").type("j");
  console_.type("7").press(Enter).type("12345");
  console_.look([&] { told = screenLine(0) + screenLine(1) + screenLine(2) + screenLine(3); }).hesitate();
  console_.type(",00").look([&] { shown = screenLine(7); }).press(Enter);
  keepPage(4);
  console_.type("j");
  PRINV();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(told.find("\"5\" zu \"1234\": nur 4 Vorkommastellen."), std::string::npos) << told;
  EXPECT_NE(shown.find("1234.00"), std::string::npos) << shown;
  rt::db::WorkArea& art = rt::db::area(tables::kArticleArea);
  tables::DBaufmachen("art", "xart_lei", "S");
  art.goTop();
  EXPECT_EQ(art.get("ek_preiseu").num(), 1234);
  art.close();
}

// Articles only passed with Enter keep their record as it was, their blank
// stocks and prices blank; only the one typed over is stored.
TEST_F(InventoryTest, ArticlesOnlyPassedStayAsStored) {
  std::vector<std::string> before;
  for (rt::db::RecNo record = 1; record <= 5; ++record) before.push_back(recordBytes("art", record));
  console_.type("j").type("j");
  console_.type("7").press(Enter).press(Enter);
  keepPage(4);
  console_.type("j");
  PRINV();
  EXPECT_TRUE(console_.scriptDone());
  // 19999, the first by number, is the fourth record.
  for (rt::db::RecNo record = 1; record <= 5; ++record)
    EXPECT_EQ(recordBytes("art", record) == before[record - 1], record != 4) << record;
  rt::db::WorkArea& art = rt::db::area(tables::kArticleArea);
  tables::DBaufmachen("art", "xart_lei", "S");
  art.goTop();
  EXPECT_EQ(art.get("bestand").num(), 7);
  art.close();
}

// While a line is typed over, its values stand where the page showed them,
// and the description keeps its last letter.
TEST_F(InventoryTest, TheLineBeingEnteredShowsEveryValueWhereThePageShowsIt) {
  rt::db::area(tables::kArticleArea).close();
  const std::string description = "Eichensarg mit Innenausstattung und Griffen X";
  ASSERT_EQ(description.size(), 45u);
  append("art", {{{"ART_LEI", "1"}, {"BEZ", description}, {"BESTAND", 7}, {"EK_PREISEU", 12.5}}});
  std::string page, entering;
  console_.type("j").look([&] { page = screenLine(7); }).type("j").press(Enter).look([&] { entering = screenLine(7); });
  keepPage(6);
  console_.type("j");
  PRINV();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(page.find(description), std::string::npos) << page;
  EXPECT_EQ(entering, page);
}

TEST_F(InventoryTest, AnEmptyTableEndsAfterTheWarningAndAHeldArticleBringsTheQuestion) {
  {
    rt::db::area(tables::kArticleArea).close();
    tables::DBaufmachen("art", "xart_lei", "E");
    rt::db::current().zap();
    rt::db::current().close();
  }
  console_.type("j");
  PRINV();
  EXPECT_TRUE(console_.scriptDone());

  leadingCurrency("E");
  moreArticles(5000, 1);
  tables::testing::OtherStation other([] {
    rt::db::WorkArea& art = rt::db::area(1);
    return art.use("C:\\QIRA\\art") && art.lock(1);
  });
  ASSERT_TRUE(other.holding());
  console_.type("j").type("j").hesitate().type("n");
  EXPECT_THROW(PRINV(), rt::ProgramEnd);
  EXPECT_TRUE(console_.scriptDone());
}

// The counts of a page are one store: cut before any of its writes, every
// article of the page has its old stock and price or every one its new.
TEST_F(InventoryTest, APageCutAtAnyWriteIsStoredWholeOrNotAtAll) {
  keepDrive();
  rt::db::testing::CutStore run;
  run.tables = tables::testing::watched({"art"});
  run.reset = [this] { restoreDrive(); };
  run.store = [this] {
    console_.type("j").type("j");
    for (const char* stock : {"7", "8", "9"}) console_.type(stock).press(Enter).type("12.50").press(Enter);
    keepPage(2);
    console_.type("j");
    PRINV();
  };
  const rt::db::StoreTakenBackObserver told = rt::db::setStoreTakenBack({});
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), 3u);
  rt::db::setStoreTakenBack(told);
}

}  // namespace
}  // namespace registers

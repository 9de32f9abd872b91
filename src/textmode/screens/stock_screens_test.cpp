#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/store_testing.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "tables/tables_testing.h"
#include "tables/work_areas.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using namespace rt::literals;
using rt::console::key::Enter;
using rt::console::key::PgDn;
using Texts = std::vector<std::string>;

// Article 1000 with 10 in stock, sold for DM 100 or EUR 50 (the factor is 2).
class StockScreens : public testing::ScreenTest {
 protected:
  StockScreens() {
    append("art", {{{"ART_LEI", "1000"},
                    {"AUSG", "1"},
                    {"BEZ", "Sarg Eiche"},
                    {"BESTAND", 10.0},
                    {"VK_PREIS", 100.0},
                    {"VK_PREISEU", 50.0}}});
  }
  static double stock() { return rt::db::area(tables::kArticleArea).get("bestand").num(); }
  std::vector<std::string> article(const char* field) { return column("art", field); }
};

TEST_F(StockScreens, AReceiptBooksIntoTheStockAndOutAgain) {
  // A new receipt of 5: stock 15 and its date the last receipt's.
  std::string name;
  console_.type("1").type("1000").press(Enter).look([&] { name = cells(5, 40, 30); });
  console_.type("05032016").press(Enter).type("5").press(Enter).press(PgDn).type("j");
  leave();
  run("PRZART");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(name, "Sarg Eiche");
  EXPECT_EQ(article("BESTAND"), Texts{"15"});
  EXPECT_EQ(article("LEING"), Texts{"20160305"});

  // Changed to 3: 15 while the change is typed, 13 once confirmed; the date stays.
  double whileChanging = 0;
  console_.type("2").type("1000").press(Enter).type("j").look([&] { whileChanging = stock(); });
  console_.type("01012020").press(Enter).type("3").press(Enter).press(PgDn).type("j");
  leave();
  run("PRZART");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(whileChanging, 15);
  EXPECT_EQ(article("BESTAND"), Texts{"13"});
  EXPECT_EQ(article("LEING"), Texts{"20160305"});

  // "a" on a new receipt and "n" to the deletion leave the stock; "j" takes the quantity out.
  console_.type("1")
      .type("1000")
      .press(Enter)
      .type("01012020")
      .press(Enter)
      .type("7")
      .press(Enter)
      .press(PgDn)
      .type("a");
  leave();
  console_.type("L").type("1000").press(Enter).type("n");
  leave();
  console_.type("L").type("1000").press(Enter).type("j");
  leave();
  for (int run_ = 0; run_ < 3; ++run_) run("PRZART");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(article("BESTAND"), Texts{"10"});
  EXPECT_EQ(records("lzu", "ANZ"), Texts({"3*", "7*"}));
}

// Cut off at any write, a new receipt, a changed one and a deleted one are in
// the stock as before or as after, with the receipt.
TEST_F(StockScreens, CutAtAnyWriteAReceiptAndTheStockChangeTogether) {
  const auto receive = [this] {
    console_.type("1")
        .type("1000")
        .press(Enter)
        .type("05032016")
        .press(Enter)
        .type("5")
        .press(Enter)
        .press(PgDn)
        .type("j");
  };
  receive();
  leave();
  run("PRZART");
  keepDrive();
  const std::function<void()> stores[] = {
      receive,
      [this] {
        console_.type("2").type("1000").press(Enter).type("j").type("01012020").press(Enter).type("3").press(Enter);
        console_.press(PgDn).type("j");
      },
      [this] { console_.type("L").type("1000").press(Enter).type("j"); }};
  for (const auto& store : stores) {
    rt::db::testing::CutStore run_;
    run_.tables = tables::testing::watched({"art", "lzu"});
    run_.reset = [this] { restoreDrive(); };
    run_.store = [this, &store] {
      store();
      leave();
      run("PRZART");
    };
    EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run_), 1u);
  }
}

// A receipt cut off after its journal, before it changed a table, is not
// stored: the next start says so with the store's name, as it tells one it
// took back, and the tables are as before.
TEST_F(StockScreens, AReceiptCutOffBeforeItChangedATableIsToldAsNotStored) {
  keepDrive();
  std::vector<rt::db::StoreTakenBack> told;
  rt::db::testing::CutStore run_;
  run_.tables = tables::testing::watched({"art", "lzu"});
  run_.reset = [this] { restoreDrive(); };
  run_.store = [this] {
    console_.type("1").type("1000").press(Enter).type("05032016").press(Enter).type("5").press(Enter);
    console_.press(PgDn).type("j");
    leave();
    run("PRZART");
  };
  run_.recover = [&told] {
    const rt::db::StoreTakenBackObserver before = rt::db::setStoreTakenBack({});
    rt::db::setStoreTakenBack([&](const rt::db::StoreTakenBack& back) {
      told.push_back(back);
      before(back);
    });
    rt::db::settleStores();
    rt::db::setStoreTakenBack(before);
  };
  run_.head = 64;
  EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run_), 1u);
  const auto nothing = std::find_if(told.begin(), told.end(), [](const rt::db::StoreTakenBack& back) {
    return back.indexesRebuilt.empty() && back.appendsLeft.empty() &&
           std::all_of(back.records.begin(), back.records.end(), [](const auto& table) { return table.second == 0; });
  });
  ASSERT_NE(nothing, told.end());
  EXPECT_EQ(nothing->description, "Zugang zu Artikel 1000");
  EXPECT_FALSE(nothing->damaged);
}

// However the number is typed, the receipt is the article's and books into its stock.
TEST_F(StockScreens, AReceiptFindsItsArticleHoweverItsNumberIsTyped) {
  const char* const typed[] = {" 1000", "1000.", "01000"};
  Texts names;
  console_.type("1");
  for (const char* number : typed) {
    console_.type(number).press(Enter).look([&] { names.push_back(cells(5, 40, 30)); });
    console_.type("05032016").press(Enter).type("5").press(Enter).press(PgDn).type("j");
  }
  leave();
  run("PRZART");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(names, Texts(3, "Sarg Eiche"));
  EXPECT_EQ(column("lzu", "ART_LEI"), Texts(3, "1000"));
  EXPECT_EQ(article("BESTAND"), Texts{"25"});
}

// A quantity typed with the decimal comma: "10,00" books 10; a part of a
// piece or a letter is refused with its reason, and the quantity typed over
// it is the one booked.
TEST_F(StockScreens, AQuantityTakesTheDecimalCommaAndRefusesWhatIsNoWholeNumber) {
  const struct {
    const char* typed;
    const char* told;
    double booked;
  } cases[] = {
      {"10,00", "", 10},
      {"2,5", "\"2,5\" ist keine ganze Zahl.", 3},
      {"1x0", "\"1x0\" ist keine Zahl.", 3},
  };
  double stock = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string screen;
    console_.type("1").type("1000").press(Enter).type("05032016").press(Enter).type(c.typed).press(Enter);
    if (*c.told != 0) {
      console_.look([&] {
        for (int row = 0; row < 25; ++row) screen += line(row) + "\n";
      });
      console_.hesitate().type("3").press(Enter);
    }
    console_.press(PgDn).type("j");
    leave();
    run("PRZART");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_NE(screen.find(c.told), std::string::npos) << screen;
    stock += c.booked;
    EXPECT_EQ(article("BESTAND"), Texts{std::to_string(static_cast<int>(stock))});
  }
  EXPECT_EQ(column("lzu", "ANZ"), (Texts{"10", "3", "3"}));
}

// An article number with a letter in it is refused alike where articles
// are kept and where their receipts are, and not sought.
TEST_F(StockScreens, AnArticleNumberThatIsNoWholeNumberIsRefusedAlikeInBothFrames) {
  for (const char* frame : {"PRART", "PRZART"}) {
    SCOPED_TRACE(frame);
    std::string told, beside;
    console_.type("1").type("1020x").press(Enter).look([&] {
      told = cells(7, 5, 43);
      beside = cells(5, 40, 30);
    });
    leave();
    run(frame);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(told, "Die Artikel-Nr. 1020x ist keine ganze Zahl.");
    EXPECT_EQ(rt::trim(beside), "");
  }
}

TEST_F(StockScreens, AReceiptNeedsAnExistingArticle) {
  std::string message;
  console_.type("1").type("2000").press(Enter).look([&] { message = cells(5, 40, 39); });
  console_.press(Enter);
  leave();
  run("PRZART");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(message, "Art/Leist 2000   nicht vorhanden");
  EXPECT_TRUE(column("lzu", "ART_LEI").empty());
}

// A text of the article's whole width moves left to end inside the frame,
// and no longer text before it shows beside it; the border stays in its
// column beside it.
TEST_F(StockScreens, AReceiptShowsItsArticlesLongTextWholeInsideTheFrame) {
  const std::string text("Sarg Fichte, Ausführung für die Einäscherung"_cp850);
  // The field's 45 characters.
  const std::string full("Grabmacher: Öffnen und Schließen des Grabes Ü"_cp850);
  append("art",
         {{{"ART_LEI", "2000"}, {"AUSG", "1"}, {"BEZ", text}}, {{"ART_LEI", "3000"}, {"AUSG", "1"}, {"BEZ", full}}});
  Texts shown;
  console_.type("1").type("2000").press(Enter).look([&] { shown.push_back(line(5)); }).press(PgDn).type("a");
  console_.type("1000").press(Enter).look([&] { shown.push_back(line(5)); }).press(PgDn).type("a");
  console_.type("3000").press(Enter).look([&] { shown.push_back(line(5)); }).press(PgDn).type("a");
  leave();
  run("PRZART");
  EXPECT_TRUE(console_.scriptDone());
  ASSERT_EQ(full.size(), 45u);
  EXPECT_EQ(shown,
            Texts({"║" + rt::padRight("    Art-/Leist-Nr  2000", 78 - text.size()) + rt::cp850ToUtf8(text) + "║",
                   "║" + rt::padRight("    Art-/Leist-Nr  1000" + std::string(16, ' ') + "Sarg Eiche", 78) + "║",
                   "║" + rt::padRight("    Art-/Leist-Nr  3000", 78 - full.size()) + rt::cp850ToUtf8(full) + "║"}));
}

// The article's question stands on the frame's last row, a blank apart from
// the border's lines; answered, the border is whole again.
TEST_F(StockScreens, AnAnsweredQuestionGivesTheFramesLastRowBack) {
  Texts shown;
  const auto look = [&] { shown.push_back(line(24)); };
  console_.type("2").type("1000").press(Enter).look(look).type("n").look(look);
  leave();
  run("PRART");
  EXPECT_TRUE(console_.scriptDone());
  const auto border = [](int count) {
    std::string line;
    for (int i = 0; i < count; ++i) line += "═";
    return line;
  };
  EXPECT_EQ(shown, Texts({"╚" + border(3) + " Soll dieser Satz geändert werden ?   " + border(37) + "╝",
                          "╚" + border(78) + "╝"}));
}

// The article's text and prices come again on every pass of a line naming it.
TEST_F(StockScreens, ASeriesLineTakesItsArticleOnEveryPass) {
  struct Case {
    const char* article;
    Texts secondPass;  // text and both prices when the mask comes again after a pair error
    Texts stored;
  };
  // An article number typed with a blank before or a point after is the article's.
  const Case cases[] = {
      {"1000", {"Sarg Eiche", "100.00", "50.00"}, {"1000", "Sarg Eiche", "100", "50"}},
      {" 1000", {"Sarg Eiche", "100.00", "50.00"}, {"1000", "Sarg Eiche", "100", "50"}},
      {"1000.", {"Sarg Eiche", "100.00", "50.00"}, {"1000", "Sarg Eiche", "100", "50"}},
      {"2000", {"", "0.00", "0.00"}, {"2000", "", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.article);
    Texts secondPass;
    console_.type("1").type("12").press(Enter).type(c.article).press(Enter);
    // Another text and a pair out of step: the box, read, then the mask from the article again.
    console_.type("Anders").press(Enter).type("100").press(Enter).type("100").press(PgDn).hesitate().press(Enter);
    console_.press(Enter).look([&] {
      const rt::db::WorkArea& line = rt::db::area(tables::kSeriesArea);
      secondPass = {rt::trim(line.get("b1").text()), rt::trim(rt::formatNumber(line.get("vk_pr").num(), 8, 2)),
                    rt::trim(rt::formatNumber(line.get("vk_preu").num(), 8, 2))};
    });
    console_.press(PgDn).type("j");
    leave();
    run("PRSER");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(secondPass, c.secondPass);
    EXPECT_EQ(Texts({column("serie", "ART").back(), column("serie", "B1").back(), column("serie", "VK_PR").back(),
                     column("serie", "VK_PREU").back()}),
              c.stored);
    empty("serie");
  }
}

// The code asks its description lines; a pair out of step asks from the group letters again.
TEST_F(StockScreens, AnArticleMaskAsksByItsCodeAndAgainAfterAPairError) {
  std::string box;
  console_.type("1").type("2000").press(Enter).type("s\r3\rs\r2\r");
  console_.type("Fremd").press(Enter).press(Enter).type("100").press(Enter).type("100").press(PgDn);
  console_.look([&] { box = cells(18, 50, 25); }).hesitate().press(Enter);
  console_.type("s\r2\r").press(Enter, 3).type("0").press(PgDn).type("j");
  leave();
  run("PRART");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(box, "EK-Preis hat");
  EXPECT_EQ(records("art", "ART_LEI"), Texts({"1000", "2000"}));
  const Texts stored = {article("KENNZ").back(), article("AUSG").back(),     article("BEZ").back(),
                        article("BEZF1").back(), article("EK_PREIS").back(), article("EK_PREISEU").back()};
  EXPECT_EQ(stored, Texts({"S", "2", "", "Fremd", "100", "50"}));
}

}  // namespace
}  // namespace screens

#include <gtest/gtest.h>

#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "textmode/frames/frames.h"
#include "textmode/frames/frames_testing.h"

namespace frames {
namespace {

using rt::console::key::Enter;
using namespace rt::literals;
using Texts = std::vector<std::string>;

// An article locked in work area 6, as the article mask leaves it.
class PairCheck : public testing::FrameTest {
 protected:
  PairCheck() {
    append("art", {{{"ART_LEI", "001000"}}});
    rt::db::select(6);
    EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\art"));
    EXPECT_TRUE(rt::db::current().lock());
  }

  // Runs the check with Enter at each box, once it is read; the box's first
  // line each time.
  Texts check(void (*pairCheck)(), int boxes) {
    Texts shown;
    rt::memvars().set("eurofehl", 0.0);
    for (int i = 0; i < boxes; ++i)
      console_.look([this, &shown] { shown.push_back(cells(18, 50, 25)); }).hesitate().press(Enter);
    pairCheck();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(rt::memvars().number("eurofehl"), boxes > 0 ? 1 : 0);
    return shown;
  }

  static void put(std::string_view field, double value) { rt::db::current().put(field, value); }
  static double get(std::string_view field) { return rt::db::current().get(field).num(); }
};

TEST_F(PairCheck, AZeroSideIsFilledAndAPairMoreThanACentApartIsShown) {
  const struct {
    double factor;
    double dm;
    double eur;
    double dmAfter;
    double eurAfter;
    Texts boxes;
  } cases[] = {
      {2, 100, 0, 100, 50, {}},
      {2, 0, 10, 20, 10, {}},
      {2, 0, 0, 0, 0, {}},
      {2, 100, 50.02, 100, 50.02, {"EK-Preis hat"}},
      {2, 100, 49.98, 100, 49.98, {"EK-Preis hat"}},
      {2, 100, 50.01, 100, 50.01, {}},
      {2, 100, 49.99, 100, 49.99, {}},
      {2, -100, -50.02, -100, -50.02, {"EK-Preis hat"}},
      {2, -100, 0, -100, -50, {}},
      {0, 100, 0, 100, 0, {}},
      {0, 0, 7, 0, 7, {}},
      // DM 117349.80 does not fit the field's 8 places: the side stays.
      {1.95583, 0, 60000, 0, 60000, {"EK-Preis in DM"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.factor) + " " + std::to_string(c.dm) + "/" + std::to_string(c.eur));
    rt::memvars().set("xfaktor", c.factor);
    put("EK_PREIS", c.dm);
    put("EK_PREISEU", c.eur);
    EXPECT_EQ(check(EURO2, static_cast<int>(c.boxes.size())), c.boxes);
    EXPECT_DOUBLE_EQ(get("EK_PREIS"), c.dmAfter);
    EXPECT_DOUBLE_EQ(get("EK_PREISEU"), c.eurAfter);
  }
}

TEST_F(PairCheck, TwoPairsOutOfStepOpenTwoBoxesInTheirOrder) {
  put("EK_PREIS", 100);
  put("EK_PREISEU", 50.02);
  put("VK_PREIS", 10);
  put("VK_PREISEU", 7);
  Texts lines;
  console_.look([&] {
    for (int row = 18; row <= 22; ++row) lines.push_back(cells(row, 48, 29));
  });
  EXPECT_EQ(check(EURO2, 2), Texts({"EK-Preis hat", "VK-Preis hat"}));
  for (int row = 17; row <= 23; ++row) EXPECT_EQ(cells(row, 48, 29), "") << "the box is cleared, row " << row;
  // Each line a blank inside the border, the longest too.
  const auto inside = [](std::string_view text) {
    const std::string border("║"_cp850);
    return border + " " + rt::padRight(text, 25) + " " + border;
  };
  EXPECT_EQ(lines, Texts({inside("EK-Preis hat"), inside("falsche Werte DM/EUR !"), inside("Einen Wert auf 0 setzen !"),
                          inside("Drücken Sie <Enter>"_cp850), inside("zum Weitermachen !")}));
}

// A side filled from the other that its field has no room for: the box says
// so, with the field's room, instead of asking for a side of 0.
TEST_F(PairCheck, ASideWithNoRoomForTheConvertedAmountIsNamedWithItsRoom) {
  const struct {
    const char* dm;
    const char* eur;
    double amount;
    Texts lines;
  } cases[] = {
      {"VK_PREIS",
       "VK_PREISEU",
       98765,
       {"VK-Preis in DM", "passt nicht ins Feld:", "höchstens 99999.99 DM !"_cp850.data()}},
      {"UMSATZ",
       "UMSATZEU",
       6000000,
       {"Umsatz in DM", "passt nicht ins Feld:", "höchstens 9999999.99 DM !"_cp850.data()}},
      {"EK_PREIS", "EK_PREISEU", -6000, {"EK-Preis in DM", "passt nicht ins Feld:", "mindestens -9999.99 DM !"}},
  };
  rt::memvars().set("xfaktor", 1.95583);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dm);
    for (const char* field : {"EK_PREIS", "EK_PREISEU", "VK_PREIS", "VK_PREISEU", "UMSATZ", "UMSATZEU"}) put(field, 0);
    put(c.eur, c.amount);
    Texts lines;
    console_.look([&] {
      for (int row = 18; row <= 20; ++row) lines.push_back(cells(row, 50, 25));
    });
    EXPECT_EQ(check(EURO2, 1), Texts{c.lines.front()});
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(get(c.dm), 0) << "the side stays";
    EXPECT_EQ(get(c.eur), c.amount);
  }
}

// The rows as the mask shows them, the leading currency first.
TEST_F(PairCheck, TheRowsAreShownAgainWithTheLeadingSideFirst) {
  put("EK_PREIS", 100);
  put("UMSATZ", 1000000);
  check(EURO2, 0);
  EXPECT_EQ(row(11), "EK-Preis         100.00 DM     50.00 EUR");
  EXPECT_EQ(row(14), "Umsatz         1000000.00 DM   500000.00 EUR");
  setCurrency("E", 2);
  check(EURO2, 0);
  EXPECT_EQ(row(11), "EK-Preis          50.00 EUR   100.00 DM");
}

TEST_F(PairCheck, TheStockReceiptLabelsItsRowApartFromItsBox) {
  rt::db::current().close();
  append("lzu", {{{"ART_LEI", "001000"}, {"EKP", 10.0}, {"EKPEU", 7.0}}});
  EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\lzu"));
  EXPECT_TRUE(rt::db::current().lock());
  EXPECT_EQ(check(EUROZ2, 1), Texts({"EK-Preis hat"}));
  EXPECT_EQ(row(8), "EK-Preis einz.   10.00  DM     7.00  EUR");
}

// The series mask shows its other side in seven places, its field holds
// eight: the row shown again covers all the entry field showed.
TEST_F(PairCheck, TheRowShownAgainCoversTheWholeEntryField) {
  rt::db::current().close();
  append("serie", {{{"ART", "1000"}, {"VK_PR", 1955.83}, {"VK_PREU", 1000.0}}});
  EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\serie"));
  EXPECT_TRUE(rt::db::current().lock());
  setCurrency("E", 1.95583);
  rt::console::console().write(8, 33, "88888888");  // as the entry field left it
  check(EUROS2, 0);
  EXPECT_EQ(row(8), "VK-Preis        1000.00 EUR  1955.83 DM");
}

}  // namespace
}  // namespace frames

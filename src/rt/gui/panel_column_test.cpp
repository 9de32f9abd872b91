/*
 * Checks the conversions in both directions, first on plain values, then on columns over the
 * article fixture. The value tests need no table; the column tests use the fixture's current
 * record, "Anzeige", which comes first in name order.
 */
#include "rt/gui/panel_column.h"

#include <gtest/gtest.h>

#include "rt/core/clock.h"
#include "rt/core/memvars.h"
#include "rt/gui/panels_testing.h"

namespace rt::gui {
namespace {

// Each row is typed text, the stored value it is read against, and the text displayText then
// gives. Amounts use width 8 with 2 decimals: "99999.99" just fills it, "123456.78" needs 9
// characters and is refused.
TEST(PanelColumnTest, TypedTextBecomesAValueOfTheFieldsType) {
  // A date typed without its year takes the current one, so the expected text is built from
  // today's date.
  const std::string thisYear = std::to_string(today().year());
  const Value amount = Value::number(0, 8, 2);
  const Value date = Value(Date());
  const struct {
    const char* typed;
    Value like;
    std::optional<std::string> shown;  // nothing: refused
  } cases[] = {
      {"Eiche  ", Value("      "), "Eiche"},
      {"12.5", amount, "12.50"},
      {"-3", amount, "-3.00"},
      {"abc", amount, std::nullopt},
      {"12,50", amount, "12.50"},
      {"1.234,50", amount, "1234.50"},
      {"12a", amount, std::nullopt},
      {"", amount, "0.00"},
      {"99999.99", amount, "99999.99"},
      {"123456.78", amount, std::nullopt},
      {"1.3.24", date, "01.03.2024"},
      {"12.03.", date, "12.03." + thisYear},
      {"", date, ""},
      {"  .  .    ", date, ""},
      {"31.02.2024", date, std::nullopt},
      {"j", Value(false), "J"},
      {"T", Value(false), "J"},
      {"n", Value(true), "N"},
      {"", Value(true), "N"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::optional<Value> value = entryValue(c.typed, c.like);
    // Asserted before the value is used, since a refused text has none.
    ASSERT_EQ(value.has_value(), c.shown.has_value());
    if (value) {
      EXPECT_EQ(value->type(), c.like.type());
      EXPECT_EQ(displayText(*value), *c.shown);
    }
  }
  // displayText cuts trailing blanks, so the table above cannot show that entryValue keeps them;
  // the raw text can.
  EXPECT_EQ(entryValue("Eiche  ", Value("x"))->text(), "Eiche  ");
}

// The blank text is as long as the old one, three blanks for "abc", and the number keeps its 2
// decimals while its value drops to 0.
TEST(PanelColumnTest, BlankValuesKeepTheirType) {
  EXPECT_EQ(blankLike(Value("abc")).text(), "   ");
  EXPECT_EQ(blankLike(Value::number(7, 8, 2)).numberWithFormat().decimals, 2);
  EXPECT_EQ(blankLike(Value::number(7, 8, 2)).num(), 0);
  EXPECT_TRUE(blankLike(Value(Date::fromYmd(2024, 1, 1))).date().empty());
  EXPECT_FALSE(blankLike(Value(true)).logical());
  EXPECT_TRUE(isEmpty(blankLike(Value("abc"))));
}

class PanelColumnFieldTest : public testing::PanelTest {};

// The same column is read three times while the variable changes: "preiseu" gives 76.69, the
// padded upper-case "PREIS   " gives 150.00, and "fehlt" names no field, so nothing can be stored.
TEST_F(PanelColumnFieldTest, AFieldNamedByANamedValueFollowsIt) {
  PanelColumn price;
  price.fieldVariable = "v_p_s";
  price.heading = "Preis";
  memvars().set("v_p_s", Value("preiseu"));
  EXPECT_EQ(columnField(price, area()), "preiseu");
  EXPECT_EQ(displayText(columnValue(price, area())), "76.69");
  memvars().set("v_p_s", Value("PREIS   "));
  EXPECT_EQ(displayText(columnValue(price, area())), "150.00");
  EXPECT_EQ(columnWidth(price, area()), 8);
  memvars().set("v_p_s", Value("fehlt"));
  EXPECT_EQ(columnField(price, area()), "");
  EXPECT_FALSE(isStorable(price, area()));
}

TEST_F(PanelColumnFieldTest, WidthsAndStorability) {
  PanelColumn computed;
  computed.heading = "Brutto";
  computed.read = [] { return Value(1.0); };
  EXPECT_EQ(columnWidth(column("bez", "Leistung"), area()), 20);
  EXPECT_EQ(columnWidth(column("datum", "Datum"), area()), 10);
  EXPECT_EQ(columnWidth(column("bez", "Leistung", 40), area()), 40);
  // No field and no given width: the six letters of "Brutto" decide.
  EXPECT_EQ(columnWidth(computed, area()), 6);
  EXPECT_EQ(typingWidth(column("bez", "Leistung"), area()), 20);
  // 8 characters hold 5 digits before the decimals, which leaves room for one thousands point: 9.
  EXPECT_EQ(typingWidth(column("preis", "Preis"), area()), 9);
  // A narrower column shows less, but takes what the field holds.
  EXPECT_EQ(typingWidth(column("preis", "Preis", 6), area()), 9);
  EXPECT_EQ(typingWidth(column("bez", "Leistung", 10), area()), 20);
  EXPECT_TRUE(isStorable(column("bez", "Leistung"), area()));
  EXPECT_FALSE(isStorable(computed, area()));
  PanelColumn readOnly = column("bez", "Leistung");
  readOnly.readOnly = true;
  EXPECT_FALSE(isStorable(readOnly, area()));
}

}  // namespace
}  // namespace rt::gui

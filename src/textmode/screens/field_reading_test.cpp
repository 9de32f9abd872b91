#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using namespace rt::console::key;
using Texts = std::vector<std::string>;

// The record screens as the clerk types into their fields, each reached by
// its starter's own keys; article 1000 with 10 in stock (DM leads by 2).
class FieldReading : public testing::ScreenTest {
 protected:
  FieldReading() { append("art", {{{"ART_LEI", "1000"}, {"AUSG", "1"}, {"BEZ", "Sarg Eiche"}, {"BESTAND", 10.0}}}); }
  // The date frames' leave date, then Esc at their menu.
  void leaveDateFrame() { console_.press(f(10)).press(Esc); }
  // Whether the head of the frame, its rows 0 to 3, shows the text.
  bool headShows(const std::string& text) {
    for (int row = 0; row < 4; ++row)
      if (line(row).find(text) != std::string::npos) return true;
    return false;
  }
  // The fields of the table's last record, numbers with two decimals.
  static Texts lastRecord(std::string_view table, const Texts& fields) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
    area.goBottom();
    Texts values;
    for (const std::string& field : fields) values.push_back(rt::trim(rt::formatNumber(area.get(field).num(), 12, 2)));
    area.close();
    return values;
  }
};

// "1.234.567" is too big for an amount field: its 7 is refused, and what
// stands of it is no amount, shown as typed; PgDn is refused after any
// editing key that leaves it no amount, until an amount is typed over it;
// only that amount is stored, with the other side of its pair.
TEST_F(FieldReading, ARefusedAmountIsNeverStoredWhateverKeyFollows) {
  const struct {
    const char* starter;
    std::function<void()> toAmount;
    int edit;
    // The field's cells after the refused PgDn, the end of what was typed in
    // sight, and why it is refused.
    const char* shown;
    std::string said;
    std::function<void()> after;
    const char* table;
    Texts stored;  // the pair, DM and EUR
  } cases[] = {
      {"PRZART",
       [this] { console_.type("1").type("1000").press(Enter).type("05032016\r3\r"); },
       Backspace,
       "1.234.5",
       "\"1.234.5\" ist keine Zahl.",
       [this] {
         console_.type("j");
         leave();
       },
       "lzu",
       {"EKP", "EKPEU"}},
      {"PRBUCH",
       [this] { console_.type("1").hesitate().press(Enter); },
       Home,
       "1.234.56",
       "\"1.234.56\" ist keine Zahl.",
       [this] {
         console_.press(PgDn).type("j");
         leaveDateFrame();
       },
       "kbbuch",
       {"EINN", "EINNEU"}},
      {"PRBETR",
       [this] { console_.type("1").hesitate().press(Enter); },
       End,
       "1.234.56",
       "\"1.234.56\" ist keine Zahl.",
       [this] {
         console_.type("j");
         leaveDateFrame();
       },
       "kbbetrag",
       {"BETRAG", "BETRAGEU"}},
      {"PRSER",
       [this] { console_.type("1").type("12").press(Enter).type("1000").press(Enter, 2); },
       Left,
       "1.234.56",
       "\"1.234.56\" ist keine Zahl.",
       [this] {
         console_.type("j");
         leave();
       },
       "serie",
       {"VK_PR", "VK_PREU"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.starter);
    bool said = false;
    std::string field;
    c.toAmount();
    console_.type("1.234.567").hesitate().press(c.edit).press(PgDn).look([&] {
      said = headShows(c.said);
      const rt::console::Screen& screen = rt::console::console().screen();
      // By the screen's cells: the frame's border takes more than a byte in
      // line(). The cursor stands right after the field, which takes at most
      // 8 cells and shows the end of the text.
      for (int column = screen.cursorColumn() - 8; column < screen.cursorColumn(); ++column)
        field += static_cast<char>(screen.at(screen.cursorRow(), column).character);
      field = rt::trim(field);
    });
    console_.hesitate().type("12,50").press(PgDn);
    c.after();
    run(c.starter);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_TRUE(said);
    EXPECT_EQ(field, c.shown);
    EXPECT_EQ(lastRecord(c.table, c.stored), Texts({"12.50", "6.25"}));
  }
  EXPECT_EQ(column("art", "BESTAND"), Texts{"13"});
}
// A digit that does not fit before the comma is refused at its key, told
// with what the field holds and the places it has; nothing typed before it
// moves or goes, and PgDn
// stores what the field shows, with the other side of its pair.
TEST_F(FieldReading, ADigitThatDoesNotFitBeforeTheCommaIsRefusedAtItsKey) {
  const struct {
    const char* starter;
    std::function<void()> toAmount;
    const char* typed;  // up to the digit refused
    const char* told;
    const char* then;  // typed on after the refusal
    std::function<void()> after;
    const char* table;
    Texts pair;    // its fields, DM and EUR
    Texts stored;  // what they hold
  } cases[] = {
      {"PRZART",
       [this] { console_.type("1").type("1000").press(Enter).type("05032016\r3\r"); },
       "12345",
       "\"5\" zu \"1234\": nur 4 Vorkommastellen.",
       ",00",
       [this] {
         console_.type("j");
         leave();
       },
       "lzu",
       {"EKP", "EKPEU"},
       {"1234.00", "617.00"}},
      {"PRBUCH",
       [this] { console_.type("1").hesitate().press(Enter); },
       "123456",
       "\"6\" zu \"12345\": nur 5 Vorkommastellen.",
       "",
       [this] {
         console_.press(PgDn).type("j");
         leaveDateFrame();
       },
       "kbbuch",
       {"EINN", "EINNEU"},
       {"12345.00", "6172.50"}},
      {"PRSER",
       [this] { console_.type("1").type("12").press(Enter).type("1000").press(Enter, 2); },
       "-12345",
       "\"5\" zu \"-1234\": nur 4 Vorkommastellen.",
       ",5",
       [this] {
         console_.type("j");
         leave();
       },
       "serie",
       {"VK_PR", "VK_PREU"},
       {"-1234.50", "-617.25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.starter);
    bool told = false;
    c.toAmount();
    console_.type(c.typed).look([&] { told = headShows(c.told); }).hesitate().type(c.then).press(PgDn);
    c.after();
    run(c.starter);
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_TRUE(told);
    EXPECT_EQ(lastRecord(c.table, c.pair), c.stored);
  }
}

// The Enter typed right after a one-key answer goes with it: after "j" has
// stored a cash-book entry the date asked again takes none of it, and after
// "j" to the change question the article's group is still asked. Typed a
// moment later, it takes the date offered.
TEST_F(FieldReading, TheEnterTypedWithAnAnswerGoesWithIt) {
  console_.type("1").hesitate().press(Enter).type("12").press(PgDn, 2).type("j").press(Enter);
  leaveDateFrame();
  run("PRBUCH");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(records("kbbuch", "EINN"), Texts{"12"}) << "no entry opened by the Enter";

  console_.type("1").hesitate().press(Enter).type("7").press(PgDn, 2).type("j").hesitate().press(Enter);
  console_.type("8").press(PgDn, 2).type("j");
  leaveDateFrame();
  run("PRBUCH");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(records("kbbuch", "EINN"), Texts({"12", "7", "8"}));

  console_.type("2").type("1000").press(Enter).type("j").press(Enter).type("X").press(PgDn, 2).type("j");
  leave();
  run("PRART");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(column("art", "KENNZ"), Texts{"X"});
}

// Esc in a field typed into asks before it drops the typing: "n" keeps it
// and the entry stores it, "j" drops it and the field keeps what it held.
TEST_F(FieldReading, EscAsksBeforeItDropsWhatWasTyped) {
  for (const char* answer : {"n", "j"}) {
    SCOPED_TRACE(answer);
    bool asked = false;
    console_.type("1").hesitate().press(Enter).type("12").press(Esc);
    console_.look([&] { asked = headShows("Eingabe verwerfen ? (j/n)"); }).type(answer).press(PgDn, 2).type("j");
    leaveDateFrame();
    run("PRBUCH");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_TRUE(asked);
    EXPECT_EQ(lastRecord("kbbuch", {"EINN"}), Texts{std::string(answer) == "n" ? "12.00" : "0.00"});
  }
}

}  // namespace
}  // namespace screens

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "rt/console/console.h"
#include "rt/console/console_testing.h"
#include "rt/core/memvars.h"

namespace rt::console {
namespace {

using testing::colourAt;
using testing::screenLine;
using testing::ScriptedConsole;
using testing::ScriptExhausted;

class ReadTest : public ::testing::Test {
 protected:
  ReadTest() { setClock(std::make_shared<FakeClock>(Date::fromYmd(2024, 5, 12))); }

  // A binding to a local value that counts its writes.
  Binding bind(Value& value) {
    return Binding{[&value] { return value; },
                   [&value, this](const Value& written) {
                     value = written;
                     ++writes;
                   }};
  }

  ScriptedConsole scripted;
  Console& console = scripted.console();
  int writes = 0;
};

struct ExitCase {
  const char* name;
  std::function<void(ScriptedConsole&)> keys;
  std::string name1;
  double number;
  Date date;
  int exitKey;
};

TEST_F(ReadTest, TheReadEndsAfterTheLastFieldOrOnItsKeys) {
  const Date old = Date::fromYmd(2020, 1, 1);
  const ExitCase cases[] = {
      {"Enter through every field",
       [](ScriptedConsole& s) {
         s.type("x").press(key::Enter).type("12").press(key::Enter).type("010324").press(key::Enter);
       },
       "xbc", 12, Date::fromYmd(2024, 3, 1), key::Enter},
      {"Down moves on like Enter", [](ScriptedConsole& s) { s.press(key::Down, 3); }, "abc", 0, old, key::Down},
      {"a field typed full waits for Enter",
       [](ScriptedConsole& s) { s.type("xyz").press(key::Enter).type("12").press(key::Enter).press(key::Enter); },
       "xyz", 12, old, key::Enter},
      {"PgDn writes the current field and ends", [](ScriptedConsole& s) { s.type("x").press(key::PgDn); }, "xbc", 0,
       old, key::PgDn},
      {"PgUp ends as well", [](ScriptedConsole& s) { s.press(key::Enter).type("7").press(key::PgUp); }, "abc", 7, old,
       key::PgUp},
      {"Esc keeps the current field, the fields left stay written",
       [](ScriptedConsole& s) { s.type("x").press(key::Enter).type("12").press(key::Esc); }, "xbc", 0, old, key::Esc},
      {"Up goes back to the field before",
       [](ScriptedConsole& s) { s.type("x").press(key::Enter).press(key::Up).type("y").press(key::Enter, 3); }, "ybc",
       0, old, key::Enter},
      {"Up on the first field stays there", [](ScriptedConsole& s) { s.press(key::Up).type("q").press(key::Enter, 3); },
       "qbc", 0, old, key::Enter},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole inner;
    Value text("abc"), number = Value::number(0, 5, 0), date(old);
    inner.console().addField(1, 0, bind(text));
    inner.console().addField(2, 0, bind(number));
    inner.console().addField(3, 0, bind(date));
    c.keys(inner);
    EXPECT_EQ(inner.console().read(), c.exitKey);
    EXPECT_EQ(inner.console().lastExitKey(), c.exitKey);
    EXPECT_TRUE(inner.scriptDone());
    EXPECT_TRUE(inner.console().fields().empty());
    EXPECT_EQ(text.text(), c.name1);
    EXPECT_EQ(number.num(), c.number);
    EXPECT_EQ(date.date(), c.date);
  }
}

TEST_F(ReadTest, OnlyChangedFieldsAreWrittenBack) {
  Value text("abc"), number = Value::number(5, 3, 0);
  console.addField(0, 0, bind(text));
  console.addField(1, 0, bind(number));
  scripted.press(key::Enter).type("6").press(key::Enter);
  console.read();
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(screenLine(console.screen(), 1), "  6");
}

TEST_F(ReadTest, AOneCharacterAnswerActsOnOneKey) {
  Value answer(" ");
  console.write(7, 15, "|   Wollen Sie Ihre Arbeit beenden ?");
  console.addField(bind(answer));
  EXPECT_EQ(console.fields().front().column, 52);
  scripted.type("j");
  EXPECT_EQ(console.read(), 'j');
  EXPECT_EQ(answer.text(), "j");
}

// Where answers come line after line: "j" and the Enter the clerk types after
// every entry end this answer, not the next.
TEST_F(ReadTest, WhereAskedAnAnswerWaitsForEnterLikeEveryField) {
  {
    const AnswersWaitForEnter waiting;
    Value answer(" ");
    console.addField(bind(answer));
    scripted.type("jx").press(key::Enter);
    EXPECT_EQ(console.read(), key::Enter);
    EXPECT_TRUE(scripted.scriptDone());
    EXPECT_EQ(answer.text(), "j");
  }
  EXPECT_TRUE(options().oneKeyAnswers);
}

// "Rentner" typed into a seven-place field, then the Enter the clerk types
// after every entry: that Enter must not skip the next field.
TEST_F(ReadTest, AFullFieldMovesOnOnlyWhereAsked) {
  struct Case {
    const char* name;
    bool jump;
    std::function<void(ScriptedConsole&)> keys;
    std::string job;
    std::string answer;
    int exitKey;
  };
  const Case cases[] = {
      {"a full field waits for Enter", false,
       [](ScriptedConsole& s) { s.type("Rentner").type("x").press(key::Enter).type("n").press(key::Enter); },
       "Rentner", "n", key::Enter},
      {"a one-place field among others waits too", false,
       [](ScriptedConsole& s) { s.press(key::Enter).type("jn").press(key::Enter); }, "       ", "j", key::Enter},
      {"switched on, a full field moves on at once", true, [](ScriptedConsole& s) { s.type("Rentnerj"); }, "Rentner",
       "j", 'j'},
      {"a function key's text that fills a field moves on", false,
       [](ScriptedConsole& s) { s.press(key::f(2)).type("n").press(key::Enter); }, "h      ", "n", key::Enter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole inner;
    setFunctionKey(2, "h      ");
    std::optional<FullFieldsMoveOn> jump;
    if (c.jump) jump.emplace();
    Value job(std::string(7, ' ')), answer(" ");
    inner.console().addField(0, 0, bind(job));
    inner.console().addField(1, 0, bind(answer));
    c.keys(inner);
    EXPECT_EQ(inner.console().read(), c.exitKey);
    EXPECT_TRUE(inner.scriptDone());
    EXPECT_EQ(job.text(), c.job);
    EXPECT_EQ(answer.text(), c.answer);
  }
  EXPECT_TRUE(options().confirm);
}

TEST_F(ReadTest, AnImpossibleDateIsRefusedAndTheFieldStays) {
  Value date(Date{});
  console.addField(5, 10, bind(date));
  scripted.type("31022024").press(key::Enter).press(key::Home).type("2").press(key::Enter);
  console.read();
  EXPECT_EQ(scripted.beeps(), 1);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(date.date(), Date::fromYmd(2024, 2, 21));
}

// Said on the message row, the cursor back at the field's start; the next
// key gives the row back.
TEST_F(ReadTest, AnImpossibleDateIsNamedOnTheMessageRow) {
  for (const char* typed : {"31022024", "99999999", "3102"}) {
    SCOPED_TRACE(typed);
    ScriptedConsole inner;
    Console& screen = inner.console();
    screen.write(0, 0, std::string(80, '='));
    Value date(Date{});
    screen.addField(5, 10, bind(date));
    inner.type(typed).press(key::Enter);
    EXPECT_THROW(screen.read(), ScriptExhausted);
    EXPECT_EQ(screenLine(screen.screen(), 0), std::string(80, '='));
    EXPECT_EQ(screenLine(screen.screen(), 1), std::string(60, ' ') + "Ungültiges Datum");
    EXPECT_EQ(screen.screen().cursorRow(), 5);
    EXPECT_EQ(screen.screen().cursorColumn(), 10);

    screen.write(0, 0, std::string(80, '='));
    screen.write(1, 0, std::string(80, ' '));
    screen.addField(5, 10, bind(date));
    inner.type(typed).press(key::Enter).type("0");
    EXPECT_THROW(screen.read(), ScriptExhausted);
    EXPECT_EQ(screenLine(screen.screen(), 0), std::string(80, '='));
    EXPECT_EQ(screenLine(screen.screen(), 1), "");
    EXPECT_EQ(screen.screen().cursorColumn(), 11);
  }
  EXPECT_EQ(writes, 0);
}

// Under a text frame's head (its firm over an underline, its "E/L" mark) a
// message stands where it covers nothing of it, and goes with the next key.
TEST_F(ReadTest, AMessageCoversNothingOfATextFrame) {
  ScriptedConsole inner;
  Console& screen = inner.console();
  screen.box(0, 0, 4, 79, kDoubleFrame);
  screen.write(1, 50, " Verezovavizezirizuvad ");
  screen.write(1, 76, "E/L");
  screen.box(2, 50, 2, 72, kDoubleFrame);
  const std::vector<std::string> head = {screenLine(screen.screen(), 0), screenLine(screen.screen(), 1),
                                         screenLine(screen.screen(), 2)};
  Value text("  ");
  Value date(Date{});
  screen.addField(10, 20, bind(text));
  screen.addField(11, 20, bind(date));
  std::vector<std::string> said;
  const auto look = [&] { said.push_back(screenLine(screen.screen(), 1)); };
  inner.type("abc").look(look).press(key::Enter).type("31022024").press(key::Enter).look(look).press(key::Esc);
  screen.read();
  ASSERT_EQ(said.size(), 2u);
  for (const std::string& row : said) EXPECT_NE(row.find("Verezovavizezirizuvad    E/L"), std::string::npos) << row;
  EXPECT_NE(said[0].find("Feld voll: höchstens 2 Zeichen. Verez"), std::string::npos) << said[0];
  EXPECT_NE(said[1].find("Ungültiges Datum Verez"), std::string::npos) << said[1];
  EXPECT_EQ(screenLine(screen.screen(), 0), head[0]);
  EXPECT_EQ(screenLine(screen.screen(), 1), head[1]);
  EXPECT_EQ(screenLine(screen.screen(), 2), head[2]);
}

// Under a framed head the message goes to the first row inside the frame.
TEST_F(ReadTest, AMessageLeavesAFramesBorderWhole) {
  ScriptedConsole inner;
  Console& screen = inner.console();
  screen.box(0, 0, 4, 79, kDoubleFrame);
  const std::string top = screenLine(screen.screen(), 0);
  Value date(Date{});
  screen.addField(10, 20, bind(date));
  std::vector<std::string> rows;
  inner.type("31022024").press(key::Enter).look([&] {
    rows = {screenLine(screen.screen(), 0), screenLine(screen.screen(), 1)};
  });
  EXPECT_THROW(screen.read(), ScriptExhausted);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], top);
  EXPECT_EQ(rows[1].find("Ungültiges Datum"), 60u + std::string("║").size() - 1) << rows[1];
}

// A text typed past the field's end is cut: the clerk is told so.
TEST_F(ReadTest, AFullTextFieldSaysSo) {
  ScriptedConsole inner;
  Console& screen = inner.console();
  Value text(std::string(9, ' '));
  screen.addField(5, 10, bind(text));
  std::string said;
  inner.type("Auftrag 1001").look([&] { said = screenLine(screen.screen(), 0); }).press(key::Enter);
  screen.read();
  EXPECT_EQ(rt::trim(said), "Feld voll: höchstens 9 Zeichen.");
  EXPECT_EQ(text.text(), "Auftrag 1");
  EXPECT_EQ(inner.beeps(), 3);
}

TEST_F(ReadTest, ANumberWithoutDigitsIsRefused) {
  Value number = Value::number(1.5, 4, 2);
  console.addField(0, 0, bind(number));
  scripted.type("-.5").press(key::Enter).press(key::Esc);
  EXPECT_EQ(console.read(), key::Esc);
  EXPECT_EQ(scripted.beeps(), 1);
  EXPECT_EQ(number.num(), 1.5);
  EXPECT_EQ(screenLine(console.screen(), 0), "1.50");
}

TEST_F(ReadTest, DatesTypedWithPointsNeedNoBeep) {
  const struct {
    const char* typed;
    Date date;
  } cases[] = {{"11.11.1111", Date::fromYmd(1111, 11, 11)}, {"24.12.", Date::fromYmd(2024, 12, 24)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Value date(Date{});
    console.addField(5, 10, bind(date));
    scripted.type(c.typed).press(key::Enter);
    console.read();
    EXPECT_EQ(date.date(), c.date);
    EXPECT_EQ(scripted.beeps(), 0);
    EXPECT_TRUE(scripted.scriptDone());
  }
}

// Named on the message row like an impossible date; what was typed stays in
// the field for the user to mend.
TEST_F(ReadTest, TextThatIsNoNumberIsNamed) {
  for (const char* typed : {"1-2", "-"}) {
    SCOPED_TRACE(typed);
    ScriptedConsole inner;
    Console& screen = inner.console();
    Value number = Value::number(7, 5, 0);
    screen.addField(5, 10, bind(number));
    inner.type(typed).press(key::Enter);
    EXPECT_THROW(screen.read(), ScriptExhausted);
    EXPECT_EQ(screenLine(screen.screen(), 0), std::string(60, ' ') + "Ungültige Zahl");
    EXPECT_EQ(screenLine(screen.screen(), 5), std::string(10, ' ') + typed);
  }
  EXPECT_EQ(writes, 0);
}

// Typed the German way: a point followed by three digits stood between
// thousands, so the field waits for Enter after decimals typed after a point;
// a decimal too many is said on the message row, moved left so that it
// stands whole. Decimals after a comma fill the field.
TEST_F(ReadTest, AmountsAreReadTheGermanWay) {
  Value amount = Value::number(0, 8, 2);
  console.addField(5, 10, bind(amount));
  scripted.type("1.234").press(key::Enter);
  console.read();
  EXPECT_EQ(amount.num(), 1234);
  EXPECT_EQ(screenLine(console.screen(), 5), std::string(10, ' ') + " 1234.00");

  ScriptedConsole inner;
  Console& screen = inner.console();
  screen.addField(5, 10, bind(amount));
  inner.type("1.2345");
  EXPECT_THROW(screen.read(), ScriptExhausted);
  const std::string said = "\"1.2345\" hat mehr als 2 Nachkommastellen.";
  EXPECT_EQ(screenLine(screen.screen(), 0), std::string(79 - said.size(), ' ') + said);
  EXPECT_EQ(inner.beeps(), 1);
  EXPECT_EQ(amount.num(), 1234) << "nothing written before Enter";
  screen.addField(5, 10, bind(amount));
  inner.type("12,55").press(key::Enter);
  screen.read();
  EXPECT_EQ(amount.num(), 12.55);
  EXPECT_TRUE(inner.scriptDone());
}

// "1.2.3" is no amount: refused on Enter with its reason and nothing written;
// the next digits typed replace it rather than join it ("5" is no "51").
TEST_F(ReadTest, AnAmountThatIsNoNumberIsRefusedWholeAndTypedOver) {
  Value amount = Value::number(7, 8, 2);
  ScriptedConsole inner;
  Console& screen = inner.console();
  screen.addField(5, 10, bind(amount));
  std::string said;
  inner.type("1.2.3").press(key::Enter).look([&] { said = screenLine(screen.screen(), 0); });
  inner.type("5").press(key::Enter);
  screen.read();
  EXPECT_TRUE(inner.scriptDone());
  EXPECT_EQ(rt::trim(said), "\"1.2.3\" ist keine Zahl.");
  EXPECT_EQ(amount.num(), 5);
  EXPECT_EQ(writes, 1);
}

TEST_F(ReadTest, FieldsShowInTheirColours) {
  console.setColour("W/B,GR+/R,,,N/W");
  Value first("ab"), second("cd");
  console.addField(0, 0, bind(first));
  console.addField(1, 0, bind(second));
  EXPECT_EQ(colourAt(console.screen(), 0, 0), "N/W");
  EXPECT_EQ(colourAt(console.screen(), 1, 1), "N/W");
  scripted.press(key::Enter);
  EXPECT_THROW(console.read(), ScriptExhausted);
  EXPECT_EQ(colourAt(console.screen(), 0, 0), "N/W");
  EXPECT_EQ(colourAt(console.screen(), 1, 0), "GR+/R");

  options().intensity = false;
  console.addField(2, 0, bind(first));
  EXPECT_EQ(colourAt(console.screen(), 2, 0), "W/B");
}

TEST_F(ReadTest, HiddenColourHidesWhatIsTyped) {
  console.setColour("W+/N, X");
  Value word(std::string(11, ' '));
  console.write(12, 5, "Bitte Code-Wort eingeben");
  console.addField(bind(word));
  scripted.type("geheim");
  EXPECT_THROW(console.read(), ScriptExhausted);
  EXPECT_EQ(screenLine(console.screen(), 12), "     Bitte Code-Wort eingeben geheim");
  for (int column = 30; column < 41; ++column) EXPECT_EQ(colourAt(console.screen(), 12, column), "N/N");
}

TEST_F(ReadTest, AFieldPastTheLastColumnScrollsSideways) {
  Value text("abcdefghij");
  console.addField(3, 75, bind(text));
  EXPECT_EQ(screenLine(console.screen(), 3).substr(75), "abcde");
  scripted.press(key::End);
  EXPECT_THROW(console.read(), ScriptExhausted);
  EXPECT_EQ(screenLine(console.screen(), 3).substr(75), "fghij");
  EXPECT_EQ(console.screen().cursorColumn(), 79);
}

TEST_F(ReadTest, InsTogglesTheInsertSwitchForTheWholeRun) {
  Value text("abc");
  console.addField(0, 0, bind(text));
  scripted.press(key::Ins).type("X").press(key::Enter);
  console.read();
  EXPECT_EQ(text.text(), "Xab");
  EXPECT_TRUE(options().insert);
  EXPECT_EQ(console.screen().cursorShape(), CursorShape::Insert);
}

TEST_F(ReadTest, ClearingTheScreenDropsTheFields) {
  Value text("abc");
  console.addField(0, 0, bind(text));
  console.clear();
  EXPECT_EQ(console.read(), 0);
}

TEST_F(ReadTest, FunctionKeyPresetsTypeIntoFields) {
  setFunctionKey(3, "h10   ");
  Value entry("      ");
  console.write(2, 0, "Auftr-Nr      ");
  console.addField(bind(entry));
  EXPECT_EQ(console.fields().front().column, 15);
  scripted.press(key::f(3));
  EXPECT_EQ(console.read(), ' ');
  EXPECT_EQ(entry.text(), "h10   ");
}

TEST_F(ReadTest, NamedValuesAreBoundByName) {
  memvars().declare("antw", " ");
  console.addField(0, 0, bindNamedValue("ANTW"));
  scripted.type("n");
  console.read();
  EXPECT_EQ(memvars().text("antw"), "n");
  memvars().release("antw");
}

}  // namespace
}  // namespace rt::console

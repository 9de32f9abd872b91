#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "rt/console/console.h"
#include "rt/console/console_testing.h"
#include "rt/core/codepage.h"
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
      {"Esc on a field as it was ends at once, the fields left stay written",
       [](ScriptedConsole& s) { s.type("x").press(key::Enter).press(key::Esc); }, "xbc", 0, old, key::Esc},
      {"Esc after typing drops it on j",
       [](ScriptedConsole& s) { s.type("x").press(key::Enter).type("12").press(key::Esc).type("j"); }, "xbc", 0, old,
       key::Esc},
      {"Esc after typing drops it on a second Esc",
       [](ScriptedConsole& s) { s.type("x").press(key::Enter).type("12").press(key::Esc, 2); }, "xbc", 0, old,
       key::Esc},
      {"any other answer keeps the typing, and its Enter goes with it",
       [](ScriptedConsole& s) {
         s.type("x")
             .press(key::Enter)
             .type("12")
             .press(key::Esc)
             .type("n")
             .press(key::Enter)
             .type("3")
             .press(key::Enter);
         s.press(key::Esc);
       },
       "xbc", 123, old, key::Esc},
      {"Up goes back to the field before",
       [](ScriptedConsole& s) { s.type("x").press(key::Enter).press(key::Up).type("y").press(key::Enter, 3); }, "ybc",
       0, old, key::Enter},
      {"Up on the first field stays there", [](ScriptedConsole& s) { s.press(key::Up).type("q").press(key::Enter, 3); },
       "qbc", 0, old, key::Enter},
      // The menus' F10 types "!", which a date or a number cannot take.
      {"F10 on a date ends as PgDn, the date kept",
       [](ScriptedConsole& s) { s.press(key::Enter, 2).press(key::f(10)); }, "abc", 0, old, key::PgDn},
      {"F10 on a number keeps what was typed",
       [](ScriptedConsole& s) { s.press(key::Enter).type("12").press(key::f(10)); }, "abc", 12, old, key::PgDn},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole inner;
    setFunctionKey(10, "!     ");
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
    scripted.type("jx").hesitate().press(key::Enter);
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
       [](ScriptedConsole& s) { s.type("Rentner").type("x").hesitate().press(key::Enter).type("n"); }, "Rentner", "n",
       'n'},
      {"a one-place field among others is an answer", false, [](ScriptedConsole& s) { s.press(key::Enter).type("j"); },
       "       ", "j", 'j'},
      {"switched on, a full field moves on at once", true, [](ScriptedConsole& s) { s.type("Rentnerj"); }, "Rentner",
       "j", 'j'},
      {"a function key's text that fills a field moves on", false,
       [](ScriptedConsole& s) { s.press(key::f(2)).type("n"); }, "h      ", "n", 'n'},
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
  scripted.type("31022024").press(key::Enter).hesitate().press(key::Home).type("2").press(key::Enter);
  console.read();
  EXPECT_EQ(scripted.beeps(), 1);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(date.date(), Date::fromYmd(2024, 2, 21));
}

// Said on the message row, the cursor back at the field's start; it goes
// once the field holds a date.
TEST_F(ReadTest, AnImpossibleDateIsNamedOnTheMessageRow) {
  const struct {
    const char* typed;
    // After a "0" over the day.
    bool mended;
  } cases[] = {{"31022024", true}, {"99999999", false}, {"3102", true}};
  for (const auto& [typed, mended] : cases) {
    SCOPED_TRACE(typed);
    ScriptedConsole inner;
    Console& screen = inner.console();
    screen.write(0, 0, std::string(80, '='));
    Value date(Date{});
    screen.addField(5, 10, bind(date));
    inner.type(typed).press(key::Enter);
    EXPECT_THROW(screen.read(), ScriptExhausted);
    EXPECT_EQ(screenLine(screen.screen(), 0), std::string(80, '='));
    EXPECT_EQ(screenLine(screen.screen(), 1), std::string(61, ' ') + "Ungültiges Datum");
    EXPECT_EQ(colourAt(screen.screen(), 1, 61), "W+/R");
    EXPECT_EQ(screen.screen().cursorRow(), 5);
    EXPECT_EQ(screen.screen().cursorColumn(), 10);

    screen.write(0, 0, std::string(80, '='));
    screen.write(1, 0, std::string(80, ' '));
    screen.addField(5, 10, bind(date));
    inner.hesitate().type(typed).press(key::Enter).hesitate().type("0");
    EXPECT_THROW(screen.read(), ScriptExhausted);
    EXPECT_EQ(screenLine(screen.screen(), 0), std::string(80, '='));
    EXPECT_EQ(screenLine(screen.screen(), 1), mended ? "" : std::string(61, ' ') + "Ungültiges Datum");
    EXPECT_EQ(screen.screen().cursorColumn(), 11);
  }
  EXPECT_EQ(writes, 0);
}

// A date typed one digit short leaves a year of three digits, which no clerk
// means: typed over the date the field holds, it is refused as an impossible
// date is and stays on the screen; the date typed over it next is stored.
TEST_F(ReadTest, AYearOfThreeDigitsIsRefusedAsAnImpossibleDateIs) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"1812201", "18.12.201"}, {"0102195", "01.02.195"}, {"31022016", "31.02.2016"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedConsole inner;
    Console& screen = inner.console();
    Value date(Date::fromYmd(2024, 3, 14));
    writes = 0;
    screen.addField(5, 10, bind(date));
    std::vector<std::string> refused;
    inner.type(c.typed).press(key::Enter).look([&] {
      refused = testing::screenLines(screen.screen());
      EXPECT_EQ(writes, 0);
    });
    inner.hesitate().type("18122016").press(key::Enter);
    screen.read();
    EXPECT_TRUE(inner.scriptDone());
    EXPECT_EQ(refused[5], std::string(10, ' ') + c.shown);
    EXPECT_NE(std::ranges::find(refused, std::string(61, ' ') + "Ungültiges Datum"), refused.end());
    EXPECT_EQ(inner.beeps(), 1);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(date.date(), Date::fromYmd(2016, 12, 18));
  }
}

// The message standing on the screen, found by its colour in the rows of a
// frame's head: its text, and whether two blanks part it from anything else
// on its row; no text when none stands.
struct Said {
  std::string text;
  bool apart = false;
};

Said saidOn(const Screen& screen) {
  for (int row = 0; row < 4; ++row) {
    int first = -1, last = -1;
    for (int column = 0; column < kColumns; ++column)
      if (colourAt(screen, row, column) == "W+/R") {
        if (first < 0) first = column;
        last = column;
      }
    if (first < 0) continue;
    std::string cells;
    for (int column = first; column <= last; ++column) cells += static_cast<char>(screen.at(row, column).character);
    bool apart = true;
    for (int column : {first - 2, first - 1, last + 1, last + 2})
      if (Screen::contains(row, column) && screen.at(row, column).character != ' ') apart = false;
    return {cp850ToUtf8(trim(cells)), apart};
  }
  return {};
}

// A text frame's head with its firm centred in 23 places: the screen as it is then.
Screen frameHead(Console& screen, const char* firm) {
  screen.box(0, 0, 4, 79, kDoubleFrame);
  screen.write(1, 50, utf8ToCp850(firm));
  screen.write(1, 76, "D/L");
  screen.box(2, 50, 2, 72, kDoubleFrame);
  screen.write(2, 2, "1.8.1  Verwalten Lagerzugang");
  screen.write(3, 50, "05.03.2016     12:00:00");
  return screen.screen();
}

// Faults where a look changed what the head showed.
void expectHeadKept(const Screen& look, const Screen& head) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < kColumns; ++column)
      if (head.at(row, column).character != ' ') {
        EXPECT_EQ(look.at(row, column), head.at(row, column)) << row << "," << column;
      }
}

// Under a text frame's head (its firm over an underline, its "D/L" mark, the
// screen's number and title) a message stands whole where it covers nothing
// of it, apart from its texts in a colour of its own; a refusal stays until
// the field is put right, a key's refusal goes with the next key.
TEST_F(ReadTest, AMessageStandsApartFromAFramesTexts) {
  for (const char* firm : {"        Größler        ", " Bestattungen Größler "}) {
    SCOPED_TRACE(firm);
    ScriptedConsole inner;
    Console& screen = inner.console();
    const Screen head = frameHead(screen, firm);
    Value text("  "), amount = Value::number(7, 8, 2), date(Date{});
    screen.addField(10, 20, bind(text));
    screen.addField(11, 20, bind(amount));
    screen.addField(12, 20, bind(date));
    std::vector<Screen> looks;
    const auto look = [&] { looks.push_back(screen.screen()); };
    inner.type("abc").look(look).hesitate().press(key::Enter).look(look);
    inner.type("1.234.567").look(look).hesitate().press(key::Home).press(key::Enter).look(look).hesitate().type("5");
    inner.look(look);
    inner.press(key::Enter)
        .type("31022024")
        .press(key::Enter)
        .look(look)
        .hesitate()
        .type("0")
        .look(look)
        .press(key::Enter);
    screen.read();
    EXPECT_TRUE(inner.scriptDone());
    const std::vector<std::string> said = {"Feld voll: höchstens 2 Zeichen.",
                                           "",
                                           "\"7\" zu \"1.234.56\": nur 5 Vorkommastellen.",
                                           "\"1.234.56\" ist keine Zahl.",
                                           "",
                                           "Ungültiges Datum",
                                           ""};
    ASSERT_EQ(looks.size(), said.size());
    for (std::size_t n = 0; n < looks.size(); ++n) {
      SCOPED_TRACE(n);
      const Said standing = saidOn(looks[n]);
      EXPECT_EQ(standing.text, said[n]);
      EXPECT_TRUE(standing.text.empty() || standing.apart);
      expectHeadKept(looks[n], head);
    }
    EXPECT_EQ(screenLine(looks[3], 11), std::string(20, ' ') + "1.234.56") << "what was taken of it, in the field";
    EXPECT_EQ(text.text(), "ab");
    EXPECT_EQ(amount.num(), 5);
    EXPECT_EQ(date.date(), Date::fromYmd(2024, 2, 1));
    for (int row = 0; row < 4; ++row) EXPECT_EQ(screenLine(screen.screen(), row), screenLine(head, row));
  }
}

// Under the head of a long firm's name, with room for 44 characters, every
// refusal stands whole: short enough, or what it names cut; a text of the
// program's own cut at its end.
TEST_F(ReadTest, ARefusalStandsInTheHeadWhateverWasTyped) {
  const Check refuses = [](const Value&) {
    return std::string("Der Wert ist hier nicht erlaubt; die Liste der erlaubten Werte steht mit F1.");
  };
  const struct {
    const char* name;
    Value start;
    Check check;
    std::string keys;
    bool enter;
    std::string said;
  } cases[] = {
      {"a whole number", Value::number(0, 3, 0), {}, "-12,5", false, "\"-12,5\" ist keine ganze Zahl."},
      {"a month", Value::number(0, 2, 0), {}, "112", false, "\"2\" zu \"11\": nur 2 Stellen."},
      {"a long paste",
       Value::number(0, 8, 2),
       {},
       "12ab" + std::string(60, '7'),
       false,
       "\"12ab7777777777777777777...\" ist keine Zahl."},
      {"the program's own", Value::number(0, 4, 0), refuses, "5", true, "Der Wert ist hier nicht erlaubt; die..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole inner;
    Console& screen = inner.console();
    const Screen head = frameHead(screen, " Bestattungen Größler ");
    Value value = c.start;
    screen.addField(10, 20, bind(value), "", c.check);
    Screen look;
    inner.type(c.keys);
    if (c.enter) inner.press(key::Enter);
    inner.look([&] { look = screen.screen(); });
    EXPECT_THROW(screen.read(), ScriptExhausted);
    const Said standing = saidOn(look);
    EXPECT_EQ(standing.text, c.said);
    EXPECT_TRUE(standing.apart);
    expectHeadKept(look, head);
  }
}

// "1.234.567" is too big for the field: after a key that leaves it no amount
// (Backspace makes it "1.234.56") Enter is refused again and Esc asks, until
// a new amount is typed over it.
TEST_F(ReadTest, ARefusedAmountStaysRefusedUntilANewOneIsTyped) {
  for (const int edit : {key::Backspace, key::Home, key::End, key::Left, key::Right, key::Del}) {
    SCOPED_TRACE(edit);
    for (const bool retyped : {true, false}) {
      ScriptedConsole inner;
      Value amount = Value::number(7, 8, 2);
      writes = 0;
      inner.console().addField(5, 10, bind(amount));
      inner.type("1.234.567").hesitate().press(edit).press(key::Enter).hesitate();
      if (retyped)
        inner.type("5").press(key::Enter);
      else
        inner.press(key::Esc).type("j");
      inner.console().read();
      EXPECT_TRUE(inner.scriptDone());
      EXPECT_EQ(inner.beeps(), 2);
      EXPECT_EQ(amount.num(), retyped ? 5 : 7);
      EXPECT_EQ(writes, retyped ? 1 : 0);
    }
  }
}

// A field with a check keeps the cursor while the check refuses its value,
// its refusal standing until the field holds one the check takes; a read
// begun from the refused field starts there, the refusal standing.
TEST_F(ReadTest, AFieldIsLeftOnlyWithAValueItsCheckTakes) {
  const Check atLeastOne = [](const Value& v) { return v.num() >= 1 ? std::string() : std::string("unter 1"); };
  Value date(Date{}), first = Value::number(1, 4, 0);
  std::vector<std::pair<int, std::string>> seen;
  const auto look = [&] { seen.push_back({console.screen().cursorRow(), saidOn(console.screen()).text}); };
  console.addField(5, 10, bind(date));
  console.addField(6, 10, bind(first), "9999", atLeastOne);
  scripted.press(key::Enter).type("0").press(key::Enter).look(look).hesitate().press(key::Up).look(look);
  scripted.hesitate().type("5").look(look);
  scripted.press(key::Enter);
  console.read();
  EXPECT_EQ(first.num(), 5);
  EXPECT_EQ(writes, 1);

  first = Value::number(0, 4, 0);
  console.addField(5, 10, bind(date));
  console.addField(6, 10, bind(first), "9999", atLeastOne);
  scripted.look(look).type("3").press(key::Enter);
  console.read(ReadFrom::Refused);
  EXPECT_TRUE(scripted.scriptDone());
  EXPECT_EQ(first.num(), 3);
  EXPECT_EQ(date.date(), Date{});
  using Seen = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(seen, Seen({{6, "unter 1"}, {6, "unter 1"}, {6, ""}, {6, "unter 1"}}));
}

// The Enter pressed right after a one-key answer, or after a menu line's
// key, goes with it; one pressed a moment later acts on what comes next, as
// does Enter given as the answer itself.
TEST_F(ReadTest, AnAnswerTakesTheEnterPressedWithIt) {
  const std::vector<Prompt> menu = {{5, 5, "1  Eins"}, {6, 5, "2  Zwei"}};
  const struct {
    const char* name;
    bool fromMenu;
    std::function<void(ScriptedConsole&)> keys;
    std::string answer;
    std::string next;
  } cases[] = {
      {"right after the answer", false,
       [](ScriptedConsole& s) { s.type("j").press(key::Enter).type("x").press(key::Enter); }, "j", "xbc"},
      {"a moment later", false, [](ScriptedConsole& s) { s.type("j").hesitate().press(key::Enter); }, "j", "abc"},
      {"as the answer", false, [](ScriptedConsole& s) { s.press(key::Enter).type("x").press(key::Enter); }, " ", "xbc"},
      {"after another key", false, [](ScriptedConsole& s) { s.type("j").type("x").press(key::Enter); }, "j", "xbc"},
      {"right after a menu line's key", true,
       [](ScriptedConsole& s) { s.type("2").press(key::Enter).type("x").press(key::Enter); }, "2", "xbc"},
      {"a moment after a menu line's key", true, [](ScriptedConsole& s) { s.type("2").hesitate().press(key::Enter); },
       "2", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole inner;
    Value answer(" "), next("abc");
    c.keys(inner);
    if (c.fromMenu) {
      answer = Value(std::to_string(lightBar(inner.console(), menu)));
    } else {
      inner.console().addField(1, 0, bind(answer));
      inner.console().read();
    }
    inner.console().addField(2, 0, bind(next));
    inner.console().read();
    EXPECT_TRUE(inner.scriptDone());
    EXPECT_EQ(answer.text(), c.answer);
    EXPECT_EQ(next.text(), c.next);
  }
}

// A key held down answers one question: its repeats answer neither the next
// question nor a menu, and a repeat that reaches a question answers nothing;
// a held key that moves keeps moving. So do Enter and Esc where they answer a
// question, choose or leave a menu, or end a pause. Esc at "Eingabe verwerfen
// ?" is no answer that holds: an Enter right after it acts.
TEST_F(ReadTest, AHeldKeyAnswersOneQuestion) {
  const std::vector<Prompt> menu = {{5, 5, "1  Eins"}, {6, 5, "2  Zwei"}, {7, 5, "3  Drei"}, {8, 5, "4  Vier"}};
  const auto question = [this](ScriptedConsole& inner) {
    Value answer(" ");
    inner.console().addField(1, 0, bind(answer));
    inner.console().read();
    return answer.text();
  };
  const auto menuChoice = [&](ScriptedConsole& inner) { return std::to_string(lightBar(inner.console(), menu)); };
  const auto paused = [](ScriptedConsole& inner) { return std::to_string(waitForKey(inner.console(), "Weiter")); };
  const auto typing = [this](ScriptedConsole& inner) {
    Value first("abc"), second("abc"), third("abc");
    inner.console().addField(1, 0, bind(first));
    inner.console().read();
    inner.console().addField(2, 0, bind(second));
    inner.console().addField(3, 0, bind(third));
    inner.console().read();
    return first.text() + "|" + second.text() + "|" + third.text();
  };
  const struct {
    const char* name;
    std::function<void(ScriptedConsole&)> keys;
    std::function<std::string(ScriptedConsole&)> first, second;
    std::string answers;
  } cases[] = {
      {"a question, then another", [](ScriptedConsole& s) { s.hold('j', 12).hesitate().type("n"); }, question, question,
       "j n"},
      {"a question, then a menu", [](ScriptedConsole& s) { s.hold('j', 12).hesitate().type("3"); }, question,
       menuChoice, "j 3"},
      {"a menu line, then a question", [](ScriptedConsole& s) { s.hold('2', 12).hesitate().type("n"); }, menuChoice,
       question, "2 n"},
      {"a menu's Down", [](ScriptedConsole& s) { s.hold(key::Down, 2).hesitate().press(key::Enter).type("n"); },
       menuChoice, question, "4 n"},
      {"Enter at a question, then another", [](ScriptedConsole& s) { s.hold(key::Enter, 12).hesitate().type("n"); },
       question, question, "  n"},
      {"Esc at a question, then another", [](ScriptedConsole& s) { s.hold(key::Esc, 12).hesitate().type("n"); },
       question, question, "  n"},
      {"Enter at a menu, then a question", [](ScriptedConsole& s) { s.hold(key::Enter, 12).hesitate().type("n"); },
       menuChoice, question, "1 n"},
      {"Esc leaving a menu, then a question", [](ScriptedConsole& s) { s.hold(key::Esc, 12).hesitate().type("n"); },
       menuChoice, question, "0 n"},
      {"Enter at a pause, then a question", [](ScriptedConsole& s) { s.hold(key::Enter, 12).hesitate().type("n"); },
       paused, question, "13 n"},
      {"Esc at the drop question, Enter right after",
       [](ScriptedConsole& s) {
         s.type("x").press(key::Esc).press(key::Esc).press(key::Enter).type("y").press(key::Enter);
       },
       typing, [](ScriptedConsole&) { return std::string(); }, "abc|abc|ybc "},
      {"a held letter types on in its field only",
       [](ScriptedConsole& s) {
         s.hold('x', 4).hesitate().press(key::Enter).type("y").press(key::Enter).press(key::Enter);
       },
       typing, [](ScriptedConsole&) { return std::string(); }, "xxx|ybc|abc "},
      {"a held Enter leaves one field",
       [](ScriptedConsole& s) { s.press(key::Enter).hold(key::Enter, 8).hesitate().type("z").press(key::PgDn); },
       typing, [](ScriptedConsole&) { return std::string(); }, "abc|abc|zbc "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole inner;
    c.keys(inner);
    std::string answers = c.first(inner);
    answers += " " + c.second(inner);
    EXPECT_TRUE(inner.scriptDone());
    EXPECT_EQ(answers, c.answers);
  }
}

// A working value of one place is an answer wherever it stands in a read: its
// key ends the read. A table's field of one place is data and waits for Enter.
TEST_F(ReadTest, AOnePlaceFieldAnswersInAnyReadUnlessItIsATablesField) {
  for (const bool recordField : {false, true}) {
    SCOPED_TRACE(recordField ? "a table's field" : "a working value");
    ScriptedConsole inner;
    Value amount = Value::number(0, 8, 2), answer(" "), next("abc");
    Binding answerBinding = bind(answer);
    answerBinding.recordField = recordField;
    inner.console().addField(1, 0, bind(amount));
    inner.console().addField(1, 20, answerBinding);
    inner.type("12").press(key::Enter).type("j");
    if (recordField) inner.hesitate().press(key::Enter);
    inner.type("x").press(key::Enter);
    inner.console().read();
    inner.console().addField(2, 0, bind(next));
    inner.console().read();
    EXPECT_TRUE(inner.scriptDone());
    EXPECT_EQ(amount.num(), 12);
    EXPECT_EQ(answer.text(), "j");
    EXPECT_EQ(next.text(), "xbc");
  }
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

// A text typed past the field's end is cut: the clerk is told so, and what
// was typed on past the refused character goes, unheard.
TEST_F(ReadTest, AFullTextFieldSaysSo) {
  ScriptedConsole inner;
  Console& screen = inner.console();
  Value text(std::string(9, ' '));
  screen.addField(5, 10, bind(text));
  std::string said;
  inner.type("Auftrag 1001").look([&] { said = screenLine(screen.screen(), 0); }).hesitate().press(key::Enter);
  screen.read();
  EXPECT_EQ(rt::trim(said), "Feld voll: höchstens 9 Zeichen.");
  EXPECT_EQ(text.text(), "Auftrag 1");
  EXPECT_EQ(inner.beeps(), 1);
}

TEST_F(ReadTest, ANumberWithoutDigitsIsRefused) {
  Value number = Value::number(1.5, 4, 2);
  console.addField(0, 0, bind(number));
  scripted.type("-.5").press(key::Enter).hesitate().press(key::Esc).type("j");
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
    EXPECT_EQ(screenLine(screen.screen(), 0), std::string(61, ' ') + "Ungültige Zahl");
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
  const std::string said = "\"5\" zu \"1.234\": nur 2 Nachkommastellen.";
  EXPECT_EQ(screenLine(screen.screen(), 0), std::string(79 - said.size(), ' ') + said);
  EXPECT_EQ(inner.beeps(), 1);
  EXPECT_EQ(amount.num(), 1234) << "nothing written before Enter";
  screen.addField(5, 10, bind(amount));
  inner.hesitate().type("12,55").press(key::Enter);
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
  inner.hesitate().type("5").press(key::Enter);
  screen.read();
  EXPECT_TRUE(inner.scriptDone());
  EXPECT_EQ(rt::trim(said), "\"1.2.3\" ist keine Zahl.");
  EXPECT_EQ(amount.num(), 5);
  EXPECT_EQ(writes, 1);
}

// Typed into an amount offered as 2890.00 and Enter: what the field shows
// before the Enter and what stands said, and the amount stored, or none: the
// Enter is refused, and the text stays in the field with its refusal.
TEST_F(ReadTest, AnAmountShowsWhatIsTypedAndStoresOnlyWhatItReads) {
  const struct {
    const char* typed;
    const char* shown;
    std::string said;
    std::optional<double> stored;
  } cases[] = {
      {"x1380,00", "x1380,00", "\"x1380,00\" ist keine Zahl.", {}},
      {"12ab", "12ab", "\"12ab\" ist keine Zahl.", {}},
      {"1380,00", " 1380.00", "", 1380},
      {"-5", "-5   .", "", -5},
      {"1.380,00", " 1380.00", "", 1380},
      {"1.234.567", "1.234.56", "\"7\" zu \"1.234.56\": nur 5 Vorkommastellen.", {}},
      {"12,555", "   12.55", "\"5\" zu \"12,55\": nur 2 Nachkommastellen.", 12.55},
      {"", " 2890.00", "", 2890},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedConsole inner;
    Console& screen = inner.console();
    Value amount = Value::number(2890, 8, 2);
    writes = 0;
    screen.addField(5, 10, bind(amount));
    std::string shown, said, kept;
    inner.type(c.typed).look([&] {
      shown = screenLine(screen.screen(), 5);
      said = saidOn(screen.screen()).text;
    });
    inner.hesitate().press(key::Enter);
    if (!c.stored) inner.look([&] { kept = screenLine(screen.screen(), 5); }).hesitate().press(key::Esc).type("j");
    screen.read();
    EXPECT_TRUE(inner.scriptDone());
    EXPECT_EQ(shown, std::string(10, ' ') + c.shown);
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(amount.num(), c.stored.value_or(2890));
    EXPECT_EQ(writes, c.stored && *c.stored != 2890 ? 1 : 0);
    if (!c.stored) {
      EXPECT_EQ(kept, shown) << "the refused Enter keeps the text";
    }
  }
}

// The prices of an article's mask as fields of its record: EK and VK at
// column 20 with their DM side at 40, rows 11 and 12, and the VAT key at row
// 13, as the mask offers them.
class PriceMaskTest : public ReadTest {
 protected:
  void place(Console& screen) {
    const auto field = [&](int row, int column, Value& value) {
      Binding binding = bind(value);
      binding.recordField = true;
      screen.addField(row, column, std::move(binding));
    };
    field(11, 20, ek);
    field(11, 40, ekDm);
    field(12, 20, vk);
    field(12, 40, vkDm);
    field(13, 20, vat);
  }
  // What the screen shows now: the cursor's row, the price field on it, the
  // message standing.
  static std::string seen(const Console& screen) {
    const int row = screen.screen().cursorRow();
    return std::to_string(row) + " [" + screenLine(screen.screen(), row).substr(20, 8) + "] " +
           saidOn(screen.screen()).text;
  }

  Value ek = Value::number(0, 8, 2), ekDm = Value::number(0, 8, 2), vk = Value::number(0, 8, 2),
        vkDm = Value::number(0, 8, 2), vat = Value(" ");
};

// "x" before the VK-Preis: the field shows at every key what stands in it and
// the head says why it is no amount; Enter keeps the text and its refusal,
// and the clerk corrects it in place.
TEST_F(PriceMaskTest, ALetterTypedIntoAnAmountIsShownAndCorrectedInPlace) {
  place(console);
  std::vector<std::string> looks;
  const auto look = [&] { looks.push_back(seen(console)); };
  scripted.press(key::Enter, 2).hesitate().type("x").look(look).type("1380,00").look(look);
  scripted.press(key::Enter).hesitate().look(look).press(key::Home).press(key::Del).look(look);
  scripted.press(key::Enter, 2).hesitate().type("3").press(key::Enter);
  console.read();
  EXPECT_TRUE(scripted.scriptDone());
  EXPECT_EQ(looks, std::vector<std::string>({"12 [x       ] \"x\" ist keine Zahl.",
                                             "12 [x1380,00] \"x1380,00\" ist keine Zahl.",
                                             "12 [x1380,00] \"x1380,00\" ist keine Zahl.", "12 [1380,00 ] "}));
  EXPECT_EQ(vk.num(), 1380);
  EXPECT_EQ(ek.num(), 0);
  EXPECT_EQ(vkDm.num(), 0);
  EXPECT_EQ(vat.text(), "3");
}

// "12ab" slipped into the EK-Preis of a clerk who means EK 1380.00, VK
// 2890.00 and VAT key 3. Typed fast, the keys typed ahead of the refused
// Enter go, none of them into the EK or a field after it; the clerk reads
// the refusal and types on. Typed slowly, the clerk sees the letters at once
// and takes them back. Either way each price lands where it was meant.
TEST_F(PriceMaskTest, KeysTypedPastARefusedAmountLandInNoOtherField) {
  for (const bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast" : "slow");
    ScriptedConsole inner;
    Console& screen = inner.console();
    ek = ekDm = vk = vkDm = Value::number(0, 8, 2);
    vat = Value(" ");
    writes = 0;
    std::vector<std::string> looks;
    const auto look = [&] { looks.push_back(seen(screen)); };
    if (fast) {
      inner.type("12ab1380,00").press(key::Enter, 2).type("2890,00").press(key::Enter, 2).type("3").press(key::Enter);
      inner.hesitate().look(look);
      EXPECT_EQ(writes, 0);
    } else {
      inner.type("12ab").look(look).hesitate().press(key::Backspace, 4).look(look).hesitate();
    }
    inner.type("1380,00").look(look).press(key::Enter, 2).type("2890,00").press(key::Enter, 2).type("3");
    inner.press(key::Enter);
    place(screen);
    screen.read();
    EXPECT_TRUE(inner.scriptDone());
    EXPECT_EQ(looks, fast
                         ? std::vector<std::string>({"11 [b1380,00] \"12ab1380,00\" ist keine Zahl.", "11 [ 1380.00] "})
                         : std::vector<std::string>(
                               {"11 [12ab    ] \"12ab\" ist keine Zahl.", "11 [        ] ", "11 [1380,00 ] "}));
    EXPECT_EQ(ek.num(), 1380);
    EXPECT_EQ(vk.num(), 2890);
    EXPECT_EQ(ekDm.num(), 0);
    EXPECT_EQ(vkDm.num(), 0);
    EXPECT_EQ(vat.text(), "3");
  }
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

/*
 * Checks the frames whose key is a date: which dates end a function, what F10 types at the menu
 * and inside a function, and how show and delete walk the entries of one day. The steps helper
 * feeds the listed dates and then kLeaveDate; one test puts its own first step in place to read a
 * real field. The results are read from the traces in bound, messages and seen, and from the
 * records left visible.
 */
#include <gtest/gtest.h>

#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "textmode/frames/frames_testing.h"

namespace frames {
namespace {

using rt::Date;
using rt::Value;
using rt::console::key::Enter;
using rt::console::key::Esc;
using Texts = std::vector<std::string>;

// Fed after the listed dates, so that a function which did not leave by itself still ends.
const Value kLeaveDate(Date::fromYmd(1111, 11, 11));

// Three cash-book entries of 15.03.2024 among others.
class DateFrame : public testing::FrameTest {
 protected:
  DateFrame() {
    rt::console::setFunctionKey(10, "!     ");
    // The 15th is on records 2, 4 and 5 with another day in between, so a walk that stopped at the
    // first other date would miss two entries.
    append("kbbuch", {{{"DATUM", Date::fromYmd(2024, 3, 16)}, {"TX", "d"}},
                      {{"DATUM", Date::fromYmd(2024, 3, 15)}, {"TX", "a"}},
                      {{"DATUM", Date::fromYmd(2024, 3, 14)}, {"TX", "x"}},
                      {{"DATUM", Date::fromYmd(2024, 3, 15)}, {"TX", "b"}},
                      {{"DATUM", Date::fromYmd(2024, 3, 15)}, {"TX", "c"}}});
  }

  static std::string f10() { return rt::console::functionKeyText(rt::console::key::f(10)).value_or("-"); }
};

// F10 picks the exit line at the menu, types the leave date while a function
// runs and picks the exit line again once the frame is left.
TEST_F(DateFrame, F10LeavesTheMenuOrTheFunctionByTurns) {
  append("kbbetrag", {{{"DATUM", Date::fromYmd(2024, 3, 14)}}});
  Texts bound;
  steps("upbetr", {});
  // Set after steps, so that this fake takes the place of the first step. nr starts as today,
  // which does not leave; the date F10 types into the field does.
  fake("upbetr1", [&](std::vector<Value>&) {
    bound.push_back("step " + f10());
    rt::memvars().set("nr", Value(rt::today()));
    rt::console::console().addField(5, 20, rt::console::bindNamedValue("nr"));
    rt::console::console().read();
    return Value();
  });
  // The two presses of F10 differ in effect: the first types 11.11.1111 into the field of the
  // step, the second picks the exit line at the menu.
  console_.look([&] { bound.push_back("menu " + f10()); }).type("2").press(rt::console::key::f(10));
  console_.look([&] { bound.push_back("menu " + f10()); }).press(rt::console::key::f(10));
  run("PRBETR");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(bound, Texts({"menu !     ", "step 11.11.1111", "menu !     "}));
  EXPECT_EQ(f10(), "!     ");
  EXPECT_FALSE(rt::db::area(1).isOpen());
}

TEST_F(DateFrame, ADateOf11November11xxLeavesTheFunction) {
  const struct {
    Date date;
    bool leaves;
  } cases[] = {
      {Date::fromYmd(1100, 11, 11), true},
      {Date::fromYmd(1199, 11, 11), true},
      {Date::fromYmd(2011, 11, 11), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date.text());
    messages.clear();
    steps("upbuch", {Value(c.date)}, {}, kLeaveDate);
    console_.type("2");
    // 11.11.2011 is an ordinary date without an entry: it is refused, needs this Enter and is
    // followed by kLeaveDate, which makes two messages. The dates of 1100 and 1199 leave in the
    // first pass, with one.
    if (!c.leaves) console_.hesitate().press(Enter);
    console_.press(Esc);
    run("PRBUCH");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(messages.size(), c.leaves ? 1u : 2u);
  }
}

// The walk keeps to the day, in the order the entries were made; an empty
// date finds nothing and ends at the end of the table.
TEST_F(DateFrame, ShowAndDeleteWalkEveryEntryOfTheDate) {
  const struct {
    const char* function;
    Value date;
    const char* answer;
    // Step, function and record number: "3 2 4" is step 3 of function 2 on record 4. With the
    // answer j, showing goes to step 2 on the same record before it moves on.
    Texts seen;
    // The cases share one table, so the one that deletes stands last.
    Texts left;
  } cases[] = {
      {"2", Value(Date::fromYmd(2024, 3, 15)), "n", {"3 2 2", "3 2 4", "3 2 5"}, {"d", "a", "x", "b", "c"}},
      {"2",
       Value(Date::fromYmd(2024, 3, 15)),
       "j",
       {"3 2 2", "2 2 2", "3 2 4", "2 2 4", "3 2 5", "2 2 5"},
       {"d", "a", "x", "b", "c"}},
      {"2", Value(Date{}), "j", {}, {"d", "a", "x", "b", "c"}},
      {"L", Value(Date::fromYmd(2024, 3, 15)), "j", {"3 3 2", "3 3 4", "3 3 5"}, {"d", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " " + c.date.date().text() + " " + c.answer);
    seen.clear();
    const std::string answer = c.answer;
    const bool deleting = std::string(c.function) == "L";
    steps(
        "upbuch", {c.date},
        [answer, deleting](int step) {
          if (step != 3) return;
          rt::memvars().set("antw", answer);
          // The walk has to go on from a record just deleted: "3 3 2" is followed by "3 3 4".
          if (deleting && answer == "j") tables::Satzdelete();
        },
        kLeaveDate);
    console_.type(c.function);
    // The empty date is refused like one without entries, and the refusal waits for a key.
    if (c.date.date().empty()) console_.hesitate().press(Enter);
    console_.press(Esc);
    run("PRBUCH");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(visible("kbbuch", "TX"), c.left);
  }
}

}  // namespace
}  // namespace frames

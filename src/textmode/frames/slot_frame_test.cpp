#include <gtest/gtest.h>

#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "textmode/frames/frames_testing.h"

namespace frames {
namespace {

using rt::Value;
using rt::console::key::Enter;
using rt::console::key::Esc;
using Texts = std::vector<std::string>;

// The letter slots of case 4711 beside those of case 4712.
class SlotFrame : public testing::FrameTest {
 protected:
  SlotFrame() { append("vv", {{{"AUFTRNR", 4712.0}, {"BB", "1"}}}); }

  // Appends the slots in the order given, which lets a case put them in out of sequence; an empty
  // list appends nothing.
  void addSlots(double caseNumber, std::vector<int> numbers) {
    std::vector<tables::Record> rows;
    for (int number : numbers) rows.push_back({{"AUFTRNR", caseNumber}, {"BB", std::to_string(number)}});
    if (!rows.empty()) append("vv", rows);
  }
};

// One after the case's last slot, gaps left as they are; step 2 writes it.
TEST_F(SlotFrame, CreateGivesTheNextSlotNumber) {
  // Slot 10 is the case that tests the order: sorted as text it would come before 2, slot 9 would
  // be last and the new number would be 10 instead of 11.
  const struct {
    const char* name;
    double caseNumber;
    std::vector<int> numbers;
    Texts given;
  } cases[] = {
      {"no slot", 4711, {}, {"1"}},
      {"slots 1, 2 and 5", 4710, {5, 1, 2}, {"6"}},
      {"slot 10 after 9", 4713, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {"11"}},
      {"slot 99", 4714, {99}, {}},
  };
  // Counts all rows of the table, starting with the one from the constructor. The cases add to the
  // same table, so the count runs 2, 6, 17 and 18, and each case needs its own case number.
  std::size_t slotsBefore = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    addSlots(c.caseNumber, c.numbers);
    messages.clear();
    Texts given;
    const double caseNumber = c.caseNumber;
    steps("upvv", {Value(rt::formatNumber(caseNumber, 6, 0))}, [&given, caseNumber](int step) {
      if (step != 2) return;
      given.push_back(rt::memvars().text("cZeile"));
      rt::db::current().put("AUFTRNR", caseNumber);
      rt::db::current().put("BB", rt::memvars().text("cZeile"));
    });
    console_.type("1");
    // The refusal waits for Enter, and step 2 is then never reached, so nothing is given.
    if (c.given.empty()) console_.hesitate().press(Enter);
    console_.press(Esc);
    run("PRVV");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(given, c.given);
    if (c.given.empty()) {
      EXPECT_EQ(messages.back(), "Auftrag hat schon 99 Anschreiben.");
    }
    slotsBefore += c.numbers.size() + c.given.size();
    EXPECT_EQ(column("vv", "BB").size(), slotsBefore);
  }
}

TEST_F(SlotFrame, ShowWalksTheSlotsOfTheCaseInOrder) {
  // Appended out of order on purpose; the walk has to come back as 1, 2, 3.
  addSlots(4711, {3, 1, 2});
  std::vector<std::string> order;
  // antw is set at every step: j while exactly two slots have been collected, n before that and
  // again after the third.
  steps("upvv", {Value("  4711"), Value("  4713")}, [&order](int step) {
    if (step == 3) order.push_back(rt::trim(rt::db::current().get("BB").text()));
    rt::memvars().set("antw", order.size() == 2 ? "j" : "n");
  });
  console_.type("2").hesitate().press(Enter).press(Esc);
  run("PRVV");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(order, Texts({"1", "2", "3"}));
  EXPECT_EQ(seen, Texts({"3 2 3", "3 2 4", "2 2 4", "3 2 2"}));
  EXPECT_EQ(messages, Texts({"", "", "Auftrags-Nr nicht vorhanden !!!"}));
}

// A case without slots: the message, then the overview all the same, which
// lists nothing and is told not to print.
TEST_F(SlotFrame, OverviewShowsTheMessageThenTheCoverLetters) {
  steps("upvv", {Value("  4711")});
  std::string shown;
  console_.type("4").hesitate().press(Enter);
  // Taken while the overview is still on the screen, before n and Esc end it.
  console_.look(
      [&] { shown = rt::memvars().text("nr") + "|" + row(7) + "|" + cells(2, 2, 32) + "|" + cells(8, 5, 21); });
  console_.type("n").press(Esc);
  run("PRVV");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(shown, "  4711|Auftrags-Nr nicht vorhanden !!!|1.2.4  Versicherungs-Anschreiben|Name der Versicherung");
  EXPECT_EQ(messages, Texts({"", ""}));
}

}  // namespace
}  // namespace frames

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using rt::console::key::Enter;
using Texts = std::vector<std::string>;

// Cases 12, 123, 1234 and 4711 with a line and a slot each, a contract 4711
// with its own, and their triples; 4711's slot triple was a new slot's.
class CaseDeletion : public testing::ScreenTest {
 protected:
  CaseDeletion() {
    for (double number : {12.0, 123.0, 1234.0, 4711.0}) {
      append("best", {{{"AUFTRNR", number}}});
      append("auftr", {{{"AUFTRNR", number}, {"ZEILE", "1"}}, {{"AUFTRNR", number}, {"ZEILE", "2"}}});
      append("vv", {{{"AUFTRNR", number}, {"BB", "1"}}});
      triple("tbest", number, number);
      triple("tauftr", number, number);
      triple("tvv", number == 4711 ? 0 : number, number);
    }
    append("vbest", {{{"AUFTRNR", 4711.0}}});
    append("vauftr", {{{"AUFTRNR", 4711.0}, {"ZEILE", "1"}}});
    append("vvv", {{{"AUFTRNR", 4711.0}, {"BB", "1"}}});
    triple("tvbest", 4711, 4711);
  }

  void triple(const char* table, double before, double after) {
    append(table, {{{"AUFTRNR", before}}, {{"AUFTRNR", after}}, {{"AUFTRNR", after}}});
  }

  // The delete function of the case screens on a case, both questions answered "j".
  void erase(double number, bool preNeed = false, const std::function<void()>& more = {}) {
    answer(number, preNeed, [&] {
      console_.press(Enter).type("j").hesitate().type("J");
      if (more) more();
    });
  }
  // The delete function on a case, its questions answered by the keys.
  void answer(double number, bool preNeed, const std::function<void()>& keys) {
    openCases(preNeed);
    rt::memvars().set("funk", "3");
    rt::memvars().set("unr", preNeed ? "9.1  " : "1.1  ");
    rt::memvars().set("nr", preNeed ? "00" + std::to_string(static_cast<int>(number))
                                    : std::string(6 - std::to_string(static_cast<int>(number)).size(), ' ') +
                                          std::to_string(static_cast<int>(number)));
    ASSERT_TRUE(rt::db::area(1).seek(rt::Value(value("nr"))));
    keys();
    UPBEST3();
    selected = rt::db::selected();
    whileOpen = everything();
    rt::db::closeAll();
  }
  int selected = 0;
  // What another station finds while the frame still has its tables open.
  std::vector<Texts> whileOpen;

  // The case numbers of a table's records that are not deleted.
  static Texts visible(const char* table, const char*) {
    Texts numbers;
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    rt::db::OpenOptions options;
    options.alias = "SICHTBAR";
    EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table), options));
    for (area.goTop(); !area.eof(); area.skip())
      numbers.push_back(std::to_string(static_cast<int>(area.get("AUFTRNR").num())));
    area.close();
    return numbers;
  }
  // Every table the deletion touches, visible records only.
  std::vector<Texts> everything() {
    std::vector<Texts> all;
    for (const char* table : {"best", "auftr", "vv", "tbest", "tauftr", "tvv", "vbest", "vauftr", "vvv", "tvbest"})
      all.push_back(visible(table, "AUFTRNR"));
    return all;
  }
};

TEST_F(CaseDeletion, TheCaseGoesWithItsLinesSlotsAndWholeTriplesOthersStay) {
  erase(4711);
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(selected, 1);
  const Texts others = {"12", "123", "1234"};
  const Texts twice = {"12", "12", "123", "123", "1234", "1234"};
  const Texts triples = {"12", "12", "12", "123", "123", "123", "1234", "1234", "1234"};
  EXPECT_EQ(
      everything(),
      std::vector<Texts>(
          {others, twice, others, triples, triples, triples, {"4711"}, {"4711"}, {"4711"}, {"4711", "4711", "4711"}}));
  EXPECT_EQ(whileOpen, everything());
  EXPECT_EQ(column("tvv", "AUFTRNR").size(), 9u) << "tracking tables packed";
  EXPECT_EQ(line(24), ">>Jetzt wird dieser Fall in den Abgleich-Dateien gelöscht.<<");
}

// The last warning is read before it is answered: a "J" typed with the "j"
// that answered the question before it, or pressed within a second after the
// warning came, with the Enter typed with it, or that "j" held down, answers
// nothing, and the warning stays. Any other key calls the deletion off at once.
TEST_F(CaseDeletion, TheLastWarningTakesOnlyAKeyPressedASecondAfterItCame) {
  const struct {
    const char* name;
    std::function<void(rt::console::testing::ScriptedConsole&)> keys;
    double deleted;  // the case deleted; 0: none
  } cases[] = {
      {"J typed ahead, then n", [](auto& keys) { keys.press(Enter).type("jJ").hesitate().type("n"); }, 0},
      {"j held down, then n", [](auto& keys) { keys.press(Enter).hold('j', 12).hesitate().type("n"); }, 0},
      {"J 12 ms after, then n",
       [](auto& keys) { keys.press(Enter).type("j").later(12).type("J").hesitate().type("n"); }, 0},
      {"J 400 ms after, then n",
       [](auto& keys) { keys.press(Enter).type("j").later(400).type("J").hesitate().type("n"); }, 0},
      {"J typed ahead, then J", [](auto& keys) { keys.press(Enter).type("jJ").hesitate().type("J"); }, 123},
      {"J a second after", [](auto& keys) { keys.press(Enter).type("j").later(1000).type("J"); }, 12},
      {"n 12 ms after", [](auto& keys) { keys.press(Enter).type("j").later(12).type("n"); }, 0},
      {"Esc 12 ms after", [](auto& keys) { keys.press(Enter).type("j").later(12).press(rt::console::key::Esc); }, 0},
      {"J and Enter together too soon, then a second after",
       [](auto& keys) {
         keys.press(Enter).type("j").later(300).type("J").later(20).press(Enter);
         keys.hesitate().type("J");
       },
       4711},
  };
  Texts left = {"12", "123", "1234", "4711"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each try a while after the one before, whose last key answered.
    answer(c.deleted != 0 ? c.deleted : 1234, false, [&] { c.keys(console_.hesitate()); });
    EXPECT_TRUE(console_.scriptDone());
    std::erase(left, std::to_string(static_cast<int>(c.deleted)));
    EXPECT_EQ(visible("best", "AUFTRNR"), left);
  }
}

TEST_F(CaseDeletion, CaseNumbersThatShareTheirDigitsAreToldApart) {
  erase(12);
  EXPECT_EQ(visible("auftr", "AUFTRNR"), Texts({"123", "123", "1234", "1234", "4711", "4711"}));
  EXPECT_EQ(visible("vv", "AUFTRNR"), Texts({"123", "1234", "4711"}));
}

TEST_F(CaseDeletion, AContractTakesItsOwnTriplesOnlyAndLeavesTheCaseOfItsNumber) {
  const std::vector<Texts> before = everything();
  erase(4711, true);
  std::vector<Texts> expected = before;
  expected[6] = expected[7] = expected[8] = expected[9] = {};
  EXPECT_EQ(everything(), expected);
}

TEST_F(CaseDeletion, OneBookedLineRefusesEverything) {
  append("auftr", {{{"AUFTRNR", 4711.0}, {"ZEILE", "3"}, {"GEBUCHT", "G"}}});
  const std::vector<Texts> before = everything();
  std::string refusal;
  erase(4711, false, [&] {
    console_.look([&] { refusal = line(6); });
    console_.hesitate().press(Enter);
  });
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(refusal, "     Rechnung schon gebucht !!!");
  EXPECT_EQ(selected, 1);
}

TEST_F(CaseDeletion, ALineAnotherStationHoldsStopsEverythingUntilItIsFree) {
  auto other = std::make_unique<tables::testing::OtherStation>([] {
    rt::db::WorkArea& lines = rt::db::area(1);
    return lines.use("C:\\QIRA\\auftr") && lines.lock(8);
  });
  ASSERT_TRUE(other->holding());
  std::vector<Texts> whileHeld;
  const std::vector<Texts> before = everything();
  openCases();
  rt::memvars().set("funk", "3");
  rt::memvars().set("unr", "1.1  ");
  rt::memvars().set("nr", "  4711");
  ASSERT_TRUE(rt::db::area(1).seek(rt::Value("  4711")));
  console_.press(Enter).type("j").hesitate().type("J");
  console_.look([&] {
    whileHeld = everything();
    other.reset();
  });
  console_.hesitate().type("J");
  UPBEST3();
  rt::db::closeAll();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(whileHeld, before);
  EXPECT_EQ(visible("auftr", "AUFTRNR"), Texts({"12", "12", "123", "123", "1234", "1234"}));
}

TEST_F(CaseDeletion, NoToATrackingTableHeldElsewhereEndsTheProgramWithNothingDeleted) {
  tables::testing::OtherStation other([] {
    rt::db::OpenOptions options;
    options.exclusive = true;
    return rt::db::area(1).use("C:\\QIRA\\tvv", options);
  });
  ASSERT_TRUE(other.holding());
  const auto lines = [] { return std::vector<Texts>{visible("best", ""), visible("auftr", ""), visible("vv", "")}; };
  const std::vector<Texts> before = lines();
  EXPECT_THROW(erase(4711, false, [&] { console_.hesitate().type("N"); }), rt::ProgramEnd);
  rt::db::closeAll();
  EXPECT_EQ(lines(), before);
}

}  // namespace
}  // namespace screens

#include <gtest/gtest.h>

#include <QWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "caseops/caseops.h"
#include "questionnaire/questionnaire.h"
#include "questionnaire/questionnaire_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/db/process_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/os/file.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using rt::Value;
using rt::console::key::Enter;
using rt::console::key::Esc;
using rt::console::key::PgDn;
using rt::console::key::Right;

// Every record of a table as stored: the field untrimmed, "*" for a deleted one.
std::vector<std::string> asStored(std::string_view table, std::string_view field) {
  std::vector<std::string> values;
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
  for (area.goTop(); !area.eof(); area.skip()) {
    const Value value = area.get(field);
    const std::string text = value.isNumber() ? std::to_string(int(value.num()))
                             : value.isDate() ? value.date().text()
                                              : value.text();
    values.push_back(text + (area.deleted() ? "*" : ""));
  }
  area.close();
  return values;
}

// A new case (false) or contract (true) typed in text mode, its questionnaire
// answered as the create opens it.
class CreateWithQuestionnaire : public testing::ScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  CreateWithQuestionnaire() {
    caseops::registerRoutines();
    questionnaire::registerRoutines();
    append(table(), {{{"AUFTRNR", 4711.0}, {"NAME", "Vorhanden"}}});
  }
  static const char* table() { return GetParam() ? "vbest" : "best"; }
};

// The questionnaire saves into the record the station appended deleted until
// it is numbered: its own, not one deleted elsewhere.
TEST_P(CreateWithQuestionnaire, StoresTheAnswersWithTheNewRecordWithoutAWord) {
  rt::gui::testing::DialogScript script;  // any other window fails the test
  script.then("questionnairePage", [](QWidget& page) {
    questionnaire::testing::choose(page, "nG2_1");
    questionnaire::testing::choose(page, "nG5_1");
    questionnaire::testing::typeInto(page, "cSonst3", "Nachbar");
    rt::gui::testing::press(page, rt::gui::kEsc);
  });
  console_.type("1").type("5002").press(Enter);
  firstPage(true);
  console_.type("j");
  secondPage();
  console_.type("j").type("!").press(Enter).press(Esc);
  run(GetParam() ? "VPRBEST" : "PRBEST");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(script.done());
  rt::db::closeAll();
  EXPECT_EQ(asStored(table(), "AUFTRNR"), (std::vector<std::string>{"4711", "5002"}));
  const std::vector<std::string> sonst1 = asStored(table(), "SONST1");
  ASSERT_EQ(sonst1.size(), 2u);
  // Behördenauftrag and Internet: groups nG2 and nG5 from the second place on.
  EXPECT_EQ(sonst1[1].substr(1, 7), "0010010");
  EXPECT_EQ(rt::trim(asStored(table(), "SONST3")[1]), "Nachbar");
}

INSTANTIATE_TEST_SUITE_P(CaseAndContract, CreateWithQuestionnaire, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Contract" : "Case"; });

class CashBookEntry : public testing::ScreenTest {
 protected:
  CashBookEntry() {
    append("kbbuch", {{{"DATUM", rt::today()}, {"AUFTRNR", "     5"}, {"TX", "Porto"}}});
    keepDrive();
  }
};

// "Anlegen" of an entry of 12.00 under today's date, stored with "j", and
// the frame left.
void createEntry(rt::console::testing::ScriptedConsole& console) {
  console.type("1").hesitate().press(Enter).type("12").press(PgDn).press(PgDn).type("j");
  console.press(rt::console::key::f(10)).press(Esc);
}

// Cut off at any write of "Anlegen", from the blank entry the mask opens on
// to the stored one, the station leaves no live entry without its date.
TEST_F(CashBookEntry, AStationKilledAtAnyWriteOfANewEntryLeavesNoLiveEntryWithoutItsDate) {
  rt::db::testing::killBeforeChange(0);
  createEntry(console_);
  run("PRBUCH");
  const std::vector<std::filesystem::path> changes = rt::db::testing::changesNoted();
  rt::os::setChangeHook(nullptr);
  ASSERT_TRUE(console_.scriptDone());
  ASSERT_GT(changes.size(), 1u);
  int stored = 0;
  for (std::size_t point = 1; point <= changes.size(); ++point) {
    SCOPED_TRACE("killed before write " + std::to_string(point) + " of " + std::to_string(changes.size()) + ", to " +
                 changes[point - 1].filename().string());
    restoreDrive();
    const pid_t station = rt::db::testing::spawn(
        [&] {
          rt::db::testing::killBeforeChange(point);
          createEntry(console_);
          run("PRBUCH");
          return 0;
        },
        std::chrono::seconds(60));
    ASSERT_EQ(rt::db::testing::exitCode(station), -1);
    const std::vector<std::string> dates = asStored("kbbuch", "DATUM");
    const std::vector<std::string> amounts = asStored("kbbuch", "EINN");
    ASSERT_GE(dates.size(), 1u);
    for (std::size_t record = 1; record < dates.size(); ++record) {
      if (dates[record].ends_with("*")) continue;
      EXPECT_EQ(dates[record], rt::today().text());
      EXPECT_EQ(amounts[record], "12");
      ++stored;
    }
  }
  std::printf("cash book entry killed before each of its %zu writes: %d stored whole\n", changes.size(), stored);
}

// An order number is entered from the left and stored right-aligned, new or
// corrected, so that the print by order number finds it among its case's.
TEST_F(CashBookEntry, AnOrderNumberTypedOrCorrectedIsStoredRightAligned) {
  const struct {
    const char* function;
    std::vector<int> keys;  // at the order number, as the mask leaves it
    const char* stored;
  } cases[] = {
      {"2", {'7'}, "     7"}, {"2", {Right, '0'}, "    50"}, {"2", {}, "     5"},
      {"2", {'x'}, "x     "}, {"1", {'7'}, "     7"},        {"1", {'4', '7', '1', '1'}, "  4711"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " " + c.stored);
    restoreDrive();
    console_.type(c.function).hesitate().press(Enter);
    if (std::string(c.function) == "2") console_.type("j");
    console_.hesitate().press(Enter, 4);
    for (const int key : c.keys) console_.press(key);
    console_.press(PgDn).press(PgDn).type("j");
    // The date step again: F10 leaves it, Esc the menu.
    console_.press(rt::console::key::f(10)).press(Esc);
    run("PRBUCH");
    EXPECT_TRUE(console_.scriptDone());
    rt::db::closeAll();
    const std::vector<std::string> numbers = asStored("kbbuch", "AUFTRNR");
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), c.stored);
  }
}

}  // namespace
}  // namespace screens

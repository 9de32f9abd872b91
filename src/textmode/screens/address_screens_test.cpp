/*
 * Plays scripted keystrokes through the address program PRVERS and checks what reaches the address
 * table vers and its tracking table tvers. Each test queues its keys and its looks at the screen,
 * then leave(), and only then calls run(), which works through the queue. A look therefore sees
 * the program in the middle of its work, while the checks on the tables follow the run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "rt/core/value.h"
#include "rt/db/process_testing.h"
#include "rt/db/workareas.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using rt::console::key::Enter;
using rt::console::key::PgDn;
using Texts = std::vector<std::string>;

class AddressScreens : public testing::ScreenTest {
 protected:
  // AB is the address that the cases for change, search and deletion work on, so it has to be
  // there before a run.
  AddressScreens() { append("vers", {{{"VERSKZ", "AB"}, {"GRUPPE", "KK"}, {"NAME1", "Alpha"}}}); }
  // Records of the tracking table of the addresses: three for each change.
  std::size_t tracked() { return column("tvers", "VERSKZ").size(); }
};

TEST_F(AddressScreens, OnlyAStoredChangeIsRecorded) {
  struct Case {
    const char* name;
    std::function<void(rt::console::testing::ScriptedConsole&)> keys;
    std::size_t triples;
  };
  // The cases share one set of tables and build on each other: the deletion comes last because the
  // two cases before it still need AB. The abandoned EF leaves only a blank, deleted record
  // behind, the last "*" in the check after the loop.
  const Case cases[] = {
      {"a new address", [](auto& keys) { keys.type("1").type("cd").press(Enter).type("lv").press(PgDn).type("j"); }, 1},
      {"abandoned", [](auto& keys) { keys.type("1").type("ef").press(Enter).press(PgDn).type("a"); }, 0},
      {"unchanged", [](auto& keys) { keys.type("2").type("ab").press(Enter).type("j").press(PgDn).type("j"); }, 0},
      {"one field changed",
       [](auto& keys) {
         // The blank after Beta overwrites the last letter of Alpha; without it the name would end
         // as "Betaa".
         keys.type("2").type("ab").press(Enter).type("j").hesitate().press(Enter).type("Beta ").press(PgDn).type("j");
       },
       1},
      {"deleted", [](auto& keys) { keys.type("L").type("ab").press(Enter).type("j"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted anew for each case, as the records of earlier cases stay in the table.
    const std::size_t before = tracked();
    c.keys(console_);
    leave();
    run("PRVERS");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(tracked() - before, 3 * c.triples);
  }
  // After the installation's empty address.
  EXPECT_EQ(records("vers", "VERSKZ"), Texts({"LEER", "AB*", "CD", "*"}));
  // The group typed as "lv" is stored in capitals, and the deleted AB keeps its KK.
  EXPECT_EQ(column("vers", "GRUPPE"), Texts({"", "KK", "LV", ""}));
  EXPECT_EQ(column("vers", "NAME1").at(1), "Beta");
}

// Another workstation, a second process, looks at the address as soon as the
// user has confirmed it, while the frame still asks for the next key.
TEST_F(AddressScreens, AConfirmedEntryIsOnFileAtOnceAndFreeForOtherStations) {
  // The exit code tells what went wrong: 1 table not opened, 2 another name on file, 3 record
  // locked, 4 code not found; 0 means found and free to lock.
  const auto otherStationFinds = [](const char* code, const char* name) {
    const pid_t other = rt::db::testing::spawn([=] {
      rt::db::WorkArea& vers = rt::db::area(40);
      if (!vers.use("C:\\QIRA\\vers", {.alias = "ANDERE"})) return 1;
      for (vers.goTop(); !vers.eof(); vers.skip()) {
        if (rt::trim(vers.get("VERSKZ").text()) != code) continue;
        if (rt::trim(vers.get("NAME1").text()) != name) return 2;
        return vers.lock() ? 0 : 3;
      }
      return 4;
    });
    return rt::db::testing::exitCode(other);
  };
  // No exit code of the lambda is -1, so a look that never ran fails the checks below.
  int created = -1, changed = -1;
  console_.type("1").type("cd").press(Enter).press(Enter).type("Gamma").press(PgDn).type("j");
  console_.look([&] { created = otherStationFinds("CD", "Gamma"); }).type("!").press(Enter);
  console_.type("2").type("ab").press(Enter).type("j").hesitate().press(Enter).type("Beta ").press(PgDn).type("j");
  console_.look([&] { changed = otherStationFinds("AB", "Beta"); });
  leave();
  run("PRVERS");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(created, 0);
  EXPECT_EQ(changed, 0);
}

// F2 types the word of the search while the key is asked, its own preset after.
TEST_F(AddressScreens, F2SearchesWhileTheKeyIsAsked) {
  // One blank longer than the text UPVERS1 gives F2, so the last check can tell the two apart.
  rt::console::setFunctionKey(2, "h     ");
  std::string listed;
  console_.type("2").press(rt::console::key::f(2)).type("Alp").press(Enter).look([&] { listed = row(9); });
  leave();
  run("PRVERS");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(listed, "AB     Alpha");
  EXPECT_EQ(rt::console::setFunctionKey(2, "h     "), "h     ");
}

}  // namespace
}  // namespace screens

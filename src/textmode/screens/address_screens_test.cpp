#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rt/console/keyboard.h"
#include "rt/console/keys.h"
#include "textmode/screens/screens_testing.h"

namespace screens {
namespace {

using rt::console::key::Enter;
using rt::console::key::PgDn;
using Texts = std::vector<std::string>;

class AddressScreens : public testing::ScreenTest {
 protected:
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
  const Case cases[] = {
      {"a new address", [](auto& keys) { keys.type("1").type("cd").press(Enter).type("lv").press(PgDn).type("j"); }, 1},
      {"abandoned", [](auto& keys) { keys.type("1").type("ef").press(Enter).press(PgDn).type("a"); }, 0},
      {"unchanged", [](auto& keys) { keys.type("2").type("ab").press(Enter).type("j").press(PgDn).type("j"); }, 0},
      {"one field changed",
       [](auto& keys) { keys.type("2").type("ab").press(Enter).type("j").press(Enter).type("Beta ").press(PgDn).type("j"); },
       1},
      {"deleted", [](auto& keys) { keys.type("L").type("ab").press(Enter).type("j"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = tracked();
    c.keys(console_);
    leave();
    run("PRVERS");
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(tracked() - before, 3 * c.triples);
  }
  // After the installation's empty address.
  EXPECT_EQ(records("vers", "VERSKZ"), Texts({"LEER", "AB*", "CD", "*"}));
  EXPECT_EQ(column("vers", "GRUPPE"), Texts({"", "KK", "LV", ""}));
  EXPECT_EQ(column("vers", "NAME1").at(1), "Beta");
}

// F2 types the word of the search while the key is asked, its own preset after.
TEST_F(AddressScreens, F2SearchesWhileTheKeyIsAsked) {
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

/*
 * Drives `VMENUF` with scripted keys and checks which reports it calls and with which mode. The
 * fixture replaces the reports by fakes whose calls are collected in `calls`, and `reportCalls`
 * turns these into short texts such as "DRBEST(v)". Each script must end with a key that leaves
 * the menu.
 */
#include <gtest/gtest.h>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/db/workareas.h"
#include "shell/code_word.h"

namespace caseops {
namespace {

namespace key = rt::console::key;
using rt::Value;
using Texts = std::vector<std::string>;

// The reports of the other subsystems as stand-ins that keep the mode they are given.
class PreNeedMenu : public testing::CaseOpsTest {
 protected:
  PreNeedMenu() {
    for (const char* report : {"DRBEST", "DRAKTBE", "DRVUEB", "DRUMS", "DRUMS0", "DRGESAMT"}) fake(report);
    // F10 types this text, and its "!" is what leaves the menu.
    rt::console::setFunctionKey(10, "!     ");
  }

  Texts reportCalls() const {
    Texts names;
    // Only the first argument is shown; a call without arguments would read "DRBEST()" and so fail
    // the comparison.
    for (const Call& call : calls)
      names.push_back(call.name + "(" + (call.arguments.empty() ? "" : call.arguments.front().text()) + ")");
    return names;
  }
};

TEST_F(PreNeedMenu, ReportLinesRunTheirReportsOnTheContracts) {
  // "A" is line 10, whose code begins with line 1's.
  console_.type("45678A").press(key::Esc);
  VMENUF();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(reportCalls(), Texts({"DRBEST(v)", "DRAKTBE(v)", "DRVUEB(v)", "DRUMS(v)", "DRUMS0(v)", "DRGESAMT(v)"}));
}

TEST_F(PreNeedMenu, TheDotLinesDoNothingAndF10Leaves) {
  console_.type(".");
  console_.press(key::End).press(key::Up, 4).press(key::Enter);  // line 9
  console_.press(key::End).press(key::Up, 2).press(key::Enter);  // line 11
  console_.press(key::f(10));
  VMENUF();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(screenLine(6).find("[   9  Vorverträge         ]"), std::string::npos) << screenLine(6);
}

TEST_F(PreNeedMenu, TheQuestionnaireCountNeedsCodeWordThree) {
  {
    // The stored code word is the result of `VerKey`, not the plain word, as the check expects it.
    // The settings table is closed again before the menu runs.
    rt::db::WorkArea& settings = rt::db::area(40);
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    ASSERT_TRUE(settings.use("C:\\QIRA\\MWSTDAT", exclusive));
    settings.put("ZCODEWORT3", Value(shell::VerKey("GEHEIM")));
    settings.close();
  }
  bool contractsHeld = false;
  // The state of the contract table is noted inside the fake because it is closed again by the
  // time `VMENUF` returns.
  fake("RadCheck", [&](std::vector<Value>&) {
    const rt::db::WorkArea& contracts = rt::db::area(1);
    contractsHeld = rt::db::selected() == 1 && contracts.alias() == "VBEST" && contracts.isExclusive() &&
                    contracts.indexCount() == 1;
    return Value();
  });
  // The wrong word comes first and the right one second, so exactly one recorded call shows that
  // the first attempt was turned away.
  console_.type("-").type("FALSCH").press(key::Enter);
  console_.type("-").type("GEHEIM").press(key::Enter);
  console_.press(key::Esc);
  VMENUF();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(reportCalls(), Texts({"RadCheck(v)"}));
  EXPECT_TRUE(contractsHeld);
  EXPECT_FALSE(rt::db::area(1).isOpen());
}

}  // namespace
}  // namespace caseops

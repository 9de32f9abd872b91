/*
 * Checks RunDosWin with a routine that writes, offers a field and waits for a key, and with a name
 * that was not registered. RunDosWin blocks until the routine ends, so the script acts on the
 * window meanwhile and the results are gathered in locals that are checked afterwards.
 */
#include "dialogs/dialogs.h"
#include "dialogs/dialogs_testing.h"
#include "rt/console/console.h"
#include "rt/console/console_testing.h"
#include "rt/core/error.h"
#include "rt/expr/registry.h"
#include "rt/gui/console_window.h"

namespace dialogs {
namespace {

using namespace rt::gui::testing;

class DosWindowTest : public testing::DialogTest {};

TEST_F(DosWindowTest, RunDosWinRunsTheRoutineInItsWindowAndTheCloseRequestTypesPageDown) {
  std::vector<rt::Value> received;
  int exitKey = 0;
  rt::expr::routines().add("TestDruck", [&](std::vector<rt::Value>& arguments) {
    received = arguments;
    rt::console::Console& console = rt::console::console();
    console.write(3, 5, "Auftrag " + arguments.at(0).text());
    rt::Value answer("    ");
    console.addField(5, 5, {[&] { return answer; }, [&](const rt::Value& v) { answer = v; }});
    exitKey = console.read();
    return rt::Value();
  });
  QWidget owner;
  bool seen = false;
  DialogScript script;
  script.then("", [&](QWidget& window) {
    auto* consoleWindow = qobject_cast<rt::gui::ConsoleWindow*>(&window);
    ASSERT_NE(consoleWindow, nullptr);
    EXPECT_EQ(window.windowTitle(), "Rechnung an die Krankenkasse");
    // The routine wrote at row 3, column 5, hence the five leading blanks.
    EXPECT_EQ(rt::console::testing::screenLine(consoleWindow->console().screen(), 3), "     Auftrag 001234");
    seen = true;
    // The close request reaches the waiting read() as PgDn, which ends it and becomes exitKey.
    window.close();
  });
  RunDosWin(&owner, "TestDruck", "Rechnung an die Krankenkasse", {rt::Value("001234")});
  EXPECT_TRUE(seen);
  EXPECT_EQ(exitKey, rt::console::key::PgDn);
  ASSERT_EQ(received.size(), 1u);
}

TEST_F(DosWindowTest, RunDosWinWithAnUnknownRoutineIsAnError) {
  DialogScript script;
  script.then("", [](QWidget&) {});
  EXPECT_THROW(RunDosWin(nullptr, "GibtEsNicht", "x"), rt::Error);
}

}  // namespace
}  // namespace dialogs

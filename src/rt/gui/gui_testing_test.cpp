#include "rt/gui/gui_testing.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <chrono>

#include "rt/gui/dialog.h"
#include "rt/gui/keys.h"

namespace rt::gui {
namespace {

using namespace std::chrono_literals;
using testing::DialogScript;

class DialogScriptTest : public testing::GuiTest {};

void runWaiting(std::chrono::milliseconds limit, int stepMs, int afterStepMs) {
  Dialog dialog(nullptr, {10, 30}, {200, 100});
  dialog.setObjectName("waiting");
  dialog.bindKey(kEsc, [&dialog](const Event&) { dialog.endLoop(); });
  DialogScript script(limit);
  script.then("waiting", [&](QWidget& window) {
    QTest::qWait(stepMs);
    if (afterStepMs == 0) testing::press(window, kEsc);
  });
  if (afterStepMs > 0) QTimer::singleShot(stepMs + afterStepMs, &dialog, [&dialog] { dialog.endLoop(); });
  dialog.run();
}

// The limit is for a window left waiting, not for a step that a loaded
// machine takes long over: that failed now and then under a full test run.
TEST_F(DialogScriptTest, AStepLongerThanTheLimitIsNoWaitButAWindowLeftWaitingIs) {
  runWaiting(50ms, 300, 0);
  EXPECT_NONFATAL_FAILURE(runWaiting(50ms, 0, 300), "waited longer than the time limit");
}

}  // namespace
}  // namespace rt::gui

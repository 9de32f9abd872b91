/*
 * Checks that a fault raised inside the loop of a dialog or message box ends that loop and comes
 * out of the call that started it, with its type and contents kept. The dialog tests share Faulty,
 * whose handlers write to a log before they do anything else, so the log tells which handler ran
 * and that nothing followed. Each script is filled before the call that blocks.
 */
#include "rt/gui/loop_faults.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/core/error.h"
#include "rt/gui/dialog.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"
#include "rt/gui/push_button.h"

namespace rt::gui {
namespace {

using testing::DialogScript;
using testing::press;

class LoopFaultsTest : public testing::GuiTest {};

// A dialog with one button and a key binding, each running `fault`; `log`
// records what of ours ran.
struct Faulty {
  // The handlers keep a reference to log, so it must outlive this object.
  Faulty(std::vector<std::string>& log, const std::function<void()>& fault) : dialog(nullptr, {10, 30}, {300, 200}) {
    dialog.setObjectName("faulty");
    button = new PushButton(&dialog, {20, 20}, {80, 25}, "~Weiter");
    button->setObjectName("button");
    button->setAction([&log, fault] {
      log.push_back("action");
      fault();
    });
    dialog.bindKey(kInsert, [&log, fault](const Event&) {
      log.push_back("Insert");
      fault();
    });
    // Esc raises nothing; its log entry would give away a handler that ran after the fault.
    dialog.bindKey(kEsc, [this, &log](const Event&) {
      log.push_back("Esc");
      dialog.postClose();
    });
  }

  Dialog dialog;
  PushButton* button;
};

// The fault each case raises and how the caller recognises it.
struct FaultCase {
  const char* name;
  std::function<void()> raise;
  std::function<void(std::exception_ptr)> check;
};

// Each check raises the held fault again to read it by type; one of another type leaves check as
// an exception, which fails the test.
std::vector<FaultCase> faultCases() {
  return {
      {"ProgramEnd", [] { throw ProgramEnd{3}; },
       [](std::exception_ptr fault) {
         try {
           std::rethrow_exception(fault);
         } catch (const ProgramEnd& end) {
           EXPECT_EQ(end.exitCode, 3);
         }
       }},
      {"rt::Error", [] { throw Error(Error::Kind::File, "OPEN", "nicht gefunden", "KUNDEN.DBF"); },
       [](std::exception_ptr fault) {
         try {
           std::rethrow_exception(fault);
         } catch (const Error& error) {
           EXPECT_EQ(error.file(), "KUNDEN.DBF");
         }
       }},
      {"anything", [] { throw std::runtime_error("kaputt"); },
       [](std::exception_ptr fault) {
         try {
           std::rethrow_exception(fault);
         } catch (const std::runtime_error& error) {
           EXPECT_STREQ(error.what(), "kaputt");
         }
       }},
  };
}

// Runs the dialog; the fault must come out of run() and nothing of ours may
// run in the loop after it.
void expectFaultReachesCaller(const FaultCase& fault, const std::function<void(QWidget&)>& trigger) {
  SCOPED_TRACE(fault.name);
  std::vector<std::string> log;
  Faulty faulty(log, fault.raise);
  DialogScript script;
  script.then("faulty", [&](QWidget& window) {
    trigger(window);
    // Pressed once the fault is held, so its handler must be skipped; otherwise the log would have
    // two entries.
    press(window, kEsc);
  });
  std::exception_ptr caught;
  try {
    faulty.dialog.run();
  } catch (...) {
    caught = std::current_exception();
  }
  ASSERT_TRUE(caught != nullptr);
  fault.check(caught);
  EXPECT_EQ(log.size(), 1u) << "something ran after the fault";
  EXPECT_FALSE(faulty.dialog.isVisible());
  EXPECT_FALSE(faulty.dialog.isRunning());
}

TEST_F(LoopFaultsTest, AFaultInAButtonActionEndsTheDialogAndReachesTheCaller) {
  for (const FaultCase& fault : faultCases())
    expectFaultReachesCaller(fault, [](QWidget& window) { press(window, alt('W')); });
}

TEST_F(LoopFaultsTest, AFaultInAKeyHandlerEndsTheDialogAndReachesTheCaller) {
  for (const FaultCase& fault : faultCases())
    expectFaultReachesCaller(fault, [](QWidget& window) { press(window, kInsert); });
}

TEST_F(LoopFaultsTest, AFaultInAnInnerDialogTravelsThroughTheOuterOne) {
  std::vector<std::string> log;
  // The last entry is reached only if the inner run() returns normally, so its absence from the
  // log shows that the fault went straight through.
  Faulty outer(log, [&] {
    Faulty inner(log, [] { throw ProgramEnd{0}; });
    inner.dialog.run();
    log.push_back("after the inner dialog");
  });
  DialogScript script;
  // Both dialogs are called faulty: Insert goes to the outer one and opens the inner, where Alt+W
  // then sets off the button that raises.
  script.then("faulty", [](QWidget& window) { press(window, kInsert); }).then("faulty", [](QWidget& window) {
    press(window, alt('W'));
  });
  EXPECT_THROW(outer.dialog.run(), ProgramEnd);
  EXPECT_EQ(log, (std::vector<std::string>{"Insert", "action"}));
}

TEST_F(LoopFaultsTest, AFaultWhileAMessageBoxWaitsEndsItAndReachesTheCaller) {
  DialogScript script;
  // No button is pressed: the fault alone has to end the box.
  script.then("messageBox", [](QWidget&) { shielded([] { throw Error(Error::Kind::Lock, "LOCK", "gesperrt"); }); });
  EXPECT_THROW(messageBox(nullptr, "Weitermachen?", "Frage", Buttons::YesNo, Icon::Question), Error);
}

TEST_F(LoopFaultsTest, OutsideAnyLoopAFaultTravelsOnAsItIs) {
  // No LoopFaults exists here, so shielded() calls straight through without a catch.
  EXPECT_THROW(shielded([] { throw ProgramEnd{0}; }), ProgramEnd);
}

}  // namespace
}  // namespace rt::gui

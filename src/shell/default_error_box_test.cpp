/*
 * Tests defaultErrorBox on a test drive below root_, with a DialogScript that answers the message
 * boxes in the order they come. Each test calls the handler with the error made by fault(), then
 * checks the answer returned, the boxes used up and, where one matters, the log file.
 */
#include "shell/default_error_box.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include "rt/core/codepage.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/os/paths.h"
#include "rt/os/whole_file.h"
#include "shell/settings.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

using namespace rt::literals;
using rt::gui::testing::DialogScript;
using rt::gui::testing::press;

// The desktop size is state outside the fixture, so the destructor clears it for the tests that
// follow.
class DefaultErrorBox : public testing::ShellTest {
 protected:
  DefaultErrorBox() {
    rt::gui::testing::application();
    rt::gui::setDesktopSize({800, 600});
    EUROV();
  }
  ~DefaultErrorBox() override { rt::gui::clearDesktopSize(); }

  static rt::Error fault() {
    return rt::Error(rt::Error::Kind::File, "USE", std::string("Prüfdatei fehlt"_cp850), "C:\\QIRA\\best.dbf");
  }
  // A step that checks the box's text and answers it with `key` once read:
  // the boxes here come on their own.
  static DialogScript::Step expectText(std::string text, int key) {
    return [text, key](QWidget& window) {
      rt::gui::testing::hesitate();
      EXPECT_EQ(static_cast<QMessageBox&>(window).text().toStdString(), text);
      press(window, key);
    };
  }
};

TEST_F(DefaultErrorBox, YesWritesTheReportIntoTheNextFreeNumberedLog) {
  // The existing log has a lower-case name: the search for a free number must take it for
  // FEHLER01.LOG, leave it alone and go on to 02.
  root_.write("C/QIRA/fehler01.log", "alt");
  DialogScript script;
  script
      .then("messageBox",
            [](QWidget& window) {
              const std::string text = static_cast<QMessageBox&>(window).text().toStdString();
              // The box holds the report with bare line feeds where the log below has CR LF.
              EXPECT_TRUE(text.starts_with("Fehlerart: Dateifehler: Prüfdatei fehlt\nin Operation: USE\n")) << text;
              EXPECT_TRUE(text.ends_with("MAIN\n\nFehlerprotokoll in eine Datei schreiben?")) << text;
              press(window, rt::gui::kEnter);
            })
      .then("messageBox", expectText("Das Fehlerprotokoll steht in C:\\QIRA\\FEHLER02.LOG.", rt::gui::kEnter));
  // Gives the call chain one known routine, so that the end of the report can be compared.
  rt::CallFrame caller("MAIN");
  EXPECT_EQ(defaultErrorBox(fault()), rt::ErrorAnswer::Raise);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(root_.read("C/QIRA/fehler01.log"), "alt");
  const std::string log = root_.read("C/QIRA/FEHLER02.LOG");
  // The log is in the Windows code page, where ü is FC. The literal is split after it because the
  // f of "fdatei" would be read as another hex digit.
  EXPECT_TRUE(
      log.starts_with("15.03.2024\r\n08:00:00\r\nFehlerart: Dateifehler: Pr\xFC"
                      "fdatei fehlt\r\n"))
      << log;
  EXPECT_NE(log.find("Datei: C:\\QIRA\\best.dbf\r\naufgerufen von:\r\nMAIN\r\n"), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("\r\nDatenverzeichnis: C:\\QIRA\\\r\nThread: 1/Thread")) << log;
}

TEST_F(DefaultErrorBox, NoWritesNothingAndNoticesPassUnseen) {
  DialogScript script;  // a box for the notice would fail here
  EXPECT_EQ(defaultErrorBox(fault().withSeverity(1)), rt::ErrorAnswer::Raise);
  // Alt+N answers No; Enter would take Yes and write a log.
  script.then("messageBox", [](QWidget& window) { press(window, rt::gui::alt('N')); });
  EXPECT_EQ(defaultErrorBox(fault()), rt::ErrorAnswer::Raise);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(rt::os::readWholeFile("C:\\QIRA\\FEHLER01.LOG"), std::nullopt);
}

TEST_F(DefaultErrorBox, ALogThatCannotBeWrittenIsSaid) {
  // The directory does not exist, so every number from 01 to 99 fails and the second box has to
  // say so.
  rt::os::setDefaultDirectory("C:\\FEHLT\\");
  DialogScript script;
  script.then("messageBox", [](QWidget& window) { press(window, rt::gui::kEnter); })
      .then("messageBox", expectText("Das Fehlerprotokoll ließ sich nicht schreiben.", rt::gui::kEnter));
  EXPECT_EQ(defaultErrorBox(fault()), rt::ErrorAnswer::Raise);
  EXPECT_TRUE(script.done());
}

}  // namespace
}  // namespace shell

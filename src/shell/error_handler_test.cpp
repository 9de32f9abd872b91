/*
 * Tests the error report, its log text and FehlerBehandlung with the tables and files of a test
 * drive. The report is compared as text. The handler is run under a DialogScript that presses the
 * keys, either called directly or installed by ErrorHandlerScope and reached through
 * rt::answerError. What it did is then read from its answer or from ProgramEnd, and from the
 * AK_F_LOG table.
 */
#include "shell/error_handler.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>

#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/os/file_ops.h"
#include "rt/os/paths.h"
#include "shell/settings.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

using rt::gui::testing::DialogScript;
using rt::gui::testing::press;

// Writes ZENTRALE.INI with a telephone before EUROV runs, so reports end in a service line unless
// a test rewrites the file.
class ErrorHandler : public testing::ShellTest {
 protected:
  ErrorHandler() {
    rt::gui::testing::application();
    rt::gui::setDesktopSize({800, 600});
    root_.write("C/QIRA/ZENTRALE.INI", "Telefon=0800 123456\r\n");
    EUROV();
  }
  ~ErrorHandler() override { rt::gui::clearDesktopSize(); }

  rt::Error fault() { return rt::Error(rt::Error::Kind::File, "USE", "Datei fehlt", "C:\\QIRA\\best.dbf"); }
  std::vector<std::string> logTexts() { return column("AK_F_LOG", "LOGTEXT"); }
};

TEST_F(ErrorHandler, ReportNamesFileAndAtMostTenCallers) {
  // This error names no file, so the Datei line is left out, and no CallFrame stands yet, so
  // nothing follows "aufgerufen von:".
  EXPECT_EQ(errorReport(rt::Error(rt::Error::Kind::Data, "REPLACE", "zu lang")),
            "Fehlerart: Datenfehler: zu lang\r\nin Operation: REPLACE\r\nin Thread: 1\r\naufgerufen von:\r\n"
            "Wiederholen mit <JA>, Datenretten + Ende mit <NEIN>\r\n(Service-Telefon: 0800 123456)");
  std::vector<std::unique_ptr<rt::CallFrame>> frames;
  // The chain is given newest first and cut at ten: with 15 frames it runs from R15 down to R6,
  // and R5 is the first left out.
  for (int level = 1; level <= 15; ++level)
    frames.push_back(std::make_unique<rt::CallFrame>("R" + std::to_string(level)));
  const std::string report = errorReport(fault());
  EXPECT_NE(report.find("in Thread: 1\r\nDatei: C:\\QIRA\\best.dbf\r\naufgerufen von:\r\nR15\r\nR14\r\n"),
            std::string::npos);
  EXPECT_NE(report.find("R6\r\nWiederholen mit"), std::string::npos);
  EXPECT_EQ(report.find("R5\r\n"), std::string::npos);
}

// A new installation's head office names no telephone; empty brackets tell the clerk nothing.
TEST_F(ErrorHandler, TheSupportLineNamesTheHeadOfficeElseTheFirmElseIsLeftOut) {
  const std::string firmFile = "Name=Bestattungen Hohlweg\nStraße=Am Anger 7\nPLZ=29221\nOrt=Celle\n";
  // The firm's telephone counts only when the head office has none: the first case has both, the
  // second an empty head office entry, the third neither.
  const struct {
    const char* headOffice;
    std::string firm;
    const char* ending;
  } cases[] = {
      {"Telefon=0800 123456\r\n", firmFile + "Telefon=(05141) 2233\n", "<NEIN>\r\n(Service-Telefon: 0800 123456)"},
      {"Telefon=\r\n", firmFile + "Telefon=(05141) 2233\n", "<NEIN>\r\n(Service-Telefon: (05141) 2233)"},
      {"", firmFile, "<NEIN>"},
  };
  for (const auto& c : cases) {
    // Both files are written again in each round, and the report has to read them anew.
    root_.write("C/QIRA/ZENTRALE.INI", c.headOffice);
    root_.write("C/QIRA/FIRMA.INI", c.firm);
    EXPECT_TRUE(errorReport(fault()).ends_with(c.ending)) << c.ending;
  }
}

// The table layer names its files by their place on the host; the clerk reads
// the drive path.
TEST_F(ErrorHandler, AFileIsNamedByItsDrivePath) {
  // hostPath turns the drive path into the place below the test's root; the report must lead back
  // to the drive path, with its letters in the same case.
  const std::string host = rt::os::hostPath("C:\\QIRA\\best.DBF").string();
  const std::string report = errorReport(rt::Error(rt::Error::Kind::Data, "READ", "Tabelle beschädigt", host));
  EXPECT_NE(report.find("\r\nDatei: C:\\QIRA\\best.DBF\r\n"), std::string::npos) << report;
}

TEST_F(ErrorHandler, NoticesPassAndYesLetsTheErrorGoOnUnlogged) {
  DialogScript script;  // a box for the notice would fail here
  EXPECT_EQ(FehlerBehandlung(fault().withSeverity(1)), rt::ErrorAnswer::Raise);
  script.then("messageBox", [](QWidget& window) {
    EXPECT_EQ(window.windowTitle(), "Ein Fehler ist aufgetreten!");
    // Alt+J presses Ja. Enter would take Nein, the default, and end the program.
    press(window, rt::gui::alt('J'));
  });
  EXPECT_EQ(FehlerBehandlung(fault()), rt::ErrorAnswer::Raise);
  EXPECT_TRUE(script.done());
  EXPECT_TRUE(logTexts().empty());
}

TEST_F(ErrorHandler, EnterSavesTheReportIntoTheErrorLogAndEnds) {
  // A table is left open in area 1 to show that closeAll runs before the program ends.
  rt::db::select(1);
  EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\best"));
  // Installed as the handler here, so that answerError reaches it as it would for a run-time
  // error.
  rt::ErrorHandlerScope forms(FehlerBehandlung);
  DialogScript script;
  script.then("messageBox", [](QWidget& window) { press(window, rt::gui::kEnter); });
  rt::CallFrame caller("best4p");
  EXPECT_THROW(rt::answerError(fault()), rt::ProgramEnd);
  EXPECT_FALSE(rt::db::area(1).isOpen()) << "every table is closed first";
  const std::vector<std::string> texts = logTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].starts_with("15.03.2024\r\n08:00:00\r\nFehlerart: Dateifehler: Datei fehlt\r\n")) << texts[0];
  EXPECT_NE(texts[0].find("aufgerufen von:\r\nbest4p\r\n"), std::string::npos);
  // The whole report goes into the log, service line included, between the date and time and the
  // two closing lines of errorLogText.
  EXPECT_TRUE(texts[0].ends_with("(Service-Telefon: 0800 123456)\r\nDatenverzeichnis: C:\\QIRA\\\r\nThread: 1/Thread"))
      << texts[0];
  EXPECT_EQ(column("AK_F_LOG", "ZEIT"), std::vector<std::string>{"08:00:00"});
  EXPECT_EQ(column("AK_F_LOG", "DATUM"), std::vector<std::string>{"20240315"});
}

TEST_F(ErrorHandler, ALogThatCannotBeWrittenIsShownOnceAndTheProgramEnds) {
  // Without its table writeLog throws; saveAndEnd catches that and shows the report together with
  // the reason.
  ASSERT_EQ(rt::os::eraseFile("C:\\QIRA\\AK_F_LOG.DBF"), 0);
  rt::ErrorHandlerScope forms(FehlerBehandlung);
  DialogScript script;
  script.then("messageBox", [](QWidget& window) { press(window, rt::gui::kEnter); })
      .then("messageBox", [](QWidget& window) {
        rt::gui::testing::hesitate();
        const QString text = static_cast<QMessageBox&>(window).text();
        EXPECT_TRUE(text.contains("Fehlerart: Dateifehler")) << text.toStdString();
        EXPECT_TRUE(text.contains("AK_F_LOG")) << text.toStdString();
        press(window, rt::gui::kEnter);
      });
  // ProgramEnd comes although nothing was logged, and the finished script shows that both boxes
  // appeared.
  EXPECT_THROW(rt::answerError(fault()), rt::ProgramEnd);
  EXPECT_TRUE(script.done());
}

}  // namespace
}  // namespace shell

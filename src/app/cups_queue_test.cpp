// Page prints without printer.conf go to the system's print service: a
// private one with a PDF queue as its default printer takes what the program
// prints, and what it answers reaches the user.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "dialogs/register_dialog.h"
#include "invoiceprint/invoiceprint.h"
#include "invoiceprint/invoiceprint_testing.h"
#include "reports/reports.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/expr/registry.h"
#include "rt/gui/gui.h"
#include "rt/gui/gui_testing.h"
#include "rt/printer/cups_testing.h"
#include "rt/printer/printers.h"
#include "rt/printer/system_printers.h"
#include "shell/shell.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using rt::gui::testing::DialogScript;
using rt::printer::testing::PrivateCupsQueue;
using rt::printer::testing::Words;
using rt::printer::testing::wordsOf;

// The program printing on the page printer with no printer.conf, so that its
// page prints go to the private print service's default queue.
class CupsQueue : public invoiceprint::testing::PrintRunTest {
 protected:
  void SetUp() override {
    if (const std::string why = PrivateCupsQueue::skipped(); !why.empty()) GTEST_SKIP() << why;
    cups_.emplace();
    ASSERT_TRUE(cups_->answers()) << cups_->log();
    registerSubsystems();
    shell::EUROV();
    leadCurrency(false);
    rt::memvars().set("cLPT", "LPTA");
    system_.emplace(std::make_shared<rt::printer::SystemPrinters>());
    append("vers",
           {{{"VERSKZ", "AOK"}, {"NAME1", "AOK Kestorf"}, {"PLZ_ORT", "12345 Kestorf"}, {"GRUPPE", "KK"}},
            {{"VERSKZ", "ALLI"}, {"NAME1", "Allianz Leben"}, {"PLZ_ORT", "70178 Stuttgart"}, {"GRUPPE", "LV"}}});
  }

  std::string screen() {
    std::string shown;
    for (int row = 0; row < 25; ++row) shown += screenLine(row) + "\n";
    return shown;
  }

  std::optional<PrivateCupsQueue> cups_;
  std::optional<rt::printer::PrintersScope> system_;
};

TEST_F(CupsQueue, AListAndAnInvoiceArriveWholeAsPdfFilesOfTheDefaultPrinter) {
  PrivateCupsQueue& cups = *cups_;
  console_.type("2").hesitate().press(rt::console::key::Enter);
  reports::DRVADR();
  EXPECT_TRUE(console_.scriptDone());

  // The geometry of a new installation, which the invoice reads.
  setFields("drubef", {{"HPRES5", "050000042025"}});
  // Long enough to go on on a second page.
  std::vector<tables::Record> lines = {{{"BEZEICH", "Sarg Eiche"}, {"BETRAGEU", 1000}, {"RN", " "}, {"ZEILE", " 1"}},
                                       {{"BEZEICH", "Grabstelle"}, {"BETRAGEU", 102.26}, {"RN", "A"}, {"ZEILE", " 1"}}};
  for (int n = 2; n <= 44; ++n)
    lines.push_back({{"BEZEICH", "Posten"}, {"BETRAGEU", 1}, {"RN", " "}, {"ZEILE", rt::formatNumber(n, 2, 0)}});
  addLines(lines);
  openCase();
  invoiceprint::Rechdruni("  4711", "h", "15.03.2024", "n", 1);

  const std::vector<std::filesystem::path> pdfs = cups.pdfs(2, 60s);
  ASSERT_EQ(pdfs.size(), 2u) << cups.log();
  const Words list = wordsOf(pdfs[0]);
  for (const char* text : {"AOK", "Kestorf", "ALLI", "Allianz", "Leben", "Stuttgart"})
    EXPECT_NE(list.text.find(text), std::string::npos) << text << " is not in the list: " << list.text;
  EXPECT_TRUE(list.allOnThePage) << list.text;
  const Words invoice = wordsOf(pdfs[1]);
  for (const char* text :
       {"4711", "Sarg", "Eiche", "1000.00", "Grabstelle", "102.26", "Seite 2", "Gesamtsumme", "1145.26"})
    EXPECT_NE(invoice.text.find(text), std::string::npos) << text << " is not on the invoice: " << invoice.text;
  EXPECT_TRUE(invoice.allOnThePage) << invoice.text;
}

// A list the queue refuses is told with the printer's name and the reason its
// keeper gave; asked to print again once the queue takes jobs, it arrives.
TEST_F(CupsQueue, ARefusedListIsToldWithItsReasonAndPrintedWhenAskedAgain) {
  PrivateCupsQueue& cups = *cups_;
  cups.reject("Papierstau");
  std::string told;
  console_.type("2").hesitate().press(rt::console::key::Enter);
  console_.look([&] {
    told = screen();
    cups.accept();
    // The clerk reads the refusal before answering it; the list is printed
    // again as it was asked, nothing asked anew.
    console_.hesitate().type("J");
  });
  reports::DRVADR();
  EXPECT_TRUE(console_.scriptDone());
  // The alert breaks its lines where it must.
  for (const std::string& part : {"Der Drucker " + cups.queue(), std::string("nimmt keine Aufträge an:"),
                                  std::string("Papierstau"), std::string("Nochmal drucken?")})
    EXPECT_NE(told.find(part), std::string::npos) << part << " is not in\n" << told;

  const std::vector<std::filesystem::path> pdfs = cups.pdfs(1, 60s);
  ASSERT_EQ(pdfs.size(), 1u) << cups.log();
  EXPECT_NE(wordsOf(pdfs[0]).text.find("Allianz"), std::string::npos);
}

// The form manager's print in each state of the service: refused and printed
// when asked again, held by a stopped queue, kept in a file with no service.
TEST_F(CupsQueue, TheFormManagersPrintTellsWhatBecameOfIt) {
  PrivateCupsQueue& cups = *cups_;
  rt::gui::testing::application();
  rt::gui::setDesktopSize({800, 600});
  openCase();
  std::vector<std::string> told;
  const auto answering = [&told](const char* button, std::function<void()> before = {}) {
    return [&told, button, before](QWidget& box) {
      told.push_back(static_cast<QMessageBox&>(box).text().toStdString());
      if (before) before();
      rt::gui::testing::click(*rt::gui::testing::find<QAbstractButton>(box, button));
    };
  };
  DialogScript script(60s);
  script.then("formManager", [&](QWidget& window) {
    rt::gui::PushButton* print = static_cast<dialogs::RegisterDialog&>(window).button("~Druck");
    ASSERT_NE(print, nullptr);
    cups.reject("Toner leer");
    rt::gui::testing::click(*print);
    ASSERT_EQ(cups.pdfs(1, 60s).size(), 1u) << cups.log();
    cups.stop("Papier nachlegen");
    rt::gui::testing::click(*print);
    EXPECT_EQ(cups.heldJobs(), 1u);
    cups.stopService();
    rt::gui::testing::click(*print);
    static_cast<rt::gui::Dialog&>(window).postClose();
  });
  script.then("messageBox", answering("yes", [&cups] { cups.accept(); }));
  script.then("messageBox", answering("ok"));
  script.then("messageBox", answering("ok"));
  rt::expr::routines().call("FormularVerwaltung", {rt::Value()});
  EXPECT_TRUE(script.done());

  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0],
            "Nicht gedruckt: Der Drucker " + cups.queue() + " nimmt keine Aufträge an: Toner leer.\nNochmal drucken?");
  EXPECT_NE(told[1].find("Der Drucker " + cups.queue() + " ist angehalten"), std::string::npos) << told[1];
  const std::string kept = (root_.path() / "PDF" / "print-0001.pdf").string();
  EXPECT_EQ(told[2], "Kein Druckdienst erreichbar. Der Ausdruck ist gespeichert in der Datei\n" + kept);
  EXPECT_NE(wordsOf(kept).text.find("Beschreibung"), std::string::npos);
}

}  // namespace
}  // namespace app

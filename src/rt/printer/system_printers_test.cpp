#include "rt/printer/system_printers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <vector>

#include "rt/core/busy.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/printer/cups_testing.h"
#include "rt/printer/line_printer.h"
#include "rt/printer/page_printer.h"
#include "rt/printer/printer_testing.h"
#include "rt/printer/spool_wait.h"

namespace rt::printer {
namespace {

// The system's printers in place of the recording one, set up by the root's printer.conf.
class SystemPrintersTest : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    system_.emplace(std::make_shared<SystemPrinters>());
  }
  void TearDown() override {
    system_.reset();
    PrinterTest::TearDown();
  }

  void configure(const std::string& text) { std::ofstream(root_ / "printer.conf") << text; }

  std::optional<PrintersScope> system_;
};

TEST_F(SystemPrintersTest, ASpoolCommandGetsTheRawBytesAndNoTextReachesAShell) {
  std::filesystem::path job = root_ / "job.prn";
  configure("LPT1=|tee \"" + job.string() + "\"\n");
  EXPECT_TRUE(LinePrinter::ready("LPT1"));

  // Text from a table, as a shell would take it apart.
  std::string name =
      "M\x81ller; touch " + (root_ / "ran").string() + " $(touch " + (root_ / "ran2").string() + ") `id`";
  LinePrinter printer;
  printer.open("LPT1");
  printer.sendControl("\x1b(s3B");
  printer.print(1, 4, name);
  printer.formFeed();
  printer.close();
  EXPECT_EQ(contents(job), "\x1b(s3B\r\n    " + name + "\f");
  EXPECT_FALSE(std::filesystem::exists(root_ / "ran"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "ran2"));
}

TEST_F(SystemPrintersTest, AFileGetsTheBytesAfterWhatItHoldsAndIsMadeWhenMissing) {
  std::ofstream(root_ / "lp0") << "before|";
  configure("LPT2=" + (root_ / "lp0").string() + "\nLPT3=" + (root_ / "fehlt" / "lp0").string() +
            "\nLPT4=" + (root_ / "lpt4.prn").string() + "\nLPT5=/dev/qira-kein-drucker\n");
  EXPECT_TRUE(LinePrinter::ready("LPT2"));
  EXPECT_TRUE(LinePrinter::ready("LPT4")) << "a file not yet there is made";
  EXPECT_FALSE(LinePrinter::ready("LPT3")) << "a folder that is not there";
  EXPECT_FALSE(LinePrinter::ready("LPT5")) << "a device that is not there";
  for (int copy = 0; copy < 2; ++copy)
    for (const char* port : {"LPT2", "LPT4"}) {
      LinePrinter printer;
      printer.open(port);
      printer.write("Seite|");
      printer.close();
    }
  EXPECT_EQ(contents(root_ / "lp0"), "before|Seite|Seite|");
  EXPECT_EQ(contents(root_ / "lpt4.prn"), "Seite|Seite|");
  EXPECT_FALSE(std::filesystem::exists("/dev/qira-kein-drucker"));
}

// Only a device file waits for each sheet to be put in; a spool queue and a
// file take the print whole, and a file named in the port's place too.
TEST_F(SystemPrintersTest, OnlyADeviceIsFedByHand) {
  configure("LPT1=/dev/usb/lp0\nLPT2=|lp -o raw\nLPT3=" + (root_ / "lpt3.prn").string() + "\n");
  const struct Case {
    std::string target;
    bool handFed;
  } cases[] = {{"LPT1", true},  {"PRN", true},   {"LPT2", false},
               {"LPT3", false}, {"LPT4", false}, {"C:\\QIRA\\DRUCK.TXT", false}};
  for (const Case& c : cases) EXPECT_EQ(LinePrinter::handFed(c.target), c.handFed) << c.target;
}

// A spool command that keeps its job waiting is told once the wait is seen
// and each second after, the screen standing by meanwhile; the clerk is
// asked at each patience whether to wait on, and his no stops it. With no
// one to ask, the wait ends at the first patience.
TEST_F(SystemPrintersTest, ASpoolCommandThatKeepsTheJobWaitingIsToldAndAskedAbout) {
  configure("LPT1=|sleep 600\n");
  const std::chrono::milliseconds patience = spoolPatience();
  setSpoolPatience(std::chrono::milliseconds(1000));
  int standing = 0;
  StandByHandler previousStandBy = setStandByHandler([&standing](std::chrono::milliseconds) { ++standing; });
  for (const bool asking : {true, false}) {
    SCOPED_TRACE(asking ? "asked" : "no one to ask");
    std::vector<int> told;  // -1: the wait is over
    std::vector<int> asked;
    SpoolWait wait;
    if (asking) {
      wait.told = [&told](const SpoolWaiting* waiting) {
        told.push_back(waiting ? waiting->seconds : -1);
        if (waiting) {
          EXPECT_EQ(waiting->port, "LPT1");
          EXPECT_EQ(waiting->program, "sleep");
          EXPECT_FALSE(waiting->jobRead);
        }
      };
      wait.again = [&asked](const SpoolWaiting& waiting) {
        asked.push_back(waiting.seconds);
        return asked.size() < 2;
      };
    }
    const SpoolWait previous = setSpoolWait(wait);
    standing = 0;
    LinePrinter printer;
    const auto start = std::chrono::steady_clock::now();
    try {
      printer.open("LPT1");
      printer.print(1, 1, "Seite");
      printer.close();
      ADD_FAILURE() << "the wait must have been given up";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Printer);
      EXPECT_EQ(error.file(), "LPT1");
      EXPECT_EQ(error.description(),
                asking ? "Das Programm sleep las 2 Sekunden lang nichts vom Auftrag und wurde abgebrochen"
                       : "Das Programm sleep las 1 Sekunde lang nichts vom Auftrag und wurde abgebrochen");
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    static_cast<void>(setSpoolWait(previous));
    if (asking) {
      EXPECT_EQ(asked, (std::vector<int>{1, 2}));
      EXPECT_EQ(told, (std::vector<int>{0, 1, 2, -1}));
      EXPECT_GT(standing, 10) << "the screen stands by while the notice is shown";
      EXPECT_LT(waited, std::chrono::seconds(3));
    } else {
      EXPECT_EQ(standing, 0) << "nothing is shown";
      EXPECT_LT(waited, std::chrono::seconds(2));
    }
  }
  setStandByHandler(std::move(previousStandBy));
  setSpoolPatience(patience);
}

TEST_F(SystemPrintersTest, PortsThatCannotPrint) {
  struct Case {
    const char* config;
    const char* port;
    bool failsAtClose;
  };
  for (const Case& c : {Case{"LPT1=|no-such-spooler-qira -o raw\n", "LPT1", false}, Case{"LPT1=|\n", "LPT1", false},
                        Case{"", "LPT3", false}, Case{"LPT1=|false\n", "LPT1", true},
                        Case{"LPT1=/dev/qira-kein-drucker\n", "LPT1", false}}) {
    configure(c.config);
    EXPECT_EQ(LinePrinter::ready(c.port), c.failsAtClose) << c.config;
    LinePrinter printer;
    try {
      printer.open(c.port);
      printer.write("x");
      printer.close();
      ADD_FAILURE() << c.config << ": the job cannot have reached a printer";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Printer) << c.config;
      EXPECT_EQ(error.file(), c.port);
    }
    EXPECT_FALSE(printer.isOpen());
  }
}

TEST_F(SystemPrintersTest, PagePrintsBecomeNumberedPdfFilesInTheConfiguredFolder) {
  ensureGuiApplication();
  configure("PDF=" + (root_ / "Ausdrucke").string() + "\n");
  for (const char* text : {"eins", "zwei"}) {
    PagePrinter printer = openPagePrinter("Irgendein Drucker");
    printer.startDocument();
    printer.drawText({100, 100}, text);
    static_cast<void>(printer.endDocument());
  }
  EXPECT_TRUE(std::filesystem::exists(root_ / "Ausdrucke" / "print-0001.pdf"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "Ausdrucke" / "print-0002.pdf"));
}

// A PDF folder that cannot be made is named as the clerk knows it: its
// umlauts as the program shows them, and by its drive where it lies on one.
TEST_F(SystemPrintersTest, AFolderThatCannotBeMadeIsNamedAsTheClerkKnowsIt) {
  ensureGuiApplication();
  std::filesystem::create_directories(root_ / "C/QIRA");
  std::ofstream(root_ / "Ablage-Rüttgers") << "eine Datei, kein Ordner";
  std::ofstream(root_ / "C/QIRA/Ablage") << "eine Datei, kein Ordner";
  const struct {
    std::filesystem::path folder;
    std::string named;
  } cases[] = {
      {root_ / "Ablage-Rüttgers/Rechnungen-Mülheim",
       rt::utf8ToCp850((root_ / "Ablage-Rüttgers/Rechnungen-Mülheim").string())},
      {root_ / "C/QIRA/Ablage/Rechnungen", "C:\\QIRA\\Ablage\\Rechnungen"},
  };
  for (const auto& c : cases) {
    configure("PDF=" + c.folder.string() + "\n");
    try {
      openPagePrinter();
      FAIL() << "a folder under a file cannot be made";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Printer);
      EXPECT_EQ(error.file(), c.named);
    }
  }
}

// A page print of one line; what the user is told of it.
std::string printLine(const char* text, std::string_view printer = {}) {
  PagePrinter page = openPagePrinter(printer);
  page.startDocument();
  page.drawText({100, 2000}, text);
  return page.endDocument();
}

// The text of the printer error the step fails with; empty when it does not fail.
template <class Step>
std::string failure(Step&& step) {
  try {
    step();
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::Printer);
    return rt::cp850ToUtf8(error.description());
  }
  return {};
}

// With no print service the print is kept under the root, and the user is
// told the file; a named printer's print is kept as well.
TEST_F(SystemPrintersTest, WithoutAPrintServiceThePrintIsKeptInAFileTheUserIsTold) {
  ensureGuiApplication();
  const testing::NoPrintService none;
  const struct {
    const char* printer;
    const char* text;
    const char* file;
  } cases[] = {{"", "Standarddrucker", "print-0001.pdf"}, {"Drucker im Flur", "Flurdrucker", "print-0002.pdf"}};
  for (const auto& c : cases) {
    const std::string told = rt::cp850ToUtf8(printLine(c.text, c.printer));
    const std::filesystem::path kept = root_ / "PDF" / c.file;
    EXPECT_EQ(told, "Kein Druckdienst erreichbar. Der Ausdruck ist gespeichert in der Datei\n" + kept.string());
    EXPECT_NE(testing::wordsOf(kept).text.find(c.text), std::string::npos) << c.file;
  }
}

// The queue's answer is read at every state it can be in: a refusal before
// anything is drawn or when the job is handed over names the printer and
// the reason and keeps nothing behind; taken again, the print arrives whole.
TEST_F(SystemPrintersTest, APrintQueueSaysWhetherItTookThePrint) {
  if (const std::string why = testing::PrivateCupsQueue::skipped(); !why.empty()) GTEST_SKIP() << why;
  ensureGuiApplication();
  testing::PrivateCupsQueue cups;
  ASSERT_TRUE(cups.answers()) << cups.log();
  const std::string refusal = "Der Drucker " + cups.queue() + " nimmt keine Aufträge an: Papierstau im Flur";

  EXPECT_EQ(printLine("erste"), "");
  cups.reject("Papierstau im Flur");
  EXPECT_EQ(failure([] { static_cast<void>(printLine("abgewiesen")); }), refusal);
  cups.accept();
  {
    PagePrinter page = openPagePrinter();
    page.startDocument();
    page.drawText({100, 2000}, "verspätet");
    cups.reject("Papierstau im Flur");
    EXPECT_EQ(failure([&] { static_cast<void>(page.endDocument()); }), refusal);
  }
  cups.accept();
  EXPECT_EQ(printLine("zweite"), "");
  EXPECT_EQ(failure([] { static_cast<void>(printLine("fehlt", "Qira Testdrucker, den es nicht gibt")); }),
            "Drucker nicht gefunden");

  const std::vector<std::filesystem::path> pdfs = cups.pdfs(2, std::chrono::seconds(60));
  ASSERT_EQ(pdfs.size(), 2u) << cups.log();
  EXPECT_NE(testing::wordsOf(pdfs[0]).text.find("erste"), std::string::npos);
  EXPECT_NE(testing::wordsOf(pdfs[1]).text.find("zweite"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(root_ / "PDF") && !std::filesystem::is_empty(root_ / "PDF"))
      << "a refused print leaves nothing behind";

  cups.stop("Papier nachlegen");
  const std::string held = rt::cp850ToUtf8(printLine("wartet"));
  EXPECT_NE(held.find("Der Drucker " + cups.queue() + " ist angehalten: Papier nachlegen."), std::string::npos) << held;
  EXPECT_EQ(cups.heldJobs(), 1u);
}

}  // namespace
}  // namespace rt::printer

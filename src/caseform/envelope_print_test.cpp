/*
 * Prints the client's envelope through KuvertDruck and checks what reaches the printer. The
 * fixture supplies the case, the printer commands and the open case area; each test then sets the
 * address position and, where needed, the printer, before it prints. Most tests use a recording
 * printer that keeps bytes, texts and jobs, while the disk test writes real PDF files. Answers to
 * the retry question are queued beforehand, since the question is asked inside the print call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "caseform/caseform.h"
#include "print/print_state.h"
#include "print/print_testing.h"
#include "print/print_values.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/os/command_output_testing.h"
#include "rt/os/file_size_limit_testing.h"
#include "rt/printer/system_printers.h"

namespace caseform {
namespace {

using rt::printer::Orientation;

constexpr const char* kEsc = "\x1b";

// Record fields print at their full column width, blanks included, so expected texts are filled up
// the same way.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Case 4711 with its client, the printer commands of both families and the
// envelope position in the local settings table.
class EnvelopePrint : public print::testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    makeTable("best", "best",
              {{{"AUFTRNR", 4711.0},
                {"NAME", "Meier"},
                {"ANSP_ANR", "Frau"},
                {"ANSP_VNAME", "Erika   "},
                {"ANSP_NAME", "Muster"},
                {"ANSP_STR", "Lindenweg 4"},
                {"ANSP_ORT", "12345 Kestorf"}}});
    // The two families get different numbers, so the geometry after a print tells which family's
    // commands were read.
    makePrinterCommands({{"hpnorm", "(s10H"}, {"epnorm", "P"}, {"hpres5", "010020030040"}, {"epres5", "011021031041"}});
    rt::db::select(1);
    ASSERT_TRUE(rt::db::area(1).use("C:\\QIRA\\best"));
    rt::db::area(1).goTop();
  }
  // Row and column of the address, as in "12,45": row 12, column 45. It has to be called before
  // KuvertDruck.
  void placeAt(std::string_view f14) { makeTable("MWSTDAT", "MWSTDAT", {{{"F14", std::string(f14)}}}); }
};

TEST_F(EnvelopePrint, TheLinePrinterGetsTheAddressAtItsPlaceAndHpAloneTurnsThePage) {
  struct Case {
    const char* printer;
    const char* size;
    // A small envelope, "k", starts 8 rows higher: 12 - 8 = 4.
    int firstRow;
    std::string before;  // the bytes before the first row
    std::string after;   // the bytes after the town
    print::Geometry geometry;
  };
  const std::string turn = std::string(kEsc) + "(s10H " + kEsc + "&l1O";
  // The command to turn back goes one row below the town, hence the line break before it; the form
  // feed comes last.
  const std::string turnBack = std::string("\r\n") + kEsc + "&l0O\f";
  // "hp" in small letters still gets the HP geometry, because only a name beginning with E selects
  // Epson, but its page is not turned.
  const Case cases[] = {
      {"HP", "j", 12, turn, turnBack, {10, 20, 30, 40}},
      {"HP", "k", 4, turn, turnBack, {10, 20, 30, 40}},
      {"hp", "j", 12, "", "\f", {10, 20, 30, 40}},
      {"EP", "j", 12, "", "\f", {11, 21, 31, 41}},
  };
  placeAt("12,45");
  for (const Case& c : cases) {
    // The recorder gathers the bytes of all cases, so each one compares only what was added since
    // this point.
    const std::size_t sent = recorder_->lineBytes().size();
    rt::memvars().set("cDrucker", c.printer);
    KuvertDruck(c.size);
    std::string expected = c.before;
    for (int row = 0; row < c.firstRow; ++row) expected += "\r\n";
    const std::string indent(45, ' ');
    // The name is joined from trimmed parts and so has no padding. The reference line starts 40
    // columns left of the address: 45 - 40 = 5 blanks.
    expected += indent + padded("Frau", 10) + "\r\n" + indent + "Erika Muster\r\n" + indent +
                padded("Lindenweg 4", 28) + "\r\n" + std::string(5, ' ') + padded("Meier", 28) + "\r\n" + indent +
                padded("12345 Kestorf", 28) + c.after;
    EXPECT_EQ(recorder_->lineBytes().substr(sent), expected) << c.printer << " " << c.size;
    const print::Geometry geometry = print::geometry();
    EXPECT_EQ(geometry.offsetY, c.geometry.offsetY) << c.printer;
    EXPECT_EQ(geometry.offsetX, c.geometry.offsetX) << c.printer;
    EXPECT_EQ(geometry.rowPitch, c.geometry.rowPitch) << c.printer;
    EXPECT_EQ(geometry.columnPitch, c.geometry.columnPitch) << c.printer;
    EXPECT_EQ(rt::memvars().get("nOrientierung").num(), 1) << c.printer;
    // KuvertDruck begins by selecting the commands area, so this checks that the case area is
    // selected again afterwards.
    EXPECT_EQ(rt::db::selected(), 1);
    EXPECT_FALSE(rt::db::area(9).isOpen());
    EXPECT_FALSE(rt::db::area(20).isOpen());
  }
}

TEST_F(EnvelopePrint, ThePagePrinterGetsALandscapePageWithTheFiveLinesAlone) {
  placeAt("12,45");
  // This port name selects the page printer, which gets its landscape page through the orientation
  // value and no escape commands; those would show up here as extra texts.
  rt::memvars().set("cLPT", "LPTA");
  KuvertDruck();
  ASSERT_EQ(recorder_->documents().size(), 1u);
  EXPECT_EQ(recorder_->documents()[0].orientation, Orientation::Landscape);
  std::vector<std::string> texts;
  for (const auto& text : recorder_->texts()) texts.push_back(rt::trim(text.text));
  EXPECT_EQ(texts, (std::vector<std::string>{"Frau", "Erika Muster", "Lindenweg 4", "Meier", "12345 Kestorf"}));
  EXPECT_TRUE(recorder_->lineBytes().empty());
}

TEST_F(EnvelopePrint, APlaceAboveTheFirstRowOrLeftOfTheFirstColumnPrintsThere) {
  placeAt("05,30");  // small: rows -3 to 1; the reference line at column -10
  rt::memvars().set("cLPT", "LPTA");
  KuvertDruck("k");
  const auto texts = recorder_->texts();
  ASSERT_EQ(texts.size(), 5u);
  const rt::printer::PagePoint firstRow = texts[0].at;
  // Rows -3, -2 and -1 all become row 0, so the three address lines fall on one point. The
  // reference line follows on row 0 and the town on row 1.
  for (int line = 1; line < 3; ++line) {
    EXPECT_EQ(texts[line].at.x, firstRow.x) << line;
    EXPECT_EQ(texts[line].at.y, firstRow.y) << line;
  }
  EXPECT_EQ(texts[3].at.y, firstRow.y);
  // Column 30 - 40 = -10 becomes 0, which is 30 columns of 40 units left of the address.
  EXPECT_EQ(texts[3].at.x, firstRow.x - 30 * 40) << "column 0";
  // y grows upwards, so one row further down is 30 units less.
  EXPECT_EQ(texts[4].at.y, firstRow.y - 30) << "row 1";
}

TEST_F(EnvelopePrint, APrinterThatFailsIsOfferedAgainAndTheAddressComesOutWholeOnce) {
  placeAt("12,45");
  recorder_->setPortFails(true);
  // Runs while the question is on the screen: it checks the message, then mends the port before
  // "J" is given.
  console_->look([this] {
    const std::vector<std::string> shown = screen();
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const std::string& row) {
                             return row.find("Nicht gedruckt: Drucker antwortet nicht (LPT1)") != std::string::npos;
                           }),
              shown.end());
    recorder_->setPortFails(false);
  });
  console_->type("J");
  KuvertDruck();
  EXPECT_TRUE(console_->scriptDone());
  // Each attempt is a job of its own and starts from a fresh copy of row and column, so the second
  // begins at the first row again.
  ASSERT_EQ(recorder_->jobs().size(), 2u);
  EXPECT_EQ(recorder_->jobs()[0].state, rt::printer::RecordingPrinter::Job::State::Abandoned);
  EXPECT_EQ(recorder_->jobs()[1].state, rt::printer::RecordingPrinter::Job::State::Finished);
  EXPECT_NE(recorder_->jobs()[1].bytes.find("Erika Muster"), std::string::npos);
  EXPECT_FALSE(print::printing());
}

// The page printer writes PDF files, on a disk that has no room for the
// envelope's last bytes: the print is not reported done and leaves no cut
// file; printed again once there is room, the envelope is there whole.
TEST_F(EnvelopePrint, AnEnvelopeThatDoesNotFitOnTheDiskIsOfferedAgainAndLeavesNoCutFile) {
  placeAt("12,45");
  rt::printer::ensureGuiApplication();
  // Puts the system printers in place of the recorder, so that a real file is written.
  rt::printer::PrintersScope system(std::make_shared<rt::printer::SystemPrinters>());
  rt::memvars().set("cLPT", "LPTA");
  const std::filesystem::path prints = root_ / "Ausdrucke";
  std::ofstream(root_ / "printer.conf") << "PDF=" << prints.string() << "\n";
  // The first print has room enough and only measures how large the whole file is.
  KuvertDruck();
  const std::filesystem::path pdf = prints / "print-0001.pdf";
  const std::uintmax_t size = std::filesystem::file_size(pdf);
  std::filesystem::remove(pdf);

  // One byte less than the file needs, so the failure comes at its very end. It is held in an
  // optional so that the callback can lift the limit while the question waits.
  std::optional<rt::os::testing::FileSizeLimit> full(std::in_place, size - 1);
  console_->look([&] {
    const std::vector<std::string> shown = screen();
    auto showing = [&](std::string_view text) {
      return std::any_of(shown.begin(), shown.end(),
                         [&](const std::string& row) { return row.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(showing("Nicht gedruckt: PDF-Datei kann nicht geschrieben werden"));
    EXPECT_TRUE(showing("Nochmal drucken?"));
    // The failed attempt's file must be gone before the question is answered, not just after the
    // second print.
    EXPECT_TRUE(std::filesystem::is_empty(prints));
    full.reset();
  });
  console_->type("J");
  KuvertDruck();
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_FALSE(print::printing());
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(prints)) left.push_back(entry.path());
  ASSERT_EQ(left.size(), 1u);
  // The same size as the first print shows that nothing is cut off; the text is then read back
  // with pdftotext, which has to be installed.
  EXPECT_EQ(std::filesystem::file_size(left[0]), size);
  const std::string text = rt::os::testing::commandOutput("pdftotext '" + left[0].string() + "' -");
  EXPECT_NE(text.find("Erika Muster"), std::string::npos) << text;
}

TEST_F(EnvelopePrint, APrinterGivenUpLeavesThePrintSwitchedOff) {
  placeAt("12,45");
  recorder_->setPortFails(true);
  console_->hesitate().type("N");
  KuvertDruck();
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_FALSE(print::printing());
  // The orientation is set back after the print whether it succeeded or was given up.
  EXPECT_EQ(rt::memvars().get("nOrientierung").num(), 1);
  for (const auto& job : recorder_->jobs()) EXPECT_NE(job.state, rt::printer::RecordingPrinter::Job::State::Finished);
}

}  // namespace
}  // namespace caseform

/*
 * Checks the line printer's bytes, counters and job handling against a recording printer in place
 * of the port and against files under a test root. A parameterized test runs short lists of steps
 * and compares what was sent and where the counters stand. The other tests follow a job to its
 * end: handed over by close or by the next open, dropped when the port fails, or never begun
 * because the target cannot be opened.
 */
#include "rt/printer/line_printer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/printer/printer_testing.h"

namespace rt::printer {
namespace {

using namespace rt::literals;

using LinePrinterTest = PrinterTest;

struct OutputCase {
  // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<void(LinePrinter&)> steps;
  std::string bytes;
  int row;
  int column;
};

class LinePrinterOutputTest : public LinePrinterTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(LinePrinterOutputTest, SendsTheBytesAndKeepsTheCounters) {
  LinePrinter printer;
  printer.open("LPT1");
  GetParam().steps(printer);
  // Read while the job is still open: the bytes must have reached the port without a close.
  EXPECT_EQ(recorder_->lineBytes(), GetParam().bytes);
  EXPECT_EQ(printer.row(), GetParam().row);
  EXPECT_EQ(printer.column(), GetParam().column);
}

// Strings rather than literals, since the cases join them with + and two literals cannot be added.
const std::string ff = "\f";
const std::string crlf = "\r\n";

// In LeftMarginInFrontOfEveryLine row 0 gets no blanks, since nothing starts it; row 1 gets 3 for
// the margin and 2 for the column, and going back to column 0 on row 2 sends CR and the margin
// again. In CountersSetBelowMakeTheNextRowAbove row 2 lies above the set row 10, so a form feed
// and two line ends come before the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePrinterOutputTest,
    ::testing::Values(
        OutputCase{"DownByCrLfRightByBlanks", [](LinePrinter& p) { p.print(2, 5, "abc"); }, crlf + crlf + "     abc", 2,
                   8},
        OutputCase{"FurtherRightOnTheRow", [](LinePrinter& p) { p.print(0, 0, "ab"), p.print(0, 5, "c"); }, "ab   c", 0,
                   6},
        OutputCase{"RightAfterTheText", [](LinePrinter& p) { p.print(1, 1, "ab"), p.print(1, 3, "c"); }, crlf + " abc",
                   1, 4},
        OutputCase{"LeftOnTheRowReturnsTheCarriage", [](LinePrinter& p) { p.print(0, 5, "x"), p.print(0, 2, "y"); },
                   "     x\r  y", 0, 3},
        OutputCase{"RowAboveSendsAFormFeedFirst", [](LinePrinter& p) { p.print(3, 0, "a"), p.print(1, 2, "b"); },
                   crlf + crlf + crlf + "a" + ff + crlf + "  b", 1, 3},
        OutputCase{"SameRowNoFormFeed", [](LinePrinter& p) { p.print(3, 4, "a"), p.print(3, 6, "b"); },
                   crlf + crlf + crlf + "    a b", 3, 7},
        OutputCase{"StreamOutputAdvancesTheColumn", [](LinePrinter& p) { p.write("abc"), p.print(0, 5, "d"); },
                   "abc  d", 0, 6},
        OutputCase{"NewLine", [](LinePrinter& p) { p.write("a"), p.newLine(), p.write("b"); }, "a" + crlf + "b", 1, 1},
        OutputCase{"CountersSetWithoutOutput",
                   [](LinePrinter& p) { p.setPosition(5, 10), p.print(5, 12, "x"), p.print(6, 0, "y"); },
                   "  x" + crlf + "y", 6, 1},
        OutputCase{"CountersSetBelowMakeTheNextRowAbove",
                   [](LinePrinter& p) { p.setPosition(10, 0), p.print(2, 0, "x"); }, ff + crlf + crlf + "x", 2, 1},
        OutputCase{"FormFeedResetsTheCounters",
                   [](LinePrinter& p) { p.print(4, 4, "a"), p.formFeed(), p.print(0, 2, "b"); },
                   crlf + crlf + crlf + crlf + "    a" + ff + "  b", 0, 3},
        OutputCase{"NegativePositionsCountAsZero", [](LinePrinter& p) { p.print(-3, -1, "a"); }, "a", 0, 1},
        OutputCase{
            "LeftMarginInFrontOfEveryLine",
            [](LinePrinter& p) { p.setMargin(3), p.print(1, 2, "x"), p.newLine(), p.write("y"), p.print(2, 0, "z"); },
            crlf + "     x" + crlf + "   y\r   z", 2, 1},
        OutputCase{"ControlStringsLeaveTheCounters",
                   [](LinePrinter& p) { p.print(0, 0, "ab"), p.sendControl("\x1b(s3B"), p.print(0, 4, "c"); },
                   "ab\x1b(s3B  c", 0, 5},
        OutputCase{"HpCursorPositioning",
                   [](LinePrinter& p) { p.sendControl("\x1b*p600Y\x1b*p200X"), p.setPosition(10, 5), p.write("Name"); },
                   "\x1b*p600Y\x1b*p200X"
                   "Name",
                   10, 9},
        OutputCase{"TextByteForByteInCp850", [](LinePrinter& p) { p.write("Müller Straße"_cp850); },
                   std::string("Müller Straße"_cp850), 0, 13},
        OutputCase{"TextConvertedToWindows",
                   [](LinePrinter& p) {
                     // The ü goes out as FC and the ß as DF, while the control string keeps its
                     // byte 81, which is ü in CP850. The expected literal is split after DF, as
                     // the e behind it would be read as another hex digit.
                     p.setEncoding(Encoding::Windows1252), p.write("Müller Straße"_cp850), p.sendControl("\x1b\x81");
                   },
                   "M\xfcller Stra\xdf"
                   "e\x1b\x81",
                   0, 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinePrinterTest, PageUsedCountsAllButControlStrings) {
  LinePrinter printer;
  printer.open("LPT1");
  EXPECT_FALSE(printer.pageUsed());
  printer.sendControl("\x1b&l1O");
  EXPECT_FALSE(printer.pageUsed());
  // The text is empty, but the two line ends on the way to row 2 use the page.
  printer.print(2, 0, "");
  EXPECT_TRUE(printer.pageUsed());
  printer.formFeed();
  EXPECT_FALSE(printer.pageUsed());
  printer.write("x");
  EXPECT_TRUE(printer.pageUsed());
  // Opening again hands the first job over and clears the mark for the new one.
  printer.open("LPT1");
  EXPECT_FALSE(printer.pageUsed());
}

TEST_F(LinePrinterTest, EveryJobIsHandedOverOnClose) {
  LinePrinter printer;
  // Small letters and the colon are accepted; target gives the port's plain name.
  printer.open("lpt1:");
  EXPECT_EQ(printer.target(), "LPT1");
  printer.write("first");
  // No close before this: open itself must finish the first job.
  printer.open("PRN");
  printer.write("second");
  printer.close();
  // Asserted, not just expected, since the lines below index both jobs.
  ASSERT_EQ(recorder_->jobs().size(), 2u);
  EXPECT_EQ(recorder_->jobs()[0].bytes, "first");
  EXPECT_EQ(recorder_->jobs()[0].state, RecordingPrinter::Job::State::Finished);
  EXPECT_EQ(recorder_->jobs()[1].state, RecordingPrinter::Job::State::Finished);
  EXPECT_EQ(recorder_->jobs()[1].port, "LPT1");
  EXPECT_FALSE(printer.isOpen());
}

TEST_F(LinePrinterTest, ReadinessOfThePortAndOfFiles) {
  EXPECT_TRUE(LinePrinter::ready("LPT1"));
  recorder_->setPortReady(false);
  EXPECT_FALSE(LinePrinter::ready("LPT1"));
  // The port is still set not ready here, which must not matter to a file; the two paths differ
  // only in their folder.
  EXPECT_TRUE(LinePrinter::ready("C:\\QIRA\\blattdr.txt"));
  EXPECT_FALSE(LinePrinter::ready("C:\\FEHLT\\blattdr.txt"));

  LinePrinter printer;
  try {
    printer.open("LPT1");
    FAIL() << "a port that is not ready cannot be opened";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::Printer);
  }
  EXPECT_FALSE(printer.isOpen());
  // With no job open, text is refused with an error instead of being lost silently.
  EXPECT_THROW(printer.write("x"), Error);
}

TEST_F(LinePrinterTest, APortFailingMidJobEndsTheJob) {
  LinePrinter printer;
  printer.open("LPT1");
  printer.write("half");
  // Set only after the first text went through, so that the fault meets send and not open.
  recorder_->setPortFails(true);
  try {
    printer.write(" a page");
    FAIL() << "a failing port must be reported";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::Printer);
    EXPECT_EQ(error.file(), "LPT1");
  }
  // send has taken the job out and abandoned it, so the destructor cannot hand over the half page.
  EXPECT_FALSE(printer.isOpen());
  EXPECT_EQ(recorder_->jobs()[0].state, RecordingPrinter::Job::State::Abandoned);
  EXPECT_THROW(printer.write("more"), Error);
}

TEST_F(LinePrinterTest, AFileInPlaceOfThePortIsWrittenFromItsStart) {
  // The old text is longer than the new print, so any rest of it would show at the end. The name
  // is in capitals here and in small letters in open, yet both must mean the same file.
  std::ofstream(root_ / "C" / "QIRA" / "BLATTDR.TXT") << "an old print that is far longer than the new one";
  LinePrinter printer;
  printer.open("c:\\qira\\blattdr.txt");
  printer.print(1, 3, "Name");
  printer.print(2, 0, "Ort");
  printer.close();
  EXPECT_EQ(contents(root_ / "C" / "QIRA" / "BLATTDR.TXT"), "\r\n   Name\r\nOrt");
  // A print to a file never reaches the recording printer.
  EXPECT_TRUE(recorder_->jobs().empty());

  // A name without a drive lands in the QIRA folder, and a job with nothing written still leaves
  // an empty file.
  printer.open("leer.txt");
  printer.close();
  EXPECT_EQ(contents(root_ / "C" / "QIRA" / "leer.txt"), "");
}

TEST_F(LinePrinterTest, AFileThatCannotBeMadeIsAPrinterError) {
  LinePrinter printer;
  try {
    // The fault arises in creating the file, but must arrive as a printer error that names the
    // target as given.
    printer.open("C:\\FEHLT\\dummy.abr");
    FAIL() << "a file in a missing folder cannot be opened";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::Printer);
    EXPECT_EQ(error.file(), "C:\\FEHLT\\dummy.abr");
  }
  EXPECT_FALSE(printer.isOpen());
}

}  // namespace
}  // namespace rt::printer

/*
 * Drives a PagePrinter against a recording printer and checks what the recorder kept: documents,
 * their pages, texts, pictures and end state. A test opens a printer, starts a document, draws,
 * and ends it; the recorder outlives the printer, so a job can still be inspected after its
 * printer is gone. Positions and sizes are in tenths of a millimetre. The later tests pin the
 * rules for failure: a fault is thrown as an Error, the open document is abandoned, and drawing is
 * refused until another one is started.
 */
#include "rt/printer/page_printer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rt/core/error.h"
#include "rt/printer/printer_testing.h"

namespace rt::printer {
namespace {

using PagePrinterTest = PrinterTest;
using Document = RecordingPrinter::Document;

TEST_F(PagePrinterTest, KeepsEveryTextWithItsPositionAndFontPageByPage) {
  PagePrinter printer = openPagePrinter("  ", Orientation::Landscape);
  // Landscape swaps the sides of the sheet: 2970 wide and 2100 high.
  EXPECT_EQ(printer.paperSize(), (PaperSize{2970, 2100, 50, 50, 2920, 2050}));
  printer.startDocument();
  printer.drawText({100, 1900}, "Erste");
  printer.setFont("12.COURIER NEW Fett");
  printer.drawText({100, 1850.5}, "Zweite");
  printer.newPage();
  printer.setFont("14.Times New Roman");
  printer.drawText({0, 0}, "Dritte");
  static_cast<void>(printer.endDocument());

  ASSERT_EQ(recorder_->documents().size(), 1u);
  const Document& document = recorder_->documents()[0];
  EXPECT_EQ(document.printer, "");
  EXPECT_EQ(document.orientation, Orientation::Landscape);
  EXPECT_EQ(document.state, Document::State::Ended);
  ASSERT_EQ(document.pages.size(), 2u);
  ASSERT_EQ(document.pages[0].texts.size(), 2u);
  const auto& second = document.pages[0].texts[1];
  EXPECT_EQ(second.at.x, 100);
  EXPECT_EQ(second.at.y, 1850.5);
  EXPECT_EQ(second.font, "12.COURIER NEW Fett");
  EXPECT_EQ(second.text, "Zweite");
  // The first text was drawn before any setFont, so it carries the printer's default font. Each
  // text keeps the font in force when it was drawn, whatever is set later.
  EXPECT_EQ(document.pages[0].texts[0].font, "12.Courier New");
  EXPECT_EQ(document.pages[1].texts[0].font, "14.Times New Roman");
  EXPECT_EQ(recorder_->texts().size(), 3u);
}

TEST_F(PagePrinterTest, MeasuresGiveTheBoxAndTheConcatenationPoint) {
  PagePrinter printer = openPagePrinter("Laser");
  FontCell cell = printer.setFont("12.Courier New");
  // A Courier character is 0.6 of the font size wide: 12 points give 7.2 points, a tenth of an
  // inch, which is 25.4 in tenths of a millimetre.
  EXPECT_NEAR(cell.width, 25.4, 1e-9);
  EXPECT_NEAR(cell.height, 50.8, 1e-9);
  printer.startDocument();
  TextBox box = printer.drawText({300, 2000}, "0123456789");
  // The box and the concatenation point are relative to the start of the text, not to the page:
  // ten characters of 25.4 give 254, and the 300 and 2000 of the drawing position do not appear.
  EXPECT_NEAR(box.concatenation.x, 254, 1e-9);
  EXPECT_EQ(box.concatenation.y, 0);
  EXPECT_EQ(box.left, 0);
  EXPECT_NEAR(box.right, 254, 1e-9);
  // Heights count up from the baseline, so the part below it is negative. 33.87 and 8.47 together
  // make 42.34, about the 12 points of the font, and less than the 50.8 of the cell.
  EXPECT_NEAR(box.top, 33.87, 0.01);
  EXPECT_NEAR(box.bottom, -8.47, 0.01);
  EXPECT_NEAR(printer.measure("").right, 0, 1e-9);
  static_cast<void>(printer.endDocument());
  EXPECT_EQ(recorder_->documents()[0].printer, "Laser");
}

TEST_F(PagePrinterTest, AFamilyThisMachineLacksIsSubstitutedInItsSizeAndStyle) {
  PagePrinter printer = openPagePrinter();
  struct Case {
    const char* name;
    const char* face;
    double points;
    bool bold;
  };
  for (const Case& c :
       {Case{"12.Tahoma", "Liberation Sans", 12, false}, Case{"9.Arial Narrow Fett", "Liberation Sans", 9, true},
        Case{"12.Courier New Fett", "Liberation Mono", 12, true}}) {
    SCOPED_TRACE(c.name);
    printer.setFont(c.name);
    // The name stays the one that was asked for, while the face is the family found in its place.
    // Size and boldness come from the name and must survive the substitution.
    EXPECT_EQ(printer.font().name, c.name);
    EXPECT_EQ(printer.font().face, c.face);
    EXPECT_EQ(printer.font().points, c.points);
    EXPECT_EQ(printer.font().bold, c.bold);
  }
}

TEST_F(PagePrinterTest, AFontNameThatCannotBeReadIsAPrinterErrorAndTheFontStays) {
  PagePrinter printer = openPagePrinter();
  // A font other than the default, so that the check below can tell a font that stayed from one
  // that was reset.
  printer.setFont("14.Arial Fett");
  // One name has a size but no family, the other a size that is refused.
  for (const char* name : {"12.", "999.Arial"}) {
    try {
      printer.setFont(name);
      ADD_FAILURE() << name;
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Printer);
    }
    EXPECT_EQ(printer.font().name, "14.Arial Fett");
  }
  printer.setFont("");
  EXPECT_EQ(printer.font().name, "12.Courier New");
}

TEST_F(PagePrinterTest, PicturesAreKeptWithTheirRectangle) {
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before it is drawn. Two bytes are enough here, as the test looks only at the path and
  // rectangle that were recorded.
  std::ofstream(root_ / "kopf.bmp") << "BM";
  PagePrinter printer = openPagePrinter();
  printer.startDocument();
  printer.drawPicture(root_ / "kopf.bmp", {0, 0, 2100, 2970});
  static_cast<void>(printer.endDocument());
  const auto& pictures = recorder_->documents()[0].pages[0].pictures;
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].file, root_ / "kopf.bmp");
  EXPECT_EQ(pictures[0].rect.x1, 2100);
  EXPECT_EQ(pictures[0].rect.y1, 2970);
}

TEST_F(PagePrinterTest, APicturePageIsAJobOfItsOwnOverTheWholePaper) {
  std::ofstream(root_ / "seite.jpg") << "jpg";
  // A paper of other sides than A4, so that a rectangle fixed to A4 would fail the checks. The
  // picture must run from 0 to the full 2159 and 2794, past the margins.
  recorder_->setPaper({2159, 2794, 42, 42, 2117, 2752});
  static_cast<void>(printPicturePage(root_ / "seite.jpg"));
  ASSERT_EQ(recorder_->documents().size(), 1u);
  const Document& document = recorder_->documents()[0];
  EXPECT_EQ(document.state, Document::State::Ended);
  ASSERT_EQ(document.pages.size(), 1u);
  ASSERT_EQ(document.pages[0].pictures.size(), 1u);
  PageRect rect = document.pages[0].pictures[0].rect;
  EXPECT_EQ(rect.x0, 0);
  EXPECT_EQ(rect.y0, 0);
  EXPECT_EQ(rect.x1, 2159);
  EXPECT_EQ(rect.y1, 2794);
}

TEST_F(PagePrinterTest, AMissingPictureEndsTheJobWithoutPrintingIt) {
  PagePrinter printer = openPagePrinter();
  printer.startDocument();
  printer.drawText({0, 0}, "Brief");
  try {
    printer.drawPicture(root_ / "fehlt.bmp", {0, 0, 100, 100});
    FAIL() << "a missing picture must be reported";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::File);
    EXPECT_EQ(error.file(), (root_ / "fehlt.bmp").string());
  }
  // One failed picture costs the whole job: the text drawn before it is dropped too, and the
  // printer takes no more drawing for that document.
  EXPECT_FALSE(printer.documentOpen());
  EXPECT_EQ(recorder_->documents()[0].state, Document::State::Abandoned);
  EXPECT_THROW(printer.drawText({0, 0}, "mehr"), Error);
  EXPECT_THROW(printPicturePage(root_ / "fehlt.jpg"), Error);
  // printPicturePage opens a document of its own, the second in the recorder, and must leave it
  // abandoned as well.
  EXPECT_EQ(recorder_->documents()[1].state, Document::State::Abandoned);
}

TEST_F(PagePrinterTest, APrinterVanishingMidJobEndsItCleanly) {
  using Step = void (*)(PagePrinter&);
  // The same fault has to be handled alike whether it shows up while drawing, changing the page or
  // ending the document, so each step runs on a new printer and a new document.
  for (Step step :
       {Step([](PagePrinter& p) {
          p.drawText({0, 0}, "x");
        }),
        Step([](PagePrinter& p) { p.newPage(); }), Step([](PagePrinter& p) { static_cast<void>(p.endDocument()); })}) {
    // Undoes the failure that the previous round switched on; without this the setup itself would
    // throw.
    recorder_->setPageFails(false);
    PagePrinter printer = openPagePrinter();
    printer.startDocument();
    printer.drawText({0, 0}, "Seite 1");
    recorder_->setPageFails(true);
    try {
      step(printer);
      ADD_FAILURE() << "the printer's fault must be reported";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Printer);
    }
    EXPECT_FALSE(printer.documentOpen());
    // The recorder collects the documents of all rounds, so the current one is the last.
    EXPECT_EQ(recorder_->documents().back().state, Document::State::Abandoned);
  }
}

TEST_F(PagePrinterTest, AJobThatDrawsNothingEndsWithoutASheet) {
  PagePrinter empty = openPagePrinter();
  empty.startDocument();
  // Nothing has been drawn yet, so this page change must not produce a page, and the job ends with
  // none.
  empty.newPage();
  static_cast<void>(empty.endDocument());
  EXPECT_FALSE(empty.documentOpen());
  EXPECT_TRUE(recorder_->documents()[0].pages.empty());
  EXPECT_NE(recorder_->documents()[0].state, Document::State::Ended);

  // A page change before the first drawing leaves no blank page.
  PagePrinter printer = openPagePrinter();
  printer.startDocument();
  printer.newPage();
  printer.drawText({0, 0}, "Seite 1");
  printer.newPage();
  printer.drawText({0, 0}, "Seite 2");
  static_cast<void>(printer.endDocument());
  // Two page changes and two texts give two pages, as only the change after the first text counts.
  EXPECT_EQ(recorder_->documents()[1].pages.size(), 2u);
  EXPECT_EQ(recorder_->documents()[1].state, Document::State::Ended);
}

TEST_F(PagePrinterTest, AJobLeftUnendedIsDropped) {
  {
    // The inner block destroys the printer with its document still open, before the recorder is
    // checked.
    PagePrinter printer = openPagePrinter();
    printer.startDocument();
    printer.drawText({0, 0}, "halb");
  }
  EXPECT_EQ(recorder_->documents()[0].state, Document::State::Abandoned);
}

TEST_F(PagePrinterTest, DrawingOutsideADocumentIsRefused) {
  PagePrinter printer = openPagePrinter();
  EXPECT_THROW(printer.drawText({0, 0}, "x"), Error);
  EXPECT_THROW(printer.newPage(), Error);
  EXPECT_THROW(printer.endDocument(), Error);
  printer.startDocument();
  EXPECT_THROW(printer.startDocument(), Error);
  // The refused second start leaves the open document as it was, so it can still be ended
  // normally.
  static_cast<void>(printer.endDocument());
  EXPECT_TRUE(recorder_->documents()[0].pages.empty()) << "nothing drawn, no sheet";
}

}  // namespace
}  // namespace rt::printer

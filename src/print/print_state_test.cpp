/*
 * Runs print jobs through Drucker_an or Drucker_anW, Sage, NeueSeite and Drucker_aus, and checks
 * the bytes, pages and texts that come out. Most tests read what a RecordingPrinter kept; layout
 * tests write a real PDF and measure its words with pdftotext. PrintState covers one job's life
 * and the placing of texts. PrintAttempts covers printRetrying, where a scripted console answers
 * the questions, so answers have to be queued before the print starts. The print job outlives a
 * single call, so a test closes or drops its job before it reads the finished result.
 */
#include "print/print_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "print/print_testing.h"
#include "print/print_values.h"
#include "print/spool_waits.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/os/command_output_testing.h"
#include "rt/os/paths.h"
#include "rt/printer/pdf_surface.h"
#include "rt/printer/spool_wait.h"
#include "rt/printer/system_printers.h"

namespace print {
namespace {

using namespace rt::literals;

using rt::printer::RecordingPrinter;

// Jobs here go to the line printer until a test picks the page printer; cLPT decides which branch
// switchOn takes. Paths under root_ stand for drive paths: "C:\QIRA\x" is root_/C/QIRA/x.
class PrintState : public testing::PrintTest {
 protected:
  void selectPagePrinter() { setValue("cLPT", "LPTA"); }
  // The content is no real picture. letterheadToDraw asks just whether the file exists, and the
  // recorder notes the file's name and rectangle.
  void touch(const char* relative) { std::ofstream(root_ / relative) << "Bild"; }
  // For tests that run one document: a job too many shows up here as a wrong count, where front()
  // alone would hide it.
  const RecordingPrinter::Document& document() {
    EXPECT_EQ(recorder_->documents().size(), 1u);
    return recorder_->documents().front();
  }
};

// Choosing the page printer is not enough to print on it. sageOnPage also wants an open page, so
// without Drucker_an each Sage falls through to the console.
TEST_F(PrintState, BetweenJobsSageWritesOnTheConsole) {
  selectPagePrinter();
  Sage(3, 50, rt::Date::fromYmd(2024, 2, 29));
  // Width 8 with 2 decimals: "12.50" has five characters, so three blanks stand before it. Column
  // 0 and the width together put the last digit in column 7.
  Sage(4, 0, rt::Value::number(12.5, 8, 2));
  // Texts travel through the program in code page 850, while screenRow gives the row back as the
  // source file spells it.
  Sage(5, 2, std::string("Müller"_cp850));
  EXPECT_EQ(screenRow(3).substr(50), "29.02.2024");
  EXPECT_EQ(screenRow(4), "   12.50");
  EXPECT_EQ(screenRow(5), "  Müller");
  EXPECT_TRUE(recorder_->jobs().empty());
  EXPECT_TRUE(recorder_->documents().empty());
}

// Covers the line printer's path from opening to closing: the port is opened by the first Sage,
// through linePrinter(), and Drucker_aus ejects the sheet because Sage has marked the page used.
TEST_F(PrintState, ALineJobPrintsAtRowsAndColumnsAndEjectsItsLastPage) {
  ASSERT_TRUE(Drucker_an(2));
  EXPECT_TRUE(printing());
  EXPECT_TRUE(pageEmpty());
  Sage(1, 4, "Liste");
  Sage(2, 0, rt::Value::number(7, 3, 0));
  Sage(0, 4, "Kopf");  // a row above the current one begins a new sheet
  Drucker_aus();
  // One line end leads from row 0 to row 1, then four blanks to column 4. The 7 is three wide,
  // hence two blanks. Row 0 after row 2 gives the first form feed, and Drucker_aus gives the last
  // one through NeueSeite.
  EXPECT_EQ(recorder_->lineBytes(), "\r\n    Liste\r\n  7\f    Kopf\f");
  ASSERT_EQ(recorder_->jobs().size(), 1u);
  EXPECT_EQ(recorder_->jobs().front().port, "LPT1");
  EXPECT_EQ(recorder_->jobs().front().state, RecordingPrinter::Job::State::Finished);
  EXPECT_FALSE(printing());
  EXPECT_EQ(screenRow(1), "");
}

// NeueSeite acts on a used page and then marks it empty, so a second call in a row finds nothing
// to do. The calls before "eins" and the doubled ones after it therefore make one page change in
// all.
TEST_F(PrintState, NoPageIsEverStartedForAnEmptyOne) {
  struct Case {
    const char* name;
    bool pagePrinter;
  };
  for (Case c : {Case{"line printer", false}, Case{"page printer", true}}) {
    SCOPED_TRACE(c.name);
    setValue("cLPT", c.pagePrinter ? "LPTA" : "LPT1");
    ASSERT_TRUE(Drucker_an(2));
    NeueSeite();
    NeueSeite();
    Sage(1, 1, "eins");
    NeueSeite();
    NeueSeite();
    Sage(1, 1, "zwei");
    // On the line printer this ejects the sheet of "zwei". In a page job it calls no NeueSeite:
    // the page is moved out of the state first, and endDocument finishes the last page.
    Drucker_aus();
  }
  // These bytes come from the first case alone; the second one wrote into the document checked
  // below.
  EXPECT_EQ(recorder_->lineBytes(), "\r\n eins\f\r\n zwei\f");
  ASSERT_EQ(recorder_->documents().size(), 1u);
  EXPECT_EQ(recorder_->documents().front().pages.size(), 2u);
  EXPECT_EQ(recorder_->documents().front().state, RecordingPrinter::Document::State::Ended);
}

// The letterhead waits in letterheadPending until openPage is asked for the page. NeueSeite does
// not ask for it, so a job without a Sage draws nothing.
TEST_F(PrintState, APageJobThatPrintsNothingGivesNoSheetNotEvenItsLetterhead) {
  selectPagePrinter();
  // The picture has to exist. Were it missing, no letterhead would be drawn anyway and the test
  // would show nothing.
  touch("C/QIRA/KOPF.BMP");
  setLetterhead("KOPF");
  ASSERT_TRUE(Drucker_anW(2));
  NeueSeite();
  Drucker_aus();
  ASSERT_TRUE(Drucker_an(2));
  Drucker_aus();
  ASSERT_EQ(recorder_->documents().size(), 2u);
  // Both jobs did start a document in switchOn, so two are recorded, but neither has a page or
  // counts as ended.
  for (const RecordingPrinter::Document& job : recorder_->documents()) {
    EXPECT_TRUE(job.pages.empty());
    EXPECT_NE(job.state, RecordingPrinter::Document::State::Ended);
  }
}

// With a page already open, switchOn keeps the document and calls NeueSeite instead of starting
// another. Copies printed without Drucker_aus between them thus share one document.
TEST_F(PrintState, SwitchingOnAgainDuringAPageJobStartsTheNextCopyOnANewPage) {
  selectPagePrinter();
  for (const char* copy : {"Kopie 1", "Kopie 2"}) {
    ASSERT_TRUE(Drucker_an(2));
    Sage(1, 1, copy);
  }
  ASSERT_TRUE(Drucker_an(2));  // nothing printed since: no page for it
  Drucker_aus();
  // Three switches, two pages: the third call did mark a page change, since "Kopie 2" had used the
  // page, but openPage carries it out and nothing asked for a page again.
  ASSERT_EQ(document().pages.size(), 2u);
  EXPECT_EQ(document().pages[0].texts.front().text, "Kopie 1");
  EXPECT_EQ(document().pages[1].texts.front().text, "Kopie 2");
  EXPECT_EQ(document().state, RecordingPrinter::Document::State::Ended);
}

// A print can mark the page used without going through Sage. Drucker_aus goes by that mark alone,
// and linePrinter() opens the port just for the form feed.
TEST_F(PrintState, ALetterPrintThatSetsThePageUsedEjectsIt) {
  ASSERT_TRUE(Drucker_an(2));
  setPageEmpty(false);
  Drucker_aus();
  EXPECT_EQ(recorder_->lineBytes(), "\f");
  // Another port than the first prints there too, but gets no form feed.
  setValue("cLPT", "LPT2");
  // switchOn sets the target to the first port whatever cLPT says, but NeueSeite sends its form
  // feed just when the first port is the one selected.
  ASSERT_TRUE(Drucker_an(2));
  Sage(0, 0, "x");
  Drucker_aus();
  // The recorder adds up the bytes of both jobs: the form feed is the first job's, the "x" the
  // second's, with no form feed behind it.
  EXPECT_EQ(recorder_->lineBytes(), "\fx");
  EXPECT_EQ(recorder_->jobs().back().port, "LPT1");
}

// lineReadyOrAbandoned runs before switchOn changes any of the job's flags. Giving up therefore
// leaves no job open, and a following Sage lands on the console.
TEST_F(PrintState, AbandoningAnUnreadyPrinterEndsThePrint) {
  recorder_->setPortReady(false);
  // Starts with a value other than "!", so that the change made by "Abbrechen" can be seen.
  setValue("funk", "2");
  console_->hesitate().type("W").hesitate().type("A");  // Wiederholen asks again, Abbrechen gives up
  EXPECT_FALSE(Drucker_an(2));
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(rt::memvars().text("funk"), "!");
  EXPECT_FALSE(printing());
  Sage(2, 0, "nicht gedruckt");
  EXPECT_EQ(screenRow(2), "nicht gedruckt");
  EXPECT_TRUE(recorder_->jobs().empty());
}

// The loop ends on a ready printer or on answer 2. Whatever else the alert returns, Esc included,
// leads to another test of the port.
TEST_F(PrintState, TheUnreadyQuestionWaitsForThePrinter) {
  recorder_->setPortReady(false);
  console_->hesitate().press(rt::console::key::Esc);
  // Esc tests again; the printer is still off, so the question comes back.
  console_->hesitate().type("A");
  EXPECT_FALSE(Drucker_an(2));
  recorder_->setPortReady(true);
  EXPECT_TRUE(Drucker_an(2));
  // Letters ask nothing.
  recorder_->setPortReady(false);
  // For a letter, switchOn skips the readiness test, so the unready port does not matter here.
  EXPECT_TRUE(Drucker_anW(2));
}

// The modes are two separate flags. Switching on mode 1 after mode 2 leaves positioned output on
// the printer, and both kinds write through the same line printer at one shared position.
TEST_F(PrintState, StreamOutputGoesToThePrinterInModeOne) {
  ASSERT_TRUE(Drucker_an(2));
  ASSERT_TRUE(Drucker_an(1));
  streamOut("Strom");
  Sage(1, 0, "Lage");
  Drucker_aus();
  streamOut("Bild");
  // "Strom" stands on row 0, so Sage needs one line end to reach row 1. Drucker_aus clears both
  // flags, which is why "Bild" goes to the console's cursor.
  EXPECT_EQ(recorder_->lineBytes(), "Strom\r\nLage\f");
  EXPECT_EQ(screenRow(0), "Bild");
}

// The geometry is the row offset, the column offset, the row pitch and the column pitch, in tenths
// of a millimetre. Besides the place of each text, the test checks the variables Sage leaves
// behind for its callers.
TEST_F(PrintState, PageOutputStandsAtTheRowAndColumnOfItsPitches) {
  selectPagePrinter();
  setGeometry({100, 50, 42, 25});
  ASSERT_TRUE(Drucker_an(2));
  EXPECT_TRUE(printingOnPage());
  Sage(10, 4, "Text");
  const rt::Value taken = rt::memvars().get("aPenPos");  // as a form's routine keeps it
  Sage(3, 50, rt::Date::fromYmd(2024, 2, 29));
  // The value counts from the text's own start, not from the paper's edge: ten characters at a
  // pitch of 25 make 250 although the date begins at column 50. The four of "Text" made 100.
  EXPECT_EQ(rt::memvars().get("aPenPos").elements().at(0).num(), 250) << "where the date ends";
  EXPECT_EQ(taken.elements().at(0).num(), 100) << "a copy keeps where the text before ended";
  Sage(5, 0, rt::Value::number(12.5, 8, 2));
  EXPECT_FALSE(pageEmpty());
  EXPECT_EQ(rt::memvars().number("nZei"), 5);
  // The number fills its whole width of 8 from column 0, leading blanks counted.
  EXPECT_EQ(rt::memvars().number("nSpa"), 8);  // the end of the number, cut to a whole column
  Drucker_aus();
  EXPECT_FALSE(printingOnPage());
  const auto& texts = document().pages.at(0).texts;
  ASSERT_EQ(texts.size(), 3u);
  // A4 with 5 mm margins: the printable area is 2870 high and begins 50 from the left.
  EXPECT_DOUBLE_EQ(texts[0].at.y, 2870 - 100 - 420);
  // Left margin, column offset and four columns of 25. The 420 in the line above is ten rows of
  // 42, taken off because y grows upwards from the bottom of the printable area.
  EXPECT_DOUBLE_EQ(texts[0].at.x, 50 + 50 + 100);
  // The number before the dot of a font name is its size in points.
  EXPECT_EQ(texts[0].font, "12.Courier New");
  EXPECT_EQ(texts[0].points, 12);
  EXPECT_EQ(texts[0].pitch, 25) << "set into its columns";
  EXPECT_EQ(texts[1].text, "29.02.2024");
  EXPECT_EQ(texts[2].text, "   12.50");
}

// A pitch of 0 means that the font sets the grid: a row is 1.2 em high and a column 0.6 em wide.
// At 12 points 66 such rows would need about 3353, more than the 2870 there are, and the grid
// would shrink; 9 points avoid that.
TEST_F(PrintState, PitchesOfNoneTakeTheFontCell) {
  selectPagePrinter();
  setGeometry({100, 100, 0, 0});
  setValue("aFonts", rt::Value::array({"9.Arial"}));  // small enough for the page's 66 rows
  ASSERT_TRUE(Drucker_an(2));
  Sage(2, 3, "ab");
  Drucker_aus();
  const auto& text = document().pages.at(0).texts.at(0);
  // Makes em 31.75. Two rows are then 76.2 and three columns 57.15, and both distances are cut to
  // whole units, so the text stands at y 2694 and x 207.
  double em = 9 * 25.4 / 72 * 10;  // 9 points in 0.1 mm
  EXPECT_DOUBLE_EQ(text.at.y, 2870 - 100 - std::trunc(2 * 1.2 * em));
  EXPECT_DOUBLE_EQ(text.at.x, 100 + 50 + std::trunc(3 * 0.6 * em));
  EXPECT_EQ(text.font, "9.Arial");
  EXPECT_EQ(text.points, 9);
  EXPECT_EQ(rt::memvars().number("nSpa"), 4);
}

// The letterhead is drawn by the first Sage, through openPage, which clears the pending mark in
// the same step. Drucker_aus sets the choice back to "n", so each case has to choose again.
TEST_F(PrintState, ALetterheadCoversTheFirstPageOfOneJob) {
  selectPagePrinter();
  touch("C/QIRA/KOPF.BMP");
  touch("C/QIRA/kopf2.jpg");
  struct Case {
    const char* letterhead;
    const char* loaded;  // empty: none
  };
  // In turn: a name without a dot gets ".BMP"; one with an extension stays as it is; a choice
  // beginning with "n" means none; and a name without a file behind it prints the letter without a
  // picture.
  for (Case c : {Case{"KOPF", "KOPF.BMP"}, Case{"kopf2.jpg", "kopf2.jpg"}, Case{"nein", ""}, Case{"FEHLT", ""}}) {
    SCOPED_TRACE(c.letterhead);
    setLetterhead(c.letterhead);
    ASSERT_TRUE(Drucker_anW(2));
    Sage(1, 1, "Brief");
    NeueSeite();
    Sage(1, 1, "Seite 2");
    Drucker_aus();
    EXPECT_EQ(letterhead(), "n");
    const auto& pages = recorder_->documents().back().pages;
    ASSERT_EQ(pages.size(), 2u);
    // The mark was cleared on page one, so the page change brings no second picture.
    EXPECT_TRUE(pages[1].pictures.empty());
    if (*c.loaded) {
      ASSERT_EQ(pages[0].pictures.size(), 1u);
      EXPECT_EQ(pages[0].pictures[0].file.filename(), c.loaded);
      // The picture covers the whole sheet of 2100 by 2970, not just the printable area inside the
      // margins.
      EXPECT_DOUBLE_EQ(pages[0].pictures[0].rect.x1, 2100);
      EXPECT_DOUBLE_EQ(pages[0].pictures[0].rect.y1, 2970);
    } else {
      EXPECT_TRUE(pages[0].pictures.empty());
    }
  }
}

// The first letter declares nothing and gets the default 1, portrait; 2 gives landscape. The
// orientation is read when the document is opened, so it has to be set before Drucker_anW.
TEST_F(PrintState, ALetterTakesTheOrientationItsCallerDeclared) {
  selectPagePrinter();
  ASSERT_TRUE(Drucker_anW(2));
  Drucker_aus();
  setValue("nOrientierung", 2);
  ASSERT_TRUE(Drucker_anW(2));
  Drucker_aus();
  ASSERT_EQ(recorder_->documents().size(), 2u);
  EXPECT_EQ(recorder_->documents()[0].orientation, rt::printer::Orientation::Portrait);
  EXPECT_EQ(recorder_->documents()[1].orientation, rt::printer::Orientation::Landscape);
}

// Goes through the three answers of rowFitsOnPage: the console takes every row, the line printer's
// form ends by number, and a page ends where the text would leave the printable area.
TEST_F(PrintState, ARowFitsWhileItStandsWhollyOnThePrintableArea) {
  EXPECT_TRUE(rowFitsOnPage(200));  // the console has no pages
  // The line printer's form of 66 rows, counted from 0.
  ASSERT_TRUE(Drucker_an(2));
  EXPECT_TRUE(rowFitsOnPage(65));
  EXPECT_FALSE(rowFitsOnPage(66));
  Drucker_aus();
  selectPagePrinter();
  setGeometry({100, 100, 50, 30});
  ASSERT_TRUE(Drucker_an(2));
  // 2870 high less the offset: the baseline of row 55 stands at 20, row 56 below the area.
  const double descent = 0.2 * 12 * 25.4 / 72 * 10;
  ASSERT_LT(descent, 20);
  // The baseline is at 2870 - 100 - 55 * 50 = 20, and the letters reach about 8.5 below it. One
  // row further it would be at -30.
  EXPECT_TRUE(rowFitsOnPage(55));
  EXPECT_FALSE(rowFitsOnPage(56));
  // Without pitches the line printer's 66 rows fit the area.
  setGeometry({100, 100, 0, 0});
  // The geometry changes while the job stays open, and the answer follows it: the fit is worked
  // out anew at each call.
  EXPECT_TRUE(rowFitsOnPage(66));
  EXPECT_FALSE(rowFitsOnPage(67));
  setGeometry({100, 100, 10, 30});
  // The area is not the limit here: row 80 would stand at 2870 - 100 - 800 = 1970, well inside. It
  // is refused for its number.
  EXPECT_TRUE(rowFitsOnPage(79));
  EXPECT_FALSE(rowFitsOnPage(80));  // a distance from there on, never a row
  Drucker_aus();
  // The page is gone after Drucker_aus, so the console's answer holds again, even for a row
  // refused a moment ago.
  EXPECT_TRUE(rowFitsOnPage(67));
}

// The line printer's page of 80 columns and 66 rows in the font's cells on a
// sheet too small for them: they shrink to the printable area, the font alike.
TEST_F(PrintState, TheLinePrintersPageFitsThePrintableArea) {
  selectPagePrinter();
  struct Case {
    const char* what;
    rt::printer::PaperSize paper;
    Geometry geometry;
  };
  const Case cases[] = {
      {"A4", {2100, 2970, 50, 50, 2050, 2920}, {100, 100, 0, 0}},
      {"Letter", {2159, 2794, 64, 42, 2095, 2752}, {100, 100, 0, 0}},
      {"Letter, wide offsets", {2159, 2794, 64, 42, 2095, 2752}, {250, 200, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // document() expects a single document in recorder_, so each case brings its own recorder. The
    // scope below makes it the printer in use for as long as the case lasts.
    recorder_ = std::make_shared<RecordingPrinter>();
    rt::printer::PrintersScope printers(recorder_);
    recorder_->setPaper(c.paper);
    setGeometry(c.geometry);
    ASSERT_TRUE(Drucker_an(2));
    for (int row = 1; row <= 66; ++row) Sage(row, 0, std::string(80, 'x'));
    // A text of its own in the last column of the last row, the corner that would leave the area
    // first. It makes the 67th text beside the 66 rows.
    Sage(66, 79, "!");
    Drucker_aus();
    const auto& texts = document().pages.at(0).texts;
    ASSERT_EQ(texts.size(), 67u);
    const double width = c.paper.x1 - c.paper.x0;
    for (const auto& text : texts) {
      const double em = text.points * 25.4 / 72 * 10;
      // At 12 points a cell is 25.4 wide and 50.8 high. Eighty columns would take 2032 where A4
      // offers 2000, and 66 rows 3353 where it offers 2870.
      EXPECT_LT(text.points, 12) << "the font shrinks with the grid";
      // A letter is reckoned to reach 0.2 em below its baseline and 0.8 em above it; both ends
      // have to stay on the area.
      EXPECT_GE(text.at.y - 0.2 * em, 0) << "row " << text.text;
      EXPECT_LE(text.at.y + 0.8 * em, c.paper.y1 - c.paper.y0);
      EXPECT_LE(c.paper.x0 + text.at.x + text.text.size() * text.pitch, c.paper.x0 + width + 0.01);
      EXPECT_LE(0.6 * em, text.pitch + 0.01) << "a character is no wider than its column";
    }
  }
}

// PrintFile turns positioned output on without opening a job. There is no page then, so sageOnPage
// says no even with the page printer selected, and Sage writes through the line printer into the
// file.
TEST_F(PrintState, APrintFileTakesPositionedTextWhateverThePortAndNothingGoesToAPrinter) {
  for (const char* port : {"LPTA", "LPT1"}) {
    SCOPED_TRACE(port);
    setValue("cLPT", port);
    {
      // The block matters: the file is closed when the object goes, and it is read after that.
      PrintFile file("C:\\QIRA\\dummy.abr");
      Sage(1, 3, "Kopf");
      Sage(3, 0, std::string("Grüße"_cp850));
    }
    // Row 1 takes one line end and row 3 two more. No form feed follows, as the destructor closes
    // the file without NeueSeite. The second pass expects the same bytes, so the file was begun
    // anew.
    EXPECT_EQ(contents(root_ / "C/QIRA/dummy.abr"), "\r\n   Kopf\r\n\r\n" + std::string("Grüße"_cp850));
    Sage(5, 0, "danach");
    EXPECT_EQ(screenRow(5), "danach");
  }
  EXPECT_TRUE(recorder_->jobs().empty());
  EXPECT_TRUE(recorder_->documents().empty());
}

// Page prints into one PDF file of a sheet's size.
class PdfSheets : public rt::printer::Printers {
 public:
  PdfSheets(std::filesystem::path file, rt::printer::Sheet sheet) : file_(std::move(file)), sheet_(sheet) {}
  // A page job does not get this far: switchOn tests the port in its line printer branch alone.
  bool portReady(std::string_view) override { return false; }
  // A test that ends up on the line printer by mistake fails here with a printer error instead of
  // printing nothing unnoticed.
  std::unique_ptr<rt::printer::PortJob> openPort(std::string_view port) override {
    throw rt::Error(rt::Error::Kind::Printer, "Drucker", "kein Anschluss", std::string(port));
  }
  // Each document is opened on the same path, so a test prints one job per file and reads it
  // before the next.
  std::unique_ptr<rt::printer::PageSurface> openPage(std::string_view, rt::printer::Orientation orientation) override {
    return rt::printer::openPdfFile(file_, orientation, sheet_);
  }

 private:
  std::filesystem::path file_;
  rt::printer::Sheet sheet_;
};

TEST_F(PrintState, EveryRowAndColumnOfTheLinePrintersPageStandsWhollyOnTheSheet) {
  rt::printer::ensureGuiApplication();
  selectPagePrinter();
  setGeometry({100, 100, 0, 0});
  for (const auto& [name, sheet] : {std::pair{"A4", rt::printer::Sheet::A4}, {"Letter", rt::printer::Sheet::Letter}}) {
    SCOPED_TRACE(name);
    const std::filesystem::path pdf = root_ / (std::string(name) + ".pdf");
    rt::printer::PrintersScope printers(std::make_shared<PdfSheets>(pdf, sheet));
    std::string columns;
    // The digits 0 to 9 eight times over, without a blank, so that pdftotext reports each row as a
    // single word with a single box.
    for (int column = 0; column < 80; ++column) columns += static_cast<char>('0' + column % 10);
    ASSERT_TRUE(Drucker_an(2));
    for (int row = 1; row <= 66; ++row) Sage(row, 0, columns);
    Drucker_aus();

    // Read after Drucker_aus, which ends the document. The boxes are in points and count from the
    // top left corner, so yMin is a word's upper edge.
    const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
    std::smatch page;
    ASSERT_TRUE(std::regex_search(boxes, page, std::regex(R"re(<page width="([\d.]+)" height="([\d.]+)")re"))) << boxes;
    const double width = std::stod(page[1]), height = std::stod(page[2]);
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int rows = 0;
    // The lower edge of the row before; each row has to begin at or under it.
    double above = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
      const std::smatch& w = *it;
      ++rows;
      EXPECT_EQ(w[5], columns) << "row " << rows << " whole";
      EXPECT_GE(std::stod(w[1]), 0) << "row " << rows;
      EXPECT_GE(std::stod(w[2]), 0) << "row " << rows;
      EXPECT_LE(std::stod(w[3]), width) << "row " << rows;
      EXPECT_LE(std::stod(w[4]), height) << "row " << rows;
      EXPECT_GE(std::stod(w[2]), above) << "row " << rows << " below the one before, not on it";
      above = std::stod(w[4]);
    }
    // Without this count, an output in which the pattern finds no word would pass every check in
    // the loop.
    EXPECT_EQ(rows, 66);
  }
}

// At its natural pitch of 25.4 the text would be 355.6 wide and, from column 5 at 120, end at
// 475.6, a hair before column 20 at 480. Set to the pitch of 24 it ends at 456 and leaves a full
// column blank.
TEST_F(PrintState, TextsAColumnApartNeverTouchWhenTheFontIsWiderThanItsColumns) {
  rt::printer::ensureGuiApplication();
  selectPagePrinter();
  setGeometry({100, 100, 50, 24});  // columns narrower than Courier New at 12 points
  const std::filesystem::path pdf = root_ / "Spalten.pdf";
  rt::printer::PrintersScope printers(std::make_shared<PdfSheets>(pdf, rt::printer::Sheet::A4));
  ASSERT_TRUE(Drucker_an(2));
  Sage(10, 5, "Sterbeurkunden");
  EXPECT_EQ(rt::memvars().number("nSpa"), 19) << "the text takes its fourteen columns";
  Sage(10, 20, "EUR");
  Drucker_aus();
  const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
  std::map<std::string, std::pair<double, double>> words;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
    words[(*it)[3]] = {std::stod((*it)[1]), std::stod((*it)[2])};
  // Texts that touch could be read as one word, and the lookups below would then find nothing to
  // measure.
  ASSERT_EQ(words.size(), 2u) << boxes;
  const double column = 24 * 72 / 254.0;  // points
  // One column is about 6.8 points, so the fourteen characters take about 95.2.
  EXPECT_NEAR(words["Sterbeurkunden"].second - words["Sterbeurkunden"].first, 14 * column, 0.5);
  EXPECT_GE(words["EUR"].first - words["Sterbeurkunden"].second, column - 0.5) << "a blank column between them";
}

// StruckTexts remembers row, column, text and font of what is on the page. A repeat in all four is
// not drawn, while a difference in one of them is.
TEST_F(PrintState, ATextDrawnOverItselfPrintsOnceOnAPage) {
  selectPagePrinter();
  ASSERT_TRUE(Drucker_an(2));
  for (int pass = 0; pass < 2; ++pass) {
    Sage(30, 41, "Gesamtkosten:");
    Sage(5, 1, "Kopf");
    Sage(30, 62, "EUR");
  }
  // Not drawn again, it still leaves the print state where it was placed.
  EXPECT_EQ(rt::memvars().number("nZei"), 30);
  EXPECT_EQ(rt::memvars().number("nSpa"), 62);
  EXPECT_EQ(rt::memvars().text("cText"), "EUR");
  // "EUR" stays on the page: the new text is drawn over it and does not replace it.
  Sage(30, 62, "DM");  // another text at the place prints
  rt::memvars().set("aFonts", rt::Value::array({rt::Value("12.Arial Fett")}));
  Sage(30, 62, "EUR");  // and the same text in another font
  rt::memvars().release("aFonts");
  NeueSeite();
  // "EUR" has been struck here in both fonts on page one, so it prints again just because openPage
  // clears the list together with the page change.
  Sage(30, 62, "EUR");  // and the same on the next page
  Drucker_aus();
  const auto& pages = document().pages;
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> first;
  for (const auto& text : pages[0].texts) first.push_back(text.text);
  // Three texts from the first pass, none from the second, then "DM" and the "EUR" in the other
  // font.
  EXPECT_EQ(first, (std::vector<std::string>{"Gesamtkosten:", "Kopf", "EUR", "DM", "EUR"}));
  ASSERT_EQ(pages[1].texts.size(), 1u);
}

// A print of two copies on either printer kind, failing where the printer does.
class PrintAttempts : public testing::PrintTest {
 protected:
  // Each copy is a job of its own, ended inside the loop. A printer's fault is not caught here but
  // leaves through the loop, and whatever job it leaves open is for printRetrying to drop.
  void printTwoCopies() {
    // Counted before anything can fail, so failed runs count too.
    ++attempts;
    for (int copy = 1; copy <= 2; ++copy) {
      ASSERT_TRUE(Drucker_anW(2));
      Sage(1, 1, "Kopie " + std::to_string(copy));
      setPageEmpty(false);
      Drucker_aus();
    }
  }
  void fail(bool page, bool fails) {
    if (page)
      recorder_->setPageFails(fails);
    else
      recorder_->setPortFails(fails);
  }
  // Jobs that were begun and then dropped stay in the recorder's lists; their state tells them
  // from those that reached the printer whole.
  bool anythingHandedOver() const {
    for (const RecordingPrinter::Job& job : recorder_->jobs())
      if (job.state == RecordingPrinter::Job::State::Finished) return true;
    for (const RecordingPrinter::Document& document : recorder_->documents())
      if (document.state == RecordingPrinter::Document::State::Ended) return true;
    return false;
  }
  // Finds a text that stands within one row. A sentence the box breaks over several rows needs
  // screenText.
  bool screenShows(std::string_view text) const {
    const std::vector<std::string> rows = screen();
    return std::any_of(rows.begin(), rows.end(),
                       [text](const std::string& row) { return row.find(text) != std::string::npos; });
  }
  // The lines of the next box, each ended by "|", go into `shown`; "N" answers it.
  void answerNo(std::string& shown) {
    // Runs later, when the console comes to this step of its script, so the string the caller
    // passes has to live until the print is over.
    console_->look([this, &shown] {
      for (const std::string& row : screen()) {
        const std::size_t left = row.find("│"), right = row.rfind("│");
        // The frame character is three bytes long in UTF-8, which accounts for both threes. A row
        // with a single frame character gives nothing, and an empty line inside the box gives a
        // bare "|".
        if (left != std::string::npos && right > left) shown += rt::trim(row.substr(left + 3, right - left - 3)) + "|";
      }
    });
    console_->hesitate().type("N");
  }

  // Runs of printTwoCopies; the test of nested prints adds the outer print's runs.
  int attempts = 0;
};

// Each letter of `answers` answers one failed attempt. "JN" fails, is run again, fails again and
// is given up: two attempts, nothing printed.
TEST_F(PrintAttempts, AFailingPrinterIsNamedAndOfferedAgainUntilItPrintsOrIsGivenUp) {
  struct Case {
    const char* port;
    const char* answers;  // to "Nochmal drucken?"
    bool mendedBeforeRetry;
    bool printed;
    int attempts;
  };
  const Case cases[] = {
      {"LPT1", "N", false, false, 1}, {"LPT1", "JN", false, false, 2}, {"LPT1", "J", true, true, 2},
      {"LPTA", "N", false, false, 1}, {"LPTA", "J", true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.port) + " " + c.answers);
    recorder_ = std::make_shared<RecordingPrinter>();
    rt::printer::PrintersScope printers(recorder_);
    const bool page = std::string_view(c.port) == "LPTA";
    setValue("cLPT", c.port);
    attempts = 0;
    fail(page, true);
    for (const char* answer = c.answers; *answer != '\0'; ++answer) {
      // The last answer is the one with the string's end behind it. Both flags go into the
      // callback by value, because it runs after this loop has ended.
      const bool last = answer[1] == '\0';
      console_->look([this, page, last, &c] {
        EXPECT_TRUE(screenShows("Nicht gedruckt: Drucker antwortet nicht"));
        EXPECT_TRUE(screenShows("Nochmal drucken?"));
        EXPECT_FALSE(printing()) << "the failed job is dropped before the question";
        // Mended while the question stands, before "J" is typed, so that the attempt this answer
        // starts succeeds.
        if (last && c.mendedBeforeRetry) fail(page, false);
      });
      console_->hesitate().type(std::string(1, *answer));
    }
    EXPECT_EQ(printRetrying([this] { printTwoCopies(); }), c.printed);
    EXPECT_TRUE(console_->scriptDone());
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_FALSE(printing());
    // Also shows that a print given up leaves no finished first copy behind.
    EXPECT_EQ(anythingHandedOver(), c.printed);
    if (c.printed && page) {
      // Each copy made its own document, so the last one holds the second copy, on its first page.
      EXPECT_EQ(recorder_->documents().back().pages.at(0).texts.at(0).text, "Kopie 2");
    }
  }
}

// A file that could not be written is named whole, however long its path:
// its folder over as many lines as it takes, and its name.
TEST_F(PrintAttempts, AFileThatFailedIsNamedWithItsWholePath) {
  // The slashes make askToPrintAgain put the name on a line of its own. A plain port name stays
  // behind the reason, separated by a blank.
  const std::string path =
      "/home/buero/Ausdrucke-Bestattungen-Hohlweg-Celle/Rechnungen-und-Aufstellungen/print-0001.pdf";
  std::string shown;
  answerNo(shown);
  EXPECT_FALSE(printRetrying(
      [&] { throw rt::Error(rt::Error::Kind::Printer, "PDF", "PDF-Datei kann nicht geschrieben werden", path); }));
  EXPECT_TRUE(console_->scriptDone());
  // The path is longer than the box and goes on in the next row, whole to its last character. The
  // doubled "|" is the blank row above the buttons.
  EXPECT_EQ(shown,
            "Nicht gedruckt: PDF-Datei kann nicht geschrieben werden|(/home/buero/Ausdrucke-Bestattungen-Hohlweg-Celle/"
            "|Rechnungen-und-Aufstellungen/print-0001.pdf)|Nochmal drucken?||Ja    Nein|");
}

// A spool command that refuses the job says why on its error output: the
// question names its words, in the program's text, and the port.
TEST_F(PrintAttempts, ASpoolCommandThatRefusesIsNamedWithWhatItSaid) {
  const std::filesystem::path spooler = root_ / "spool";
  // The script reads the whole job before it complains, so what fails the print is its exit status
  // and not a pipe closed too early.
  std::ofstream(spooler) << "#!/bin/sh\ncat >/dev/null\n"
                            "echo 'lp: Fehler - Der Drucker Büro nimmt keine Aufträge an.' >&2\nexit 1\n";
  std::filesystem::permissions(spooler, std::filesystem::perms::owner_all);
  std::ofstream(root_ / "printer.conf") << "LPT1=|\"" << spooler.string() << "\" -d Buero -o raw\n";
  rt::printer::PrintersScope printers(std::make_shared<rt::printer::SystemPrinters>());
  setValue("cLPT", "LPT1");
  std::string shown;
  answerNo(shown);
  EXPECT_FALSE(printRetrying([this] { printTwoCopies(); }));
  EXPECT_TRUE(console_->scriptDone());
  // "N" ended it: the command was not started for a second try.
  EXPECT_EQ(attempts, 1);
  // The screen's rows, in Unicode, broken where the box breaks them.
  std::string said = shown;
  // Rows become one text again, so that a phrase is found wherever the box broke it. The full stop
  // at the end of the command's message is gone, as the port follows in brackets.
  std::replace(said.begin(), said.end(), '|', ' ');
  for (const char* words : {"Nicht gedruckt: Programm endete mit Status 1 und meldete:",
                            "lp: Fehler - Der Drucker Büro nimmt keine Aufträge an (LPT1)", "Nochmal drucken?"})
    EXPECT_NE(said.find(words), std::string::npos) << words << " in " << said;
}

// The screen's rows as one text, frames left out, so that a box's lines cut
// at their words read as the sentences they are.
std::string screenText(const std::vector<std::string>& rows) {
  // Each word is added with one blank behind it, whatever gap or line break stood between two of
  // them, so the phrases searched for need single blanks.
  std::string text;
  for (std::string row : rows) {
    for (const char* frame : {"│", "─", "┌", "┐", "└", "┘"})
      for (std::size_t at; (at = row.find(frame)) != std::string::npos;)
        row.replace(at, std::string(frame).size(), " ");
    // Reading word by word swallows the blanks that took the place of the frames as well as the
    // row's padding.
    std::istringstream words(row);
    for (std::string word; words >> word;) text += word + " ";
  }
  return text;
}

// A spool command that keeps the print waiting: a notice says what the print
// waits for and since when, the clerk is asked at the patience whether to
// wait on, and his no stops the command and tells why nothing was printed,
// with what the command said.
TEST_F(PrintAttempts, ASpoolCommandThatKeepsThePrintWaitingIsToldAndGivenUpOnTheClerksWord) {
  // Takes one byte, closes its input and then complains. A small job has already gone into the
  // pipe whole by then, while a large one is still being written and meets the closed end; the two
  // cases expect different reasons.
  const std::string refusing = "dd bs=1 count=1 >/dev/null 2>&1; exec 0<&-; echo 'lp: Drucker ist aus' >&2; ";
  const std::string unread = "Der Druck auf LPT1 wartet auf das Programm sh: es liest den Auftrag nicht.";
  const std::string notRead = "Das Programm sh las 1 Sekunde lang nichts vom Auftrag und wurde abgebrochen";
  const struct {
    const char* name;
    std::string script;
    bool large;
    std::string notice;
    std::string reason;
  } cases[] = {
      {"never reads, a small job", "exec sleep 600", false, unread, notRead + " (LPT1)"},
      {"never reads, a job larger than the pipe", "exec sleep 600", true, unread, notRead + " (LPT1)"},
      {"reads all and never ends", "cat >/dev/null; exec sleep 600", false,
       "Der Druck auf LPT1 wartet auf das Programm sh: es hat den Auftrag gelesen und endet nicht.",
       "Das Programm sh hatte den Auftrag gelesen, endete aber 1 Sekunde lang nicht und wurde abgebrochen (LPT1)"},
      {"closes its input after a message, a small job", refusing + "exec sleep 600", false,
       unread + " Es meldet: lp: Drucker ist aus", notRead + "; es meldete: lp: Drucker ist aus (LPT1)"},
      {"closes its input after a message, a job larger than the pipe", refusing + "exec sleep 600", true,
       unread + " Es meldet: lp: Drucker ist aus",
       "Das Programm sh las den Auftrag nicht zu Ende und wurde beendet; es meldete: lp: Drucker ist aus (LPT1)"},
  };
  // Patience and wait notice belong to the whole program and not to the fixture, so they are put
  // back at the end for the tests that follow.
  const std::chrono::milliseconds patience = rt::printer::spoolPatience();
  // One second, which is the "1 Sekunde" in the expected texts.
  rt::printer::setSpoolPatience(std::chrono::milliseconds(1000));
  tellSpoolWaits();
  rt::printer::PrintersScope printers(std::make_shared<rt::printer::SystemPrinters>());
  setValue("cLPT", "LPT1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case. The script stands between double quotes here, so the scripts
    // themselves use single ones.
    std::ofstream(root_ / "printer.conf") << "LPT1=|sh -c \"" << c.script << "\"\n";
    std::vector<std::string> notices;
    rt::console::Screen& screen = rt::console::console().screen();
    // Keeps each state of the screen that shows the notice, and skips one that repeats the last.
    // The local `screen` hides the fixture's function of that name, hence this->screen().
    screen.setObserver([&] {
      const std::string text = screenText(this->screen());
      if (text.find("Bitte warten") != std::string::npos && (notices.empty() || notices.back() != text))
        notices.push_back(text);
    });
    std::string question;
    // Two questions come, in this order: whether to wait on, caught and refused here, and then
    // "Nochmal drucken?", which answerNo refuses.
    console_->look([&] { question = screenText(this->screen()); });
    console_->hesitate().type("N");
    std::string shown;
    answerNo(shown);
    EXPECT_FALSE(printRetrying([&] {
      ASSERT_TRUE(Drucker_an(2));
      // 4000 rows of 120 characters are 480000 bytes, more than a pipe holds by default on Linux.
      // The row starts over at 0 after 59, which begins a new sheet.
      for (int row = 0; row < (c.large ? 4000 : 1); ++row) Sage(row % 60, 0, std::string(120, 'x'));
      Drucker_aus();
    }));
    // The observer refers to this case's local `notices`, so it has to go before the list does.
    screen.setObserver({});
    EXPECT_TRUE(console_->scriptDone());
    ASSERT_FALSE(notices.empty());
    EXPECT_NE(notices.front().find(c.notice + " Bitte warten ... seit 0 Sekunden"), std::string::npos)
        << notices.front();
    EXPECT_NE(question.find("Der Druck auf LPT1 wartet seit 1 Sekunde auf das Programm sh:"), std::string::npos)
        << question;
    EXPECT_NE(question.find("Weiter warten? Nein bricht den Druck ab."), std::string::npos) << question;
    // The box's lines part at the semicolons and where they run long.
    std::replace(shown.begin(), shown.end(), '|', ' ');
    // The alert breaks its text at semicolons and drops them, so the expected reason loses them as
    // well.
    EXPECT_NE(shown.find("Nicht gedruckt: " + std::regex_replace(c.reason, std::regex("; "), " ")), std::string::npos)
        << shown;
    EXPECT_EQ(screenText(this->screen()).find("wartet"), std::string::npos) << "the notice is gone";
  }
  static_cast<void>(rt::printer::setSpoolWait({}));
  rt::printer::setSpoolPatience(patience);
}

// A fault that is neither a notice nor the printer's is passed on without a question, but the job
// is dropped first. No answer is queued here.
TEST_F(PrintAttempts, OtherFaultsDropTheJobAndTravelOnUnasked) {
  EXPECT_THROW(static_cast<void>(printRetrying([] {
                 ASSERT_TRUE(Drucker_anW(2));
                 Sage(1, 1, "halb");
                 throw rt::Error(rt::Error::Kind::Data, "Test", "kaputt");
               })),
               rt::Error);
  EXPECT_FALSE(printing());
  EXPECT_FALSE(anythingHandedOver());
  // dropPrintJob has also turned positioned output off, so this text does not follow "halb" to the
  // printer.
  Sage(2, 0, "danach");
  EXPECT_EQ(screenRow(2), "danach");
}

// A question of what to print asked inside an attempt would come again at
// "Ja": there it is a fault of the program; before the attempt it is none.
TEST_F(PrintAttempts, AQuestionOfWhatToPrintInsideAnAttemptIsAFault) {
  // No print is under way, so this returns without a word.
  askingWhatToPrint("Anzahl Drucke");
  try {
    // The fault is of kind Internal, so printRetrying does not take it for a failing printer and
    // lets it through to the catch below.
    static_cast<void>(printRetrying([] { askingWhatToPrint("Anzahl Drucke"); }));
    ADD_FAILURE() << "asked inside the attempt";
  } catch (const rt::Error& error) {
    EXPECT_EQ(error.kind(), rt::Error::Kind::Internal);
    EXPECT_NE(error.description().find("Anzahl Drucke"), std::string::npos) << error.description();
  }
}

// The inner print gets "J" and then "N". Not being the outermost, it throws PrintGivenUp instead
// of answering false, and the outer one turns that into its own false.
TEST_F(PrintAttempts, TheInnermostPrintAsksAndGivenUpEndsTheOuterOnesToo) {
  recorder_->setPortFails(true);
  int inner = 0;
  bool outerWentOn = false;
  // Two answers suffice for both prints: the outer one does not ask again about what the inner one
  // gave up.
  console_->hesitate().type("J").hesitate().type("N");
  const bool printed = printRetrying([&] {
    ++attempts;
    static_cast<void>(printRetrying([&] {
      ++inner;
      printTwoCopies();
    }));
    // Not reached: the inner print leaves by its exception, so the outer one cannot go on as
    // though it had printed.
    outerWentOn = true;
  });
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_FALSE(printed);
  EXPECT_EQ(attempts, 3) << "the inner print ran twice, the outer once";
  EXPECT_EQ(inner, 2);
  EXPECT_FALSE(outerWentOn);
  EXPECT_FALSE(printing());
}

// A text that would run past the page's edge, or past the columns its box
// gives it, is set narrower from its column on; one that fits keeps its pitch.
// The page's text ends as far from the right edge as the offset leaves it
// from the left.
TEST_F(PrintState, ATextPastThePageOrItsColumnsIsSetNarrowerAndStandsWhole) {
  rt::printer::ensureGuiApplication();
  selectPagePrinter();
  setGeometry({100, 150, 50, 25});
  const double column = 25 * 72 / 254.0;  // points
  // In turn: 40 columns and 46 characters of 25 make 2150, wider than the sheet's 2100 even before
  // the offset; 40 characters go into 30 columns; 15 fit as they are; and 20, five of them
  // trailing blanks, go into 10, so the 15 visible ones take 7.5.
  const struct {
    int column;
    std::string_view text;
    int columns;
    double width;  // in columns; 0: to the page's edge
  } cases[] = {
      {40, "Bischof-v.-Ketteler-Str. 117, 37412 Quellbrunn", 0, 0},
      {7, "Bestattungshaus Wöltje und Söhne Kestorf", 30, 30},
      {10, "Tiro Vorlandtke", 0, 15},
      {10, "Tiro Vorlandtke     ", 10, 15 * 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::filesystem::path pdf = root_ / "Rand.pdf";
    rt::printer::PrintersScope printers(std::make_shared<PdfSheets>(pdf, rt::printer::Sheet::A4));
    ASSERT_TRUE(Drucker_an(2));
    // A mark at column 2 to measure from, so that the check of the starting column does not depend
    // on margins or offset.
    Sage(10, 2, "|");
    Sage(10, c.column, rt::utf8ToCp850(c.text), c.columns);
    Drucker_aus();
    const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
    std::smatch page;
    ASSERT_TRUE(std::regex_search(boxes, page, std::regex(R"re(<page width="([\d.]+)")re"))) << boxes;
    const double edge = std::stod(page[1]);
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<std::string> words;
    double left = 0, first = 0, right = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
      if ((*it)[3] == "|") {
        left = std::stod((*it)[1]);
        continue;
      }
      // `first` is the left edge of the first word and `right` ends up as the right edge of the
      // last; the mark has been skipped by then.
      if (words.empty()) first = std::stod((*it)[1]);
      words.push_back((*it)[3]);
      right = std::stod((*it)[2]);
    }
    std::string shown;
    for (const std::string& w : words) shown += (shown.empty() ? "" : " ") + w;
    // Trailing blanks count for the width, but leave no word in the PDF.
    EXPECT_EQ(shown, rt::trimRight(c.text)) << "every word whole";
    // A text set narrower still begins at its own column; it gives way on the right alone.
    EXPECT_NEAR(first - left, (c.column - 2) * column, 1) << "from its column";
    EXPECT_LE(right, edge);
    if (c.width > 0)
      EXPECT_NEAR(right - first, c.width * column, 2);
    else
      EXPECT_NEAR(right, edge - 150 * 72 / 254.0, column)
          << "as wide as the page lets it be: as far from its right edge as the offset from the left";
  }
}

// A text longer than its columns is set narrower as high as it was, down to
// 60 % of its width; beyond that it is made smaller as well, never below 8
// points, and narrower for the rest.
TEST_F(PrintState, ALongTextIsSetNarrowerBeforeItIsMadeSmallerAndNeverBelowEightPoints) {
  selectPagePrinter();
  setGeometry({100, 150, 50, 25});
  // 16 in 15 and 20 in 12 need factors of 0.9375 and 0.6 and keep 12 points. 20 in 10 needs 0.5:
  // 0.6 from narrowing, the rest from 12 * 0.5 / 0.6 = 10 points. 60 in 10 would come to 3.3
  // points, is held at 8, and narrows by 12 / 8 / 6 = 0.25.
  const struct {
    std::size_t length;
    int columns;
    double points;
    double narrowing;
  } cases[] = {{16, 15, 12, 15.0 / 16}, {20, 12, 12, 0.6}, {20, 10, 10, 0.6}, {60, 10, 8, 0.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " in " + std::to_string(c.columns));
    ASSERT_TRUE(Drucker_an(2));
    Sage(10, 10, std::string(c.length, 'x'), c.columns);
    Drucker_aus();
    const auto& text = recorder_->documents().back().pages.at(0).texts.at(0);
    EXPECT_NEAR(text.points, c.points, 1e-9);
    EXPECT_NEAR(text.narrowing, c.narrowing, 1e-9);
    // However the shrinking is shared out, the text ends up filling its columns: 60 characters
    // share 250, about 4.17 each.
    EXPECT_NEAR(text.pitch * static_cast<double>(c.length), 25.0 * c.columns, 1e-9) << "within its columns";
  }
}

// A line in a proportional font counts by what it takes on the paper, not by
// its characters: one that ends before the edge keeps its size.
TEST_F(PrintState, AProportionalLineShrinksOnlyWhenItWouldRunPastTheEdge) {
  rt::printer::ensureGuiApplication();
  selectPagePrinter();
  setGeometry({100, 150, 50, 25});
  setValue("aFonts", rt::Value::array({"12.Times New Roman"}));
  const std::string sentence = "Nach unseren Unterlagen ist für die Bestattung von Karl Brenner noch ein Betrag offen";
  const struct {
    std::string text;
    bool smaller;
  } cases[] = {{sentence, false}, {sentence + " " + sentence, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Counted in characters, both texts would be too long for the line, so the unshrunk one shows
    // that its real width was measured.
    ASSERT_GT(c.text.size(), 80u) << "more characters than the page has columns";
    const std::filesystem::path pdf = root_ / "Zeile.pdf";
    rt::printer::PrintersScope printers(std::make_shared<PdfSheets>(pdf, rt::printer::Sheet::A4));
    ASSERT_TRUE(Drucker_an(2));
    // A short text in the same font at its full size, to compare the long line's height with.
    Sage(8, 5, "Summe");
    Sage(10, 5, rt::utf8ToCp850(c.text));
    Drucker_aus();
    const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
    const std::regex word(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::map<std::string, double> heights;
    double right = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
      // The height of a word's box stands for its font size. emplace keeps the first of equal
      // words, as the doubled sentence has each of them twice.
      heights.emplace((*it)[4], std::stod((*it)[3]) - std::stod((*it)[1]));
      right = std::max(right, std::stod((*it)[2]));
    }
    // Checked before the heights are looked up: [] on a missing word would add it with height 0,
    // and that would pass for smaller.
    ASSERT_TRUE(heights.contains("Summe") && heights.contains("Bestattung")) << boxes;
    if (c.smaller)
      EXPECT_LT(heights["Bestattung"], heights["Summe"] - 0.5);
    else
      EXPECT_NEAR(heights["Bestattung"], heights["Summe"], 0.01);
    std::smatch page;
    ASSERT_TRUE(std::regex_search(boxes, page, std::regex(R"re(<page width="([\d.]+)")re")));
    EXPECT_LE(right, std::stod(page[1]));
  }
}

}  // namespace
}  // namespace print

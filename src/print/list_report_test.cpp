/*
 * Runs whole lists with scripted keys and checks the screen, the bytes sent to the line printer,
 * or the words of a PDF read back with pdftotext. The base fixture stands in for the output
 * sub-menu and writes a list with the free functions; the Pages fixture writes one through
 * ListPages. The keys must be scripted before a list starts, and a finished script shows that the
 * list waited as often as expected.
 */
#include "print/list_report.h"

#include <gtest/gtest.h>

#include <regex>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "print/print_state.h"
#include "print/print_testing.h"
#include "print/print_values.h"
#include "print/registration.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/expr/registry.h"
#include "rt/os/command_output_testing.h"
#include "rt/printer/system_printers.h"

namespace print {
namespace {

using namespace rt::literals;

struct Case {
  int number;
  const char* name;
};

class ListReport : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    registerPrint();
    // The shell's output sub-menu, answering with the key typed.
    rt::expr::routines().add("AdMenu", [](std::vector<rt::Value>&) -> rt::Value {
      // The typed key itself becomes the code, so "1" and "2" choose and "3" is a code that UEBDR
      // does not accept. Esc must answer "0", as the real choice turns that into "!".
      int key = rt::console::console().readKey();
      return key == rt::console::key::Esc ? std::string("0") : std::string(1, static_cast<char>(key));
    });
  }

  // A list as the overview reports write it: a header on every page, one line a case.
  void caseList(const std::vector<Case>& cases, std::optional<int> linesPerPage = {}) {
    setValue("unr", "2.1");
    setValue("ueb", std::string("Sterbefälle"_cp850));
    UEBDR();
    if (textValue("funk", " ") == "!") return;
    if (!SCPR()) return;
    // Must follow SCPR, which sets max itself and would overwrite a smaller page length.
    if (linesPerPage) setValue("max", *linesPerPage);
    bool screen = textValue("funk", " ") == "1";
    // Beyond either page length, so the first case brings the first head.
    int line = 99;
    int page = 0;
    for (const Case& c : cases) {
      if (line > numberValue("max")) {
        // On paper nothing is called between pages: going back to row 0 makes the printer begin
        // the next sheet. On the screen a key is awaited, except before the first page.
        if (page > 0 && screen) rt::console::console().readKey();
        Sage(0, 0, "Seite");
        Sage(0, 6, rt::Value::number(++page, 2, 0));
        Sage(1, 0, "Nr.");
        Sage(1, 10, "Name");
        line = 3;
      }
      Sage(line, 0, rt::Value::number(c.number, 6, 0));
      Sage(line++, 10, c.name);
    }
    // Reached by a list that was really written; both ways of leaving return before it, so no
    // sheet goes out and no pause waits for them.
    LENDE();
  }
};

TEST_F(ListReport, TheOutputChoiceShowsTheFrameAndLeavesOnEsc) {
  console_->type("3");  // the separator line asks again
  console_->press(rt::console::key::Esc);
  caseList({{4711, "Meier"}});
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(rt::memvars().text("funk"), "!");
  // The number stands at column 2 and the title at column 9, which leaves four blanks after "2.1".
  EXPECT_NE(screenRow(2).find("║ 2.1    Sterbefälle"), std::string::npos);
  // The date fills columns 50 to 59 and the time starts at 65, hence the five blanks between.
  EXPECT_NE(screenRow(3).find("29.02.2024     14:05:09"), std::string::npos);
  EXPECT_NE(screenRow(1).find("Verezovavizezirizuvad"), std::string::npos);
  EXPECT_FALSE(printing());
  EXPECT_TRUE(recorder_->jobs().empty());
}

// Needs two keys: "1" for the choice and Enter for the pause at the end, which stands right under
// the last line.
TEST_F(ListReport, AListViewedOnTheScreenWaitsAtItsEnd) {
  console_->type("1");
  console_->press(rt::console::key::Enter);
  caseList({{4711, "Meier"}, {4712, "Schulze"}});
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(rt::memvars().number("max"), 19);
  EXPECT_EQ(screenRow(0), "Seite  1");
  EXPECT_EQ(screenRow(3), "  4711    Meier");
  EXPECT_EQ(screenRow(4), "  4712    Schulze");
  EXPECT_EQ(screenRow(5), " Weiter mit ENTER ...");
  EXPECT_TRUE(recorder_->jobs().empty());
}

TEST_F(ListReport, APrintedListBeginsEachSheetWithItsHeaderAndEndsTheLast) {
  console_->type("2");
  setPrintMargin(3);  // as a report may set it
  // With three lines a page and the cases starting at row 3, each case fills a page by itself.
  caseList({{1, "A"}, {2, "B"}, {3, "C"}}, 3);
  EXPECT_EQ(rt::memvars().number("nP"), 2);
  // The margin of 3 goes before each written row but not before the empty row 2. LENDE's new sheet
  // and the printer's turning off together give one form feed at the end, not two.
  EXPECT_EQ(recorder_->lineBytes(),
            "   Seite  1\r\n   Nr.       Name\r\n\r\n        1    A\f"
            "   Seite  2\r\n   Nr.       Name\r\n\r\n        2    B\f"
            "   Seite  3\r\n   Nr.       Name\r\n\r\n        3    C\f");
  // The margin a report set is gone after it.
  ASSERT_TRUE(Drucker_an(2));
  Sage(0, 0, "x");
  Drucker_aus();
  // No new sheet was asked for after the "x"; turning the printer off ends a begun sheet by
  // itself. The "x" right after the form feed shows the margin back at 0.
  EXPECT_TRUE(recorder_->lineBytes().ends_with("\fx\f"));
}

TEST_F(ListReport, AnAbandonedPrinterPrintsNothing) {
  recorder_->setPortReady(false);
  // "2" chooses paper, and "A" then gives up the printer that is not ready.
  console_->type("2").hesitate().type("A");
  caseList({{4711, "Meier"}});
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(rt::memvars().text("funk"), "!");
  EXPECT_TRUE(recorder_->jobs().empty());
  // SCPR cleared the screen and the list returned before its first line, so the choice's frame is
  // gone as well.
  EXPECT_EQ(screenRow(3), "");
}

TEST_F(ListReport, APrintedListOnThePagePrinterStandsInItsColumns) {
  rt::printer::ensureGuiApplication();
  // Puts the system printers in the recorder's place for this test, so that a real PDF is written.
  rt::printer::PrintersScope system(std::make_shared<rt::printer::SystemPrinters>());
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a printer is opened.
  std::ofstream(root_ / "printer.conf") << "PDF=" << (root_ / "Ausdrucke").string() << "\n";
  setValue("cLPT", "LPTA");
  setGeometry({100, 100, 0, 0});  // rows and columns in the font's cells
  console_->type("2");
  std::string name(std::string("Schulze-Müller"_cp850));
  caseList({{4711, "Meier"}, {815, name.c_str()}});
  EXPECT_FALSE(printingOnPage());
  std::filesystem::path pdf = root_ / "Ausdrucke" / "print-0001.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::string layout = rt::os::testing::commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  for (const char* text : {"Seite", "Nr.", "Name", "4711", "Meier", "815", "Schulze-Müller"})
    EXPECT_NE(layout.find(text), std::string::npos) << text << " is not in\n" << layout;
  // pdftotext ends each page with a form feed, so the first being also the last means a single
  // page.
  EXPECT_EQ(layout.find('\f'), layout.rfind('\f')) << "one page only";

  // Where each word stands, in the rows and columns of the line printer's page.
  std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  std::map<std::string, std::pair<double, double>> words;
  // Reads the left and top edge of each word out of the tags; 12 and 6 are the lengths of the
  // searched beginnings, and stod stops at the closing quote. The words are keys of the map, so
  // each text may occur once on the page.
  for (std::size_t at = 0; (at = boxes.find("<word xMin=\"", at)) != std::string::npos; ++at) {
    double x = std::stod(boxes.substr(at + 12));
    double y = std::stod(boxes.substr(boxes.find("yMin=\"", at) + 6));
    std::size_t text = boxes.find('>', at) + 1;
    words[boxes.substr(text, boxes.find('<', text) - text)] = {x, y};
  }
  // Seite, its number, two heads, two case numbers and two names.
  ASSERT_EQ(words.size(), 8u) << boxes;
  // 80 columns between the 10 mm offset and as much on the right: the page
  // stands centred, inside what every printer reaches.
  const double columnWidth = 190.0 / 80 * 72 / 25.4;  // points
  // Measures from "Nr.", which stands in column 0, and rounds to the nearest column, so small
  // differences in the glyphs' own edges do not count.
  auto column = [&](const std::string& word) {
    return static_cast<int>(std::lround((words[word].first - words["Nr."].first) / columnWidth));
  };
  EXPECT_EQ(column("Seite"), 0);
  // The page number is written at column 6 in a width of 2, so its one digit stands in column 7.
  // By the same count 4711 starts at 2 and 815 at 3 in their width of 6.
  EXPECT_EQ(column("1"), 7);
  EXPECT_EQ(column("Name"), 10);
  EXPECT_EQ(column("4711"), 2);
  EXPECT_EQ(column("Meier"), 10);
  EXPECT_EQ(column("815"), 3);
  EXPECT_EQ(column("Schulze-Müller"), 10);
  // Seite and "Nr." stand on rows 0 and 1 and so give the height of one row; the cases follow on
  // rows 3 and 4.
  double row = words["Nr."].second - words["Seite"].second;
  EXPECT_NEAR(words["Meier"].second - words["Nr."].second, 2 * row, 1);
  EXPECT_NEAR(words["Schulze-Müller"].second - words["Nr."].second, 3 * row, 1);
  EXPECT_NEAR(words["Seite"].first, 28.35, 0.5);  // 10 mm offset from the printable area's left edge, itself 0 here
  std::smatch page;
  ASSERT_TRUE(std::regex_search(boxes, page, std::regex(R"re(<page width="([\d.]+)")re")));
  // 80 columns across 190 mm end 200 mm from the left edge, which leaves 10 mm, or 28.35 points,
  // on a page 210 mm wide.
  const double lastColumnEnd = 28.35 + 80 * columnWidth;
  EXPECT_NEAR(std::stod(page[1]) - lastColumnEnd, 28.35, 0.5) << "as far from the right edge";
}

// Heads and the rule under them on the page printer, whatever the pitches:
// stated wider than the font's cell, narrower, or the cell's own. The rule
// ends where the last head does, as on the line printer.
TEST_F(ListReport, ARuleUnderTheHeadsEndsWhereTheLastHeadEnds) {
  rt::printer::ensureGuiApplication();
  rt::printer::PrintersScope system(std::make_shared<rt::printer::SystemPrinters>());
  std::ofstream(root_ / "printer.conf") << "PDF=" << (root_ / "Ausdrucke").string() << "\n";
  setValue("cLPT", "LPTA");
  const struct {
    const char* name;
    Geometry layout;
  } cases[] = {
      {"columns wider than the font", {100, 100, 50, 26}},
      {"columns narrower than the font", {100, 100, 42, 20}},
      {"the font's cells", {100, 100, 0, 0}},
  };
  // Each round opens the printer anew and gets the next file, print-0001 to print-0003.
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setGeometry(c.layout);
    ASSERT_TRUE(Drucker_an(2));
    Sage(5, 1, "Kz");
    Sage(5, 55, "Best");
    Sage(5, 62, "Mind-Best");
    // The rule runs from column 1 over 70 columns and ends before column 71. "Mind-Best" starts at
    // 62 and has nine letters, so it ends at the same place.
    Sage(6, 1, std::string(70, '-'));
    Drucker_aus();
    char name[32];
    std::snprintf(name, sizeof name, "print-%04d.pdf", ++file);
    const std::string boxes =
        rt::os::testing::commandOutput("pdftotext -bbox '" + (root_ / "Ausdrucke" / name).string() + "' -");
    std::map<std::string, std::pair<double, double>> words;
    for (std::size_t at = 0; (at = boxes.find("<word xMin=\"", at)) != std::string::npos; ++at) {
      const double left = std::stod(boxes.substr(at + 12));
      const double right = std::stod(boxes.substr(boxes.find("xMax=\"", at) + 6));
      const std::size_t text = boxes.find('>', at) + 1;
      // Nine characters are enough as a key: "Mind-Best" stays whole and the 70 hyphens become
      // "---------". The edges kept are those of the whole word.
      words[boxes.substr(text, boxes.find('<', text) - text).substr(0, 9)] = {left, right};
    }
    ASSERT_EQ(words.size(), 4u) << boxes;
    // "Kz" and "Best" stand at columns 1 and 55, so their distance holds 54 columns. The measured
    // width serves for the other words, whatever pitch the round has set.
    const double column = (words["Best"].first - words["Kz"].first) / 54;
    EXPECT_NEAR(words["Mind-Best"].first - words["Kz"].first, 61 * column, 0.2);
    EXPECT_NEAR(words["---------"].first, words["Kz"].first, 0.2);
    EXPECT_NEAR(words["---------"].second, words["Mind-Best"].second, 0.2);
    EXPECT_NEAR(words["---------"].second - words["---------"].first, 70 * column, 0.2);
  }
}

// One-line records under a standard head, as the overview reports write them.
class Pages : public ListReport {
 protected:
  // False when the user left at a prompt.
  bool list(int count) {
    ListPages pages("2.1  ", "Liste");
    if (!pages.chooseOutput() || !pages.startPrinter()) return false;
    const PageHead head{"Liste", 20, 5, 56, {{5, 1, "Nr"}}, 6, 1, 10};
    for (int n = 1; n <= count; ++n) {
      // A new ListPages has zei at 65, above either page length, so the first record already
      // brings the head. The question must come before zei counts on, else a line would be written
      // past the page's end.
      if (pages.full() && !pages.newPage(head)) return false;
      Sage(++pages.zei, 1, rt::Value::number(n, 4, 0));
    }
    pages.end();
    return true;
  }
};

// A long list on a large installation passes page 999.
TEST_F(Pages, APageNumberPastThreeDigitsStandsWhole) {
  // The number has a width of 3, and figureText widens it to four digits where Str would give
  // asterisks.
  writePageHead({"Liste", 20, 5, 56, {}, 6, 1, 10}, 1000);
  EXPECT_EQ(screenRow(1).substr(56), "Seite 1000");
}

TEST_F(Pages, AScreenPageHoldsFourteenLinesAndTheFifteenthFollowsThePrompt) {
  std::vector<std::string> first;
  // The look takes the screen while the prompt between the pages waits. The first Enter answers
  // that prompt, the second the pause at the end.
  console_->type("1").look([&] { first = screen(); }).press(rt::console::key::Enter).press(rt::console::key::Enter);
  EXPECT_TRUE(list(15));
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(first.at(1), " 29.02.2024" + std::string(45, ' ') + "Seite   1");
  EXPECT_EQ(first.at(3), std::string(20, ' ') + "=====");
  EXPECT_EQ(first.at(6), " ----------");
  EXPECT_EQ(first.at(7), "    1");
  EXPECT_EQ(first.at(20), "   14");
  EXPECT_EQ(first.at(21), " Weiter mit ENTER ... / F10 = zurück zur Übersicht");
  EXPECT_EQ(screenRow(1).substr(56), "Seite   2");
  EXPECT_EQ(screenRow(7), "   15");
  EXPECT_EQ(screenRow(8), " Weiter mit ENTER ...");
}

TEST_F(Pages, ASheetHoldsFortyFiveLinesAndNoPromptComesBetween) {
  console_->type("2");
  EXPECT_TRUE(list(46));
  // The script holds just the "2", so a prompt between the sheets or at the end would have found
  // no key.
  EXPECT_TRUE(console_->scriptDone());
  const std::string bytes = recorder_->lineBytes();
  ASSERT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
  const std::string second = bytes.substr(bytes.find('\f') + 1);
  EXPECT_NE(bytes.find("\r\n   45\f"), std::string::npos);
  EXPECT_TRUE(second.ends_with("\r\n   46\f")) << second;
  EXPECT_NE(second.find("Seite   2"), std::string::npos);
}

TEST_F(Pages, AtThePromptBangAndF10LeaveAtOnceUnlessThePromptForbidsIt) {
  // The key types "!" and blanks, so the blanks would answer later prompts if they stayed in the
  // keyboard.
  rt::console::setFunctionKey(10, "!     ");
  for (int leaving : {static_cast<int>('!'), rt::console::key::f(10)}) {
    console_->type("1").press(leaving);
    EXPECT_FALSE(list(15));
    EXPECT_TRUE(console_->scriptDone());
    EXPECT_FALSE(rt::console::console().keyboard().take()) << "no blanks of F10 left over";
  }
  // F10 answers the one prompt between the two pages and does not leave. Enter then answers the
  // pause at the end.
  console_->type("1").press(rt::console::key::f(10)).press(rt::console::key::Enter);
  ListPages pages("2.8  ", "Liste");
  pages.leaveAtPrompt = false;
  ASSERT_TRUE(pages.chooseOutput() && pages.startPrinter());
  const std::function<void(int)> head = [](int) {};
  // Ends without a prompt because it is the first page; the call after it is the one that takes
  // F10.
  EXPECT_TRUE(pages.newPage(head));
  EXPECT_TRUE(pages.newPage(head));
  pages.end();
  EXPECT_TRUE(console_->scriptDone());
}

// On paper a new sheet leaves the screen as it stands, so that a run's
// progress line there does not go and come at every sheet.
TEST_F(Pages, OnPaperANewSheetLeavesTheScreenAlone) {
  console_->type("2");
  ListPages pages("2.8  ", "Liste");
  ASSERT_TRUE(pages.chooseOutput() && pages.startPrinter());
  const std::function<void(int)> head = [](int page) { Sage(1, 1, rt::Value::number(page, 1, 0)); };
  EXPECT_TRUE(pages.newPage(head));
  // Written straight to the console, past Sage, as a progress line that is no part of the list.
  rt::console::console().write(12, 10, "Bitte warten ... 10 von 99");
  EXPECT_TRUE(pages.newPage(head));
  EXPECT_EQ(screenRow(12), "          Bitte warten ... 10 von 99");
  pages.end();
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(recorder_->lineBytes(), "\r\n 1\f\r\n 2\f");
}

TEST_F(Pages, OnPaperASheetPromptWaitsAfterEachNewSheet) {
  std::string asked;
  // One Enter is enough: the first sheet asks nothing, the second asks once, and the end of a list
  // on paper does not wait.
  console_->type("2").look([&] { asked = screenRow(1); }).hesitate().press(rt::console::key::Enter);
  ListPages pages("6.4  ", "Kassenbuch");
  pages.sheetPrompt = "Neue Seite einlegen ... ENTER ...";
  ASSERT_TRUE(pages.chooseOutput() && pages.startPrinter());
  const std::function<void(int)> head = [](int page) { Sage(1, 1, rt::Value::number(page, 1, 0)); };
  EXPECT_TRUE(pages.newPage(head, 8));
  // zei takes the head's last row from the call, so the first record would go to row 9.
  EXPECT_EQ(pages.zei, 8);
  EXPECT_TRUE(pages.newPage(head, 8));
  pages.end();
  EXPECT_TRUE(console_->scriptDone());
  EXPECT_EQ(asked, "Neue Seite einlegen ... ENTER ...");
  // The prompt went to the screen alone. Each sheet holds its empty row 0 and the page number at
  // column 1.
  EXPECT_EQ(recorder_->lineBytes(), "\r\n 1\f\r\n 2\f");
}

}  // namespace
}  // namespace print

/*
 * Runs whole reports against scripted keys and checks what they share: leaving at a prompt, an
 * empty selection, a printer that fails, and the page breaks. Each test fills the tables and
 * queues its keys before it calls the report, because the report reads them while it runs.
 * Afterwards scriptDone() shows that no key was left over, and the result is read from the screen,
 * the recorder's bytes or sheets, a spooled file or a PDF. The page breaks run as one
 * parameterized test over a table of cases.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "print/print_values.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/db/workareas.h"
#include "rt/os/command_output_testing.h"
#include "rt/printer/printer_testing.h"
#include "rt/printer/system_printers.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using rt::console::testing::ScriptExhausted;

// Cases 1 to `count`, each buried today, so that every report lists them.
class Frame : public testing::ReportTest {
 protected:
  // The names are "Fall 1", "Fall 2" and so on. Tests that search the output for a name keep below
  // ten cases, since "Fall 1" would also be found in "Fall 10".
  void addCases(int count) {
    std::vector<tables::Record> cases;
    for (int n = 1; n <= count; ++n)
      cases.push_back(
          {{"AUFTRNR", n}, {"VORNAME", "Anna"}, {"NAME", "Fall " + std::to_string(n)}, {"BEERD_DAT", rt::today()}});
    append("best", cases);
  }

  // The six-digit case numbers standing at the column, in row order.
  static std::vector<int> numbersAt(const Lines& lines, std::size_t column) {
    std::vector<int> numbers;
    for (const std::string& line : lines)
      if (line.size() >= column + 6 && std::isdigit(static_cast<unsigned char>(line[column])) &&
          std::isdigit(static_cast<unsigned char>(line[column + 5])))
        numbers.push_back(std::stoi(line.substr(column, 6)));
    return numbers;
  }

 public:
  // Public because the parameter table below calls it from outside the class. It is empty when
  // last is below first.
  static std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
  }
};

// Fifteen cases are one more than a screen page holds, so the list stops at a page prompt. There
// newPage() throws, and list() ends the report without totals or a closing pause.
TEST_F(Frame, BangAndF10AtAPromptEndAtOnceWithEveryTableClosed) {
  addCases(15);
  rt::console::setFunctionKey(10, "!     ");
  for (int leave : {static_cast<int>('!'), key::f(10)}) {
    loadSettings();
    // The Enter leaves the start number empty; the key after it answers the page prompt.
    keys().type("1").hesitate().press(key::Enter).press(leave);
    DRBEST(false);
    EXPECT_TRUE(keys().scriptDone()) << "no final pause";
    EXPECT_FALSE(rt::db::area(1).isOpen());
    EXPECT_EQ(screen()[0], "");
  }
}

// The single scripted key is all the report may read: ask() returns before the selection when no
// output was chosen.
TEST_F(Frame, EscAndBangAtTheOutputChoiceAskNothing) {
  addCases(1);
  for (int leave : {static_cast<int>(key::Esc), static_cast<int>('!')}) {
    loadSettings();
    keys().press(leave);
    DRBEST(false);
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_FALSE(rt::db::area(1).isOpen());
  }
}

TEST_F(Frame, AnEmptySelectionShowsNoHeadSaysSoAndPrintsNothing) {
  // Buried yesterday, the only case falls outside a list that begins today.
  append("best", {{{"AUFTRNR", 1}, {"BEERD_DAT", rt::today() - 1}}});
  // The head is written only with a new page, and no record called for one, so row 1 stays empty.
  keys().type("1").hesitate().press(key::Enter).look([&] {
    EXPECT_EQ(screen()[1], "");
    EXPECT_EQ(screen()[6], " Keine Einträge für diese Auswahl.");
    EXPECT_EQ(screen()[7], " Weiter mit ENTER ...");
  });
  keys().hesitate().press(key::Enter);
  DRAKTBE(false);
  loadSettings();
  // On paper the second Enter answers the pause that sayNothingFound() adds, as a printed list
  // does not wait at its end.
  keys().type("2").hesitate().press(key::Enter).hesitate().press(key::Enter);
  DRAKTBE(false);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(recorder_->lineBytes(), "");
}

TEST_F(Frame, AbandoningAnUnreadyPrinterWritesNothing) {
  addCases(3);
  recorder_->setPortReady(false);
  // The "A" gives the printer up. After it no byte may have reached the port, the screen is empty
  // and the table closed.
  keys().type("2").hesitate().press(key::Enter, 2).hesitate().type("A");
  DRVUEB(false);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(recorder_->lineBytes(), "");
  for (const std::string& line : screen()) EXPECT_EQ(line, "");
  EXPECT_FALSE(rt::db::area(2).isOpen());
}

// A list whose spool command fails is printed again on "Ja" as the clerk
// asked it: its output choice and selection are not asked anew, and what the
// spool command gets is what a print that never failed sends.
TEST_F(Frame, AListPrintedAgainIsTheListAskedFor) {
  addCases(8);
  append("auftr", {{{"AUFTRNR", 5}, {"KENNZ", "1"}, {"RN", "1"}, {"BETRAG", 100}, {"BETRAGEU", 50}},
                   {{"AUFTRNR", 7}, {"KENNZ", "2"}, {"RN", "1"}, {"BETRAG", 30}, {"BETRAGEU", 15}}});
  const std::filesystem::path tried = root_.path() / "tried", job = root_.path() / "job.prn";
  const struct {
    const char* name;
    void (*report)(bool);
    void (*select)(rt::console::testing::ScriptedConsole& keys);
  } cases[] = {
      {"2.1 from a case on", DRBEST, [](auto& keys) { keys.type("5").press(key::Enter); }},
      {"2.7 a range, confirmed", DRUMS,
       [](auto& keys) { keys.type("5").press(key::Enter).type("7").press(key::Enter).type("j"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder keeps the bytes of earlier cases too, so this case's print is what follows this
    // offset.
    const std::size_t before = recorder_->lineBytes().size();
    loadSettings();
    keys().type("2").hesitate();
    c.select(keys());
    c.report(false);
    const std::string asked = recorder_->lineBytes().substr(before);
    // Checks the reference print itself, since two equally wrong or empty prints would also
    // compare as equal below.
    EXPECT_NE(asked.find("Fall 5"), std::string::npos);
    EXPECT_EQ(asked.find("Fall 4"), std::string::npos);

    // The spool command refuses its first job and takes the next.
    std::filesystem::remove(tried);
    std::filesystem::remove(job);
    // The marker file makes the command fail once. Without it the command creates it, reads the
    // job to its end, writes to the error output and exits with 1; with it the job goes to
    // job.prn. Both files are removed above, so each case begins with a refusal.
    std::ofstream(root_.path() / "printer.conf")
        << "LPT1=|sh -c \"if [ -e '" << tried.string() << "' ]; then cat >'" << job.string() << "'; else touch '"
        << tried.string() << "'; cat >/dev/null; echo 'Warteschlange voll' >&2; exit 1; fi\"\n";
    // Holds for the rest of this pass only: the next case needs the recorder back for its
    // reference print.
    const rt::printer::PrintersScope system(std::make_shared<rt::printer::SystemPrinters>());
    loadSettings();
    keys().type("2").hesitate();
    c.select(keys());
    keys().look([&] {
      std::string shown;
      for (const std::string& line : screen()) shown += line + "\n";
      EXPECT_NE(shown.find("Nicht gedruckt: Programm endete mit Status 1"), std::string::npos) << shown;
      EXPECT_NE(shown.find("Nochmal drucken?"), std::string::npos) << shown;
    });
    keys().hesitate().type("J");
    c.report(false);
    EXPECT_TRUE(keys().scriptDone());
    // Read as binary, so that control bytes and line ends compare exactly as they were sent.
    std::ifstream printed(job, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(printed), {}), asked);
  }
}

// A page printer that fails at its start, before the selection (its PDF
// folder is a file), is started again at "Ja" as the output was chosen:
// nothing is asked between, the selection follows and its list is printed.
// "Nein" ends the report with nothing printed.
TEST_F(Frame, APrinterThatFailsBeforeTheSelectionIsStartedAgainAsChosen) {
  addCases(3);
  rt::printer::ensureGuiApplication();
  const rt::printer::PrintersScope system(std::make_shared<rt::printer::SystemPrinters>());
  const std::filesystem::path folder = root_.path() / "Ausdrucke";
  std::ofstream(root_.path() / "printer.conf") << "PDF=" << folder.string() << "\n";
  const struct {
    const char* name;
    void (*report)(bool);
    char answer;
  } cases[] = {{"2.1", DRBEST, 'J'}, {"2.2", DRAKTBE, 'J'}, {"2.1 given up", DRBEST, 'N'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left a directory with a PDF here. A plain file of the same name
    // then stands where the printer needs its folder.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "keine Ablage";
    loadSettings();
    print::setValue("cLPT", "LPTA");
    // No selection key comes before this look, so the failure must show right after the output
    // choice. The callback also removes the blocking file, which lets the second start succeed.
    keys().type("2").look([&] {
      std::string shown;
      for (const std::string& line : screen()) shown += line + "\n";
      EXPECT_NE(shown.find("Nicht gedruckt: "), std::string::npos) << shown;
      EXPECT_NE(shown.find("Nochmal drucken?"), std::string::npos) << shown;
      std::filesystem::remove(folder);
    });
    keys().hesitate().type(std::string(1, c.answer));
    if (c.answer == 'J') {
      keys().look([&] { EXPECT_EQ(screen()[5].find("ab Auftrags-Nr"), 10u) << screen()[5]; });
      keys().type("2").press(key::Enter);
    }
    c.report(false);
    EXPECT_TRUE(keys().scriptDone());
    rt::db::closeAll();
    std::vector<std::filesystem::path> pdfs;
    // After "N" nothing has created the folder, and iterating over a missing one would throw.
    if (std::filesystem::is_directory(folder))
      for (const auto& file : std::filesystem::directory_iterator(folder)) pdfs.push_back(file.path());
    if (c.answer == 'N') {
      EXPECT_TRUE(pdfs.empty());
      EXPECT_EQ(screen()[0], "");
      continue;
    }
    // An ASSERT, because pdfs[0] is read next; a failure here ends the whole test, not just this
    // case.
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string text = rt::os::testing::commandOutput("pdftotext '" + pdfs[0].string() + "' -");
    for (const char* listed : {"Fall 2", "Fall 3"}) EXPECT_NE(text.find(listed), std::string::npos) << text;
    EXPECT_EQ(text.find("Fall 1"), std::string::npos) << "the list from the number typed";
  }
}

// The first case stands on row 7 and each takes six rows, so they begin on rows 7, 13 and 19. The
// fourth moves to row 7 of the next page.
TEST_F(Frame, TheThirdCaseFromTodayFillsTheScreenToItsLastRow) {
  addCases(4);
  keys().type("1").hesitate().press(key::Enter).look([&] {
    EXPECT_TRUE(screen()[19].starts_with(" Anna Fall 3")) << screen()[19];
    EXPECT_EQ(screen()[24], " Weiter mit ENTER ... / F10 = zurück zur Übersicht");
  });
  keys().press(key::Enter).press(key::Enter);
  DRAKTBE(false);
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_TRUE(screen()[7].starts_with(" Anna Fall 4")) << screen()[7];
}

// One run of a report: the number of cases to add, the output, the column where the case number
// begins, and the numbers expected on each page. The first member becomes the test's name, so it
// must be unique and hold no blanks or punctuation.
struct PageCase {
  const char* what;
  void (*report)(bool);
  std::size_t numberColumn;
  bool screen;
  int cases;
  std::vector<std::vector<int>> pages;
};

class Pages : public Frame, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Pages, HoldTheirRecordsWhole) {
  const PageCase& c = GetParam();
  addCases(c.cases);
  std::vector<Lines> shown;
  keys().type(c.screen ? "1" : "2").hesitate().press(key::Enter);
  // On the screen each page is captured at its prompt, and the Enter after it turns the page or,
  // after the last, ends the list. On paper no further key is read and the sheets are fetched
  // after the run.
  if (c.screen)
    for (std::size_t page = 0; page < c.pages.size(); ++page)
      keys().look([&] { shown.push_back(screen()); }).press(key::Enter);
  c.report(false);
  EXPECT_TRUE(keys().scriptDone());
  if (!c.screen) shown = sheets();
  ASSERT_EQ(shown.size(), c.pages.size());
  for (std::size_t page = 0; page < shown.size(); ++page) {
    EXPECT_EQ(numbersAt(shown[page], c.numberColumn), c.pages[page]) << "page " << page + 1;
    EXPECT_TRUE(shown[page].at(1).ends_with("Seite   " + std::to_string(page + 1))) << shown[page].at(1);
  }
}

// DRBEST is tried on both sides of its limits: 14 cases fill a screen page and 45 a sheet, and one
// more opens a second page. DRAKTBE, with six lines a case, gets one case more than the 3 or 8
// that fit, which must move over whole.
INSTANTIATE_TEST_SUITE_P(
    Frame, Pages,
    ::testing::Values(
        PageCase{"FourteenLinesFillAScreenPageWithoutAPrompt", DRBEST, 54, true, 14, {Frame::range(1, 14)}},
        PageCase{"TheFifteenthLineFollowsThePrompt", DRBEST, 54, true, 15, {Frame::range(1, 14), {15}}},
        PageCase{"FortyFiveLinesFillASheet", DRBEST, 54, false, 45, {Frame::range(1, 45)}},
        PageCase{"TheFortySixthLineStartsASheet", DRBEST, 54, false, 46, {Frame::range(1, 45), {46}}},
        PageCase{"ThreeCasesOfSixLinesFillAScreenPage", DRAKTBE, 61, true, 4, {{1, 2, 3}, {4}}},
        PageCase{"EightCasesOfSixLinesFillASheet", DRAKTBE, 61, false, 9, {Frame::range(1, 8), {9}}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace reports

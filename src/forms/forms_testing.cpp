/*
 * Gives the form tests a firm, cases and insurers to work on, keys to drive a form and ways to
 * read what it printed. On the recording printer the bytes are replayed into sheets of text rows,
 * which are compared by row and column. For the page printer a PDF is written and pdftotext gives
 * the box of each word, from which sizes, margins and print positions are worked out. A test
 * changes data or printer first, then queues its keys, calls run() and reads the result.
 */
#include "forms/forms_testing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "forms/forms.h"
#include "print/page_placement.h"
#include "print/print_values.h"
#include "rt/console/console.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/os/command_output_testing.h"
#include "rt/printer/printer_testing.h"
#include "rt/printer/system_printers.h"
#include "shell/settings.h"

namespace forms::testing {

namespace {

using namespace rt::literals;

// Blanks are skipped, so they neither wipe out what stands there nor lengthen a row or the sheet.
// A row therefore ends with its last visible character. "a b" put at row 2, column 3 of an empty
// sheet makes three rows, the last being three blanks and "a b". Row and column must not be
// negative.
void put(Sheet& sheet, int row, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if (sheet.size() <= static_cast<std::size_t>(row)) sheet.resize(row + 1);
    std::string& line = sheet[row];
    if (line.size() <= column + i) line.resize(column + i + 1, ' ');
    line[column + i] = text[i];
  }
}

}  // namespace

// Sets up the same ground for each test. Expected texts in the tests rest on these values, so a
// change here reaches them all.
FormTest::FormTest() {
  registerRoutines();
  printers_.emplace(recorder_);
  setSettings({{"UNTER1", "Tiro"},
               {"UNTER2", "Vorlandtke"},
               {"BESTSTR", "Kirchstraße 14"_cp850},
               {"BESTORT", "37412 Quellbrunn"},
               {"BESTKTO", "4711000815"},
               {"BESTBLZ", "25050000"},
               {"BESTBANK", "Sparkasse Quellbrunn"}});
  // The first case is filled in fully, the other two hold just number and name. They are appended
  // as 4711, 4712, 815, so the order of the records is not that of the numbers.
  append("best", {{{"AUFTRNR", 4711.0},
                   {"ANREDE", "Herr"},
                   {"VORNAME", "Hans"},
                   {"NAME", "Müller"_cp850},
                   {"GEB_NAME", ""},
                   {"GEB_DATUM", rt::Date::fromYmd(1931, 5, 12)},
                   {"GEB_IN", "Kestorf"},
                   {"BERUF", "Bergmann"},
                   {"KONF", "ev."},
                   {"STAATSAN", "deutsch"},
                   {"STRASSE", "Lindenweg 4"},
                   {"PLZ_ORT", "12345 Kestorf"},
                   {"GESTORBEN", rt::Date::fromYmd(2024, 3, 10)},
                   {"VERST_IN1", "Kreiskrankenhaus"},
                   {"VERST_IN2", "Kestorf"},
                   {"VERST_IN3", "Station 3"},
                   {"TOTENSCH", "Dr. Berger"},
                   {"TODESURS", "Herzversagen"},
                   {"BEERD_DAT", rt::Date::fromYmd(2024, 3, 18)},
                   {"BEERD_ZEIT", 14.3},
                   {"BEIFRIED", "Waldfriedhof Kestorf"},
                   {"EH_NAME", "Müller"_cp850},
                   {"EH_VNAME", "Erna"},
                   {"EH_GEBN", "Schmidt"},
                   {"EH_STR", "Lindenweg 4"},
                   {"EH_ORT", "12345 Kestorf"},
                   {"EH_GEBD", rt::Date::fromYmd(1935, 8, 3)},
                   {"ANSP_ANR", "Frau"},
                   {"ANSP_VNAME", "Erika"},
                   {"ANSP_NAME", "Muster"},
                   {"ANSP_BEZ", "Tochter"},
                   {"ANSP_STR", "Gartenweg 3"},
                   {"ANSP_ORT", "12347 Musterstadt"},
                   {"ANSP_TELP", "0511 4711"},
                   {"ANSP_KTO", "123456789"},
                   {"ANSP_BLZ", "25050180"},
                   {"ANSP_BANKV", "Sparkasse Musterstadt"},
                   {"ANSP_KTOI", "Erika Muster"}},
                  {{"AUFTRNR", 4712.0}, {"VORNAME", "Karl"}, {"NAME", "Keller"}},
                  {{"AUFTRNR", 815.0}, {"VORNAME", "Otto"}, {"NAME", "Schulz"}}});
  // The second insurer has no NAME2, which leaves a gap between its name and street.
  append("vers",
         {{{"VERSKZ", "AOK"},
           {"NAME1", "AOK Niedersachsen"},
           {"NAME2", "Geschäftsstelle Kestorf"_cp850},
           {"STRASSE", "Am Markt 1"},
           {"PLZ_ORT", "12345 Kestorf"}},
          {{"VERSKZ", "BKK"}, {"NAME1", "BKK Bergbau"}, {"STRASSE", "Zechenweg 2"}, {"PLZ_ORT", "45678 Bochum"}}});
}

// Call it before the form runs. It seeks nothing, so the fields go into the record the table
// stands on when opened. A failed ASSERT leaves this method but not the calling test, which goes
// on with the case unchanged.
void FormTest::changeCase(const tables::Record& fields) {
  rt::db::WorkArea& cases = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(cases.use("C:\\QIRA\\best"));
  ASSERT_TRUE(cases.lock());
  for (const auto& [name, value] : fields) cases.put(name, value);
  cases.close();
}

void FormTest::TearDown() {
  // A line the printer's own commands place (a laser printer's) has no columns to count.
  for (const Sheet& sheet : sheets())
    for (const std::string& line : sheet)
      if (line.find('\x1b') == std::string::npos) {
        // 80 characters are columns 0 to 79. Trailing blanks do not count, since put() drops them.
        EXPECT_LE(line.size(), 80u) << "past the paper's edge: " << line;
      }
  shell::testing::ShellTest::TearDown();
}

// The second argument runs after EUROV() but before the form, so it can set up what EUROV() must
// not come after. An empty one is skipped.
void FormTest::run(const std::function<void()>& form, const std::function<void()>& after) {
  shell::EUROV();
  if (after) after();
  form();
}

void FormTest::usePrinters(std::shared_ptr<rt::printer::Printers> printers) {
  // The old holder is destroyed before the new one is made, so the two never exist side by side.
  printers_.reset();
  printers_.emplace(std::move(printers));
}

void FormTest::printToPdf() {
  rt::printer::ensureGuiApplication();
  usePrinters(std::make_shared<rt::printer::SystemPrinters>());
  // The stream is a temporary, so the file is written out and closed when this statement ends.
  // LPT1 points to a path that does not exist, which leaves the PDF folder as the place for
  // output.
  std::ofstream(root_.path() / "printer.conf") << "PDF=" << pdfFolder().string() << "\nLPT1=/nonexistent/lp0\n";
}

// Replays the printer's bytes as a print head would move. A carriage return resets just the column
// and a line feed just moves down, so "AB\rC" gives "CB". Every other byte takes one column,
// blanks and control characters included. "AB\r\nC\f" gives one sheet with the rows "AB" and "C".
std::vector<Sheet> FormTest::sheets() const {
  std::vector<Sheet> paper(1);
  int row = 0, column = 0;
  for (char byte : recorder_->lineBytes()) {
    if (byte == '\f') {
      paper.emplace_back();
      row = column = 0;
    } else if (byte == '\r') {
      column = 0;
    } else if (byte == '\n') {
      ++row;
    } else {
      put(paper.back(), row, column++, std::string_view(&byte, 1));
    }
  }
  // What follows the last form feed, when nothing does, is no sheet.
  if (paper.back().empty()) paper.pop_back();
  return paper;
}

// Differs from the number of sheets when the last one was not ended by a form feed: "A" alone is
// one sheet and no feed.
std::size_t FormTest::formFeeds() const { return std::ranges::count(recorder_->lineBytes(), '\f'); }

Sheet FormTest::sheetOf(const std::vector<Printed>& values) {
  Sheet sheet;
  for (const Printed& value : values) put(sheet, value.row, value.column, value.text);
  return sheet;
}

// A row number carries its sheet in the hundreds: 103 is row 3 of the second sheet. Whole rows are
// compared, so the values must name all that stands in a row they touch; rows they do not name go
// unchecked. A sheet that was not printed makes at() throw.
void FormTest::expectRows(const std::vector<Printed>& values) const {
  const std::vector<Sheet> printed = sheets();
  const Sheet expected = sheetOf(values);
  for (const Printed& value : values) {
    const Sheet& sheet = printed.at(static_cast<std::size_t>(value.row / 100));
    const auto row = static_cast<std::size_t>(value.row % 100);
    // A row below the last one printed counts as empty.
    EXPECT_EQ(row < sheet.size() ? sheet[row] : "", expected.at(static_cast<std::size_t>(value.row))) << value.row;
  }
}

// Keys for a run that finds case 4711 and prints it. Reads is the number of entry pages, each
// ended by PgDn. Waits counts the pauses after the "j": one for the paper and one before each
// further side, so a form of two sides needs 2. The insurer is null for a form that picks none;
// just the pointer is kept, so its text must live until the keys are queued.
std::function<void(rt::console::testing::ScriptedConsole&)> formKeys(int reads, int waits, const char* insurer) {
  return [=](rt::console::testing::ScriptedConsole& keys) {
    keys.type("  4711").press(rt::console::key::Enter);
    if (insurer) keys.type(insurer).press(rt::console::key::Enter);
    keys.press(rt::console::key::PgDn, reads).type("j");
    passWaits(keys, waits);
  };
}

void passWaits(rt::console::testing::ScriptedConsole& keys, int waits) {
  for (int wait = 0; wait < waits; ++wait) keys.hesitate().press(rt::console::key::Enter);
}

namespace {

// The output is XML with a page tag for each page and a word tag for each word, its edges given in
// points from the page's top left corner. The quotes keep a path with blanks in one piece.
std::string boxesOf(const std::filesystem::path& pdf) {
  return rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
}

// A word's text as the page shows it; the boxes write it as XML.
std::string wordText(const std::string& boxes, std::size_t tag) {
  const std::size_t text = boxes.find('>', tag) + 1;
  std::string word = boxes.substr(text, boxes.find('<', text) - text);
  // The ampersand comes last. A page showing "&lt;" is written as "&amp;lt;"; were "&amp;"
  // replaced first, the result would be taken for an entity again and end as "<".
  for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    for (std::size_t at; (at = word.find(entity)) != std::string::npos;)
      word.replace(at, std::strlen(entity), character);
  return word;
}

// A word's box is as high as its font's ascent and descent, 1.13 of its size
// in the fonts the page printer draws (1.12 in Arial's twin); a little less
// for rounding.
constexpr double kLineHeight = 1.1;

// Reads the first attribute of that name at or after the tag; the 2 skips the equals sign and the
// quote. The tag must have the attribute, or the value of a later tag is returned.
double attribute(const std::string& boxes, std::size_t tag, const std::string& name) {
  return std::stod(boxes.substr(boxes.find(name + "=\"", tag) + name.size() + 2));
}

}  // namespace

// Checks the left and right edges, not top and bottom. A page's width holds for the words after
// its tag, up to the next page. An empty result means that no word sticks out.
std::vector<std::string> wordsOffPage(const std::filesystem::path& pdf) {
  const std::string boxes = boxesOf(pdf);
  std::vector<std::string> off;
  int page = 0;
  double width = 0;
  for (std::size_t at = 0; (at = boxes.find('<', at)) != std::string::npos; ++at) {
    if (boxes.compare(at, 6, "<page ") == 0) {
      ++page;
      width = attribute(boxes, at, "width");
    }
    if (boxes.compare(at, 6, "<word ") != 0) continue;
    const double right = attribute(boxes, at, "xMax");
    if (attribute(boxes, at, "xMin") < 0 || right > width)
      off.push_back("page " + std::to_string(page) + ": " + wordText(boxes, at) + " to " + std::to_string(right));
  }
  return off;
}

std::vector<std::string> wordsSmallerThan(const std::filesystem::path& pdf, double points) {
  const std::string boxes = boxesOf(pdf);
  std::vector<std::string> small;
  for (std::size_t at = 0; (at = boxes.find("<word ", at)) != std::string::npos; ++at) {
    const double height = attribute(boxes, at, "yMax") - attribute(boxes, at, "yMin");
    // For 10 points the limit is a height of 11. A word of 10 points is about 11.3 high and
    // passes, one of 9.5 is about 10.7 and is reported. Sizes down to about 9.7 still pass.
    if (height < points * kLineHeight)
      small.push_back(wordText(boxes, at) + " " + std::to_string(height / kLineHeight));
  }
  return small;
}

std::vector<std::string> wordsOnLetterhead(const std::filesystem::path& pdf) {
  const std::string boxes = boxesOf(pdf);
  constexpr double kPoint = 72 / 254.0;  // points per 0.1 mm
  std::vector<std::string> on;
  int page = 0;
  for (std::size_t at = 0; (at = boxes.find('<', at)) != std::string::npos; ++at) {
    if (boxes.compare(at, 6, "<page ") == 0) ++page;
    // Later pages are skipped, so text may stand there at any height.
    if (page != 1 || boxes.compare(at, 6, "<word ") != 0) continue;
    const double top = attribute(boxes, at, "yMin");
    const double bottom = attribute(boxes, at, "yMax");
    // Heights grow down the page, so a word is reported when it starts above the head's lower edge
    // or ends below the foot's upper edge.
    if (top < print::kLetterheadHeadBottom * kPoint || bottom > print::kLetterheadFootTop * kPoint)
      on.push_back(wordText(boxes, at) + " from " + std::to_string(top) + " to " + std::to_string(bottom));
  }
  return on;
}

// Turns the boxes back into the rows and columns the forms print at. A column is 2.5 mm wide from
// 15 mm on, and a row 5 mm high from 10 mm on, measured at the word's bottom. A left edge at 40 mm
// is column (400 - 150) / 25 = 10, and a bottom at 60 mm is row (600 - 100) / 50 = 10. Rounding to
// the nearest absorbs small shifts of the font.
std::vector<std::vector<FormTest::Word>> FormTest::pdfWords(const std::filesystem::path& pdf) {
  const std::string boxes = boxesOf(pdf);
  constexpr double kPoint = 72 / 254.0;  // points per 0.1 mm
  std::vector<std::vector<Word>> pages;
  for (std::size_t at = 0; (at = boxes.find('<', at)) != std::string::npos; ++at) {
    if (boxes.compare(at, 6, "<page ") == 0) pages.emplace_back();
    if (boxes.compare(at, 12, "<word xMin=\"") != 0 || pages.empty()) continue;
    // The 12 characters are those of the tag's start up to the opening quote, so the number begins
    // right after them.
    const double left = std::stod(boxes.substr(at + 12));
    const double right = std::stod(boxes.substr(boxes.find("xMax=\"", at) + 6));
    const double bottom = std::stod(boxes.substr(boxes.find("yMax=\"", at) + 6));
    const auto column = [](double x) { return std::lround((x - 150 * kPoint) / (25 * kPoint)); };
    pages.back().push_back(
        {wordText(boxes, at), {std::lround((bottom - 100 * kPoint) / (50 * kPoint)), column(left), column(right)}});
  }
  return pages;
}

std::vector<std::map<std::string, FormTest::Place>> FormTest::pdfPages(const std::filesystem::path& pdf) {
  std::vector<std::map<std::string, Place>> pages;
  for (const std::vector<Word>& words : pdfWords(pdf)) {
    pages.emplace_back();
    // emplace() keeps the entry already there, so a word that occurs twice on a page has the place
    // of its first box.
    for (const Word& word : words) pages.back().emplace(word.text, word.place);
  }
  return pages;
}

std::string FormTest::row(int number) const { return screen().at(number); }

// Reads the console as it stands at the call, so inside a look it gives that moment's screen.
// Trailing blanks are cut, and an empty stretch comes back as "".
std::string FormTest::cells(int row, int column, int width) {
  std::string text;
  for (int i = 0; i < width; ++i)
    text += static_cast<char>(rt::console::console().screen().at(row, column + i).character);
  return rt::trimRight(text);
}

bool FormTest::allClosed() {
  // Looks at areas 1 to 30; a table open in a higher one would go unnoticed.
  for (int area = 1; area <= 30; ++area)
    if (rt::db::area(area).isOpen()) return false;
  return true;
}

}  // namespace forms::testing

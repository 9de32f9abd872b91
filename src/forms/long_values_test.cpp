#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "print/print_values.h"
#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/os/whole_file.h"
#include "rt/printer/printer_testing.h"
#include "shell/firm.h"

namespace forms {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using testing::Printed;

// Case 4711 and the firm with every field a form prints as long as its
// table holds it: names, towns and streets of 28 letters, the firm's name
// of 20 and 20, account numbers, a title, a double house number; and the
// firm's own file as long as it takes its values, for what names the firm.
class LongValues : public testing::FormTest {
 protected:
  LongValues() {
    EXPECT_TRUE(rt::os::writeWholeFile(shell::kFirmFile,
                                       "Name=Beerdigungsinstitut Schulte-Brinkmann & Söhne GmbH\n"
                                       "Straße=Maximilian-Kolbe-Allee 117 b\n"
                                       "PLZ=37412\n"
                                       "Ort=Quellbrunn-Hohenweiler\n"
                                       "Telefon=(05521) 1234567 / 0171 1234567\n"
                                       "Bank=Sparkasse Quellbrunn-Kestorf\n"
                                       "Konto=4711000815\n"
                                       "BLZ=25050000\n"
                                       "IBAN=MT60 ABCD 1234 5678 9012 3456 7890 1234 56\n"
                                       "BIC=SPQBDE21XXX\n"
                                       "Steuernummer=1234 / 5678 / 901 23\n"
                                       "USt-IdNr=ATU12345678901\n"));
    setSettings({{"UNTER1", "Bestattungen Schulte"},
                 {"UNTER2", "Brinkmann GmbH & Co."},
                 {"BESTSTR", "Maximilian-Kolbe-Allee 117 b"},
                 {"BESTORT", "37412 Quellbrunn-Hohenweiler"_cp850},
                 {"BESTKTO", "4711000815"},
                 {"BESTBLZ", "25050000"},
                 {"BESTBANK", "Sparkasse Quellbrunn-Kestorf"}});
    changeCase({{"NAME", "Schulte-Brinkmann-Hohenstein"},
                {"VORNAME", "Friedrich-Wilhelm-Maximilian"},
                {"STRASSE", "Kardinal-von-Galen-Ring 112a"},
                {"PLZ_ORT", "86971 Peiting-Herzogsägmühle"_cp850},
                {"ANSP_NAME", "Dr. Oberndorfer-Hohenstaufen"},
                {"ANSP_VNAME", "Karl-Heinz-Friedrich-Wilhelm"},
                {"ANSP_BEZ", "Lebensgefährte der Schwester"_cp850},
                {"ANSP_STR", "Obere Schwarzwaldstraße 17/1"_cp850},
                {"ANSP_ORT", "79183 Waldkirch-Buchholz-Süd"_cp850},
                {"ANSP_KTO", "DE0012345678"},
                {"ANSP_BLZ", "2505018000"},
                {"ANSP_BANKV", "Landesbank Baden-Württemberg"_cp850},
                {"ANSP_KTOI", "Anna-Maria Schulte-Brinkmann"},
                {"EH_NAME", "Schulte-Brinkmann-Hohenstein"},
                {"EH_VNAME", "Anna-Maria-Theresia-Josefine"},
                {"EH_STR", "Hinter den sieben Bergen 7/1"},
                {"EH_ORT", "82467 Garmisch-Partenkirchen"}});
  }
};

// Every row of both miners' forms on the line printer: each value where the
// form puts it, whole or shortened only as a reader can spare it (a street's
// type and name, middle names, the surname's end, a double first name's
// later parts beside a surname, a relationship after a word), house numbers
// and postcodes whole; a town, a first name, a firm's and a bank's name run
// on to the paper's edge and begin earlier, never nearer than two blanks to
// the value before them, which gives way by its own rule.
TEST_F(LongValues, EveryRowOfTheMinersFormsKeepsEveryLetterAReaderNeeds) {
  const struct Case {
    const char* form;
    void (*run)();
    int waits;
    std::vector<std::vector<Printed>> sheets;
  } cases[] = {
      {"FOBKF",
       FOBKF,
       1,
       {{{12, 45, "Schul., Friedrich-W.-M., 12.05.1931"},
         {15, 45, "Kardinal-von-Galen-Ring 112a"},
         {16, 45, "86971 Peiting-Herzogsägmühle"_cp850},
         {23, 52, "Obere Schwarzwaldstr. 17/1"},
         {24, 8, "Dr. Obernd., Karl-H.-F.-W."},
         {24, 36, "Lebensgefährte"_cp850},
         {24, 52, "79183 Waldkirch-Buchholz-Süd"_cp850},
         {26, 52, "Maximilian-Kolbe-Allee 117 b"},
         {27, 8, "Bestattungen Schulte Brinkmann GmbH & Co."},
         {27, 52, "37412 Quellbrunn-Hohenweiler"_cp850},
         {29, 34, "4711000815"},
         {29, 50, "25050000"},
         {31, 34, "Sparkasse Quellbrunn-Kestorf"},
         {33, 34, "Bestattungen Schulte Brinkmann GmbH & Co."},
         {36, 8, "Quellbrunn-Hohenweiler, 10.03.2024"_cp850}}}},
      {"FOBKV",
       FOBKV,
       2,
       {{{12, 45, "Schul., Friedrich-W.-M., 12.05.1931"},
         {15, 45, "Kardinal-von-Galen-Ring 112a"},
         {16, 45, "86971 Peiting-Herzogsägmühle"_cp850},
         {22, 53, "Obere Schwarzwaldstr. 17/1"},
         {23, 7, "Dr. Obern., Karl-H.-F.-W."},
         {23, 34, "Lebensgefährte"_cp850},
         {23, 52, "79183 Waldkirch-Buchholz-Süd"_cp850},
         {25, 46, "Maximilian-Kolbe-Al. 117 b"},
         {26, 3, "Bestattungen Schulte Brinkmann GmbH & Co."},
         {26, 46, "37412 Quellbrunn-Hohenweiler"_cp850},
         {28, 30, "4711000815"},
         {28, 56, "25050000"},
         {30, 32, "Sparkasse Quellbrunn-Kestorf"},
         {31, 32, "Bestattungen Schulte Brinkmann GmbH & Co."},
         {34, 7, "10.03.2024"}},
        {{2, 26, "Schulte-Brinkmann-Hohen."},
         {2, 52, "Anna-Maria-Theresia-Josefine"},
         {4, 26, "82467 Garmisch-Partenkirchen, Hinter den sieben B. 7/1"},
         {6, 26, "DE0012345678"},
         {6, 54, "2505018000"},
         {8, 24, "Landesbank Baden-Württemberg"_cp850},
         {8, 54, "Anna-Maria Schulte-Brinkm."}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
    usePrinters(recorder_);
    testing::formKeys(1, c.waits)(keys());
    run(c.run);
    EXPECT_TRUE(keys().scriptDone());
    std::vector<testing::Sheet> expected;
    for (const auto& sheet : c.sheets) expected.push_back(sheetOf(sheet));
    const std::vector<testing::Sheet> printed = sheets();
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t side = 0; side < printed.size(); ++side)
      for (std::size_t row = 0; row < std::max(printed[side].size(), expected[side].size()); ++row)
        EXPECT_EQ(row < printed[side].size() ? printed[side][row] : "",
                  row < expected[side].size() ? expected[side][row] : "")
            << "side " << side + 1 << ", row " << row;
  }
}

// Every other form of the menu prints through the same rows: where a long
// value meets the next value or the paper's edge, it is shortened by the same
// rule, a street beside a town keeping its house number, a name its surname's
// first part before its first names' later parts, a title whole.
TEST_F(LongValues, EveryOtherFormShortensItsLongRowsByTheSameRule) {
  const struct Case {
    const char* form;
    void (*run)();
    std::function<void(rt::console::testing::ScriptedConsole&)> keys;
    // The rows with a long value, each with all its values, the back's rows 100 on.
    std::vector<Printed> rows;
  } cases[] = {
      {"FOKESTHA",
       FOKESTHA,
       testing::formKeys(2, 1),
       {{17, 40, "86971 Peiting-Herzogsägmühle,Kardi. 112a"_cp850},
        {48, 40, "Karl-H.-F.-W. Dr. Oberndorfer-Hohenstau."},
        {49, 40, "Ober. 17/1, 79183 Waldkirch-Buchholz-Süd"_cp850}}},
      {"FOKESTKH",
       FOKESTKH,
       testing::formKeys(2, 1),
       {{15, 38, "86971 Peiting-Herzogsägmühle,Kardina. 112a"_cp850},
        {41, 36, "Karl-H.-F.-W. Dr. Oberndorfer-Hohenstaufen"},
        {42, 36, "Obere Sc. 17/1, 79183 Waldkirch-Buchholz-Süd"_cp850},
        {45, 38, "Maxim. 117 b, 37412 Quellbrunn-Hohenweiler"}}},
      {"FOEINAE",
       FOEINAE,
       testing::formKeys(1, 1),
       {{8, 13, "Schulte-Brinkmann-Hohenstein"},
        {8, 52, "Friedrich-Wilhelm-Maximilian"},
        {16, 26, "Karl-Heinz-Friedrich-Wilhelm Dr. Oberndorfer-Hohensta."},
        {18, 26, "Obere Schwarzwalds. 17/1, 79183 Waldkirch-Buchholz-Süd"_cp850}}},
      {"DRVOLL",
       DRVOLL,
       testing::formKeys(1, 1, "aok"),
       {{11, 25, "Friedrich-Wilhelm-Maximilian Schulte-Brinkmann-Hohenst."},
        {26, 48, "Karl-H.-F.-W. Dr. Oberndorfer-H."},
        {27, 48, "Obere Schwarzwaldstraße 17/1"_cp850}}},
      {"FOFRIEDB",
       FOFRIEDB,
       testing::formKeys(1, 1),
       {{12, 18, "Friedrich-W.-M. Schulte-Brinkmann-H."},
        {12, 56, "12.05.1931"},
        {12, 67, "10.03.2024"},
        {16, 15, "Bestattungen Schulte Brinkmann GmbH & Co., Quellbrunn-Hohenweiler"},
        {48, 8, "Karl-H.-F.-W. Dr. Oberndorf.,Obere S. 17/1,79183 Waldkirch-Buchholz-Süd"_cp850}}},
      {"FOSTGELD",
       FOSTGELD,
       testing::formKeys(1, 1, "aok"),
       {{13, 25, "Friedrich-W.-M. Schulte-Brinkm."},
        {13, 58, "12.05.1931"},
        {39, 10, "Karl-Heinz-Friedrich-Wilhelm Dr. Oberndorfer-Hohenstaufen"}}},
      {"FORENTE",
       FORENTE,
       testing::formKeys(1, 2),
       {{16, 9, "Schulte-Brinkmann-Hohenst., Friedrich-Wilhelm-Maximilian"},
        {16, 67, "12.05.1931"},
        {104, 20, "Dr. Oberndorfer-Hohenstaufen, Karl-Heinz-Friedrich-Wilhelm"}}},
      {"FOSTERBO",
       FOSTERBO,
       testing::formKeys(1, 1),
       {{10, 15, "86971 Peiting-Herzogsägmühle, Kardinal-von-Galen-Ring 112a"_cp850}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
    usePrinters(recorder_);
    c.keys(keys());
    run(c.run);
    EXPECT_TRUE(keys().scriptDone());
    expectRows(c.rows);
  }
}

// On the page every letter of every value stands on the paper, set narrower
// into the columns before the next value, never smaller than 8 points: where
// the form puts it, a blank or more before the next one.
TEST_F(LongValues, OnThePageTheMinersFormsSetEveryValueWholeIntoItsColumns) {
  const std::string deceased = "Schulte-Brinkmann-Hohenstein, Friedrich-Wilhelm-Maximilian, 12.05.1931";
  const std::string client = "Dr. Oberndorfer-Hohenstaufen, Karl-Heinz-Friedrich-Wilhelm";
  const std::string firm = "Bestattungen Schulte Brinkmann GmbH & Co.";
  const struct Case {
    const char* form;
    void (*run)();
    int waits;
    // Each page's values down the page and along each row.
    std::vector<std::vector<Printed>> pages;
  } cases[] = {
      {"FOBKF",
       FOBKF,
       1,
       {{{12, 45, deceased},
         {15, 45, "Kardinal-von-Galen-Ring 112a"},
         {16, 45, "86971 Peiting-Herzogsägmühle"_cp850},
         {23, 52, "Obere Schwarzwaldstraße 17/1"_cp850},
         {24, 8, client},
         {24, 36, "Lebensgefährte der Schwester"_cp850},
         {24, 52, "79183 Waldkirch-Buchholz-Süd"_cp850},
         {26, 52, "Maximilian-Kolbe-Allee 117 b"},
         {27, 8, firm},
         {27, 52, "37412 Quellbrunn-Hohenweiler"},
         {29, 34, "4711000815"},
         {29, 50, "25050000"},
         {31, 34, "Sparkasse Quellbrunn-Kestorf"},
         {33, 34, firm},
         {36, 8, "Quellbrunn-Hohenweiler, 10.03.2024"}}}},
      {"FOBKV",
       FOBKV,
       2,
       {{{12, 45, deceased},
         {15, 45, "Kardinal-von-Galen-Ring 112a"},
         {16, 45, "86971 Peiting-Herzogsägmühle"_cp850},
         {22, 53, "Obere Schwarzwaldstraße 17/1"_cp850},
         {23, 7, client},
         {23, 34, "Lebensgefährte der Schwester"_cp850},
         {23, 53, "79183 Waldkirch-Buchholz-Süd"_cp850},
         {25, 46, "Maximilian-Kolbe-Allee 117 b"},
         {26, 7, firm},
         {26, 46, "37412 Quellbrunn-Hohenweiler"},
         {28, 30, "4711000815"},
         {28, 56, "25050000"},
         {30, 32, "Sparkasse Quellbrunn-Kestorf"},
         {31, 32, firm},
         {34, 7, "10.03.2024"}},
        {{2, 26, "Schulte-Brinkmann-Hohenstein"},
         {2, 54, "Anna-Maria-Theresia-Josefine"},
         {4, 26, "82467 Garmisch-Partenkirchen, Hinter den sieben Bergen 7/1"},
         {6, 26, "DE0012345678"},
         {6, 54, "2505018000"},
         {8, 26, "Landesbank Baden-Württemberg"_cp850},
         {8, 54, "Anna-Maria Schulte-Brinkmann"}}}},
  };
  printToPdf();
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    testing::formKeys(1, c.waits)(keys());
    run(c.run, [] {
      print::setValue("cLPT", "LPTA");
      print::setGeometry({100, 150, 50, 25});
    });
    EXPECT_TRUE(keys().scriptDone());
    char name[32];
    std::snprintf(name, sizeof name, "print-%04d.pdf", ++file);
    auto pages = pdfWords(pdfFolder() / name);
    for (auto& words : pages)
      std::ranges::sort(words, {}, [](const auto& word) { return std::pair(word.place.row, word.place.column); });
    EXPECT_EQ(testing::wordsOffPage(pdfFolder() / name), std::vector<std::string>());
    EXPECT_EQ(testing::wordsSmallerThan(pdfFolder() / name, 8), std::vector<std::string>());
    // The sizes the page sets its letters in, not only how high they stand.
    const std::vector<double> sizes = rt::printer::textSizes(pdfFolder() / name);
    ASSERT_FALSE(sizes.empty());
    EXPECT_GE(*std::ranges::min_element(sizes), 8);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (std::size_t page = 0; page < pages.size(); ++page) {
      // The page's words, value by value, down the page and along each row.
      auto word = pages[page].begin();
      const std::vector<Printed>& values = c.pages[page];
      for (std::size_t n = 0; n < values.size(); ++n) {
        const Printed& value = values[n];
        const long next = n + 1 < values.size() && values[n + 1].row == value.row ? values[n + 1].column : 81;
        std::istringstream expected{std::string(value.text)};
        bool first = true;
        long end = 0;
        for (std::string text; expected >> text; ++word, first = false) {
          ASSERT_NE(word, pages[page].end()) << text;
          EXPECT_EQ(rt::cp850ToUtf8(text), word->text) << value.row;
          EXPECT_EQ(word->place.row, value.row) << text;
          if (first) {
            EXPECT_EQ(word->place.column, value.column) << text;
          }
          end = word->place.end;
        }
        EXPECT_LT(end, next) << value.text;
      }
      EXPECT_EQ(word, pages[page].end()) << "nothing else on page " << page + 1;
    }
  }
}

// The health insurer's invoice asks for the firm's letterhead paper on the
// line printer and prints nothing of the letterhead over it: every value
// whole where the invoice puts it, nothing above the insurer's address.
TEST_F(LongValues, OnTheLinePrintersLetterheadPaperTheInvoicePrintsNothingOfTheLetterhead) {
  std::string asked;
  keys().type("  4711").press(key::Enter).type("aok").press(key::Enter).press(key::PgDn, 2).type("j");
  keys().look([&] { asked = row(11); }).hesitate().press(key::Enter);
  run([] { FOKK(); });
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(asked, "Bitte BRIEFPAPIER in den Drucker einlegen ...ENTER");
  const std::vector<testing::Sheet> printed = sheets();
  ASSERT_EQ(printed.size(), 1u);
  for (std::size_t row = 0; row < 8; ++row) EXPECT_EQ(printed[0].at(row), "") << row;
  EXPECT_EQ(printed[0].at(8), sheetOf({{8, 8, "AOK Niedersachsen"}}).at(8));
  EXPECT_EQ(printed[0].at(19),
            sheetOf({{19, 8, "Sterbefall: Friedrich-Wilhelm-Maximilian Schulte-Brinkmann-Hohenstein"}}).at(19));
  for (const testing::Sheet& sheet : printed)
    for (const std::string& line : sheet) EXPECT_EQ(line.find("Beerdigungsinstitut"), std::string::npos) << line;
}

// On plain paper the page names the firm in text: its details at the head,
// its name, street and town in one line above the address, each word whole
// on the page and the sender line within the columns of the page's grid.
TEST_F(LongValues, OnPlainPaperThePageNamesTheWholeFirmWithinItsColumns) {
  setSettings({{"DFILE3", "-"}});
  printToPdf();
  keys().type("  4711").press(key::Enter).type("aok").press(key::Enter).press(key::PgDn, 2).type("j");
  keys().hesitate().press(key::Enter);
  run([] { FOKK(); },
      [] {
        print::setValue("cLPT", "LPTA");
        print::setGeometry({100, 150, 50, 25});
      });
  EXPECT_TRUE(keys().scriptDone());
  const std::filesystem::path pdf = pdfFolder() / "print-0001.pdf";
  EXPECT_EQ(testing::wordsOffPage(pdf), std::vector<std::string>());
  EXPECT_EQ(testing::wordsSmallerThan(pdf, 8), std::vector<std::string>());
  const std::vector<std::vector<Word>> pages = pdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  std::istringstream sender(
      rt::cp850ToUtf8("Beerdigungsinstitut Schulte-Brinkmann & Söhne GmbH "
                      "Maximilian-Kolbe-Allee 117 b 37412 Quellbrunn-Hohenweiler"_cp850));
  for (std::string word; sender >> word;) {
    // In the head, and in the sender line right above the address.
    const auto above = std::ranges::count_if(pages[0], [&](const Word& on) {
      return on.text == word && on.place.row == 7 && on.place.column >= 8 && on.place.end <= 80;
    });
    EXPECT_EQ(above, 1) << word;
    EXPECT_GE(std::ranges::count_if(pages[0], [&](const Word& on) { return on.text == word; }), 2) << word;
  }
}

}  // namespace
}  // namespace forms

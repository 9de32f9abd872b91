/*
 * Checks the article list, the inventory, the reorder list and the list of stock receipts line by
 * line. The fixtures put a few records into the tables, queue the output choice and any group, run
 * the report and hand back its sheets with trailing blanks removed. The expected rows are built
 * with columns(), which places texts at given columns, and number(), which gives width and
 * decimals. Screen tests capture the pages from within the key script instead, and one test reads
 * the positions of words in a PDF.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "print/print_values.h"
#include "reports/internal/formats.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/os/command_output_testing.h"
#include "rt/printer/printer_testing.h"
#include "rt/printer/system_printers.h"

namespace reports {
namespace {

namespace key = rt::console::key;
using namespace rt::literals;
using testing::columns;

// Four articles in two groups, S and U, with stocks above, at and below what the lists look for,
// shared by the tests of the three article lists.
class StockLists : public testing::ReportTest {
 protected:
  StockLists() {
    // Prices and turnover are the same for all four, so totals are easy to follow: two articles a
    // group at 75 make 150, both groups 300. EK_PREIS differs from EK_PREISEU, so a list that took
    // the wrong one would print 1.00 instead of 10.00.
    const auto article = [](const char* number, const char* group, const char* kind, double stock, double minimum) {
      return tables::Record{{"ART_LEI", number},    {"KENNZ", group},     {"AUSG", kind},       {"BESTAND", stock},
                            {"MIND_BEST", minimum}, {"EK_PREISEU", 10.0}, {"VK_PREISEU", 25.0}, {"MGJAHR", 3.0},
                            {"UMSATZEU", 75.0},     {"LIEF", "L1"},       {"LIEFBEZ", "Typ 7"}, {"EK_PREIS", 1.0}};
    };
    // The stock of 5 is above the minimum of 2, which keeps this article off the reorder list. It
    // is the only one with a second text line and a date of last receipt.
    tables::Record oak = article("S1", "S", "1", 5, 2);
    oak.insert(oak.end(),
               {{"BEZ", "Sarg Eiche"}, {"BEZ2", "Innenausstattung"}, {"LEING", rt::Date::fromYmd(2024, 2, 1)}});
    tables::Record pine = article("S2", "S", "1", 0, 0);
    pine.push_back({"BEZ", "Sarg Kiefer"});
    // Stock and minimum are both 2, the edge at which an article is still reordered. BEZ and BEZF1
    // differ, so the lists show which of the two they print.
    tables::Record urn = article("U1", "U", "2", 2, 2);
    urn.insert(urn.end(), {{"BEZ", "Urne"}, {"BEZF1", "Urne Keramik"}, {"BEZF2", "blau glasiert"}});
    tables::Record other = article("U2", "U", "3", 3, 2);
    other.insert(other.end(), {{"BEZ", "Sonstiges"}, {"BEZF1", "Sonstiges fremd"}, {"BEZF2", "nicht gezeigt"}});
    // Appended out of order on purpose for the checks: the lists must bring S1, S2, U1 and U2 into
    // sequence themselves.
    append("art", {urn, oak, other, pine});
  }

  // A group typed, or nothing for a list that asks none.
  std::vector<Lines> printed(void (*report)(), const std::optional<std::string>& group = std::string()) {
    loadSettings();
    keys().type("2");
    // Three cases: no value for a list that asks no group, an empty one for all groups, confirmed
    // with Enter, and a letter, which needs no Enter after it.
    if (group) keys().hesitate().type(*group);
    if (group && group->empty()) keys().press(key::Enter);
    report();
    EXPECT_TRUE(keys().scriptDone());
    rt::db::closeAll();
    // The local variable already hides the member function of the same name here, so the call
    // needs this->.
    std::vector<Lines> sheets = this->sheets();
    // sheets() also returns what earlier calls in the same test printed. Those are cut off, and
    // the count then grows by the new ones, so a second call gets only its own sheets.
    sheets.erase(sheets.begin(), sheets.begin() + static_cast<long>(sheetsBefore_));
    sheetsBefore_ += sheets.size();
    for (Lines& sheet : sheets)
      for (std::string& line : sheet) line = rt::trimRight(line);
    return sheets;
  }

  // How many sheets the earlier calls of printed() have already handed out.
  std::size_t sheetsBefore_ = 0;
};

TEST_F(StockLists, TheArticleListGivesEachGroupItsPagesAndTotal) {
  const std::vector<Lines> sheets = printed(DRART1);
  ASSERT_EQ(sheets.size(), 2u);
  const std::string separator = std::string(79, '-');
  // Compared as a whole, so that an extra or missing row fails too. S1 takes three rows because it
  // has a second text; S2 has none and takes two. Without a date of receipt only the two points of
  // the date remain.
  const Lines expectedFirst = {
      "",
      columns({{1, "15.03.2024"}, {56, "Seite   1"}}),
      columns({{20, "Artikel- und Leistungsliste"}}),
      columns({{20, std::string(27, '=')}}),
      "",
      columns({{0, "G"}, {2, "Nr"}, {9, "Bezeichnung"}, {55, "Lief/Lief-Bez"}}),
      columns({{9, " EK-EUR"},
               {17, " VK-EUR"},
               {25, "MgJa"},
               {30, "  Umsatz"},
               {39, "Best"},
               {44, "Mind"},
               {55, "letz.Eingang"}}),
      separator,
      columns({{0, "S"}, {2, "S1"}, {9, "Sarg Eiche"}, {55, "L1"}, {61, "Typ 7"}}),
      columns({{9, "Innenausstattung"}}),
      columns({{9, number(10, 7, 2)},
               {17, number(25, 7, 2)},
               {25, number(3, 4)},
               {30, number(75, 8, 2)},
               {39, number(5, 4)},
               {44, number(2, 4)},
               {55, "01.02.2024"}}),
      separator,
      columns({{0, "S"}, {2, "S2"}, {9, "Sarg Kiefer"}, {55, "L1"}, {61, "Typ 7"}}),
      columns({{9, number(10, 7, 2)},
               {17, number(25, 7, 2)},
               {25, number(3, 4)},
               {30, number(75, 8, 2)},
               {39, number(0, 4)},
               {44, number(0, 4)},
               {55, "  .  ."}}),
      separator,
      "",
      columns({{1, "Summe A/L - EUR"}, {29, number(150, 9, 2)}}),
  };
  EXPECT_EQ(sheets[0], expectedFirst);
  EXPECT_EQ(sheets[1].at(1), columns({{1, "15.03.2024"}, {56, "Seite   2"}}));
  EXPECT_EQ(sheets[1].at(8), columns({{0, "U"}, {2, "U1"}, {9, "Urne Keramik"}, {55, "L1"}, {61, "Typ 7"}}));
  EXPECT_EQ(sheets[1].at(9), columns({{9, "blau glasiert"}}));
  // U2 carries a BEZF2 text, yet the row after its name already holds the prices: with "3" in AUSG
  // the second text is left out.
  EXPECT_EQ(sheets[1].at(12), columns({{0, "U"}, {2, "U2"}, {9, "Sonstiges fremd"}, {55, "L1"}, {61, "Typ 7"}}));
  // Cut after the first price, which ends at 9 + 7 = 16.
  EXPECT_EQ(sheets[1].at(13).substr(0, 16), columns({{9, number(10, 7, 2)}}));
  EXPECT_EQ(sheets[1].at(16), columns({{1, "Summe A/L - EUR"}, {29, number(150, 9, 2)}}));
  EXPECT_EQ(sheets[1].at(18), columns({{1, "Summe GES - EUR"}, {29, number(300, 9, 2)}}));
  // Row 18 with the grand total is the last one: nothing may follow it.
  EXPECT_EQ(sheets[1].size(), 19u);
  EXPECT_FALSE(anyFile("xtemp3"));
}

// The value is stock times purchase price: 5 x 10 = 50 for S1 and 0 for S2, then 20 and 30 for U1
// and U2. Each group thus comes to 50 and the list to 100. The rule below the title has 14 signs
// on the first page and 20 on the page a new group opens.
TEST_F(StockLists, TheInventoryValuesTheStockAndMarksAGroupsPageWithALongerRule) {
  const std::vector<Lines> sheets = printed(DRARTIN);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].at(2), columns({{20, "Inventur-Liste / EUR"}}));
  EXPECT_EQ(sheets[0].at(3), columns({{20, std::string(14, '=')}}));
  EXPECT_EQ(sheets[0].at(5),
            columns({{0, "G"}, {2, "Nr"}, {9, "Bezeichnung"}, {55, " EK-EUR"}, {64, "Best"}, {74, "Wert"}}));
  EXPECT_EQ(sheets[0].at(7), columns({{0, "S"},
                                      {2, "S1"},
                                      {9, "Sarg Eiche"},
                                      {55, number(10, 7, 2)},
                                      {64, number(5, 4)},
                                      {70, number(50, 8, 2)}}));
  EXPECT_EQ(sheets[0].at(8), "");
  // The cut at column 13 takes in only the first four letters of the name, so the columns to its
  // right are not checked here.
  EXPECT_EQ(sheets[0].at(9).substr(0, 13), columns({{0, "S"}, {2, "S2"}, {9, "Sarg"}}));
  EXPECT_EQ(sheets[0].at(12), columns({{1, "Summe A/L - EUR"}, {70, number(50, 8, 2)}}));
  EXPECT_EQ(sheets[1].at(3), columns({{20, std::string(20, '=')}}));
  EXPECT_EQ(sheets[1].at(7).substr(0, 13), columns({{0, "U"}, {2, "U1"}, {9, "Urne"}}));
  EXPECT_EQ(sheets[1].back(), columns({{1, "Summe GES - EUR"}, {70, number(100, 8, 2)}}));
  EXPECT_FALSE(anyFile("xtemp4"));
}

// The small "u" finds group U, and with one group both totals are the same 150. The unknown "X"
// lists nothing: the totals are printed as zero without a head above them, and the script holds no
// key for a pause.
TEST_F(StockLists, OneGroupOrAnUnknownOne) {
  const std::vector<Lines> urns = printed(DRART1, "u");
  ASSERT_EQ(urns.size(), 1u);
  EXPECT_EQ(urns[0].at(16), columns({{1, "Summe A/L - EUR"}, {29, number(150, 9, 2)}}));
  EXPECT_EQ(urns[0].at(18), columns({{1, "Summe GES - EUR"}, {29, number(150, 9, 2)}}));
  EXPECT_EQ(printed(DRART1, "X").at(0), (Lines{"", "", "", columns({{1, "Summe A/L - EUR"}, {29, number(0, 9, 2)}}), "",
                                               columns({{1, "Summe GES - EUR"}, {29, number(0, 9, 2)}})}));
}

// An article's text stands where its Rech-Gruppe keeps it, or else in the
// other text: both lists name an own service whose text was typed as a
// bought-in one, and a bought-in service with only an invoice text.
TEST_F(StockLists, BothListsNameAnArticleWhoseTextStandsInTheOtherField) {
  // F1 has "1" in AUSG but its text only in BEZF1 and BEZF2; F2 has "2" but its text only in BEZ.
  // Each list must therefore turn to the other field.
  append("art", {{{"ART_LEI", "F1"},
                  {"KENNZ", "F"},
                  {"AUSG", "1"},
                  {"BEZF1", "Trauerfeier"},
                  {"BEZF2", "mit Orgelmusik"},
                  {"BESTAND", 1.0}},
                 {{"ART_LEI", "F2"}, {"KENNZ", "F"}, {"AUSG", "2"}, {"BEZ", "Kerzen"}, {"BESTAND", 1.0}}});
  const Lines list = printed(DRART1, "f").at(0);
  // The cuts end with the name, 9 + 11 = 20 for "Trauerfeier" and 9 + 6 = 15 for "Kerzen", and
  // leave the columns behind it unchecked.
  EXPECT_EQ(list.at(8).substr(0, 20), columns({{0, "F"}, {2, "F1"}, {9, "Trauerfeier"}}));
  EXPECT_EQ(list.at(9), columns({{9, "mit Orgelmusik"}}));
  EXPECT_EQ(list.at(12).substr(0, 15), columns({{0, "F"}, {2, "F2"}, {9, "Kerzen"}}));
  const Lines inventory = printed(DRARTIN, "f").at(0);
  EXPECT_EQ(inventory.at(7).substr(0, 20), columns({{0, "F"}, {2, "F1"}, {9, "Trauerfeier"}}));
  // The inventory gives an article two rows and no second text, so F2 follows on row 9, not on row
  // 12 as above.
  EXPECT_EQ(inventory.at(9).substr(0, 15), columns({{0, "F"}, {2, "F2"}, {9, "Kerzen"}}));
}

// Each article takes four rows: name, second text, figures and rule. Four of them run from row 8
// to row 23, the last before the prompt, so the totals have to open a second page. The turnover of
// 1.00 each adds up to 4.00.
TEST_F(StockLists, OnTheScreenAGroupTotalBelowTheLastRowGoesOnTheNextPage) {
  std::vector<tables::Record> articles;
  for (int n = 1; n <= 4; ++n)
    articles.push_back({{"ART_LEI", "K" + std::to_string(n)},
                        {"KENNZ", "K"},
                        {"AUSG", "2"},
                        {"BEZF1", "Kranz"},
                        {"BEZF2", "mit Schleife"},
                        {"UMSATZEU", 1.0}});
  append("art", articles);
  std::vector<std::string> secondPage;
  // The first Enter answers the page prompt, so the look after it sees the second page; the last
  // Enter ends the list.
  keys()
      .type("1")
      .hesitate()
      .type("k")
      .hesitate()
      .press(key::Enter)
      .look([&] { secondPage = screen(); })
      .press(key::Enter);
  DRART1();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(secondPage.at(1).substr(56), "Seite   2");
  EXPECT_EQ(secondPage.at(9), columns({{1, "Summe A/L - EUR"}, {29, number(4, 9, 2)}}));
  EXPECT_EQ(secondPage.at(11), columns({{1, "Summe GES - EUR"}, {29, number(4, 9, 2)}}));
}

// A supplier's code fills its six columns and its designation its nineteen
// up to the last column, each whole on the line printer and on the page; a
// designation that would touch its code stands below it.
TEST_F(StockLists, TheSupplierAndItsDesignationStandWholeOnBothPrinters) {
  // In code page 850 each character is one byte, so the text has 19 bytes and fills columns 61 to
  // 79. In UTF-8 its two umlauts would make it 21.
  const std::string designation(std::string_view("Gärtnerei Wolff-Süz"_cp850));
  append("art", {{{"ART_LEI", "G1"},
                  {"KENNZ", "G"},
                  {"AUSG", "2"},
                  {"BEZF1", "Gesteck"},
                  {"LIEF", "WOLF1"},
                  {"LIEFBEZ", designation}},
                 {{"ART_LEI", "G2"},
                  {"KENNZ", "G"},
                  {"AUSG", "2"},
                  {"BEZF1", "Kranz"},
                  {"LIEF", "WOLF01"},
                  {"LIEFBEZ", designation}}});
  const Lines list = printed(DRART1, "g").at(0);
  // "WOLF1" ends at column 59 and leaves a blank before the designation. "WOLF01" reaches column
  // 60 and would touch it, so there the designation moves to the next row.
  EXPECT_EQ(list.at(8), columns({{0, "G"}, {2, "G1"}, {9, "Gesteck"}, {55, "WOLF1"}, {61, "Gärtnerei Wolff-Süz"}}));
  EXPECT_EQ(list.at(11), columns({{0, "G"}, {2, "G2"}, {9, "Kranz"}, {55, "WOLF01"}}));
  EXPECT_EQ(list.at(12), columns({{61, "Gärtnerei Wolff-Süz"}}));

  // The same list again, now through the page printer into a PDF. It leaves no sheets in the
  // recorder, so the report is run directly and not through printed().
  rt::printer::ensureGuiApplication();
  const rt::printer::PrintersScope system(std::make_shared<rt::printer::SystemPrinters>());
  const std::filesystem::path folder = root_.path() / "Ausdrucke";
  std::ofstream(root_.path() / "printer.conf") << "PDF=" << folder.string() << "\n";
  print::setValue("cLPT", "LPTA");
  keys().type("2").hesitate().type("g");
  DRART1();
  EXPECT_TRUE(keys().scriptDone());
  rt::db::closeAll();
  // With -bbox pdftotext writes the page size and, for each word, its text and the edges of its
  // box.
  const std::string boxes =
      rt::os::testing::commandOutput("pdftotext -bbox '" + (folder / "print-0001.pdf").string() + "' -");
  // The 13 skips the searched text itself, and stod stops at the closing quote.
  const double width = std::stod(boxes.substr(boxes.find("<page width=\"") + 13));
  int whole = 0;
  // The increment steps past the start of the current match; without it find would return the same
  // word for ever.
  for (std::size_t at = 0; (at = boxes.find("<word xMin=\"", at)) != std::string::npos; ++at) {
    const std::size_t text = boxes.find('>', at) + 1;
    const std::string word = boxes.substr(text, boxes.find('<', text) - text);
    // A right edge beyond the page width means that the word is cut off on paper.
    EXPECT_LE(std::stod(boxes.substr(boxes.find("xMax=\"", at) + 6)), width) << word;
    // Adds one when the word came out complete. The blank splits the designation into two words,
    // and this is its second; two articles carry it, so 2 are expected.
    whole += word == "Wolff-Süz";
  }
  EXPECT_EQ(whole, 2) << boxes;
}

// At or below the minimum are S2 with 0 of 0 and U1 with 2 of 2; S1 with 5 of 2 and U2 with 3 of 2
// stay out. The rows are compared to the end of the sheet, so a further article would fail the
// test. U1 appears here with its BEZ text.
TEST_F(StockLists, TheReorderListHoldsTheArticlesAtOrBelowTheirMinimum) {
  const Lines sheet = printed(DRBLL, std::nullopt).at(0);
  EXPECT_EQ(sheet.at(2), columns({{20, "Bestell-Liste"}}));
  EXPECT_EQ(Lines(sheet.begin() + 7, sheet.end()),
            (Lines{columns({{1, "S"}, {4, "S2"}, {12, "Sarg Kiefer"}, {55, "   0"}, {62, "   0"}}),
                   columns({{12, "L1      Typ 7"}}), columns({{1, std::string(70, '-')}}),
                   columns({{1, "U"}, {4, "U1"}, {12, "Urne"}, {55, "   2"}, {62, "   2"}}),
                   columns({{12, "L1      Typ 7"}})}));
}

// For the list of stock receipts, which asks for no group: the output choice is its only key on
// paper.
class StockReceipts : public testing::ReportTest {
 protected:
  Lines printed() {
    loadSettings();
    keys().type("2");
    DRLZU();
    EXPECT_TRUE(keys().scriptDone());
    rt::db::closeAll();
    // Takes the last sheet only, so it suits lists that fit on one.
    Lines lines = sheets().back();
    for (std::string& line : lines) line = rt::trimRight(line);
    return lines;
  }
};

// The receipts are appended in mixed order and must come out by article and then by date. A1
// received 5 + 3 = 8 and sold 6, which leaves 2; B2 also received 8 but sold 10, and the -2 is
// printed as it is. The double rule stands between the articles, not after the last.
TEST_F(StockReceipts, CloseEachArticleWithItsReceiptsSalesAndComputedStock) {
  append("art", {{{"ART_LEI", "A1"}, {"BEZ", "Sarg"}, {"MGJAHR", 6.0}},
                 {{"ART_LEI", "B2"}, {"BEZ", "Urne"}, {"MGJAHR", 10.0}}});
  const auto receipt = [](const char* number, int year, int month, double quantity) {
    return tables::Record{
        {"ART_LEI", number}, {"DATUM", rt::Date::fromYmd(year, month, 2)}, {"ANZ", quantity}, {"EKPEU", 12.5}};
  };
  append("lzu",
         {receipt("B2", 2023, 11, 3), receipt("A1", 2024, 1, 3), receipt("A1", 2023, 3, 5), receipt("B2", 2023, 3, 5)});
  const Lines lines = printed();
  EXPECT_EQ(lines.at(5), columns({{1, "Art-Nr"}, {8, "Bezeichnung"}, {55, "Datum"}, {66, "Anz"}, {74, "EK-EUR"}}));
  const auto closing = [](const char* caption, double value) {
    return columns({{1, caption}, {64, number(value, 4)}});
  };
  EXPECT_EQ(Lines(lines.begin() + 7, lines.end()),
            (Lines{columns({{1, "A1"}, {8, "Sarg"}, {55, "02.03.2023"}, {66, "  5"}, {72, "  12.50"}}),
                   columns({{1, "A1"}, {8, "Sarg"}, {55, "02.01.2024"}, {66, "  3"}, {72, "  12.50"}}), "",
                   closing("Summe Lagerzugang", 8), closing("Summe Jahres-Verkauf", 6),
                   closing("Errechneter Bestand ( Lagerzug - J-Verk )", 2), columns({{1, std::string(78, '=')}}), "",
                   columns({{1, "B2"}, {8, "Urne"}, {55, "02.03.2023"}, {66, "  5"}, {72, "  12.50"}}),
                   columns({{1, "B2"}, {8, "Urne"}, {55, "02.11.2023"}, {66, "  3"}, {72, "  12.50"}}), "",
                   closing("Summe Lagerzugang", 8), closing("Summe Jahres-Verkauf", 10),
                   closing("Errechneter Bestand ( Lagerzug - J-Verk )", -2)}));
  EXPECT_FALSE(anyFile("xtemp7"));
}

TEST_F(StockReceipts, OnTheScreenTheRuleBelowTheLastRowGoesOnTheNextPage) {
  std::vector<tables::Record> receipts;
  // The day runs from 1 to 14 while month % 12 + 1 stays within 1 to 12, so each date is valid and
  // none occurs twice.
  for (int month = 1; month <= 14; ++month)
    receipts.push_back({{"ART_LEI", "A1"}, {"DATUM", rt::Date::fromYmd(2023, month % 12 + 1, month)}, {"ANZ", 1.0}});
  receipts.push_back({{"ART_LEI", "B2"}, {"DATUM", rt::Date::fromYmd(2023, 5, 5)}, {"ANZ", 2.0}});
  append("lzu", receipts);
  std::vector<std::string> first;
  std::vector<std::string> second;
  // Both looks come before the Enter that leaves their page, so each captures its page complete.
  keys().type("1").hesitate().look([&] { first = screen(); }).press(key::Enter).look([&] { second = screen(); });
  keys().press(key::Enter);
  DRLZU();
  EXPECT_TRUE(keys().scriptDone());
  // Fourteen receipts fill rows 7 to 20, a blank row and two closing lines follow, and row 23 is
  // full. The computed stock and the rule go on at rows 7 and 8 of the next page. The article
  // table is empty, so sales are 0 and the stock is 14.
  EXPECT_EQ(first.at(23), columns({{1, "Summe Jahres-Verkauf"}, {64, number(0, 4)}}));
  EXPECT_EQ(first.at(24), " Weiter mit ENTER ... / F10 = zurück zur Übersicht");
  EXPECT_EQ(second.at(1).substr(56), "Seite   2");
  EXPECT_EQ(second.at(7), columns({{1, "Errechneter Bestand ( Lagerzug - J-Verk )"}, {64, number(14, 4)}}));
  EXPECT_EQ(second.at(8), columns({{1, std::string(78, '=')}}));
  EXPECT_TRUE(second.at(10).starts_with(" B2")) << second.at(10);
}

// With no receipts there is neither head nor rule, but the three closing lines still appear, with
// zeros, from row 3 on.
TEST_F(StockReceipts, AnEmptyTableGivesTheClosingLinesAtTheTop) {
  const auto closing = [](const char* caption) { return columns({{1, caption}, {64, number(0, 4)}}); };
  EXPECT_EQ(printed(), (Lines{"", "", "", closing("Summe Lagerzugang"), closing("Summe Jahres-Verkauf"),
                              closing("Errechneter Bestand ( Lagerzug - J-Verk )")}));
}

}  // namespace
}  // namespace reports

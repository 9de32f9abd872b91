// The laptop run's appliers of lines: order-line blocks replace their
// section, insurance lines are merged by case and slot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "exchange/exchange_testing.h"

namespace exchange {
namespace {

using Strings = std::vector<std::string>;
using testing::flag;
using testing::LaptopTest;

constexpr std::string_view kLaptop = LaptopTest::kLaptop;
constexpr std::string_view kOffice = LaptopTest::kOffice;
const Strings kLineFields = {"AUFTRNR", "ZEILE", "BEZEICH", "RN"};

tables::Record line(int number, const char* section, const char* zeile, const char* text) {
  return {{"AUFTRNR", number}, {"RN", section}, {"ZEILE", zeile}, {"BEZEICH", text}};
}

// The laptop saves a line of case 4711 in section 2.
void save(LaptopTest& t, const char* zeile, const char* text) { t.saveNew(3, line(4711, "2", zeile, text)); }

// A triple of a new line of case 4711 in section 2, as the recorder leaves it, flagged.
std::vector<tables::Record> triple(const char* zeile, const char* text, const std::string& flags) {
  // The before image has neither line number nor text, because the line did not exist before.
  tables::Record before = {{"AUFTRNR", 4711}, {"RN", "2"}, {"TTFLAG", flags}};
  tables::Record after = line(4711, "2", zeile, text);
  after.emplace_back("TTFLAG", flags);
  // In a new line every field is a change, so the difference image equals the after image.
  return {before, after, after};
}

// One scenario: arrange fills the two sides, keys are typed at the run's questions (empty where it
// asks nothing), and the remaining members say what must be there afterwards.
struct Block {
  const char* name;
  std::function<void(LaptopTest&)> arrange;
  const char* keys;
  Strings office;  // the office's lines afterwards
  Strings laptop;  // the laptop's
  int copies;      // triples in the office's tracking table
};

const Block kBlocks[] = {
    {"ABlockReplacesItsSectionAlsoTheOfficesOwnLinesAndNoOtherSection",
     [](LaptopTest& t) {
       t.put(kOffice, "auftr",
             {line(4711, "1", "1", "Bleibt"), line(4711, "2", "1", "Alt"), line(4711, "2", "9", "Nur im Buero"),
              line(4712, "2", "1", "Anderer Fall")});
       t.onLaptop();
       save(t, "1", "Sarg");
       save(t, "2", "Urne");
       save(t, "3", "Kranz");
     },
     "",
     {"4711|1|Bleibt|1", "4711|1|Sarg|2", "4711|2|Urne|2", "4711|3|Kranz|2", "4712|1|Anderer Fall|2"},
     {"4711|1|Sarg|2", "4711|2|Urne|2", "4711|3|Kranz|2"},
     3},
    {"TwoSavesOfASectionLeaveTheLastOne",
     [](LaptopTest& t) {
       t.onLaptop();
       save(t, "1", "Sarg");
       save(t, "2", "Urne");
       save(t, "3", "Kranz");
       // The line numbers now run 1, 2, 3, 1, 2. The fall from 3 to 1 begins a second block, whose
       // two lines replace all three of the first: the office loses Kranz, while the laptop keeps
       // it.
       t.save(3, 1, {{"BEZEICH", "Sarg 2"}});
       t.save(3, 2, {{"BEZEICH", "Urne 2"}});
     },
     "",
     {"4711|1|Sarg 2|2", "4711|2|Urne 2|2"},
     {"4711|1|Sarg 2|2", "4711|2|Urne 2|2", "4711|3|Kranz|2"},
     5},
    {"ALineNumberThatDoesNotRiseBeginsANewBlock",
     [](LaptopTest& t) {
       t.onLaptop();
       save(t, "2", "Urne");
       // The line numbers run 2, 2. If an equal number continued the block, the office would end
       // up with both Urne and Urne 2.
       t.save(3, 1, {{"BEZEICH", "Urne 2"}});
     },
     "",
     {"4711|2|Urne 2|2"},
     {"4711|2|Urne 2|2"},
     2},
    {"ARenumberedCaseTakesItsLinesOfEverySectionToItsNewNumber",
     [](LaptopTest& t) {
       // The office has a case 1200 of its own, so the laptop's new 1200 gets the number 1350 from
       // the typed keys.
       t.put(kOffice, "best", {{{"AUFTRNR", 1200}, {"NAME", "Buero"}}});
       // Stays, because the section to be replaced is sought under 1350, not 1200.
       t.put(kOffice, "auftr", {line(1200, "1", "1", "Fremd")});
       t.onLaptop();
       t.saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
       t.saveNew(3, line(1200, "1", "1", "Sarg"));
       t.saveNew(3, line(1200, "1", "2", "Urne"));
       // Another section is another block, replayed separately; it too has to pick up the accepted
       // number.
       t.saveNew(3, line(1200, "2", "1", "Auslage"));
     },
     "\rn1350\r",
     {"1200|1|Fremd|1", "1350|1|Sarg|1", "1350|2|Urne|1", "1350|1|Auslage|2"},
     {"1350|1|Sarg|1", "1350|2|Urne|1", "1350|1|Auslage|2"},
     3},
    {"ABlockBrokenOffAfterItsFirstLineIsSentWhole",
     [](LaptopTest& t) {
       // The state after a break: Sarg has arrived and its triple is marked 1, Urne is still at 0.
       // Both are sent again, and Sarg must not appear twice, which the deletion of the section
       // before the append ensures.
       t.put(kOffice, "auftr", {line(4711, "2", "1", "Sarg")});
       t.put(kLaptop, "auftr", {line(4711, "2", "1", "Sarg"), line(4711, "2", "2", "Urne")});
       // The triples are put in directly so that each can start with a flag of its own.
       for (const auto& [zeile, text, sent] : {std::tuple{"1", "Sarg", '1'}, {"2", "Urne", '0'}})
         t.put(kLaptop, "tauftr", triple(zeile, text, flag({{10, sent}})));
     },
     "",
     {"4711|1|Sarg|2", "4711|2|Urne|2"},
     {"4711|1|Sarg|2", "4711|2|Urne|2"},
     2},
    {"ABlockSentWholeIsPassedOver",
     [](LaptopTest& t) {
       // The office starts empty and has to stay empty, tracking included: a block marked
       // throughout writes nothing.
       t.put(kLaptop, "auftr", {line(4711, "2", "1", "Sarg"), line(4711, "2", "2", "Urne")});
       for (const auto& [zeile, text] : {std::pair{"1", "Sarg"}, {"2", "Urne"}})
         t.put(kLaptop, "tauftr", triple(zeile, text, flag({{10, '1'}})));
     },
     "",
     {},
     {"4711|1|Sarg|2", "4711|2|Urne|2"},
     0},
};

class BlockTest : public LaptopTest, public ::testing::WithParamInterface<Block> {};

TEST_P(BlockTest, ReplacesTheOfficesLinesOfItsCaseAndSection) {
  const Block& block = GetParam();
  block.arrange(*this);
  console_.type(block.keys);
  runLaptop();
  // Keys left over would mean that an expected question was not asked.
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kOffice, "auftr", kLineFields), block.office);
  EXPECT_EQ(rows(kLaptop, "auftr", kLineFields), block.laptop);
  // Each triple is three records, so five copied triples make 15.
  EXPECT_EQ(rows(kOffice, "tauftr").size(), 3u * block.copies);
  // Position 10 must be 1 in every tracking record, in the laptop's originals as well as the
  // office's copies.
  for (std::string_view side : {kLaptop, kOffice})
    for (const std::string& tracked : rows(side, "tauftr", {"TTFLAG"}))
      EXPECT_EQ(tracked, rt::trimRight(flag({{10, '1'}}))) << side;
  // The copies carry the office's case number.
  for (const std::string& number : rows(kOffice, "tauftr", {"AUFTRNR"})) EXPECT_NE(number, "1200");
}

// The scenario names become test names; GoogleTest wants them unique and without blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(, BlockTest, ::testing::ValuesIn(kBlocks),
                         [](const auto& info) { return std::string(info.param.name); });

const Strings kInsuranceFields = {"AUFTRNR", "NAME1", "BEZ_AM", "UEB1", "BB"};

struct InsuranceLine {
  const char* name;
  std::function<void(LaptopTest&)> arrange;
  const char* keys;
  Strings office;  // the office's lines afterwards
  // Each triple is listed as its before, after and difference image, in that order.
  Strings copies;  // the office's tracking records: AUFTRNR, BEZ_AM, UEB1, TTFLAG
};

const tables::Record kLine = {{"AUFTRNR", 4711}, {"BB", " 3"}, {"NAME1", "Kasse"}};

const InsuranceLine kInsuranceLines[] = {
    {"ALineTheOfficeLacksIsAppendedWhole",
     [](LaptopTest& t) {
       t.onLaptop();
       // The before image shows an empty UEB1; the after and the difference image both carry
       // Schreiben, as the whole line is new.
       t.saveNew(2, {{"AUFTRNR", 4711}, {"BB", "03"}, {"NAME1", "Kasse"}, {"UEB1", "Schreiben"}});
     },
     "",
     {"4711|Kasse||Schreiben|03"},
     {"4711|||         1", "4711||Schreiben|         1", "4711||Schreiben|         1"}},
    {"ASlotWithABlankFindsTheOnesWithAZeroAndTakesOnlyTheChangedField",
     [](LaptopTest& t) {
       // Office and laptop spell the slot differently, "03" and " 3", but both are 3 as numbers.
       // The office's line ends with the laptop's spelling and keeps Im Buero, since the laptop
       // never changed UEB1.
       t.put(kOffice, "vv", {{{"AUFTRNR", 4711}, {"BB", "03"}, {"NAME1", "Kasse"}, {"UEB1", "Im Buero"}}});
       t.put(kLaptop, "vv", {kLine});
       t.onLaptop();
       t.save(2, 1, {{"BEZ_AM", rt::Date::fromYmd(2024, 3, 1)}});
     },
     "",
     {"4711|Kasse|20240301|Im Buero| 3"},
     {"4711|||         1", "4711|20240301||         1", "4711|20240301||         1"}},
    {"TheOfficesPendingTripleOfTheLineTakesTheLaptopsChange",
     [](LaptopTest& t) {
       t.put(kOffice, "vv", {kLine});
       t.put(kLaptop, "vv", {kLine});
       t.inOffice();
       // Leaves a triple in the office's tracking table with 0 at position 14.
       t.save(2, 1, {{"UEB1", "Im Buero"}});
       t.onLaptop();
       // This change joins the office's triple instead of adding another: still three records,
       // both fields in the after and difference images, 1 at position 10 and the 0 at position 14
       // kept.
       t.save(2, 1, {{"BEZ_AM", rt::Date::fromYmd(2024, 3, 1)}});
     },
     "",
     {"4711|Kasse|20240301|Im Buero| 3"},
     {"4711|||         1   0", "4711|20240301|Im Buero|         1   0", "4711|20240301|Im Buero|         1   0"}},
    {"ATripleReceivedSomewhereIsPassedOver",
     [](LaptopTest& t) {
       t.put(kOffice, "vv", {kLine});
       t.put(kLaptop, "vv", {kLine});
       tables::Record received = kLine;
       // Case and slot match, but the 2 at position 16 rules this triple out for merging. The
       // laptop's change is appended as a second triple, so six records are expected and the first
       // three stay as they were.
       received.emplace_back("TTFLAG", flag({{16, '2'}}));
       t.put(kOffice, "tvv", {received, received, received});
       t.onLaptop();
       t.save(2, 1, {{"BEZ_AM", rt::Date::fromYmd(2024, 3, 1)}});
     },
     "",
     {"4711|Kasse|20240301|| 3"},
     {"4711|||               2", "4711|||               2", "4711|||               2", "4711|||         1",
      "4711|20240301||         1", "4711|20240301||         1"}},
    {"ARenumberedCaseTakesItsLine",
     [](LaptopTest& t) {
       t.put(kOffice, "best", {{{"AUFTRNR", 1200}, {"NAME", "Buero"}}});
       t.onLaptop();
       t.saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
       // The office has no line under 1350, so this one is appended whole, and all three copied
       // images carry 1350.
       t.saveNew(2, {{"AUFTRNR", 1200}, {"BB", " 1"}, {"NAME1", "Kasse"}});
     },
     "\rn1350\r",
     {"1350|Kasse||| 1"},
     {"1350|||         1", "1350|||         1", "1350|||         1"}},
};

class InsuranceLineTest : public LaptopTest, public ::testing::WithParamInterface<InsuranceLine> {};

TEST_P(InsuranceLineTest, MergesTheLaptopsChangeIntoTheOfficesLine) {
  const InsuranceLine& insurance = GetParam();
  insurance.arrange(*this);
  console_.type(insurance.keys);
  runLaptop();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kOffice, "vv", kInsuranceFields), insurance.office);
  EXPECT_EQ(rows(kOffice, "tvv", {"AUFTRNR", "BEZ_AM", "UEB1", "TTFLAG"}), insurance.copies);
  // The laptop's line follows its case to the office's number.
  for (const std::string& number : rows(kLaptop, "vv", {"AUFTRNR"})) EXPECT_NE(number, "1200");
}

INSTANTIATE_TEST_SUITE_P(, InsuranceLineTest, ::testing::ValuesIn(kInsuranceLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exchange

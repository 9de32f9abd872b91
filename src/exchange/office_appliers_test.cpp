/*
 * Runs each office-to-laptop applier on prepared tables and compares what both sides hold
 * afterwards. A Receipt names the table, the applier, a function that fills the files and the
 * expected results. The test arranges the files, sets cSystem, opens the four work areas with
 * openSides(), calls the applier, and closes everything before rows() reads the files back. The
 * flag constants give a triple its starting state; the expected flag strings show which triples
 * were marked.
 */
#include "exchange/office_appliers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/exchange_testing.h"
#include "exchange/replay.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "tables/catalogue.h"

namespace exchange {
namespace {

using rt::db::RecNo;
using Strings = std::vector<std::string>;
using testing::flag;
using testing::LaptopTest;

constexpr std::string_view kLaptop = LaptopTest::kLaptop;
constexpr std::string_view kOffice = LaptopTest::kOffice;
// A flag string holds one character per position: here nine blanks, then the 1.
const std::string kSent = flag({{10, '1'}});
const std::string kPending = flag({{10, '0'}});
// The 0 stands at position 14, so marking at position 10 leaves it alone: the result is nine
// blanks, 2, three blanks, 0.
const std::string kFromOffice = flag({{14, '0'}});

// A triple of a record as the recorder leaves it: the before image with the
// key, the after and the difference image with the fields.
std::vector<tables::Record> triple(const tables::Record& key, const tables::Record& fields, const std::string& flags) {
  tables::Record before = key;
  before.emplace_back("TTFLAG", flags);
  // The after image starts as a copy of the before image, so key and flag stand in all three
  // records and `fields` need not name them.
  tables::Record after = before;
  after.insert(after.end(), fields.begin(), fields.end());
  return {before, after, after};
}

tables::Record orderLine(const char* section, const char* zeile, const char* text) {
  return {{"AUFTRNR", 4711}, {"RN", section}, {"ZEILE", zeile}, {"BEZEICH", text}};
}

// One scenario: member is called once with nRecS and must return result, the first record of the
// last triple it handled. For a block of two triples from record 1 that is 4.
struct Receipt {
  const char* name;
  const char* table;
  RecNo (*member)(RecNo nRecS);
  std::function<void(LaptopTest&)> arrange;
  RecNo nRecS;
  RecNo result;
  Strings fields;
  Strings laptop;         // the laptop's records of the table afterwards
  Strings laptopTriples;  // the visible records of its tracking table: field 1 and TTFLAG
  Strings officeFlags;    // the TTFLAG of each record of the office's
};

const tables::Record kCase = {{"AUFTRNR", 4711}};

const Receipt kReceipts[] = {
    {"ACaseMissingOnTheLaptopIsAppended",
     "best",
     TTSzuC,
     [](LaptopTest& t) {
       // The laptop has no record with this key, so the after image is appended.
       t.put(kOffice, "tbest", triple(kCase, {{"NAME", "Meier"}}, kFromOffice));
     },
     1,
     1,
     {"AUFTRNR", "NAME"},
     {"4711|Meier"},
     {},
     {"         2   0", "         2   0", "         2   0"}},
    {"ACaseOnTheLaptopIsReplacedWholeAndLosesItsFirstSentTripleOnly",
     "best",
     TTSzuC,
     [](LaptopTest& t) {
       // The office's image has no VORNAME, so Laptop must disappear: the record is replaced
       // whole, not field by field.
       t.put(kLaptop, "best", {{{"AUFTRNR", 4711}, {"NAME", "Alt"}, {"VORNAME", "Laptop"}}});
       t.put(kLaptop, "tbest", triple(kCase, {{"NAME", "Alt"}}, kSent));
       // Records 4 to 6 of the laptop's tracking table. They are pending and stay, while the sent
       // triple in records 1 to 3 goes.
       t.put(kLaptop, "tbest", triple(kCase, {{"VORNAME", "Laptop"}}, kPending));
       t.put(kOffice, "tbest", triple(kCase, {{"NAME", "Meier"}}, kFromOffice));
     },
     1,
     1,
     {"AUFTRNR", "NAME", "VORNAME"},
     {"4711|Meier|"},
     {"4711|         0", "4711|         0", "4711|         0"},
     {"         2   0", "         2   0", "         2   0"}},
    {"WithoutASentTripleTheLaptopsTrackingStays",
     "best",
     TTSzuC,
     [](LaptopTest& t) {
       // The same case, but not sent yet, so there is nothing to drop and the unsent change
       // survives the receipt.
       t.put(kLaptop, "tbest", triple(kCase, {{"NAME", "Alt"}}, kPending));
       t.put(kOffice, "tbest", triple(kCase, {{"NAME", "Meier"}}, kFromOffice));
     },
     1,
     1,
     {"AUFTRNR", "NAME"},
     {"4711|Meier"},
     {"4711|         0", "4711|         0", "4711|         0"},
     {"         2   0", "         2   0", "         2   0"}},
    {"ATripleReceivedBeforeLeavesTheLaptopAlone",
     "best",
     TTSzuC,
     [](LaptopTest& t) {
       t.put(kOffice, "tbest", triple(kCase, {{"NAME", "Meier"}}, kFromOffice));
       // The call goes to record 4, where this triple starts. Its 2 stops the applier before it
       // writes, so the laptop stays empty, and the triple at record 1 keeps its 0.
       t.put(kOffice, "tbest", triple(kCase, {{"NAME", "Schulz"}}, flag({{10, '2'}})));
     },
     4,
     4,
     {"AUFTRNR", "NAME"},
     {},
     {},
     {"             0", "             0", "             0", "         2", "         2", "         2"}},
    {"AnAddressGoesByItsCode",
     "vers",
     TTSzuCv,
     [](LaptopTest& t) {
       // The key is text here and is sought as it stands, without being turned into a case key.
       t.put(kLaptop, "vers", {{{"VERSKZ", "AOK"}, {"NAME1", "Alt"}}});
       t.put(kLaptop, "tvers", triple({{"VERSKZ", "AOK"}}, {{"NAME1", "Alt"}}, kSent));
       t.put(kOffice, "tvers", triple({{"VERSKZ", "AOK"}}, {{"NAME1", "AOK Bayern"}}, kFromOffice));
     },
     1,
     1,
     {"VERSKZ", "NAME1"},
     {"AOK|AOK Bayern", "LEER|***gel\x94scht***"},  // the empty address, in CP850
     {},
     {"         2   0", "         2   0", "         2   0"}},
    {"AnInsuranceLineOfTheSameSlotIsOverwrittenAnotherAppended",
     "vv",
     TTSzuCvv,
     [](LaptopTest& t) {
       // "02" here and " 2" in the office's triple are the same slot, so the line is overwritten
       // and takes over the office's spelling.
       t.put(kLaptop, "vv", {{{"AUFTRNR", 4711}, {"BB", "02"}, {"NAME1", "Alt"}}});
       t.put(kLaptop, "tvv", triple({{"AUFTRNR", 4711}, {"BB", "02"}}, {{"NAME1", "Alt"}}, kSent));
       t.put(kOffice, "tvv", triple({{"AUFTRNR", 4711}, {"BB", " 2"}}, {{"NAME1", "Neu"}}, kFromOffice));
       t.put(kOffice, "tvv", triple({{"AUFTRNR", 4711}, {"BB", " 3"}}, {{"NAME1", "Dritte"}}, kFromOffice));
     },
     1,
     1,
     {"AUFTRNR", "BB", "NAME1"},
     {"4711|Neu| 2"},
     {},
     {"         2   0", "         2   0", "         2   0", "             0", "             0", "             0"}},
    {"AnOrderLineBlockReplacesTheLaptopsSectionAndItsWholeTracking",
     "auftr",
     TTSzuCa,
     [](LaptopTest& t) {
       t.put(kLaptop, "auftr",
             {orderLine("A", "1", "Alt"), orderLine("A", "2", "Alt"), orderLine("A", "3", "Alt"),
              orderLine("B", "1", "Bleibt")});
       t.put(kLaptop, "tauftr", triple({{"AUFTRNR", 4711}, {"RN", "A"}}, {{"ZEILE", "1"}}, kSent));
       // Not sent yet and removed all the same: for order lines the section's tracking goes whole,
       // whatever its flags say.
       t.put(kLaptop, "tauftr", triple({{"AUFTRNR", 4711}, {"RN", "A"}}, {{"ZEILE", "3"}}, kPending));
       t.put(kLaptop, "tauftr", triple({{"AUFTRNR", 4711}, {"RN", "B"}}, {{"ZEILE", "1"}}, kPending));
       t.put(kOffice, "tauftr",
             triple({{"AUFTRNR", 4711}, {"RN", "A"}}, {{"ZEILE", "1"}, {"BEZEICH", "Sarg"}}, kFromOffice));
       t.put(kOffice, "tauftr",
             triple({{"AUFTRNR", 4711}, {"RN", "A"}}, {{"ZEILE", "2"}, {"BEZEICH", "Urne"}}, kFromOffice));
       // The line numbers run 1, 2, 1, so the block ends before this triple. It keeps its 0, its
       // text does not reach the laptop, and the call returns 4, not 7.
       t.put(kOffice, "tauftr",
             triple({{"AUFTRNR", 4711}, {"RN", "A"}}, {{"ZEILE", "1"}, {"BEZEICH", "Neu"}}, kFromOffice));
     },
     1,
     4,
     {"AUFTRNR", "ZEILE", "BEZEICH", "RN"},
     {"4711|1|Sarg|A", "4711|2|Urne|A", "4711|1|Bleibt|B"},
     {"4711|         0", "4711|         0", "4711|         0"},
     {"         2   0", "         2   0", "         2   0", "         2   0", "         2   0", "         2   0",
      "             0", "             0", "             0"}},
    {"AnOrderLineBlockReceivedInPartIsTakenWhole",
     "auftr",
     TTSzuCa,
     [](LaptopTest& t) {
       // The first line arrived before a break. Taking the block again must leave one Sarg, not
       // two, because the section is emptied first.
       t.put(kLaptop, "auftr", {orderLine("A", "1", "Sarg")});
       t.put(kOffice, "tauftr",
             triple({{"AUFTRNR", 4711}, {"RN", "A"}}, {{"ZEILE", "1"}, {"BEZEICH", "Sarg"}}, flag({{10, '2'}})));
       t.put(kOffice, "tauftr",
             triple({{"AUFTRNR", 4711}, {"RN", "A"}}, {{"ZEILE", "2"}, {"BEZEICH", "Urne"}}, kFromOffice));
     },
     1,
     4,
     {"AUFTRNR", "ZEILE", "BEZEICH", "RN"},
     {"4711|1|Sarg|A", "4711|2|Urne|A"},
     {},
     {"         2", "         2", "         2", "         2   0", "         2   0", "         2   0"}},
};

class OfficeApplierTest : public LaptopTest, public ::testing::WithParamInterface<Receipt> {
 protected:
  // The areas of the exchange runs, the office's tracking table current.
  void openSides(std::string_view table) {
    // The areas below are opened exclusively, so the files must not still be open elsewhere.
    rt::db::closeAll();
    const std::string tracking = "t" + std::string(table);
    // The appliers seek by key in the laptop's base table alone, so that is the one area opened
    // with an index.
    const std::string index = tables::table(table).indexes.front().file;
    const std::string base(table);
    // ASSERT_TRUE leaves the function on failure, which is why openSides() has to return void.
    ASSERT_TRUE(rt::db::area(kClientTracking)
                    .use(std::string(kLaptop) + tracking, {.exclusive = true, .alias = tracking + "C"}));
    ASSERT_TRUE(rt::db::area(kClientTable)
                    .use(std::string(kLaptop) + base,
                         {.exclusive = true, .alias = base + "C", .indexes = {std::string(kLaptop) + index}}));
    ASSERT_TRUE(rt::db::area(kServerTracking)
                    .use(std::string(kOffice) + tracking, {.exclusive = true, .alias = tracking + "s"}));
    ASSERT_TRUE(rt::db::area(kServerTable).use(std::string(kOffice) + base, {.exclusive = true, .alias = base + "s"}));
    // Selected last: the appliers are called with the office's tracking table current, and the
    // test checks that it is current again afterwards.
    rt::db::select(kServerTracking);
  }
};

TEST_P(OfficeApplierTest, TakesTheOfficesTripleOverToTheLaptop) {
  const Receipt& receipt = GetParam();
  receipt.arrange(*this);
  // Makes position 10 the own one, where the appliers look for the 2 and write it.
  rt::memvars().set("cSystem", "10");
  openSides(receipt.table);
  EXPECT_EQ(receipt.member(receipt.nRecS), receipt.result);
  EXPECT_EQ(rt::db::selected(), kServerTracking);
  rt::db::closeAll();
  const std::string tracking = "t" + std::string(receipt.table);
  EXPECT_EQ(rows(kLaptop, receipt.table, receipt.fields), receipt.laptop);
  // The first field is the key: AUFTRNR for cases and their lines, VERSKZ for addresses.
  const std::string key = tables::table(receipt.table).fields.front().name;
  EXPECT_EQ(rows(kLaptop, tracking, {key, "TTFLAG"}), receipt.laptopTriples);
  EXPECT_EQ(rows(kOffice, tracking, {"TTFLAG"}), receipt.officeFlags);
}

INSTANTIATE_TEST_SUITE_P(, OfficeApplierTest, ::testing::ValuesIn(kReceipts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exchange

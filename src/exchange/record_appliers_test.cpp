// The laptop run's appliers of whole records: cases, pre-need contracts and
// addresses, with the dialogue that gives a record made on the laptop its
// office key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/exchange_testing.h"
#include "exchange/key_prompt.h"
#include "exchange/run_state.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/db.h"

namespace exchange {
namespace {

using namespace rt::literals;
using rt::db::RecNo;
using Strings = std::vector<std::string>;
using testing::flag;
using testing::LaptopTest;

constexpr std::string_view kLaptop = LaptopTest::kLaptop;
constexpr std::string_view kOffice = LaptopTest::kOffice;
// Every installation holds it.
const std::string kEmptyAddress("LEER|***gelöscht***"_cp850);

// One laptop change to replay into the office. arrange fills the tables and leaves the pending
// triples, keys is the whole dialogue, and fields applies to both expected lists. name becomes
// part of the test's name, so it must be unique and hold only letters, digits and underscores.
struct Replay {
  const char* name;
  std::function<void(LaptopTest&)> arrange;
  const char* keys;  // "\r" is Enter
  const char* table;
  Strings fields;
  Strings office;  // the table's visible records afterwards
  Strings laptop;
};

const Replay kReplays[] = {
    {"ANewNumberTheOfficeLacksIsTakenWithEnter",
     [](LaptopTest& t) {
       // The office lacks 1200, yet the question comes: a free number is taken without one only
       // after the user has chosen to keep the rest.
       t.onLaptop();
       t.saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
     },
     "\r",
     "best",
     {"AUFTRNR", "NAME"},
     {"1200|Neu"},
     {"1200|Neu"}},
    {"ATakenNumberKeptWithJMergesTheFieldsTheLaptopFilled",
     [](LaptopTest& t) {
       // Both sides have a 1200, but the names differ, so officeHasTheSame() fails and the
       // laptop's case counts as new. Enter takes the offered 1200 and "j" confirms it; FeldPut
       // then writes only the difference, which leaves the office's Anna in place. Anna does not
       // travel back to the laptop.
       t.put(kOffice, "best", {{{"AUFTRNR", 1200}, {"NAME", "Buero"}, {"VORNAME", "Anna"}}});
       t.onLaptop();
       t.saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
     },
     "\rj",
     "best",
     {"AUFTRNR", "NAME", "VORNAME"},
     {"1200|Neu|Anna"},
     {"1200|Neu|"}},
    {"ATakenNumberRefusedWithNAsksForAnother",
     [](LaptopTest& t) {
       t.put(kOffice, "best", {{{"AUFTRNR", 1200}, {"NAME", "Buero"}}});
       t.onLaptop();
       t.saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
     },
     "\rn1350\r",
     "best",
     {"AUFTRNR", "NAME"},
     {"1200|Buero", "1350|Neu"},
     {"1350|Neu"}},
    {"AnUpperCaseJIsNoYes",
     [](LaptopTest& t) {
       t.put(kOffice, "best", {{{"AUFTRNR", 1200}, {"NAME", "Buero"}}});
       t.onLaptop();
       t.saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
     },
     "\rJ1350\r",
     "best",
     {"AUFTRNR", "NAME"},
     {"1200|Buero", "1350|Neu"},
     {"1350|Neu"}},
    {"NumberZeroIsRefused",
     [](LaptopTest& t) {
       t.onLaptop();
       t.saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
     },
     "0\r1350\r",
     "best",
     {"AUFTRNR", "NAME"},
     {"1350|Neu"},
     {"1350|Neu"}},
    {"ACaseMadeOnTheLaptopGoesWithItsLaterChangesToItsNewNumber",
     [](LaptopTest& t) {
       // The answer 1350 is kept in the run state under 1200. The second triple finds it there, so
       // it asks nothing, and its seek for 1350 hits the record that the first triple appended.
       t.onLaptop();
       t.saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
       t.save(1, 1, {{"NAME", "Neuer"}});  // merged into the pending triple
       // A later triple of the case, as a transfer appends one.
       t.put(kLaptop, "tbest",
             {{{"AUFTRNR", 1200}, {"NAME", "Neuer"}},
              {{"AUFTRNR", 1200}, {"NAME", "Neuer"}, {"VORNAME", "Otto"}},
              {{"AUFTRNR", 1200}, {"VORNAME", "Otto"}}});
     },
     "1350\r",
     "best",
     {"AUFTRNR", "NAME", "VORNAME"},
     {"1350|Neuer|Otto"},
     {"1350|Neuer|"}},
    {"AnExistingCaseTakesOnlyTheFieldsTheLaptopChangedAnEmptiedOneToo",
     [](LaptopTest& t) {
       // The before image is filled, so nothing is asked. The difference covers NAME and the
       // emptied STRASSE but not VORNAME, so the office's Berta survives.
       const tables::Record meier = {{"AUFTRNR", 500}, {"NAME", "Meier"}, {"VORNAME", "Anna"}, {"STRASSE", "Weg 1"}};
       t.put(kOffice, "best", {meier});
       t.put(kLaptop, "best", {meier});
       t.inOffice();
       t.change(1, {{"VORNAME", "Berta"}});
       t.onLaptop();
       t.save(1, 1, {{"NAME", "Schulz"}, {"STRASSE", ""}});
     },
     "",
     "best",
     {"AUFTRNR", "NAME", "VORNAME", "STRASSE"},
     {"500|Schulz|Berta|"},
     {"500|Schulz|Anna|"}},
    {"AnExistingCaseTheOfficeLacksIsAppendedWithoutAQuestion",
     [](LaptopTest& t) {
       // A filled before image means that the record was not made on the laptop, so it keeps its
       // 500. writeOfficeRecord() finds no such number and appends the whole after image.
       t.put(kLaptop, "best", {{{"AUFTRNR", 500}, {"NAME", "Meier"}}});
       t.onLaptop();
       t.save(1, 1, {{"NAME", "Schulz"}});
     },
     "",
     "best",
     {"AUFTRNR", "NAME"},
     {"500|Schulz"},
     {"500|Schulz"}},
    {"AContractSoughtWithItsLeadingZerosIsUpdatedNotAppended",
     [](LaptopTest& t) {
       // Contracts are sought through contractSeek(), cases through numberText(). With the
       // blank-padded text of a case the seek would miss 4711 and a second record would be
       // appended.
       const tables::Record contract = {{"AUFTRNR", 4711}, {"NAME", "Vorsorge"}};
       t.put(kOffice, "vbest", {contract});
       t.put(kLaptop, "vbest", {contract});
       t.onLaptop(true);
       t.save(1, 1, {{"VORNAME", "Karl"}}, "V");
     },
     "",
     "vbest",
     {"AUFTRNR", "NAME", "VORNAME"},
     {"4711|Vorsorge|Karl"},
     {"4711|Vorsorge|Karl"}},
    {"ANewContractGetsTheKeyDialogue",
     [](LaptopTest& t) {
       t.put(kOffice, "vbest", {{{"AUFTRNR", 815}, {"NAME", "Buero"}}});
       t.onLaptop(true);
       t.saveNew(1, {{"AUFTRNR", 815}, {"NAME", "Vorsorge"}}, "V");
     },
     "\rn816\r",
     "vbest",
     {"AUFTRNR", "NAME"},
     {"815|Buero", "816|Vorsorge"},
     {"816|Vorsorge"}},
    {"AnAddressRenumberedInTheOfficeRecodesTheLaptopsInsuranceTriplesNotItsLines",
     [](LaptopTest& t) {
       // Addresses have no sameRecordFields, so a new code is never taken for the office's own
       // record, and the occupied NEU1 leads to the question.
       t.put(kOffice, "vers", {{{"VERSKZ", "NEU1"}, {"NAME1", "Buero"}}});
       t.onLaptop();
       t.saveNew(5, {{"VERSKZ", "NEU1"}, {"NAME1", "Neue Kasse"}});
       t.saveNew(2, {{"AUFTRNR", 500}, {"BB", "1"}, {"VERSKZ", "NEU1"}});
     },
     "\rnNEU2\r",
     "vers",
     {"VERSKZ", "NAME1"},
     {kEmptyAddress, "NEU1|Buero", "NEU2|Neue Kasse"},
     {kEmptyAddress, "NEU2|Neue Kasse"}},
    {"ABlankAddressCodeIsRefused",
     [](LaptopTest& t) {
       t.onLaptop();
       t.saveNew(5, {{"VERSKZ", "NEU1"}, {"NAME1", "Neue Kasse"}});
     },
     "     \rNEU2\r",
     "vers",
     {"VERSKZ", "NAME1"},
     {kEmptyAddress, "NEU2|Neue Kasse"},
     {kEmptyAddress, "NEU2|Neue Kasse"}},
};

class RecordApplierTest : public LaptopTest, public ::testing::WithParamInterface<Replay> {};

TEST_P(RecordApplierTest, ReplaysTheLaptopsTripleIntoTheOffice) {
  const Replay& replay = GetParam();
  replay.arrange(*this);
  console_.type(replay.keys);
  runLaptop();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kOffice, replay.table, replay.fields), replay.office);
  EXPECT_EQ(rows(kLaptop, replay.table, replay.fields), replay.laptop);
  // The laptop's triples are marked sent at its position, and the office's
  // copies carry that mark alone.
  for (std::string_view side : {kLaptop, kOffice})
    for (const std::string& tracked : rows(side, std::string("t") + replay.table, {"TTFLAG", "TTUSER"}))
      EXPECT_EQ(tracked, "10|" + rt::trimRight(flag({{10, '1'}}))) << side;
}

INSTANTIATE_TEST_SUITE_P(, RecordApplierTest, ::testing::ValuesIn(kReplays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaptopTest, TheOfficesPendingTripleOfACaseTakesTheLaptopsChangeBesideItsOwn) {
  const tables::Record meier = {{"AUFTRNR", 500}, {"NAME", "Meier"}, {"VORNAME", "Anna"}};
  put(kOffice, "best", {meier});
  put(kLaptop, "best", {meier});
  inOffice();
  // This leaves a pending triple in the office. The laptop's change has a filled before image, so
  // it goes through mergeOrAppend(), which finds that triple by its key 500: three records remain
  // instead of six, and the last, the difference, now has both names.
  save(1, 1, {{"VORNAME", "Berta"}});
  onLaptop();
  save(1, 1, {{"NAME", "Schulz"}});
  runLaptop();
  // Still the one triple: the state before the office's change, after both.
  EXPECT_EQ(rows(kOffice, "tbest", {"NAME", "VORNAME", "TTFLAG"}),
            Strings({"Meier|Anna|         1   0", "Schulz|Berta|         1   0", "Schulz|Berta|         1   0"}));
}

// A run broken off in the address step leaves what it chose for the next one.
TEST_F(LaptopTest, EveryCaseNumberAcceptedIsListedAndAContractsNumberGoesToNoCaseLine) {
  // The number 900 stands for a contract and also for a case whose line the laptop changed. The
  // contract moves to 901 while the line must stay at 900, so accepted numbers are kept in a
  // separate list for each kind.
  put(kOffice, "vbest", {{{"AUFTRNR", 900}, {"NAME", "Buero"}}});
  const tables::Record line = {{"AUFTRNR", 900}, {"RN", "1"}, {"ZEILE", "1"}, {"BEZEICH", "Sarg"}};
  put(kOffice, "auftr", {line});
  put(kLaptop, "auftr", {line});
  onLaptop();
  saveNew(1, {{"AUFTRNR", 1200}, {"NAME", "Neu"}});
  save(3, 1, {{"BEZEICH", "Urne"}});
  onLaptop(true);
  saveNew(1, {{"AUFTRNR", 900}, {"NAME", "Vorsorge"}}, "V");
  rt::db::closeAll();
  {
    tables::testing::OtherStation other([] { return rt::db::area(1).use("M:\\QIRA\\vers"); });
    ASSERT_TRUE(other.holding());
    // The first Enter takes 1200 for the case. The second takes the offered 900 for the contract,
    // which the office already has; "n" refuses it and 901 is free. The run then fails at the
    // address table, which the other station holds.
    console_.type("\r\rn901\r");
    EXPECT_THROW(runLaptop(), rt::Error);
    RunState left{std::string(kLaptop)};
    EXPECT_EQ(left.accepted(Renumbering::Cases, "  1200"), "  1200");
    EXPECT_EQ(left.accepted(Renumbering::Cases, "   900"), std::nullopt);
    EXPECT_EQ(left.accepted(Renumbering::Contracts, "   900"), "   901");
  }
  // The other station let go of the table at the end of the block. No keys are queued now: the
  // numbers come from the run state that the first run left.
  runLaptop();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kOffice, "vbest", {"AUFTRNR", "NAME"}), Strings({"900|Buero", "901|Vorsorge"}));
  EXPECT_EQ(rows(kOffice, "auftr", {"AUFTRNR", "BEZEICH"}), Strings({"900|Urne"}));
  EXPECT_EQ(rows(kLaptop, "auftr", {"AUFTRNR", "BEZEICH"}), Strings({"900|Urne"}));
}

TEST_F(LaptopTest, AnAddressRenumberedInTheOfficeRecodesTheLaptopsInsuranceTriplesButNotItsLines) {
  onLaptop();
  saveNew(5, {{"VERSKZ", "NEU1"}, {"NAME1", "Neue Kasse"}});
  saveNew(2, {{"AUFTRNR", 500}, {"BB", "1"}, {"VERSKZ", "NEU1"}});
  console_.type("NEU2\r");
  runLaptop();
  EXPECT_EQ(rows(kLaptop, "vv", {"AUFTRNR", "VERSKZ"}), Strings({"500|NEU1"}));
  // recodeInsuranceTriples() changes the laptop's triples before the insurance lines are replayed,
  // so the office's line arrives with NEU2, while the laptop's vv is not touched and keeps NEU1.
  EXPECT_EQ(rows(kOffice, "vv", {"AUFTRNR", "VERSKZ"}), Strings({"500|NEU2"}));
  // The line's triple: a blank before image, then the new code.
  EXPECT_EQ(rows(kLaptop, "tvv", {"VERSKZ"}), Strings({"", "NEU2", "NEU2"}));
}

}  // namespace
}  // namespace exchange

#include "exchange/laptop_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/exchange.h"
#include "exchange/exchange_testing.h"
#include "exchange/record_image.h"
#include "exchange/transfers.h"
#include "rt/console/keys.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/expr/registry.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "tables/catalogue.h"

namespace exchange {
namespace {

using Strings = std::vector<std::string>;
using testing::flag;
using testing::LaptopTest;

constexpr std::string_view kLaptop = LaptopTest::kLaptop;
constexpr std::string_view kOffice = LaptopTest::kOffice;
const char* const kRestart = " FEHLER ! Starten Sie das Programm neu im Netzwerk-Modus";

class LaptopRunTest : public LaptopTest {
 protected:
  // The run as menu 7 starts it, in start mode `mode` on the data directory `data`.
  void runIn(const char* mode, std::string_view data) {
    rt::db::closeAll();
    rt::memvars().set("cLon", mode);
    rt::memvars().set("cDatver", std::string(data));
    TTPRO5CS();
  }
};

TEST_F(LaptopRunTest, TheDayGoesOverAndASecondRunChangesNoTable) {
  arrangeDay();
  typeRemainingAnswers();
  runLaptop();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kOffice, "best", {"AUFTRNR", "NAME", "VORNAME"}),
            Strings({"500|Schulz|Berta", "1200|Buero|", "1350|Neu|"}));
  EXPECT_EQ(rows(kOffice, "vbest", {"AUFTRNR", "NAME", "VORNAME"}),
            Strings({"900|Neue Vorsorge|", "4711|Vorsorge|Karl"}));
  EXPECT_EQ(
      rows(kOffice, "auftr", {"AUFTRNR", "ZEILE", "BEZEICH", "RN"}),
      Strings({"500|1|Neu|2", "500|2|Kranz|2", "500|1|Bleibt|3", "1200|1|Fremd|1", "1350|1|Sarg|1", "1350|2|Urne|1"}));
  EXPECT_EQ(rows(kOffice, "vv", {"AUFTRNR", "VERSKZ", "BEZ_AM"}), Strings({"500|AOK|20240301", "1350|NEU2|"}));
  EXPECT_EQ(rows(kLaptop, "auftr", {"AUFTRNR", "ZEILE", "RN"}),
            Strings({"500|1|2", "500|2|2", "500|1|3", "1350|1|1", "1350|2|1"}));
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\ttlauf.dbf"));

  const auto once = snapshot();
  runLaptop();
  EXPECT_EQ(snapshot(), once);
}

// The cases step shows how far it is through the laptop's tracking table,
// right of the key prompts on the same row; the step leaves no trace of it.
TEST_F(LaptopRunTest, EachStepShowsHowFarItIsBesideThePrompts) {
  arrangeDay();
  rt::db::closeAll();
  rt::db::WorkArea& triples = rt::db::area(20);
  ASSERT_TRUE(triples.use(std::string(kLaptop) + "tbest"));
  const std::string records = std::to_string(triples.lastRec());
  triples.close();
  std::string shown;
  console_.look([&] { shown = screenLine(6); });
  typeRemainingAnswers();
  runLaptop();
  EXPECT_TRUE(console_.scriptDone());
  const std::size_t label = shown.find("BEST - ");
  ASSERT_NE(label, std::string::npos) << shown;
  EXPECT_EQ(label, std::min<std::size_t>(65, 80 - (7 + 4 + 5 + records.size()))) << shown;
  EXPECT_TRUE(shown.ends_with(" von " + records)) << shown;
  EXPECT_NE(shown.find("eingeben"), std::string::npos) << shown;
  EXPECT_EQ(screenLine(6), "");
}

TEST_F(LaptopRunTest, TheRunIsCalledByName) {
  registerRoutines();
  onLaptop();
  saveNew(1, {{"AUFTRNR", 500}, {"NAME", "Meier"}});
  rt::db::closeAll();
  rt::memvars().set("cLon", "N");
  rt::memvars().set("cDatver", std::string(kOffice));
  console_.type("\r");
  rt::expr::routines().call("TTPRO5CS", {});
  EXPECT_EQ(rows(kOffice, "best", {"AUFTRNR", "NAME"}), Strings({"500|Meier"}));
}

struct Guard {
  const char* name;
  const char* mode;
  bool staging;  // C:\QIRA\QZ there
  bool office;   // the data directory is the office's, not the laptop's own
  bool runs;
};

const Guard kGuards[] = {
    {"NetworkWorkRuns", "N", true, true, true},
    {"NetworkWorkOverTheHeadOfficeRuns", "T", false, true, true},
    {"LocalWorkWithTheStagingDirectoryRuns", "L", true, true, true},
    {"LocalWorkWithoutItAsksForARestart", "L", false, true, false},
    {"LowerCaseLocalWorkToo", "l", false, true, false},
    {"TheLaptopsOwnDirectoryAsksForARestart", "O", true, false, false},
};

class GuardTest : public LaptopRunTest, public ::testing::WithParamInterface<Guard> {};

TEST_P(GuardTest, RunsOnlyWhereItReachesAnOffice) {
  const Guard& guard = GetParam();
  onLaptop();
  saveNew(1, {{"AUFTRNR", 500}, {"NAME", "Meier"}});
  if (!guard.staging) std::filesystem::remove_all(root_.path() / "C" / "QIRA" / "QZ");
  // The run's first key question, or the notice that asks for a restart,
  // which comes on its own.
  if (!guard.runs) console_.hesitate();
  console_.type(guard.runs ? "\r" : " ");
  runIn(guard.mode, guard.office ? kOffice : kLaptop);
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(screenLine(6), guard.runs ? "" : kRestart);
  EXPECT_EQ(rows(kOffice, "best", {"AUFTRNR"}), guard.runs ? Strings({"500"}) : Strings());
  EXPECT_EQ(rows(kLaptop, "tbest", {"TTFLAG"})[0], rt::trimRight(flag({{10, guard.runs ? '1' : '0'}})));
}

INSTANTIATE_TEST_SUITE_P(, GuardTest, ::testing::ValuesIn(kGuards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaptopRunTest, ATripleMarkedDeletedStaysBehindAndAnIncompleteOneAtTheEndIsTold) {
  onLaptop();
  saveNew(5, {{"VERSKZ", "ALT"}, {"NAME1", "Geloescht"}});
  saveNew(5, {{"VERSKZ", "NEU"}, {"NAME1", "Neue Kasse"}});
  rt::db::closeAll();
  // The first address deleted on the laptop, its triple with it; then a broken recording.
  rt::db::WorkArea& triples = rt::db::area(20);
  ASSERT_TRUE(triples.use("C:\\QIRA\\tvers", {.exclusive = true}));
  for (rt::db::RecNo record = 1; record <= 3; ++record) {
    triples.goTo(record);
    triples.deleteRecord();
  }
  triples.close();
  put(kLaptop, "tvv", {{{"AUFTRNR", 600}}});
  console_.type("\r");
  readAndEnter();  // the incomplete triple at the end
  runLaptop();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kOffice, "vers", {"VERSKZ"}), Strings({"LEER", "NEU"}));
  EXPECT_EQ(rows(kOffice, "tvers").size(), 3u);
  EXPECT_EQ(screenLine(7), "tvv: unvollständige Änderung am Ende nicht übertragen");
  EXPECT_TRUE(rows(kOffice, "vv").empty());
}

// A case the laptop sent whole (a blank before image, as a new case has) that
// the office holds, the same deceased, keeps its number without a question;
// a number the office holds for another deceased is asked for as before.
TEST_F(LaptopRunTest, ACaseSentWholeThatTheOfficeHoldsKeepsItsNumberWithoutAQuestion) {
  for (std::string_view side : {kLaptop, kOffice})
    put(side, "best", {{{"AUFTRNR", 601}, {"NAME", "Meier"}, {"VORNAME", "Anna"}}});
  put(kOffice, "best", {{{"AUFTRNR", 700}, {"NAME", "Anders"}}});
  onLaptop();
  ASSERT_TRUE(rt::db::area(1).seek(rt::Value(caseKey(601)), false));
  change(1, {{"BERUF", "Schreiner"}});
  TTausBEST(false);
  saveNew(1, {{"AUFTRNR", 700}, {"NAME", "Neu"}});
  console_.type("\rn7001\r");  // 700: the office's, not kept; 7001 instead
  runLaptop();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kOffice, "best", {"AUFTRNR", "NAME", "BERUF"}),
            (Strings{"601|Meier|Schreiner", "700|Anders|", "7001|Neu|"}));
}

// PgDn at a number's question keeps the laptop's numbers of the cases still
// to come, but where the office holds one for another deceased.
TEST_F(LaptopRunTest, PgDnKeepsTheLaptopsNumbersOfTheCasesStillToCome) {
  put(kOffice, "best", {{{"AUFTRNR", 802}, {"NAME", "Anders"}}});
  onLaptop();
  for (int number : {801, 802, 803, 804}) saveNew(1, {{"AUFTRNR", number}, {"NAME", "Neu" + std::to_string(number)}});
  console_.type("\x03");       // 801, and the rest kept
  console_.type("\rn8020\r");  // 802 is the office's
  runLaptop();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kOffice, "best", {"AUFTRNR", "NAME"}),
            (Strings{"801|Neu801", "802|Anders", "803|Neu803", "804|Neu804", "8020|Neu802"}));
  EXPECT_EQ(rows(kLaptop, "best", {"AUFTRNR"}), (Strings{"801", "803", "804", "8020"}));
}

// A tracking table on either side that has not the catalogue's layout would
// be read past its fields or field for wrong field, one that is damaged read
// as blanks: the run stops before it changes anything, and says which table
// and why.
class MisfitTest : public LaptopRunTest {
 protected:
  // The table made anew with `fields` and holding a triple of case 500.
  void replace(std::string_view directory, std::string_view table, const rt::db::Structure& fields) {
    arrangeDay();
    rt::db::createTable(std::string(directory) + std::string(table), fields);
    put(directory, table, {{{"AUFTRNR", 500}}, {{"AUFTRNR", 500}}, {{"AUFTRNR", 500}}});
  }
  void expectRefused(const std::string& file, const char* fault,
                     const char* verdict = " passt nicht zu dieser Programmversion:") {
    const auto before = snapshot();
    readAndEnter();
    runLaptop();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(screenLine(7), file + verdict);
    EXPECT_EQ(screenLine(8), fault);
    EXPECT_EQ(screenLine(9), "Es wurde nichts übertragen; die Änderungen bleiben auf dem Laptop.");
    EXPECT_EQ(snapshot(), before);
  }
};

TEST_F(MisfitTest, ALaptopTableWithTooFewFields) {
  const rt::db::Structure& layout = tables::table("tauftr").fields;
  replace(kLaptop, "tauftr", rt::db::Structure(layout.begin(), layout.begin() + 5));
  expectRefused("C:\\QIRA\\tauftr.dbf", "  5 Felder statt 19");
}

TEST_F(MisfitTest, AnOfficeTableWithoutAField) {
  rt::db::Structure fields = tables::table("tvv").fields;
  fields.erase(fields.begin() + 22);
  replace(kOffice, "tvv", fields);
  expectRefused("M:\\QIRA\\tvv.dbf", "  Feld 23 ist TTDATUM D8 statt BB C2");
}

// Zero bytes where the laptop's change of an address stands would blank the
// office's address.
TEST_F(MisfitTest, ALaptopTableWithZeroBytesInARecord) {
  arrangeDay();
  rt::db::testing::zeroRecordBytes(rt::os::hostPath(std::string(kLaptop) + "tvers.dbf"), 2, 1, 20);
  expectRefused("C:\\QIRA\\tvers.dbf", "  Satz 2: Nullbytes im Feld VERSKZ", " ist beschädigt:");
}

// A header counting one record short would leave the laptop's last change
// behind unseen.
TEST_F(MisfitTest, ALaptopTableLongerThanItsHeaderCounts) {
  arrangeDay();
  const std::string table = std::string(kLaptop) + "tvers.dbf";
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(area.use(table));
  const rt::db::RecNo count = area.lastRec();
  area.close();
  rt::db::testing::setRecordCount(rt::os::hostPath(table), count - 1);
  expectRefused(table, "  Tabelle beschädigt: die Datei hält 1 Satz mehr, als ihr Kopf zählt", " ist beschädigt:");
}

}  // namespace
}  // namespace exchange

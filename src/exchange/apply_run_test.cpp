#include "exchange/apply_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "exchange/apply_run_testing.h"
#include "exchange/exchange.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/paths.h"
#include "shell/startup_exchange.h"
#include "shell/transfer_set.h"
#include "tables/catalogue.h"

namespace exchange {
namespace {

using namespace rt::literals;
using Rows = std::vector<std::string>;
using testing::ApplyRunTest;

TEST_F(ApplyRunTest, AppliesEachKindByItsKeyAndTheStationsOwnTriplesLast) {
  arrangeStaging();
  readAndEnter();  // the incomplete triple at the end
  TTSerSat(std::string(kStaging), std::string(kStation));
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(screenLine(7), "tvv: unvollständige Änderung am Ende nicht übertragen");

  struct Case {
    const char* table;
    std::vector<std::string> fields;
    Rows rows;
  };
  const Case cases[] = {
      // Only what changed is written: the station's town stays; its own later save wins.
      {"best", {"AUFTRNR", "NAME", "VORNAME", "PLZ_ORT"}, {"500|Meier|Carla|Hier", "1200|Neu||Dort"}},
      // Sought with its leading zeros: updated, not appended.
      {"vbest", {"AUFTRNR", "NAME"}, {"4711|Vorsorge neu"}},
      // A triple marked deleted does not travel.
      {"vers", {"VERSKZ", "NAME1"}, {"AOK|AOK Nord", std::string("LEER|***gelöscht***"_cp850)}},
      // The last block of a case and section decides its lines; other sections stay.
      {"auftr", {"AUFTRNR", "ZEILE", "BEZEICH", "RN"}, {"500|1|b1|2", "500|2|b2|2", "500|1|Bleibt|3"}},
      // Slot " 1" is slot "01": the line takes the change and the slot text.
      {"vv", {"AUFTRNR", "VERSKZ", "BB"}, {"500|DAK|01"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(kStation, c.table, c.fields), c.rows) << c.table;
  EXPECT_EQ(rt::db::area(1).isOpen(), false) << "every table closed";
}

// Each kind shows how far it is through its received table, the record
// count of the table its total; nothing of it stays when the run is done.
TEST_F(ApplyRunTest, EachKindShowsHowFarItIsThroughItsReceivedTable) {
  arrangeStaging();
  rt::db::WorkArea& received = rt::db::area(20);
  ASSERT_TRUE(received.use(std::string(kStaging) + "tvv"));
  const std::string records = std::to_string(received.lastRec());
  const std::string last = std::to_string(received.lastRec() - 3);
  received.close();
  std::string shown;
  console_.look([&] { shown = screenLine(6); }).press(rt::console::key::Enter);
  TTSerSat(std::string(kStaging), std::string(kStation));
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(shown, "     VERSAN- " + std::string(4 - last.size(), ' ') + last + " von " + records);
  EXPECT_EQ(screenLine(6), "");
}

TEST_F(ApplyRunTest, AnEmptyReceivedTableAppliesNothing) {
  emptySet(kStaging);
  const Tables before = stationTables();
  TTSerSat(std::string(kStaging), std::string(kStation));
  EXPECT_EQ(stationTables(), before);
  EXPECT_EQ(screenLine(6), "");
}

// A tracking table of the first `fields` fields of its layout, as a broken
// or foreign file brings it, holding one triple of case 500.
void shortTable(const std::string& directory, std::string_view table, std::size_t fields) {
  const rt::db::Structure& layout = tables::table(table).fields;
  rt::db::createTable(directory + std::string(table), rt::db::Structure(layout.begin(), layout.begin() + fields));
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(area.use(directory + std::string(table)));
  for (int record = 0; record < 3; ++record) {
    ASSERT_TRUE(area.appendBlank());
    area.put("AUFTRNR", 500);
  }
  area.close();
}

// The station's tables but those two kinds are as the whole run leaves them.
TEST_F(ApplyRunTest, AReceivedTableThatDoesNotFitIsKeptAsideAndTheOtherKindsApplied) {
  arrangeStaging(false);
  const Tables before = stationTables();
  shortTable(std::string(kStaging), "tauftr", 5);
  shortTable(std::string(kStaging), "tvv", 10);
  std::vector<Rows> shown;
  for (int message = 0; message < 2; ++message)
    console_.look([&] {
              shown.push_back({screenLine(7), screenLine(8), screenLine(9), screenLine(10)});
            })
        .hesitate()
        .press(rt::console::key::Enter);
  TTSerSat(std::string(kStaging), std::string(kStation));
  EXPECT_TRUE(console_.scriptDone());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0],
            (Rows{"C:\\QIRA\\QZ\\tauftr.dbf passt nicht zu dieser Programmversion:", "  5 Felder statt 19",
                  "Nicht eingegliedert; sie wartet auf den nächsten Lauf in", "  C:\\QIRA\\QZ\\ZURUECK\\tauftr.dbf"}));
  EXPECT_EQ(shown[1][0], "C:\\QIRA\\QZ\\tvv.dbf passt nicht zu dieser Programmversion:");
  EXPECT_EQ(shown[1][1], "  10 Felder statt 27");
  const Tables after = stationTables();
  EXPECT_EQ(after.at("auftr"), before.at("auftr"));
  EXPECT_EQ(after.at("vv"), before.at("vv"));
  EXPECT_EQ(rows(kStation, "best", {"AUFTRNR", "VORNAME"}), (Rows{"500|Carla", "1200|"}));
  EXPECT_EQ(rt::os::listFiles("C:\\QIRA\\QZ\\ZURUECK\\*.dbf").size(), 2u);
  EXPECT_FALSE(rt::os::fileExists(std::string(kStaging) + "tauftr.dbf"));
}

// Older than what came since, a table kept aside that fits by now (the
// program was renewed) is applied first and goes; one that still does not
// fit stays, and another of its kind waits beside it.
TEST_F(ApplyRunTest, ATableKeptAsideIsAppliedFirstOnceItFits) {
  arrangeStaging(false);
  const std::string aside = std::string(kStaging) + "ZURUECK\\";
  ASSERT_TRUE(rt::os::makeDirectory(aside));
  ASSERT_TRUE(rt::os::copyFile(std::string(kStation) + "tauftr.dbf", aside + "tauftr.dbf"));
  for (const char* line : {"w1", "w2", "w3", "w4"})
    put(aside, "tauftr",
        {{{"AUFTRNR", 500}, {"RN", "2"}},
         {{"AUFTRNR", 500}, {"RN", "2"}, {"ZEILE", std::string(1, line[1])}, {"BEZEICH", line}},
         {{"AUFTRNR", 500}, {"RN", "2"}}});
  shortTable(aside, "tvv", 10);
  shortTable(std::string(kStaging), "tvv", 12);
  readAndEnter(2);
  TTSerSat(std::string(kStaging), std::string(kStation));
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kStation, "auftr", {"AUFTRNR", "ZEILE", "BEZEICH", "RN"}),
            (Rows{"500|1|b1|2", "500|2|b2|2", "500|1|Bleibt|3"}))
      << "the block received since comes after the one kept aside";
  EXPECT_FALSE(rt::os::fileExists(aside + "tauftr.dbf"));
  EXPECT_TRUE(rt::os::fileExists(aside + "tvv.dbf"));
  EXPECT_TRUE(rt::os::fileExists(aside + "tvv_1.dbf"));
}

// The station whose transfer directory is T:\QIRA\BA\, the head office's
// set waiting in its pick-up directory.
class ReceivedSetTest : public ApplyRunTest {
 protected:
  static constexpr const char* kPickUp = "T:\\QIRA\\BA\\QZ\\";

  ReceivedSetTest() {
    registerRoutines();
    arrangeStaging(false);
    std::filesystem::create_directories(root_.path() / "T" / "QIRA" / "BA");
    std::filesystem::rename(root_.path() / "C" / "QIRA" / "QZ", root_.path() / "T" / "QIRA" / "BA" / "QZ");
    EXPECT_TRUE(rt::os::makeDirectory(kStaging));
    rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(settings.use("C:\\QIRA\\MWSTDAT", {.exclusive = true}));
    settings.put("NETVER", std::string("T:\\QIRA\\"));
    settings.put("QZVER", std::string("T:\\QIRA\\BA\\"));
    settings.close();
  }

  // The start-up that finds the set damaged: the first rows of its notice.
  Rows startRefusingTheSet() {
    Rows said;
    readAndEnter(2);  // transfer, fetch
    console_.look([&] { said = {screenLine(5), screenLine(6), screenLine(7)}; });
    readAndEnter(2);  // the notice (no second one), keep the connection
    shell::startUpExchange("L");
    EXPECT_TRUE(console_.scriptDone());
    return said;
  }
};

TEST_F(ReceivedSetTest, AStartWithTheHeadOfficesSetInItsPickUpDirectoryMergesIt) {
  readAndEnter(3);  // transfer, fetch, keep the connection
  shell::startUpExchange("L");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kStation, "vbest", {"AUFTRNR", "NAME"}), Rows{"4711|Vorsorge neu"});
  EXPECT_EQ(rows(kStation, "best", {"AUFTRNR", "VORNAME"}), (Rows{"500|Carla", "1200|"}));
  EXPECT_TRUE(rt::os::listFiles("T:\\QIRA\\BA\\QZ\\t*.*").empty());
  EXPECT_TRUE(rt::os::listFiles(std::string(kStaging) + "*.*").empty());
}

// Zero bytes over four texts of case 500's insurance line, as a lost sector
// leaves them, read as blanks and would blank the station's line: the set is
// refused whole and put aside as it came, the clerk told which file and
// where, and the station's tables stay as they were.
TEST_F(ReceivedSetTest, ASetWithZeroBytesInARecordIsPutAsideAndNothingOfItMerged) {
  rt::db::WorkArea& line = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(line.use(std::string(kStation) + "vv", {.exclusive = true}));
  for (const char* field : {"UEB1", "UEB2", "ANL1", "ANL2"}) line.put(field, std::string("Text ") + field);
  line.close();
  const Tables before = stationTables();
  const rt::db::Structure& fields = tables::table("tvv").fields;
  std::size_t texts = 1;
  for (std::size_t k = 0; fields[k].name != "UEB1"; ++k) texts += static_cast<std::size_t>(fields[k].width);
  const std::filesystem::path received = rt::os::hostPath(std::string(kPickUp) + "tvv.dbf");
  rt::db::testing::zeroRecordBytes(received, 2, texts, 200);
  const std::string bytes = root_.read(std::filesystem::relative(received, root_.path()));

  EXPECT_EQ(startRefusingTheSet(), (Rows{"     Eine erhaltene Datei ist beschädigt: T:\\QIRA\\BA\\QZ\\tvv.dbf",
                                         "     Satz 2: Nullbytes im Feld UEB1",
                                         "     Der Satz T-Dateien liegt unverändert in T:\\QIRA\\BA\\QZ_DEFEKT1\\"}));
  EXPECT_EQ(stationTables(), before);
  EXPECT_EQ(root_.read("T/QIRA/BA/QZ_DEFEKT1/tvv.dbf"), bytes);
  EXPECT_TRUE(rt::os::listFiles(std::string(kPickUp) + "t*.*").empty());
  EXPECT_TRUE(rt::os::listFiles(std::string(kStaging) + "t*.*").empty());
}

// The head office's tvv.dbf whose length does not add up to its header's
// count: the records past the count (changes to case 99's insurance line)
// would go unread and be lost with the set, bytes past the end mark pass
// unseen. The set is refused as a damaged one, nothing of it merged.
struct LengthDamage {
  const char* name;
  int added;  // records of case 99 after the set's one triple
  std::function<void(const std::filesystem::path&)> damage;
  const char* reason;
};

class ReceivedSetOfWrongLength : public ReceivedSetTest, public ::testing::WithParamInterface<LengthDamage> {};

TEST_P(ReceivedSetOfWrongLength, IsPutAsideAndNothingOfItMerged) {
  const std::vector<tables::Record> added(static_cast<std::size_t>(GetParam().added),
                                          {{"AUFTRNR", 99}, {"BB", "01"}, {"VERSKZ", "DAK"}});
  if (!added.empty()) put(kPickUp, "tvv", added);
  const Tables before = stationTables();
  const std::filesystem::path received = rt::os::hostPath(std::string(kPickUp) + "tvv.dbf");
  GetParam().damage(received);
  const std::string bytes = root_.read(std::filesystem::relative(received, root_.path()));

  EXPECT_EQ(startRefusingTheSet(), (Rows{"     Eine erhaltene Datei ist beschädigt: T:\\QIRA\\BA\\QZ\\tvv.dbf",
                                         std::string("     Tabelle beschädigt: ") + GetParam().reason,
                                         "     Der Satz T-Dateien liegt unverändert in T:\\QIRA\\BA\\QZ_DEFEKT1\\"}));
  EXPECT_EQ(stationTables(), before);
  EXPECT_EQ(root_.read("T/QIRA/BA/QZ_DEFEKT1/tvv.dbf"), bytes);
  EXPECT_TRUE(shell::AllFilesExist(shell::transferFiles(), "T:\\QIRA\\BA\\QZ_DEFEKT1\\")) << "kept whole";
  EXPECT_TRUE(rt::os::listFiles(std::string(kPickUp) + "t*.*").empty());
  EXPECT_TRUE(rt::os::listFiles(std::string(kStaging) + "t*.*").empty());
}

void appendBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::app).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ReceivedSetOfWrongLength,
    ::testing::Values(
        LengthDamage{"CountOneShort", 1, [](const auto& file) { rt::db::testing::setRecordCount(file, 3); },
                     "die Datei hält 1 Satz mehr, als ihr Kopf zählt"},
        LengthDamage{"CountHundredShort", 100, [](const auto& file) { rt::db::testing::setRecordCount(file, 3); },
                     "die Datei hält 100 Sätze mehr, als ihr Kopf zählt"},
        LengthDamage{"BytesAfterTheEndMark", 0, [](const auto& file) { appendBytes(file, "Rest"); },
                     "4 Bytes hinter der Endemarke"},
        LengthDamage{"CutInsideARecord", 0,
                     [](const auto& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 9); },
                     "Satzzahl größer als die Datei"}),
    [](const ::testing::TestParamInfo<LengthDamage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exchange

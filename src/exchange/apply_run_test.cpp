#include "exchange/apply_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/apply_run_testing.h"
#include "exchange/exchange.h"
#include "rt/console/keys.h"
#include "rt/core/codepage.h"
#include "rt/db/db.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "shell/startup_exchange.h"

namespace exchange {
namespace {

using namespace rt::literals;
using Rows = std::vector<std::string>;
using testing::ApplyRunTest;

TEST_F(ApplyRunTest, AppliesEachKindByItsKeyAndTheStationsOwnTriplesLast) {
  arrangeStaging();
  console_.press(rt::console::key::Enter);  // the incomplete triple at the end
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

TEST_F(ApplyRunTest, AnEmptyReceivedTableAppliesNothing) {
  emptySet(kStaging);
  const Tables before = stationTables();
  TTSerSat(std::string(kStaging), std::string(kStation));
  EXPECT_EQ(stationTables(), before);
  EXPECT_EQ(screenLine(6), "");
}

TEST_F(ApplyRunTest, AStartWithTheHeadOfficesSetInItsPickUpDirectoryMergesIt) {
  registerRoutines();
  arrangeStaging(false);
  std::filesystem::create_directories(root_.path() / "T" / "QIRA" / "BA");
  std::filesystem::rename(root_.path() / "C" / "QIRA" / "QZ", root_.path() / "T" / "QIRA" / "BA" / "QZ");
  EXPECT_TRUE(rt::os::makeDirectory(kStaging));
  rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(settings.use("C:\\QIRA\\MWSTDAT", {.exclusive = true}));
  settings.put("NETVER", std::string("T:\\QIRA\\"));
  settings.put("QZVER", std::string("T:\\QIRA\\BA\\"));
  settings.close();
  console_.press(rt::console::key::Enter, 3);  // transfer, fetch, keep the connection
  shell::startUpExchange("L");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(rows(kStation, "vbest", {"AUFTRNR", "NAME"}), Rows{"4711|Vorsorge neu"});
  EXPECT_EQ(rows(kStation, "best", {"AUFTRNR", "VORNAME"}), (Rows{"500|Carla", "1200|"}));
  EXPECT_TRUE(rt::os::listFiles("T:\\QIRA\\BA\\QZ\\t*.*").empty());
  EXPECT_TRUE(rt::os::listFiles(std::string(kStaging) + "*.*").empty());
}

}  // namespace
}  // namespace exchange

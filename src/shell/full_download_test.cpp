#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "rt/console/console_testing.h"
#include "rt/core/clock.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "shell/internal/station_files.h"
#include "shell/menus.h"
#include "shell/settings.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

namespace key = rt::console::key;

// A laptop with three unsent triples in its case tracking table, and the
// server's network directory M:\QIRA\ with a case of its own, triples of
// the head office and settings of its own.
class FullDownload : public testing::ShellTest {
 protected:
  FullDownload() {
    addCase(4711, "Herr", "Hans", "Server");
    track("C:\\QIRA\\tbest", 3);
    setSettings({{"textprog", "SERVER"}, {"bestort", "Zentrale"}, {"system", "14"}});
    const std::filesystem::path server = root_.path() / "M" / "QIRA";
    std::filesystem::create_directories(server);
    for (const auto& entry : std::filesystem::directory_iterator(root_.path() / "C" / "QIRA"))
      if (entry.is_regular_file() && rt::upper(entry.path().extension().string()).starts_with(".DB"))
        std::filesystem::copy_file(entry.path(), server / entry.path().filename());
    track("M:\\QIRA\\tbest", 3);
    const rt::db::RecNo servers = records("M:\\QIRA\\tbest");
    EXPECT_EQ(servers, 6u);
    setSettings({{"textprog", "LOKAL"},
                 {"comcom", "EIGEN"},
                 {"bestort", "Laptop"},
                 {"system", "10"},
                 {"pubauf", "  4711"},
                 {"f08", "12 06"},
                 {"dmeu", "E"},
                 {"netver", "M:\\QIRA\\"},
                 {"datver", "C:\\QIRA\\"},
                 {"qzver", "LT"}});
    EUROV();
    rt::memvars().set(var::cQZver, std::string("E:\\"));
  }
  // Appends records to a tracking table.
  static void track(const std::string& table, int count) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use(table));
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(area.appendBlank());
      area.put("AUFTRNR", 90 + i);
    }
    area.commit();
    area.close();
  }
  static rt::db::RecNo records(const std::string& table) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use(table));
    const rt::db::RecNo count = area.lastRec();
    area.close();
    return count;
  }
  std::string field(std::string_view name) { return rt::trim(settingsField(name).text()); }
  void expectStationUnchanged() {
    EXPECT_EQ(records("C:\\QIRA\\tbest"), 3u);
    EXPECT_EQ(field("textprog"), "LOKAL");
    EXPECT_EQ(field("bestort"), "Laptop");
    EXPECT_EQ(field("datver"), "C:\\QIRA\\");
  }
};

TEST_F(FullDownload, TakesTheServersTablesKeepsTheStationsFieldsAndStartsItsTrackingAfresh) {
  keys().type("j");
  Gesamtdatenbank();
  EXPECT_TRUE(keys().scriptDone());
  EXPECT_EQ(records("C:\\QIRA\\tbest"), 0u);
  EXPECT_EQ(records("C:\\QIRA\\tbest.bkf"), 3u) << "the station's unsent triples kept";
  EXPECT_TRUE(rt::os::fileExists("C:\\QIRA\\tbest0.dbf"));
  EXPECT_EQ(field("bestort"), "Zentrale");
  EXPECT_EQ(field("datver"), "M:\\QIRA\\");
  EXPECT_EQ(field("netver"), "M:\\QIRA\\");
  EXPECT_EQ(field("qzver"), "E:\\");
  EXPECT_EQ(field("textprog"), "LOKAL");
  EXPECT_EQ(field("comcom"), "EIGEN");
  EXPECT_EQ(field("system"), "10");
  EXPECT_EQ(field("pubauf"), "4711");
  EXPECT_EQ(field("f08"), "12 06");
  EXPECT_EQ(field("dmeu"), "E");
}

// The copy from the server counts its files from the first, out of all the
// server's tables and memo files; the line goes with it.
TEST_F(FullDownload, TheCopyShowsHowManyFilesAreDoneOutOfAll) {
  const std::string total = std::to_string(rt::os::listFiles("M:\\QIRA\\*.DB?").size());
  const auto watching = std::make_shared<rt::console::testing::WatchingClock>(rt::Date::fromYmd(2026, 12, 13), 17);
  rt::setClock(watching);
  keys().type("j");
  Gesamtdatenbank();
  rt::setClock(clock_);
  for (const char* done : {"0", "1"}) {
    const std::string line = "Bitte warten ... " + std::string(total.size() - 1, ' ') + done + " von " + total;
    EXPECT_TRUE(watching->seen().contains(line)) << line << " in " << ::testing::PrintToString(watching->seen());
  }
  EXPECT_EQ(screenLine(17), "");
}

TEST_F(FullDownload, AnyAnswerButALowerCaseJChangesNothing) {
  // Every file of the station, by name, with its bytes.
  const auto station = [this] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.path() / "C"))
      if (entry.is_regular_file())
        files[entry.path().string()] = root_.read(entry.path().lexically_relative(root_.path()));
    return files;
  };
  const auto before = station();
  for (const char* answer : {"", "n", "J"}) {
    SCOPED_TRACE(answer);
    keys().type(answer);
    if (*answer == '\0') keys().press(key::Enter);
    Gesamtdatenbank();
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_EQ(station(), before);
  }
}

TEST_F(FullDownload, ACopyThatFailsPutsTheStationsSettingsAndTrackingBack) {
  // A server file whose local name a folder holds, and a server that is not there.
  const std::filesystem::path inTheWay = root_.path() / "C" / "QIRA" / "zz.dbf";
  root_.write("M/QIRA/zz.dbf", "server");
  std::filesystem::create_directories(inTheWay);
  for (const char* netver : {"M:\\QIRA\\", "M:\\FEHLT\\"}) {
    SCOPED_TRACE(netver);
    setSettings({{"netver", netver}});
    keys().type("j").hesitate().press(key::Enter);
    Gesamtdatenbank();
    EXPECT_TRUE(keys().scriptDone());
    EXPECT_EQ(rt::trim(screenLine(10)),
              "Die Daten von " + std::string(netver) + " ließen sich nicht vollständig holen.");
    expectStationUnchanged();
    EXPECT_EQ(records("C:\\QIRA\\tbest.bkf"), 3u);
  }
}

// A download killed before its changes to files in turn (every few of them):
// once the next start has settled it, the station is as before or has the
// server's data whole with its own fields and fresh tracking, and nothing
// staged stays. Past the replacement the check run follows, not looked at.
TEST_F(FullDownload, ADownloadCutOnTheWayLeavesTheStationWholeAfterTheNextStart) {
  keepDrive();
  std::size_t told = 0;
  const rt::db::StoreTakenBackObserver before =
      rt::db::setStoreTakenBack([&told](const rt::db::StoreTakenBack&) { ++told; });
  for (std::size_t cut = 1;; cut += cut < 12 ? 1 : 5) {
    SCOPED_TRACE("killed before change " + std::to_string(cut));
    restoreDrive();
    const int code = rt::db::testing::exitCode(rt::db::testing::spawn([this, cut] {
      keys().type("j");
      rt::db::testing::killBeforeChange(cut);
      Gesamtdatenbank();
      return 0;
    }));
    if (code == 0) break;
    ASSERT_EQ(code, -1);
    settleStationFiles();
    rt::db::closeAll();
    const bool replaced = field("bestort") == "Zentrale";
    EXPECT_EQ(records("C:\\QIRA\\tbest"), replaced ? 0u : 3u);
    EXPECT_EQ(field("datver"), replaced ? "M:\\QIRA\\" : "C:\\QIRA\\");
    EXPECT_EQ(field("system"), "10");
    EXPECT_EQ(field("textprog"), "LOKAL");
    EXPECT_TRUE(rt::os::listFiles("C:\\QIRA\\NEU\\*.*").empty()) << "nothing staged stays";
    if (replaced || HasFailure()) break;
  }
  rt::db::setStoreTakenBack(before);
  EXPECT_GT(told, 0u) << "no cut fell among the renames";
}

}  // namespace
}  // namespace shell

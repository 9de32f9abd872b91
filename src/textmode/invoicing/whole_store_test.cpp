// The store of an invoice or statement is whole or not at all: lines, stock,
// yearly quantity and turnover, the case's totals and the exchange's triples.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "rt/console/console_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/db/settings.h"
#include "rt/db/store_testing.h"
#include "rt/db/tablefiles.h"
#include "rt/os/failing_write_testing.h"
#include "rt/os/host.h"
#include "rt/os/paths.h"
#include "shell/startup.h"
#include "shell/startup_exchange.h"
#include "tables/catalogue.h"
#include "tables/tables_testing.h"
#include "tables/whole_store.h"
#include "textmode/invoicing/invoicing_testing.h"

namespace invoicing {
namespace {

using namespace rt::literals;
using rt::db::testing::Snapshot;

tables::Record line(const char* rn, const char* kind, const char* zeile, const char* article, double dm, double eur) {
  return {{"RN", rn},           {"KENNZ", kind},        {"ZEILE", zeile}, {"ZUGR_Z_ST", article},
          {"BEZEICH", "Zeile"}, {"BEZEICHF1", "Zeile"}, {"BETRAG", dm},   {"BETRAGEU", eur},
          {"MWST_SCHL", "3"}};
}

// Case 4711 with an own coffin and its linked blanket and a bought-in grave
// in the invoice, an own article and the grave in the statement; its
// totals stored as they were before these lines.
class WholeStore : public testing::InvoicingTest {
 protected:
  WholeStore() {
    addLines({line(" ", "1", " 1", "4000", 800, 409.03), line(" ", "2", " 2", "2850", 200, 102.26),
              line("3", "1", " 1", "1500", 39.12, 20), line("3", "2", " 2", "2850", 200, 102.26)});
    // Laid out in own clothes: the coffin takes the blanket along.
    setFields(
        "best",
        {{"KZOFFGE", "GE"}, {"RECHBETR1", 9.99}, {"RECHBTR1EU", 3292.5}, {"RECHBETR2", 9.99}, {"RECHBTR2EU", 3292.5}});
    // The change logs are there from the first change ever recorded.
    for (const char* log : {"FAUFTR", "FBEST"})
      rt::db::createTable(std::string("C:\\QIRA\\TTFL\\") + log,
                          tables::changeLogLayout(structure("t" + std::string(log + 1))));
  }
  ~WholeStore() override { quietAfterStart(); }

  // What a start installed tells nothing after it.
  static void quietAfterStart() {
    rt::db::setStoreTakenBack({});
    rt::db::setIndexRebuilt({});
    rt::db::setIndexRebuilding({});
    rt::db::setLockWait({});
  }

  // Every table the store writes, read by the index files it keeps.
  static std::vector<rt::db::testing::Watched> written() {
    return tables::testing::watched({"auftr", "art", "best", "tauftr", "tbest", "TTFL\\FAUFTR", "TTFL\\FBEST"});
  }
  static Snapshot tables() { return rt::db::testing::snapshot(written()); }

  void storeByEnde(const char* routine, const char* prog) { runMenu(routine, prog, std::string(kCase) + "ende\r"); }

  // The invoice stored at a station cut off when both lines and their stock
  // are taken back and nothing is appended yet; how the station ended.
  // Half way: the store writes its tables at its end, after its journal;
  // cut before the last write of the invoice's lines.
  int cutOffHalfWay() {
    const int lineWrite = lastLineWrite();
    restoreDrive();
    return cutAt(lineWrite);
  }

  // The invoice's last write of its lines, counted in a store run whole; the
  // drive kept as before it.
  int lastLineWrite(const std::string& keys = "ende\r") {
    return lastChange([](const std::string& name) { return name == "AUFTR.DBF"; }, keys);
  }

  // The invoice's last change of a file whose name (in capitals) `of` picks,
  // counted in a store run whole; the drive kept as before it.
  int lastChange(const std::function<bool(const std::string&)>& of, const std::string& keys = "ende\r") {
    keepDrive();
    const int change = rt::db::testing::exitCode(rt::db::testing::spawn([this, &of, &keys] {
      rt::db::testing::killBeforeChange(0);
      runMenu("PRRECH", "3", kCase + keys);
      const std::vector<std::filesystem::path>& changes = rt::db::testing::changesNoted();
      int last = 255;
      for (std::size_t n = 0; n < changes.size() && n < 250; ++n)
        if (of(rt::upper(changes[n].filename().string()))) last = static_cast<int>(n + 1);
      return last;
    }));
    EXPECT_LT(change, 250);
    return change;
  }

  // The invoice stored at a station cut off before that write.
  int cutAt(int lineWrite, const std::string& keys = "ende\r") {
    return rt::db::testing::exitCode(rt::db::testing::spawn(
        [this, lineWrite, &keys] {
          rt::db::testing::killBeforeChange(static_cast<std::size_t>(lineWrite));
          runMenu("PRRECH", "3", kCase + keys);
          return 0;
        },
        std::chrono::seconds(60)));
  }

  // The program started: the box it shows before anything else, answered.
  std::string toldAtStart() {
    std::string told;
    console_.look([&] { told = box(); }).hesitate().type("\r");
    shell::EngineSetup();
    settings();
    shell::startUpExchange("L");
    EXPECT_TRUE(console_.scriptDone());
    return told;
  }

  // The rows of the screen that a box shows, trimmed.
  std::string box() {
    std::string text;
    for (const std::string& row : rt::console::testing::screenLines(console_.console().screen()))
      if (row.find("║") != std::string::npos || row.find("│") != std::string::npos) text += row + "\n";
    return text;
  }
};

// The invoice cut before each of its writes; the statement, which takes the
// same way with other fields, before every third.
TEST_F(WholeStore, CutAtAnyWriteEveryTableIsAsBeforeOrAsAfterTheStore) {
  keepDrive();
  const struct {
    const char* routine;
    const char* prog;
    std::size_t step;
    std::size_t cuts;
  } stores[] = {{"PRRECH", "3", 1, 30}, {"PRRECH2", "5", 3, 20}};
  for (const auto& store : stores) {
    SCOPED_TRACE(store.routine);
    rt::db::testing::CutStore run;
    run.tables = written();
    run.reset = [this] { restoreDrive(); };
    run.store = [this, &store] { storeByEnde(store.routine, store.prog); };
    run.next = [&store](std::size_t cut) { return cut + store.step; };
    // As a station on another case in the case form holds them.
    run.heldElsewhere = {"C:\\QIRA\\auftr", "C:\\QIRA\\best", "C:\\QIRA\\art"};
    EXPECT_GT(rt::db::testing::expectWholeAtEveryWrite(run), store.cuts);
    if (HasFailure()) return;
  }
}

// Each table file of the store but for the date of its last change: its
// length and a sum of its bytes.
std::vector<std::string> tableFiles() {
  std::vector<std::string> files;
  for (const char* name : {"auftr", "tauftr", "art", "best", "tbest", "TTFL\\FAUFTR", "TTFL\\FBEST"}) {
    std::ifstream in(rt::db::tablePath(std::string("C:\\QIRA\\") + name), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() > 4) bytes.replace(1, 3, 3, '\0');
    files.push_back(name + std::string(" ") + std::to_string(bytes.size()) + " " +
                    std::to_string(std::hash<std::string>{}(bytes)));
  }
  return files;
}

// A refused lock answered No, or a full disk, half way through the store:
// what it wrote is taken back, byte for byte, no record left at a table's
// end, and the clerk is told.
TEST_F(WholeStore, AFailureHalfWayTakesTheStoreBackAndSaysSo) {
  const Snapshot before = tables();
  const std::vector<std::string> filesBefore = tableFiles();
  {
    // The blanket, taken back with the coffin after it.
    const tables::testing::OtherStation holding([] {
      rt::db::WorkArea& articles = rt::db::area(1);
      if (!articles.use("C:\\QIRA\\art")) return false;
      while (!articles.eof() && rt::trim(articles.get("art_lei").text()) != "5001") articles.skip();
      return articles.lock();
    });
    ASSERT_TRUE(holding.holding());
    std::string told;
    console_.type(std::string(kCase) + "ende\r").hesitate().type("n").look([&] { told = box(); }).hesitate().type("\r");
    EXPECT_THROW(runMenu("PRRECH", "3", ""), rt::ProgramEnd);
    EXPECT_NE(told.find("Rechnung zu Auftrag 4711 ist nicht gespeichert."), std::string::npos) << told;
    EXPECT_NE(told.find("Es ist nichts davon geändert."), std::string::npos) << told;
  }
  rt::db::closeAll();
  EXPECT_EQ(tables(), before);
  EXPECT_EQ(tableFiles(), filesBefore);

  std::string told;
  console_.type(std::string(kCase) + "ende\r").look([&] { told = box(); }).hesitate().type("\r");
  {
    // The lines deleted, the first one appended again and its key going into the index.
    const rt::os::testing::FailingWrite full(10);
    runMenu("PRRECH2", "5", "");
  }
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(told.find("Aufstellung zu Auftrag 4711 ist nicht gespeichert:"), std::string::npos) << told;
  EXPECT_NE(told.find("Es ist nichts davon geändert."), std::string::npos) << told;
  rt::db::closeAll();
  EXPECT_EQ(tables(), before);
  EXPECT_EQ(tableFiles(), filesBefore);
}

// No at a refused lock while another station has the lines' table open: the
// lines the store appended cannot be cut off and stay at the table's end,
// deleted and blank, which the notice names; nothing else of it is left.
TEST_F(WholeStore, AStoreGivenUpWhileTheLinesAreOpenElsewhereSaysWhatStays) {
  const std::vector<rt::db::testing::Watched> others =
      tables::testing::watched({"art", "best", "tauftr", "tbest", "TTFL\\FAUFTR", "TTFL\\FBEST"});
  const Snapshot before = rt::db::testing::snapshot(others);
  const std::size_t linesBefore = column("auftr", "AUFTRNR").size();
  std::vector<std::string> recordsBefore;
  for (rt::db::RecNo record = 1; record <= linesBefore; ++record) recordsBefore.push_back(recordBytes("auftr", record));
  std::string told;
  {
    const tables::testing::OtherStation holding([] {
      if (!rt::db::area(2).use("C:\\QIRA\\auftr")) return false;
      rt::db::WorkArea& articles = rt::db::area(1);
      if (!articles.use("C:\\QIRA\\art")) return false;
      while (!articles.eof() && rt::trim(articles.get("art_lei").text()) != "1500") articles.skip();
      return articles.lock();
    });
    ASSERT_TRUE(holding.holding());
    // Flowers added, whose sale the store books once it has appended the lines.
    console_.type(std::string(kCase) + "1500\rjende\r")
        .hesitate()
        .type("n")
        .look([&] { told = box(); })
        .hesitate()
        .type("\r");
    EXPECT_THROW(runMenu("PRRECH", "3", ""), rt::ProgramEnd);
  }
  rt::db::closeAll();
  EXPECT_EQ(rt::db::testing::snapshot(others), before);
  const std::size_t lines = column("auftr", "AUFTRNR").size();
  ASSERT_GT(lines, linesBefore) << told;
  for (rt::db::RecNo record = 1; record <= lines; ++record) {
    const std::string bytes = recordBytes("auftr", record);
    EXPECT_EQ(bytes, record <= linesBefore ? recordsBefore[record - 1] : "*" + std::string(bytes.size() - 1, ' '))
        << "record " << record;
  }
  const std::string appended = std::to_string(lines - linesBefore) +
                               (lines - linesBefore == 1 ? " angefügter Satz in " : " angefügte Sätze in ");
  EXPECT_NE(told.find("Rechnung zu Auftrag 4711 ist nicht gespeichert."), std::string::npos) << told;
  EXPECT_NE(told.find("Es ist nichts davon gespeichert. Nur leer und gelöscht stehen noch:"), std::string::npos)
      << told;
  EXPECT_NE(told.find(appended + "C:\\QIRA\\auftr.DBF"), std::string::npos) << told;
  EXPECT_NE(told.find("(die Datei war noch in Gebrauch)."), std::string::npos) << told;
  EXPECT_EQ(told.find("nichts davon geändert"), std::string::npos) << told;
}

// A station cut off in its store leaves the invoice's lines deleted and the
// stock taken back; the next station that opens the invoice takes the store
// back first, says so, finds every line, and stores it whole.
TEST_F(WholeStore, AStationThatStoresAfterOneWasCutOffTakesItsStoreBackFirst) {
  tables::tellStoresTakenBack();
  keepDrive();
  const Snapshot before = tables();
  // Stored whole at a station of its own, as this one ends the editor with
  // its working values.
  const pid_t whole = rt::db::testing::spawn([this] {
    storeByEnde("PRRECH", "3");
    rt::db::closeAll();
    return 0;
  });
  ASSERT_EQ(rt::db::testing::exitCode(whole), 0);
  const Snapshot stored = tables();
  restoreDrive();
  ASSERT_EQ(cutOffHalfWay(), -1);
  const Snapshot half = tables();
  EXPECT_NE(half, before);
  EXPECT_NE(half, stored);

  std::string told;
  console_.look([&] { told = box(); }).type("\r");
  storeByEnde("PRRECH", "3");
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_NE(told.find("Die Speicherung \"Rechnung zu Auftrag 4711\""), std::string::npos) << told;
  EXPECT_NE(told.find("wurde unterbrochen."), std::string::npos) << told;
  EXPECT_NE(told.find("Sie ist ganz zurückgenommen:"), std::string::npos) << told;
  // What the station had written when it was cut off, no more.
  EXPECT_NE(told.find("2 Sätze in C:\\QIRA\\auftr.DBF"), std::string::npos) << told;
  EXPECT_NE(told.find("1 Satz in C:\\QIRA\\best.DBF"), std::string::npos) << told;
  EXPECT_EQ(told.find("art.DBF"), std::string::npos) << told;
  rt::db::closeAll();
  EXPECT_EQ(tables(), stored);
}

// Cut off half way, the store is taken back by the next start of the
// program, before anything is sent or shown, and the clerk is told which
// store it was, at which station and when, and what each table got back.
TEST_F(WholeStore, TheNextStartTakesBackAStoreCutOffAndTellsTheClerk) {
  const Snapshot before = tables();
  ASSERT_EQ(cutOffHalfWay(), -1);
  rt::db::closeAll();
  ASSERT_NE(tables(), before);

  const std::string told = toldAtStart();
  for (const std::string& text :
       {std::string("Die Speicherung \"Rechnung zu Auftrag 4711\""),
        "an Station " + rt::os::computerName() + " (15.03.2024 08:00) wurde unterbrochen.",
        std::string("Sie ist ganz zurückgenommen:"), std::string("2 Sätze in C:\\QIRA\\auftr.DBF"),
        std::string("1 Satz in C:\\QIRA\\best.DBF")})
    EXPECT_NE(told.find(text), std::string::npos) << text << " in\n" << told;
  rt::db::closeAll();
  EXPECT_EQ(tables(), before);
}

// Cut off once its lines stand in the table's count, while a third station
// has the lines' table open: the next start takes the store back, but the
// lines it had appended stay, deleted and blank, which it says, as a store
// given up in the program does.
TEST_F(WholeStore, AStoreCutOffWhileTheLinesAreOpenElsewhereSaysWhatStays) {
  // The count in the lines' header, read without opening the table, which would take the store back.
  const auto counted = [] {
    std::ifstream file(rt::db::tablePath("C:\\QIRA\\auftr"), std::ios::binary);
    unsigned char header[8] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    return static_cast<std::size_t>(header[4] | header[5] << 8 | header[6] << 16 | header[7] << 24);
  };
  const std::size_t linesBefore = column("auftr", "AUFTRNR").size();
  // Flowers added: the store appends their line.
  const std::string flowers = "1500\rjende\r";
  const int lineWrite = lastLineWrite(flowers);
  std::string told;
  std::size_t lines = 0;
  for (int cut = lineWrite; cut < lineWrite + 40 && lines == 0; ++cut) {
    restoreDrive();
    const tables::testing::OtherStation holding([] { return rt::db::area(2).use("C:\\QIRA\\auftr"); });
    ASSERT_TRUE(holding.holding());
    ASSERT_EQ(cutAt(cut, flowers), -1);
    rt::db::closeAll();
    const std::filesystem::path journals = rt::os::hostPath("C:\\QIRA\\JOURNAL");
    std::error_code ec;
    const bool journal = std::filesystem::exists(journals, ec) && !std::filesystem::is_empty(journals, ec);
    if (counted() == linesBefore || !journal) continue;
    told = toldAtStart();
    rt::db::closeAll();
    lines = column("auftr", "AUFTRNR").size();
  }
  ASSERT_GT(lines, linesBefore) << "no cut left a journal with the lines appended";
  for (rt::db::RecNo record = linesBefore + 1; record <= lines; ++record) {
    const std::string bytes = recordBytes("auftr", record);
    EXPECT_EQ(bytes, "*" + std::string(bytes.size() - 1, ' ')) << "record " << record;
  }
  const std::size_t left = lines - linesBefore;
  for (const std::string& text :
       {std::string("Sie ist ganz zurückgenommen:"), std::string("Nur leer und gelöscht stehen noch:"),
        std::to_string(left) + (left == 1 ? " angefügter Satz in " : " angefügte Sätze in ") + "C:\\QIRA\\auftr.DBF",
        std::string("(die Datei war noch in Gebrauch).")})
    EXPECT_NE(told.find(text), std::string::npos) << text << " in\n" << told;
}

// A journal damaged after the cut gives back nothing in part: the start tells
// the store and its station, that its journal is damaged and whether anything
// was written is not known, the tables to look at and where the journal is
// kept, and goes on; the next start says nothing more of it. So also for a
// journal cut short of its first table's count once every table was written:
// never "nothing of it was written" while the whole invoice stands.
TEST_F(WholeStore, TheNextStartTellsADamagedJournalKeepsItAsideAndGoesOn) {
  const int halfWay = lastLineWrite();
  restoreDrive();
  const int tablesWritten = lastChange([](const std::string& name) { return name.ends_with(".JNL"); });
  const struct {
    const char* what;
    int cut;
    std::function<void(std::string&)> damage;
    const char* table;
  } cases[] = {
      {"a byte changed half way", halfWay, [](std::string& bytes) { bytes[bytes.size() / 2] ^= 1; },
       "C:\\QIRA\\art.DBF"},
      {"cut to 100 bytes once its tables were written", tablesWritten, [](std::string& bytes) { bytes.resize(100); },
       "Tabellen, die das Journal nicht mehr nennt."},
      {"cut to 128 bytes once its tables were written", tablesWritten, [](std::string& bytes) { bytes.resize(128); },
       "Tabellen, die das Journal nicht mehr nennt."},
  };
  const std::string self = rt::db::stationName();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    quietAfterStart();
    restoreDrive();
    rt::db::setStationName("KASSE");
    ASSERT_EQ(cutAt(c.cut), -1);
    rt::db::setStationName(self);
    rt::db::closeAll();
    const Snapshot left = tables();
    std::filesystem::path journal;
    for (const auto& entry : std::filesystem::directory_iterator(rt::os::hostPath("C:\\QIRA\\JOURNAL")))
      if (entry.path().extension() == ".JNL") journal = entry.path();
    ASSERT_FALSE(journal.empty());
    std::string bytes;
    {
      std::ifstream in(journal, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    c.damage(bytes);
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << bytes;

    const std::string told = toldAtStart();
    for (const std::string& text :
         {std::string("Die Speicherung \"Rechnung zu Auftrag 4711\""), std::string("an Station KASSE ("),
          std::string("wurde unterbrochen."), std::string("Ihr Journal ist beschädigt: sie ist nicht zurückgenommen."),
          std::string("Ob davon etwas geschrieben ist, ist nicht bekannt."), std::string(c.table),
          "Das Journal liegt in C:\\QIRA\\JOURNAL\\DEFEKT\\" + rt::utf8ToCp850(journal.filename().string())})
      EXPECT_NE(told.find(text), std::string::npos) << text << " in\n" << told;
    EXPECT_EQ(told.find("nichts davon"), std::string::npos) << told;
    rt::db::closeAll();
    EXPECT_EQ(tables(), left);
    std::ifstream in(rt::os::hostPath("C:\\QIRA\\JOURNAL\\DEFEKT") / journal.filename(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes);

    shell::startUpExchange("L");
    EXPECT_TRUE(console_.scriptDone());
    rt::db::closeAll();
  }
}

}  // namespace
}  // namespace invoicing

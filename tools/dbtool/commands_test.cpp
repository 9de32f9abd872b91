/*
 * Tests the table tool by calling run() directly and comparing its status and both output streams.
 * Each test starts from a small table of three records, the third deleted, that the fixture builds
 * in the test's own folder. Some tests then damage files byte by byte, or let a second process
 * stop in the middle of a store, and look at what check and seek say about it. File contents are
 * compared before and after where a command must not write.
 */
#include "commands.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/process_testing.h"
#include "rt/db/settings.h"
#include "rt/expr/expr.h"

namespace dbtool {
namespace {

using namespace rt::literals;
using rt::Value;

// Record 1 holds an umlaut, a comma, quotes and a line break to exercise code page and CSV
// quoting; record 2 has an empty date, an empty memo and a negative amount. Record 3 is deleted,
// so it must be missing from a dump. The expression layer is installed first because index keys
// such as Upper(name) are evaluated by it.
class DbtoolTest : public rt::db::testing::TableTest {
 protected:
  DbtoolTest() {
    rt::expr::install();
    rt::db::testing::makeTable(
        file("BEST.DBF"),
        {{"AUFTRNR", 'N', 6},
         {"NAME", 'C', 12},
         {"BETRAG", 'N', 8, 2},
         {"TOD", 'D', 8},
         {"OK", 'L', 1},
         {"NOTIZ", 'M', 10}},
        {{Value(12), Value("Müller, Karl"_cp850), Value(1.5), Value(rt::Date::fromYmd(2024, 5, 1)), Value(true),
          Value::memo("Zeile 1\r\n\"zitiert\"")},
         {Value(7), Value("Adam"), Value(-20.0), Value(rt::Date()), Value(false), Value::memo("")},
         {Value(3), Value("weg"), Value(0.0), Value(rt::Date()), Value(false), Value::memo("")}});
    rt::db::WorkArea& table = rt::db::area(1);
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    EXPECT_TRUE(table.use(name("BEST.DBF"), exclusive));
    table.goTo(3);
    table.deleteRecord();
    // Closed again so that each call() finds work area 1 free and the deletion written to the
    // file.
    rt::db::closeAll();
  }
  // Both streams are emptied first, so expectations after a call see the output of that call
  // alone.
  int call(std::vector<std::string> arguments) {
    out_.str("");
    err_.str("");
    return run(arguments, out_, err_);
  }
  std::ostringstream out_, err_;
};

TEST_F(DbtoolTest, StructurePrintsAFieldALine) {
  EXPECT_EQ(call({"structure", name("best.dbf")}), 0);
  EXPECT_EQ(out_.str(), "AUFTRNR N 6 0\nNAME C 12 0\nBETRAG N 8 2\nTOD D 8 0\nOK L 1 0\nNOTIZ M 10 0\n");
}

// The memo's own quotes are doubled and its line break stays inside the quoted field, so record 1
// spans two lines of output. An empty date and an empty memo both come out as nothing between the
// commas.
TEST_F(DbtoolTest, DumpPrintsTheLiveRecordsAsCsv) {
  EXPECT_EQ(call({"dump", name("BEST")}), 0);
  EXPECT_EQ(out_.str(),
            "AUFTRNR,NAME,BETRAG,TOD,OK,NOTIZ\n"
            "12,\"Müller, Karl\",1.50,01.05.2024,T,\"Zeile 1\r\n\"\"zitiert\"\"\"\n"
            "7,Adam,-20.00,,F,\n");
}

// Names are given with and without .ntx, and both must reach the same index file. The seeks print
// the record number first: number 7 is record 2, in the order the records were added and not in
// key order.
TEST_F(DbtoolTest, IndexCheckAndSeek) {
  EXPECT_EQ(call({"index", name("BEST"), name("xauftrnr"), "str(auftrnr,6,0)"}), 0) << err_.str();
  EXPECT_EQ(call({"index", name("BEST"), name("xname"), "Upper(name)"}), 0) << err_.str();
  EXPECT_EQ(call({"check", name("BEST"), name("xauftrnr.ntx"), name("xname")}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "OK\n");
  EXPECT_EQ(call({"seek", name("BEST"), name("xauftrnr"), "     7"}), 0);
  EXPECT_EQ(out_.str(), "2\n7,Adam,-20.00,,F,\n");
  // Part of a key is enough: MÜ finds the entry for Müller, provided the umlaut is converted from
  // UTF-8 before the search.
  EXPECT_EQ(call({"seek", name("BEST"), name("xname"), "MÜ"}), 0);
  EXPECT_EQ(out_.str().substr(0, 2), "1\n");
  EXPECT_EQ(call({"seek", name("BEST"), name("xauftrnr"), "    99"}), 1);
  EXPECT_EQ(out_.str(), "not found\n");
}

TEST_F(DbtoolTest, CheckNamesWhatIsWrong) {
  EXPECT_EQ(call({"index", name("BEST"), name("xauftrnr"), "str(auftrnr,6,0)"}), 0);
  // A record changed behind the index's back.
  rt::db::WorkArea& table = rt::db::area(1);
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  ASSERT_TRUE(table.use(name("BEST"), exclusive));
  // The table is open without its index, so record 2 now holds 8 while the index still files it
  // under 7.
  table.goTo(2);
  table.put("AUFTRNR", Value(8));
  table.close();
  EXPECT_EQ(call({"check", name("BEST"), name("xauftrnr")}), 1);
  EXPECT_NE(err_.str().find("Satz 2"), std::string::npos) << err_.str();
  // A missing index counts as a finding with status 1, whereas a missing table is a failure with
  // status 2.
  EXPECT_EQ(call({"check", name("BEST"), name("fehlt")}), 1);
}

// Bytes of the fixture's files: where record 1's fields begin (the header,
// 32 bytes and one descriptor a field and the end mark, then the deletion flag).
constexpr std::uint64_t kRecord1 = 32 + 6 * 32 + 1 + 1;
// With six fields, record 1's data begin at 32 + 192 + 1 + 1 = 226. The fields AUFTRNR, NAME and
// BETRAG take 26 bytes, which puts TOD at 252; its 8 bytes and the one of OK put NOTIZ at 261.
constexpr std::uint64_t kTod = kRecord1 + 6 + 12 + 8, kNotiz = kTod + 8 + 1;

// Opening for both reading and writing keeps the rest of the file; opening for writing alone would
// empty it.
void patch(const std::filesystem::path& path, std::uint64_t offset, const std::string& bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The lowest byte comes first: 0x7FFFFFFF becomes FF FF FF 7F.
std::string littleEndian(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
  return bytes;
}

// The top byte is widened to unsigned before the shift, since shifting it by 24 as an int could
// reach the sign bit. Bytes beyond the end of the file read as zero.
std::uint32_t readLittleEndian(const std::filesystem::path& path, std::uint64_t offset) {
  std::ifstream file(path, std::ios::binary);
  file.seekg(static_cast<std::streamoff>(offset));
  unsigned char bytes[4] = {};
  file.read(reinterpret_cast<char*>(bytes), 4);
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Damaged files are reported, each in a line that says what is wrong, and
// read in bounded memory.
TEST_F(DbtoolTest, CheckReportsDamagedFiles) {
  ASSERT_EQ(call({"index", name("BEST"), name("xauftrnr"), "str(auftrnr,6,0)"}), 0);
  // Sound copies are set aside so that each case below starts from whole files and shows its own
  // damage only.
  for (const char* kept : {"BEST.DBF", "BEST.DBT", "xauftrnr.NTX"})
    std::filesystem::copy_file(file(kept), file(std::string(kept) + ".heil"));
  struct Damage {
    const char* name;
    std::function<void()> make;
    const char* finding;
  };
  // Each case pairs one damage with a piece of the message it must cause. The last one copies the
  // page offset at byte 4 of the index header over the one at byte 8, so that the free list names
  // a page the index is using.
  const Damage damages[] = {
      {"memo text without its end in a large sparse file",
       [&] {
         // Growing the file to 64 MiB adds only zero bytes, so a text looked for in there never
         // meets its end mark.
         std::filesystem::resize_file(file("BEST.DBT"), 64u << 20);
         // The memo field holds its block number as ten characters, right-aligned; block 1000 lies
         // well inside the enlarged file.
         patch(file("BEST.DBF"), kNotiz, "      1000");
       },
       "ohne Ende"},
      {"next free memo block far beyond the end", [&] { patch(file("BEST.DBT"), 0, littleEndian(0x7FFFFFFF)); },
       "hinter dem Ende"},
      {"garbage in a date field", [&] { patch(file("BEST.DBF"), kTod, "2024AB01"); }, "kein Datum im Feld TOD"},
      {"free page list pointing at a page in use",
       [&] { patch(file("xauftrnr.NTX"), 8, littleEndian(readLittleEndian(file("xauftrnr.NTX"), 4))); },
       "ist in Gebrauch"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    for (const char* kept : {"BEST.DBF", "BEST.DBT", "xauftrnr.NTX"})
      std::filesystem::copy_file(file(std::string(kept) + ".heil"), file(kept),
                                 std::filesystem::copy_options::overwrite_existing);
    damage.make();
    // Damage is a finding, so the status is 1; a 2 would mean that check itself gave up on the
    // file.
    EXPECT_EQ(call({"check", name("BEST"), name("xauftrnr")}), 1);
    EXPECT_NE(err_.str().find(damage.finding), std::string::npos) << err_.str();
  }
  // A damaged next free block sends no text beyond the end.
  patch(file("BEST.DBT"), 0, littleEndian(0x7FFFFFFF));
  // The table is opened without the index, which still carries the damage of the last case and
  // would disturb this part.
  rt::db::WorkArea& table = rt::db::area(1);
  ASSERT_TRUE(table.use(name("BEST")));
  table.goTo(2);
  ASSERT_TRUE(table.lock());
  table.put("NOTIZ", Value::memo("neu"));
  table.close();
  // Had the new text been put at the block the header names, the file would have grown enormously.
  // The check that follows also shows that the header is in order again after the store.
  EXPECT_LT(std::filesystem::file_size(file("BEST.DBT")), 4096u);
  EXPECT_EQ(call({"check", name("BEST")}), 0) << err_.str();
}

// An index that a writer cut off carries the write mark (byte 1020): check
// names it, seek builds it anew and says so, and the record it finds is right.
TEST_F(DbtoolTest, SeekSaysThatItRebuiltAnIndexACutOffWriterLeft) {
  // The order of calls matters: check must leave the mark where it is, so that the first seek
  // still has something to rebuild. The second check and seek then show that the rebuilding
  // lasted.
  ASSERT_EQ(call({"index", name("BEST"), name("xauftrnr"), "str(auftrnr,6,0)"}), 0) << err_.str();
  patch(file("xauftrnr.NTX"), 1020, std::string(1, '\1'));
  EXPECT_EQ(call({"check", name("BEST"), name("xauftrnr")}), 1);
  EXPECT_EQ(err_.str(), name("xauftrnr") + ": Indexdatei beschädigt: beim Schreiben unterbrochen\n");
  EXPECT_EQ(call({"seek", name("BEST"), name("xauftrnr"), "     7"}), 0);
  EXPECT_EQ(err_.str(), name("xauftrnr") + ": Indexdatei war beim Schreiben unterbrochen und ist neu aufgebaut\n");
  EXPECT_EQ(out_.str(), "2\n7,Adam,-20.00,,F,\n");
  EXPECT_EQ(call({"check", name("BEST"), name("xauftrnr")}), 0) << err_.str();
  EXPECT_EQ(call({"seek", name("BEST"), name("xauftrnr"), "    12"}), 0);
  EXPECT_EQ(err_.str(), "") << "a whole index is not built again";
}

// Every file below the folder, by its path there, with its bytes.
std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().lexically_relative(folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// The files that differ, come or went, by name.
std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& now) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : before)
    if (auto found = now.find(name); found == now.end() || found->second != bytes) names.push_back(name);
  for (const auto& [name, bytes] : now)
    if (!before.contains(name)) names.push_back(name);
  return names;
}

// A store of another station that wrote the table, cut off or still at it:
// check names its journal, its station, time and tables, writes nothing, and
// leaves the take-back to the program's start.
TEST_F(DbtoolTest, CheckNamesAStoreWaitingAndWritesNothing) {
  ASSERT_EQ(call({"index", name("BEST"), name("xauftrnr"), "str(auftrnr,6,0)"}), 0) << err_.str();
  // In the first case the other process is killed before its transaction ends; in the second it
  // waits inside the transaction while check runs.
  const struct {
    const char* name;
    bool live;
    const char* told;
  } cases[] = {{"cut off", false, "; der nächste Programmstart nimmt die Speicherung zurück"},
               {"at work", true, "; die Speicherung läuft noch"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::db::testing::Signal written, proceed;
    const bool live = c.live;
    const pid_t station = rt::db::testing::spawn([&] {
      rt::db::setStationName("KASSE");
      rt::db::Transaction transaction("Rechnung zu Auftrag 12");
      rt::db::OpenOptions options;
      options.indexes = {name("xauftrnr")};
      rt::db::WorkArea& table = rt::db::area(1);
      const bool locked = table.use(name("BEST"), options) && table.lock(1);
      if (locked) {
        table.goTo(1);
        table.put("AUFTRNR", Value(13));
        table.goTo(2);
      }
      // Sent even when the table could not be locked, or the parent would wait forever for the
      // signal; the failure then shows in the exit code.
      written.send();
      if (!locked) return 1;
      // SIGKILL cannot be caught, so no destructor runs and the transaction is neither finished
      // nor undone, which leaves its journal behind.
      if (!live) ::kill(::getpid(), SIGKILL);
      proceed.receive();
      return 0;
    });
    written.receive();
    // Waiting for the exit here makes sure that the killed process is gone before check asks
    // whether the store is still live.
    if (!live) EXPECT_EQ(rt::db::testing::exitCode(station), -1);
    // The index the live store holds is not waited for long.
    const std::chrono::milliseconds patience = rt::db::lockPatience();
    rt::db::setLockPatience(std::chrono::milliseconds(100));
    // Taken when the other process has stopped or is waiting for the parent, so a difference found
    // later can only come from check.
    const std::map<std::string, std::string> waiting = filesBelow(directory_.path());
    EXPECT_EQ(call({"check", name("BEST"), name("xauftrnr")}), 1);
    rt::db::setLockPatience(patience);
    const std::string told = err_.str();
    // The opening parenthesis is followed by the start time, which changes from run to run, so the
    // text before it and the text after it are compared separately.
    EXPECT_EQ(told.rfind("Journal wartet: \"Rechnung zu Auftrag 12\" an Station KASSE (", 0), 0u) << told;
    EXPECT_NE(told.find("), Tabellen " + name("BEST.DBF") + c.told + "\n"), std::string::npos) << told;
    EXPECT_EQ(changed(waiting, filesBelow(directory_.path())), std::vector<std::string>{});
    if (live) {
      // Released only after the files were compared, as the ending transaction may write to them
      // itself.
      proceed.send();
      EXPECT_EQ(rt::db::testing::exitCode(station), 0);
    }
  }
  // The start takes the cut store back.
  rt::db::settleStores();
  EXPECT_EQ(call({"check", name("BEST"), name("xauftrnr")}), 0) << err_.str();
}

// An empty file name is enough to provoke a failure. The first line break found must be the last
// character, which proves that the message is a single line.
TEST_F(DbtoolTest, AnyFailureIsOneLineAndStatusTwo) {
  EXPECT_EQ(call({"dump", ""}), 2);
  EXPECT_EQ(err_.str().rfind("dbtool: ", 0), 0u) << err_.str();
  EXPECT_EQ(err_.str().find('\n'), err_.str().size() - 1) << err_.str();
}

// The first three calls fail on the usage test, the last one on opening the table. The final
// expectation covers that last call alone, since call() empties the stream each time.
TEST_F(DbtoolTest, WrongCallsAndMissingFiles) {
  EXPECT_EQ(call({}), 2);
  EXPECT_EQ(call({"dump"}), 2);
  EXPECT_EQ(call({"tanz", "x"}), 2);
  EXPECT_EQ(call({"dump", name("fehlt")}), 2);
  EXPECT_FALSE(err_.str().empty());
}

}  // namespace
}  // namespace dbtool

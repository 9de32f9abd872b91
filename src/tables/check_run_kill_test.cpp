// The check run killed before any change it makes to a file, as kill -9 would
// end it: right after, every record is there once and every index either
// finds its records or reads as damaged; the next run leaves every table in
// its layout and every index sound.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/os/file.h"
#include "rt/os/paths.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

using namespace rt::literals;

constexpr int kCases = 40;
constexpr int kLinesPerCase = 3;
constexpr int kTracked = 30;
constexpr int kStaged = 12;
// Kill points spread over the packs and index builds.
constexpr std::size_t kSpreadPoints = 6;

// The records of one table as the test knows them: a text per record.
using Records = std::multiset<std::string>;

class CheckRunKillTest : public testing::InstallationTest {
 public:
  // A kill -9 leaves what the run wrote to the system, whether or not it
  // reached the disk: where there is a file system in memory, the
  // installation lies there and the run's many flushes cost nothing.
  static void SetUpTestSuite() {
    const char* before = std::getenv("TMPDIR");
    savedTemporary_ = before ? std::optional<std::string>(before) : std::nullopt;
    std::error_code ec;
    if (std::filesystem::is_directory(kMemory, ec)) ::setenv("TMPDIR", kMemory, 1);
  }
  static void TearDownTestSuite() {
    if (savedTemporary_)
      ::setenv("TMPDIR", savedTemporary_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

 protected:
  static constexpr const char* kMemory = "/dev/shm";
  static inline std::optional<std::string> savedTemporary_;

  CheckRunKillTest() {
    // An installation from before the invoice dates, with changes not yet
    // sent and a staged download in the old layout of the tracking twin.
    rt::db::Structure old = table("best").fields;
    old.resize(old.size() - caseDates().size());
    rt::db::createTable("C:\\QIRA\\best", old);
    for (const char* twin : {"C:\\QIRA\\tbest", "C:\\QIRA\\QZ\\tbest"}) rt::db::createTable(twin, trackingLayout(old));
    std::vector<Record> cases, lines, slots, tracked, staged;
    for (int number = 1; number <= kCases; ++number) {
      cases.push_back({{"AUFTRNR", number}, {"NAME", "Fall " + std::to_string(number)}, {"ANSP_NAME", "Kontakt"}});
      slots.push_back({{"AUFTRNR", number}, {"BB", "1"}});
      for (int line = 1; line <= kLinesPerCase; ++line)
        lines.push_back({{"AUFTRNR", number}, {"RN", "1"}, {"KENNZ", "A"}, {"ZEILE", std::to_string(line)}});
    }
    for (int i = 0; i < kTracked; ++i)
      tracked.push_back({{"AUFTRNR", i / 3 + 1},
                         {"TTFLAG", "t" + std::to_string(i)},
                         {"NOTIZ", rt::Value::memo("Notiz " + std::to_string(i))}});
    for (int i = 0; i < kStaged; ++i) staged.push_back({{"AUFTRNR", i + 1}, {"TTFLAG", "q" + std::to_string(i)}});
    // Deleted records first, so that the packs give every other one a new number.
    append("best", {{{"AUFTRNR", 90}, {"NAME", "weg"}}, {{"AUFTRNR", 91}, {"NAME", "weg"}}}, true);
    append("best", {{{"AUFTRNR", 99}, {"NAME", "#"}, {"ANSP_NAME", "#"}}});
    append("best", cases);
    append("auftr", {{{"AUFTRNR", 90}, {"ZEILE", "1"}}}, true);
    append("auftr", lines);
    append("vv", {{{"AUFTRNR", 90}}}, true);
    append("vv", slots);
    append("tbest", tracked);
    append("QZ\\tbest", staged);
    keepDrive();
  }

  // The files a whole run changes, one for each change, in order.
  std::vector<std::filesystem::path> changesOfAWholeRun() {
    rt::db::testing::killBeforeChange(0);
    ineux(false);
    std::vector<std::filesystem::path> changes = rt::db::testing::changesNoted();
    rt::os::setChangeHook(nullptr);
    restoreDrive();
    return changes;
  }

  // The next start tells the run cut off once it had begun, that is once its
  // mark (the first changes) stood whole.
  static void expectToldAtTheNextStart(const std::vector<std::filesystem::path>& changes, std::size_t point) {
    const auto marked = std::find_if(changes.begin(), changes.end(), [](const std::filesystem::path& file) {
      return rt::upper(file.extension().string()) != ".LFD";
    });
    const bool begun = point > static_cast<std::size_t>(marked - changes.begin());
    std::vector<rt::db::StoreTakenBack> told;
    const rt::db::StoreTakenBackObserver before =
        rt::db::setStoreTakenBack([&told](const rt::db::StoreTakenBack& back) { told.push_back(back); });
    rt::db::settleStores();
    rt::db::setStoreTakenBack(before);
    ASSERT_EQ(told.size(), begun ? 1u : 0u);
    if (begun) {
      EXPECT_TRUE(told[0].runCut);
      EXPECT_EQ(told[0].description, "Prüflauf"_cp850);
      EXPECT_EQ(told[0].station, rt::db::stationName());
    }
  }

  // The visible records of a table: a text of the fields given for each.
  static Records records(std::string_view table, const std::vector<std::string>& fields) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
    Records found;
    for (area.goTop(); !area.eof(); area.skip()) {
      std::string text;
      for (const std::string& field : fields) {
        const rt::Value value = area.get(field);
        text += (value.isNumber() ? std::to_string(int(value.num())) : rt::trim(value.text())) + "|";
      }
      found.insert(text);
    }
    area.close();
    return found;
  }

  static Records expected(const std::function<std::string(int)>& text, int count) {
    Records all;
    for (int i = 0; i < count; ++i) all.insert(text(i));
    return all;
  }

  // Every record there once, in whatever layout the run left its table;
  // the placeholder case counts only where the run has not reached it.
  int expectNothingLost() {
    Records cases = records("best", {"AUFTRNR"});
    cases.erase("99|");
    EXPECT_EQ(cases, expected([](int i) { return std::to_string(i + 1) + "|"; }, kCases));
    EXPECT_EQ(records("auftr", {"AUFTRNR", "ZEILE"}), expected(
                                                          [](int i) {
                                                            return std::to_string(i / kLinesPerCase + 1) + "|" +
                                                                   std::to_string(i % kLinesPerCase + 1) + "|";
                                                          },
                                                          kCases * kLinesPerCase));
    EXPECT_EQ(records("vv", {"AUFTRNR"}), expected([](int i) { return std::to_string(i + 1) + "|"; }, kCases));
    EXPECT_EQ(records("tbest", {"TTFLAG", "NOTIZ"}),
              expected([](int i) { return "t" + std::to_string(i) + "|Notiz " + std::to_string(i) + "|"; }, kTracked));
    EXPECT_EQ(records("QZ\\tbest", {"TTFLAG"}), expected([](int i) { return "q" + std::to_string(i) + "|"; }, kStaged));
    return kCases * (2 + kLinesPerCase) + kTracked + kStaged;
  }

  // The index files of the tables that hold records, as they lie: sound, or
  // read as damaged as a whole; never a file that answers wrong.
  static void expectNoIndexWrong(bool sound) {
    for (const auto& [table, index] : {std::pair{"best", "xauftrnr"}, std::pair{"best", "xname"},
                                       std::pair{"auftr", "xaufauf"}, std::pair{"vv", "xvvauf"}}) {
      rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
      ASSERT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
      const std::vector<std::string> findings =
          rt::db::checkIndex(area, rt::os::hostPath("C:\\QIRA\\" + std::string(index) + ".ntx"));
      area.close();
      if (findings.empty()) continue;
      EXPECT_FALSE(sound) << index << ": " << findings.front();
      EXPECT_EQ(findings.size(), 1u) << index << ": " << findings.front();
      EXPECT_NE(findings.front().find("Indexdatei besch"), std::string::npos) << index << ": " << findings.front();
    }
  }

  // After the next whole run: the new layouts, the deleted records gone, no
  // half step left behind, and every case found through its index.
  void expectWholeAndSound() {
    for (const std::filesystem::path& folder : {drive() / "QIRA", drive() / "QIRA" / "QZ"})
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with(".replace") || name.ends_with(".pack") || name.ends_with(".new")) << name;
      }
    EXPECT_EQ(structure("best"), upperNames(table("best").fields));
    EXPECT_EQ(structure("tbest"), upperNames(table("tbest").fields));
    EXPECT_EQ(structure("QZ\\tbest"), upperNames(table("tbest").fields));
    EXPECT_EQ(column("best", "AUFTRNR").size(), static_cast<std::size_t>(kCases));
    EXPECT_EQ(column("auftr", "AUFTRNR").size(), static_cast<std::size_t>(kCases * kLinesPerCase));
    expectNoIndexWrong(true);
    DBaufmachen("best", "xauftrnr", "S");
    for (int number = 1; number <= kCases; ++number) {
      const rt::Value key(rt::padLeft(std::to_string(number), 6));
      ASSERT_TRUE(rt::db::current().seek(key)) << number;
      EXPECT_EQ(int(rt::db::current().get("AUFTRNR").num()), number);
    }
    rt::db::closeAll();
  }

  static rt::db::Structure upperNames(rt::db::Structure fields) {
    for (rt::db::FieldSpec& field : fields) field.name = rt::upper(field.name);
    return fields;
  }
};

// Where to cut a run off: before each step that rewrites the case table
// (through the structure extension) or the staged tracking table (through the
// tracking check): their scratch copies, backups, marks and renames, a step
// being the changes to one file in a row. The tracking twin's rewrite is the
// case table's. And at an even spread over the rest of the run: the packs,
// whose own steps the table layer's tests cut off one by one, and the index
// builds.
std::vector<std::size_t> killPoints(const std::vector<std::filesystem::path>& changes) {
  std::vector<std::size_t> points;
  const std::size_t spread = std::max<std::size_t>(1, changes.size() / kSpreadPoints);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const std::string file = rt::lower(changes[i].filename().string());
    const bool newStep = i == 0 || changes[i] != changes[i - 1];
    const bool staged = rt::upper(changes[i].parent_path().filename().string()) == "QZ";
    const bool rewrite = (staged || file.starts_with("best")) && !file.ends_with(".pack");
    if ((rewrite && newStep) || (!rewrite && i % spread == 0)) points.push_back(i + 1);
  }
  return points;
}

// Right after each kill, then after the next whole run at every other point.
TEST_F(CheckRunKillTest, KilledAtAnyStepNothingIsLostAndNoIndexAnswersWrong) {
  const std::vector<std::filesystem::path> changes = changesOfAWholeRun();
  const std::vector<std::size_t> points = killPoints(changes);
  ASSERT_GT(points.size(), 20u);
  int checked = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t point = points[i];
    SCOPED_TRACE("killed before change " + std::to_string(point) + " of " + std::to_string(changes.size()) + ", to " +
                 changes[point - 1].filename().string());
    pid_t run = rt::db::testing::spawn([point] {
      rt::db::testing::killBeforeChange(point);
      ineux(false);
      return 0;
    });
    ASSERT_EQ(rt::db::testing::exitCode(run), -1);
    expectToldAtTheNextStart(changes, point);
    checked += expectNothingLost();
    expectNoIndexWrong(false);
    if (i % 2 == 0 || i + 1 == points.size()) {
      ineux(false);
      checked += expectNothingLost();
      expectWholeAndSound();
    }
    if (HasFailure()) return;
    restoreDrive();
  }
  std::printf("check run killed at %zu of its %zu changes to files; %d records checked\n", points.size(),
              changes.size(), checked);
}

}  // namespace
}  // namespace tables

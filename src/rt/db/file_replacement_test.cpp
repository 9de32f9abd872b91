// Copies put in the place of several files: all or none, also when the
// process is killed at any change on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/internal/scratch_files.h"
#include "rt/db/process_testing.h"
#include "rt/os/file_ops.h"

namespace rt::db {
namespace {

class FileReplacementTest : public testing::TableTest {
 protected:
  void write(const char* file, const char* text) const { std::ofstream(this->file(file)) << text; }
  std::string read(const char* file) const {
    std::ifstream in(this->file(file));
    std::stringstream text;
    text << in.rdbuf();
    return in ? text.str() : "(missing)";
  }
  void lay() const {
    write("PROBE.DBF", "alte Probe");
    write("XPROBE.NTX", "alter Index");
    write("PR8.DBF", "neue Probe");
    write("PR8.NTX", "neuer Index");
  }
  // The two files, both old or both new, and nothing else left but the copies when old.
  void expectOneSide(bool replaced) const {
    EXPECT_EQ(read("PROBE.DBF"), replaced ? "neue Probe" : "alte Probe");
    EXPECT_EQ(read("XPROBE.NTX"), replaced ? "neuer Index" : "alter Index");
    EXPECT_EQ(read("PR8.DBF"), replaced ? "(missing)" : "neue Probe");
    EXPECT_EQ(read("PR8.NTX"), replaced ? "(missing)" : "neuer Index");
    EXPECT_EQ(read("PROBE.~DBF"), "(missing)");
    EXPECT_EQ(read("XPROBE.~NTX"), "(missing)");
    // But for this process's own list of the files it builds beside tables.
    for (const auto& left : std::filesystem::directory_iterator(file("JOURNAL")))
      EXPECT_EQ(left.path(), ownScratchList());
  }
  std::vector<FileReplacement> files() const {
    return {{name("PR8.DBF"), name("PROBE.DBF")}, {name("PR8.NTX"), name("XPROBE.NTX")}};
  }
};

TEST_F(FileReplacementTest, ATableAndItsMemoFileGoInTogether) {
  write("PROBE.DBF", "alte Probe");
  write("PROBE.DBT", "alte Texte");
  write("PR8.DBF", "neue Probe");
  write("PR8.DBT", "neue Texte");
  EXPECT_TRUE(replaceFiles({{name("PR8.DBF"), name("PROBE.DBF")}, {name("PR8.DBT"), name("PROBE.DBT")}}, "Probe"));
  EXPECT_EQ(read("PROBE.DBF"), "neue Probe");
  EXPECT_EQ(read("PROBE.DBT"), "neue Texte");
}

TEST_F(FileReplacementTest, ARefusedRenameUndoesTheOnesBefore) {
  // Four renames put the two copies in place; each is refused once in turn.
  for (int failing = 1; failing <= 5; ++failing) {
    SCOPED_TRACE(failing);
    lay();
    int count = 0;
    const bool whole = replaceFiles(files(), "Probe", [&](std::string_view from, std::string_view to) {
      if (++count == failing) return -1;
      return os::renameFile(from, to);
    });
    EXPECT_EQ(whole, failing == 5);
    expectOneSide(failing == 5);
  }
  // An undo refused too is told, and the record finishes the replacement.
  lay();
  int count = 0;
  EXPECT_THROW(static_cast<void>(replaceFiles(files(), "Probe",
                                              [&](std::string_view from, std::string_view to) {
                                                ++count;
                                                return count == 3 || count > 4 ? -1 : os::renameFile(from, to);
                                              })),
               Error);
  settleStores();
  expectOneSide(true);
}

TEST_F(FileReplacementTest, ACutAtAnyChangeIsFinishedAndToldByTheNextStart) {
  std::vector<StoreTakenBack> told;
  const StoreTakenBackObserver before = setStoreTakenBack([&](const StoreTakenBack& back) { told.push_back(back); });
  std::size_t finished = 0;
  for (std::size_t cutAt = 1;; ++cutAt) {
    SCOPED_TRACE("cut before change " + std::to_string(cutAt));
    lay();
    told.clear();
    const int code = testing::runAtStation(cutAt, [&](std::size_t cutAt) {
      testing::killBeforeChange(cutAt);
      return replaceFiles(files(), "Probe") ? 0 : 1;
    });
    if (code == 0) break;
    ASSERT_EQ(code, -1);
    settleStores();
    const bool replaced = read("PROBE.DBF") == "neue Probe";
    expectOneSide(replaced);
    // Told when something was left to do: a record cut off before it was
    // whole changed nothing.
    if (!told.empty()) {
      ++finished;
      EXPECT_TRUE(replaced);
      EXPECT_TRUE(told.front().finished);
      EXPECT_EQ(told.front().description, "Probe");
      ASSERT_EQ(told.front().records.size(), 2u);
      EXPECT_EQ(told.front().records[1].first, name("XPROBE.NTX"));
    }
    if (::testing::Test::HasFailure()) break;
  }
  // Cut before each of the four renames and the three removals at the end.
  EXPECT_EQ(finished, 7u);
  setStoreTakenBack(before);
}

TEST_F(FileReplacementTest, TheNextOpenOfATableFinishesAReplacementCutBetweenItsFiles) {
  lay();
  // Cut between the two copies' renames.
  const int code = testing::runAtStation(5, [&](std::size_t cutAt) {
    testing::killBeforeChange(cutAt);
    return replaceFiles(files(), "Probe") ? 0 : 1;
  });
  ASSERT_EQ(code, -1);
  EXPECT_EQ(read("XPROBE.NTX"), "alter Index") << "the cut falls between the files";
  testing::makeTable(file("ANDERE.DBF"), {{"NAME", 'C', 10}});
  WorkArea& area = rt::db::area(1);
  EXPECT_TRUE(area.use("ANDERE"));
  area.close();
  expectOneSide(true);
}

}  // namespace
}  // namespace rt::db

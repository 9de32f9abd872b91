// The scratch files of processes that are gone.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/internal/key_sorter.h"
#include "rt/db/internal/lock_ranges.h"
#include "rt/db/internal/scratch_files.h"
#include "rt/db/process_testing.h"
#include "rt/os/file.h"
#include "rt/os/paths.h"
#include "rt/os/scratch.h"

namespace rt::db {
namespace {

using testing::changesNoted;
using testing::exitCode;
using testing::killBeforeChange;
using testing::runAtStation;
using testing::Signal;
using testing::spawn;

class ScratchFiles : public testing::TableTest {
 protected:
  // A scratch table with a memo file, a pack's and a half-made table's new
  // files beside them, and a scratch index with its build's new file, as a
  // process leaves them.
  void makeScratch(const char* prefix) const {
    const std::string folder = directory_.path().string();
    const std::string table = os::createScratchFile(folder, prefix, "01", ".dbf");
    const std::string index = os::createScratchFile(folder, std::string(prefix) + "X", "01", ".ntx");
    for (const std::string& beside :
         {table + ".dbt", table + ".dbf.pack", table + ".dbf.create", table + ".dbt.create", index + ".ntx.new"})
      static_cast<void>(os::File::create(file(beside)));
  }

  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path()))
      if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(ScratchFiles, ThoseOfAProcessCutOffGoAtTheNextStartThoseOfOneAliveStay) {
  static_cast<void>(os::File::create(file("auf3keep.dbf")));
  makeScratch("ver2");
  const std::set<std::string> own = files();
  Signal made, done;
  const pid_t alive = spawn([&] {
    makeScratch("se8");
    made.send();
    done.receive();
    return 0;
  });
  made.receive();
  const std::set<std::string> withAlive = files();
  const pid_t cut = spawn([&] {
    makeScratch("auf5");
    ::kill(::getpid(), SIGKILL);
    return 0;
  });
  EXPECT_EQ(exitCode(cut), -1);
  EXPECT_GT(files().size(), withAlive.size());
  settleStores();
  EXPECT_EQ(files(), withAlive);
  done.send();
  EXPECT_EQ(exitCode(alive), 0);
  settleStores();
  EXPECT_EQ(files(), own);
}

// A normal end leaves nothing in the journal folder for the next start: its
// list goes, with a scratch file its maker did not remove.
TEST_F(ScratchFiles, ANormalEndRemovesItsListAndWhatItNames) {
  static_cast<void>(os::File::create(file("auf3keep.dbf")));
  const std::set<std::string> before = files();
  const pid_t station = spawn([&] {
    makeScratch("ver2");
    if (ownScratchList().empty()) return 1;
    removeOwnScratchList();
    return ownScratchList().empty() ? 0 : 2;
  });
  EXPECT_EQ(exitCode(station), 0);
  EXPECT_EQ(files(), before);
  for (const auto& left : std::filesystem::directory_iterator(file("JOURNAL"))) ADD_FAILURE() << left.path();
}

// A real table or index built beside, as any station builds it under the same
// name, cut off just before the last change of `cutAt` (its rename into place).
struct CutBuild {
  const char* name;
  std::function<void()> build;
  std::string cutAt;
  std::vector<std::string> left;
  // The file whose lock the live builder holds, and whether by an exclusive
  // open (a pack's table) rather than briefly.
  std::string guard;
  bool exclusiveOpen;
};

void PrintTo(const CutBuild& cut, std::ostream* out) { *out << cut.name; }

const Structure kLayout = {{"NAME", 'C', 10}, {"TEXT", 'M', 10}};

const CutBuild kCutBuilds[] = {
    {"Create",
     [] { createTable("NEU", kLayout); },
     "NEU.DBT.create",
     {"NEU.DBF.create", "NEU.DBT.create"},
     "NEU.DBF.create",
     false},
    {"Pack",
     [] {
       ASSERT_TRUE(area(1).use("T", {.exclusive = true}));
       area(1).pack();
     },
     "T.DBF.pack",
     {"T.DBF.pack", "T.DBT.pack"},
     "T.DBF",
     true},
    {"IndexBuild",
     [] {
       ASSERT_TRUE(area(1).use("T"));
       area(1).createIndex("XT", "name");
     },
     "XT.NTX.new",
     {"XT.NTX.new"},
     "XT.NTX",
     false},
    // A large index's keys, sorted in runs of a few keys here.
    {"SortedRuns",
     [] {
       KeySorter keys(8, os::hostPath("XT.NTX"), 64);
       for (char key = 'a'; key <= 'z'; ++key) keys.add(std::string(8, key).data());
       keys.finish();
     },
     "XT.NTX.run1",
     {"XT.NTX.run0", "XT.NTX.run1"},
     "XT.NTX",
     false},
};

class CutBuilds : public ScratchFiles, public ::testing::WithParamInterface<CutBuild> {
 protected:
  CutBuilds() {
    testing::installExpressions({{"name", [] { return current().get("NAME"); }}});
  }

  // A table with memo texts, a deleted record for the pack and an index.
  void lay() const {
    for (const std::string& name : files()) std::filesystem::remove(file(name));
    testing::makeTable(file("T.DBF"), kLayout, {{Value("Abel"), Value("erster")}, {Value("Berg"), Value("zweiter")}});
    WorkArea& table = area(1);
    ASSERT_TRUE(table.use("T", {.exclusive = true}));
    table.goTo(2);
    table.deleteRecord();
    table.createIndex("XT", "name");
    table.close();
  }

  // The build in a station killed before that change; the number of the
  // change, counted by a first build that gets through.
  void cutBuild() const {
    const CutBuild& cut = GetParam();
    lay();
    const int cutAt = runAtStation(0, [&](std::size_t) {
      killBeforeChange(0);
      cut.build();
      const std::vector<std::filesystem::path>& changes = changesNoted();
      const auto last = std::find(changes.rbegin(), changes.rend(), file(cut.cutAt));
      return static_cast<int>(changes.rend() - last);
    });
    ASSERT_GT(cutAt, 0) << cut.cutAt << " is never written";
    lay();
    const int code = runAtStation(static_cast<std::size_t>(cutAt), [&](std::size_t cutAt) {
      killBeforeChange(cutAt);
      cut.build();
      return 0;
    });
    ASSERT_EQ(code, -1);
    for (const std::string& left : cut.left) ASSERT_TRUE(files().contains(left)) << left;
  }
};

TEST_P(CutBuilds, WhatACutBuildLeftBesideGoesAtTheNextStart) {
  lay();
  const std::set<std::string> before = files();
  cutBuild();
  settleStores();
  EXPECT_EQ(files(), before);
}

TEST_P(CutBuilds, WhatALiveStationHoldsAsItsBuilderDoesStays) {
  cutBuild();
  const CutBuild& cut = GetParam();
  os::File guard = os::File::open(file(cut.guard), os::File::Access::ReadWrite);
  if (cut.exclusiveOpen)
    ASSERT_TRUE(lockOpen(guard, true));
  else
    lockBriefly(guard, true);
  settleStores();
  for (const std::string& left : cut.left) EXPECT_TRUE(files().contains(left)) << left;
}

INSTANTIATE_TEST_SUITE_P(Kinds, CutBuilds, ::testing::ValuesIn(kCutBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt::db

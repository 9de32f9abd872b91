// The scratch files of processes that are gone.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/process_testing.h"
#include "rt/os/file.h"
#include "rt/os/scratch.h"

namespace rt::db {
namespace {

using testing::exitCode;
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

}  // namespace
}  // namespace rt::db

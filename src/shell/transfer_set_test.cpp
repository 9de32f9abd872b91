/*
 * Builds transfer sets in folders of C:, moves them with the transfer functions and reads the
 * result back, and tries the pick-up lock with two holders. The fixture copies the installation's
 * empty tables, appends records whose flag and memo text carry the same tag, and reads tbest back
 * as text, so that a record pointing at a wrong memo shows at once. The tests of the file check
 * and of the lock need no tables and make their own temporary root.
 */
#include "shell/transfer_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "rt/console/console_testing.h"
#include "rt/core/clock.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/os/file.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/temporary_root_testing.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

using Rows = std::vector<std::string>;

// Sets of transfer files in folders of C:, made from the installation's
// empty tracking tables.
class TransferSetTest : public testing::ShellTest {
 protected:
  void emptySet(const std::string& folder) {
    EXPECT_TRUE(rt::os::makeDirectory(folder));
    for (const std::string& file : transferFiles()) EXPECT_TRUE(rt::os::copyFile("C:\\QIRA\\" + file, folder + file));
  }
  // Records tagged `tag` 1 .. `count` in tbest, with the tag as memo text, and
  // in tvv; `deleted` marks the last one.
  void add(const std::string& folder, const std::string& tag, int count, bool deleted = false) {
    // Both tables get `count` records, so a set made with 3 holds 6 for the progress line.
    for (const char* table : {"tbest", "tvv"}) {
      rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
      ASSERT_TRUE(area.use(folder + table));
      for (int n = 1; n <= count; ++n) {
        ASSERT_TRUE(area.appendBlank());
        area.put("TTFLAG", tag + std::to_string(n));
        if (area.hasField("NOTIZ")) area.put("NOTIZ", "Notiz " + tag + std::to_string(n));
      }
      // The area still stands on the record appended last, so that is the one marked.
      if (deleted) area.deleteRecord();
      area.close();
    }
  }
  // tbest's records as "flag:memo", a "*" before a deleted one.
  Rows rows(const std::string& folder) {
    // The setting is shared by all areas: it is switched off so that deleted records are listed
    // too, and put back for the caller.
    const bool hidden = rt::db::deletedHidden();
    rt::db::setDeletedHidden(false);
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use(folder + "tbest"));
    Rows values;
    for (area.goTop(); !area.eof(); area.skip())
      values.push_back(std::string(area.deleted() ? "*" : "") + rt::trim(area.get("TTFLAG").text()) + ":" +
                       rt::trim(area.get("NOTIZ").text()));
    area.close();
    rt::db::setDeletedHidden(hidden);
    return values;
  }
};

TEST_F(TransferSetTest, AppendsWhereTheTargetIsAndCopiesWithTheMemoFileWhereItIsNot) {
  struct Case {
    const char* name;
    int targetRecords;  // -1: no target set
    bool leftOverMemo;  // a memo file of another set where the table is missing
    bool hidden;        // deleted records hidden, as from the main menu on
    Rows target;
  };
  // A missing table is copied as a file, so the deleted q2 arrives even while deleted records are
  // hidden. An existing one is appended to record by record, and there the setting decides: hidden
  // leaves z1, z2, q1, while shown carries q2 along with its mark.
  const Case cases[] = {
      {"no target", -1, false, true, {"q1:Notiz q1", "*q2:Notiz q2"}},
      {"left-over memo file", -1, true, true, {"q1:Notiz q1", "*q2:Notiz q2"}},
      {"target holds a set", 2, false, true, {"z1:Notiz z1", "z2:Notiz z2", "q1:Notiz q1"}},
      {"deleted records carried before the menu", 1, false, false, {"z1:Notiz z1", "q1:Notiz q1", "*q2:Notiz q2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share their folders; a tbest left by the case before would turn a copy into an
    // append.
    static_cast<void>(rt::os::eraseFiles("C:\\QUELLE\\*.*"));
    static_cast<void>(rt::os::eraseFiles("C:\\ZIEL\\*.*"));
    emptySet("C:\\QUELLE\\");
    add("C:\\QUELLE\\", "q", 2, true);
    EXPECT_TRUE(rt::os::makeDirectory("C:\\ZIEL"));
    if (c.targetRecords >= 0) {
      emptySet("C:\\ZIEL\\");
      add("C:\\ZIEL\\", "z", c.targetRecords);
    }
    // Only the memo file is put there, without its table. It has to be replaced along with the
    // copied table, or the q records would show the texts of "fremd".
    if (c.leftOverMemo) {
      emptySet("C:\\ALT\\");
      add("C:\\ALT\\", "fremd", 3);
      EXPECT_TRUE(rt::os::copyFile("C:\\ALT\\tbest.dbt", "C:\\ZIEL\\tbest.dbt"));
    }
    rt::db::setDeletedHidden(c.hidden);
    EXPECT_TRUE(addTransferSet("C:\\QUELLE\\", "C:\\ZIEL\\"));
    rt::db::setDeletedHidden(true);
    EXPECT_EQ(rows("C:\\ZIEL\\"), c.target);
    EXPECT_TRUE(AllFilesExist(transferFiles(), "C:\\ZIEL\\"));
    // Without a note the scratch tag is "n", so tbest.dbf is made as tbest_n.dbf and then renamed.
    EXPECT_EQ(rt::os::listFiles("C:\\ZIEL\\*_n.*").size(), 0u) << "no scratch file stays";
  }
}

// The set's records count from the first, out of what the source set holds;
// the line goes with the set.
TEST_F(TransferSetTest, ASetShowsHowFarItsRecordsAre) {
  emptySet("C:\\QUELLE\\");
  add("C:\\QUELLE\\", "q", 3);
  // With tables in the target the records are appended and counted one by one; a copied table
  // would add its 3 at once and "1 von 6" would not appear.
  emptySet("C:\\ZIEL\\");
  const auto watching =
      std::make_shared<rt::console::testing::WatchingClock>(rt::Date::fromYmd(2026, 12, 13), kTransferProgress.row);
  rt::setClock(watching);
  EXPECT_TRUE(addTransferSet("C:\\QUELLE\\", "C:\\ZIEL\\"));
  rt::setClock(clock_);
  EXPECT_TRUE(watching->seen().contains("Bitte warten ... 1 von 6")) << ::testing::PrintToString(watching->seen());
  EXPECT_EQ(screenLine(kTransferProgress.row), "");
}

TEST_F(TransferSetTest, AnIncompleteSourceLeavesTheTargetAsItWas) {
  emptySet("C:\\QUELLE\\");
  add("C:\\QUELLE\\", "q", 1);
  // The fourth file is missing, so tables before it have already been copied when the set fails.
  static_cast<void>(rt::os::eraseFile("C:\\QUELLE\\tvers.dbf"));
  EXPECT_TRUE(rt::os::makeDirectory("C:\\ZIEL"));
  EXPECT_FALSE(addTransferSet("C:\\QUELLE\\", "C:\\ZIEL\\"));
  EXPECT_FALSE(rt::os::fileExists("C:\\ZIEL\\tbest.dbf")) << "the copies made are taken back";

  emptySet("C:\\ZIEL\\");
  add("C:\\ZIEL\\", "z", 1);
  // Every file is present in the target this time, so none counts as a copy to erase: q1 stays
  // appended to tbest although the set fails, and the single call below adds it again.
  EXPECT_FALSE(addTransferSet("C:\\QUELLE\\", "C:\\ZIEL\\"));
  EXPECT_TRUE(addTransferFile("C:\\QUELLE\\", "C:\\ZIEL\\", 0));
  EXPECT_EQ(rows("C:\\ZIEL\\"), (Rows{"z1:Notiz z1", "q1:Notiz q1", "q1:Notiz q1"}))
      << "each call appends once: what the caller notes as done is not repeated";
}

TEST(AllFilesExist, EveryNameMustBeAFileThere) {
  rt::os::testing::TemporaryRoot root("C");
  root.write("C/QZ/a.dbf", "");
  root.write("C/QZ/b.dbf", "");
  std::filesystem::create_directories(root.path() / "C" / "QZ" / "c.dbf");
  EXPECT_TRUE(AllFilesExist({}, "C:\\QZ\\"));
  // "B.DBF" finds b.dbf: names match whatever their case.
  EXPECT_TRUE(AllFilesExist({"a.dbf", "B.DBF"}, "C:\\QZ\\"));
  EXPECT_FALSE(AllFilesExist({"a.dbf", "c.dbf"}, "C:\\QZ\\")) << "a folder of that name is no file";
  EXPECT_FALSE(AllFilesExist({"a.dbf", "d.dbf"}, "C:\\QZ\\"));
}

TEST(PickUpLock, OneHolderAndTheMarkOfADeliveryBrokenOff) {
  rt::os::testing::TemporaryRoot root("C");
  std::filesystem::create_directories(root.path() / "C" / "QZ");
  {
    PickUpLock distribution("C:\\QZ\\");
    ASSERT_TRUE(distribution.held());
    distribution.markDelivery(true);
    // Opening the lock file a second time fails to lock even within one process, and leaves the
    // mark in it alone.
    const PickUpLock startUp("C:\\QZ\\");
    EXPECT_FALSE(startUp.held());
  }
  PickUpLock next("C:\\QZ\\");
  EXPECT_TRUE(next.held()) << "the lock ends with its holder";
  EXPECT_TRUE(next.deliveryPending()) << "the mark stays";
  // Taking the mark back cuts the file to zero length, so there is no byte left to read.
  next.markDelivery(false);
  EXPECT_FALSE(next.deliveryPending());
  // The lock file cannot be made in a missing folder; the constructor reports that as not held
  // instead of throwing.
  EXPECT_FALSE(PickUpLock("C:\\FEHLT\\").held());
}

// Two stations start and both find no lock file: the one that makes it last
// keeps the mark the other's delivery has written into it meanwhile.
TEST(PickUpLock, AStartThatMakesTheFileLeavesTheMarkWrittenMeanwhile) {
  rt::os::testing::TemporaryRoot root("C");
  std::filesystem::create_directories(root.path() / "C" / "QZ");
  // Runs while the constructor of startUp is still making the lock file, before it locks. The hook
  // first removes itself, so that it acts only once. The other process then locks, marks and ends,
  // which frees the lock for startUp; its exit code 0 shows that it did hold it.
  rt::os::setChangeHook([](const std::filesystem::path& file) {
    if (file.filename() != "qz.lck") return;
    rt::os::setChangeHook(nullptr);
    EXPECT_EQ(rt::db::testing::exitCode(rt::db::testing::spawn([] {
                PickUpLock distribution("C:\\QZ\\");
                if (!distribution.held()) return 1;
                distribution.markDelivery(true);
                return 0;
              })),
              0);
  });
  const PickUpLock startUp("C:\\QZ\\");
  rt::os::setChangeHook(nullptr);
  EXPECT_TRUE(startUp.held());
  EXPECT_TRUE(startUp.deliveryPending());
}

}  // namespace
}  // namespace shell

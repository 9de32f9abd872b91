/*
 * Runs the distribution in-process against a head office directory and three site pick-up
 * directories, then compares what lies in each place. Tests record numbered triples, call
 * ZumAbholen and check the sets at the sites, the head office's own tables, the screen rows and
 * the delivery mark. A run that ends in a message waits for ENTER, so readAndEnter has to be
 * queued before such a call. Broken-off runs are staged by putting a directory where a file must
 * be written, or by turning back the log, without killing a process.
 */
#include "exchange/distribution.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/distribution_testing.h"
#include "rt/console/console_testing.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/db/db.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/whole_file.h"
#include "shell/firm.h"
#include "shell/head_office.h"
#include "shell/transfer_set.h"
#include "shell/workstations.h"

namespace exchange {
namespace {

using testing::DistributionTest;
using Strings = std::vector<std::string>;

const std::string kHeadOffice(testing::LaptopTest::kOffice);

// Index from 0 in the order of distributionSites(), with no range check; the tests pass 0 to 2.
std::string site(int n) { return std::string(shell::distributionSites()[static_cast<std::size_t>(n)]); }

// The second site still holds triple 90 unfetched, so one run covers both ways of delivery:
// copying whole files to an empty directory and appending behind existing records.
TEST_F(DistributionTest, EverySiteGetsTheTriplesBehindWhatItHasNotFetchedAndTheHeadOfficeStartsAfresh) {
  for (int number : {1, 2, 3}) record(number);
  ZumAbholen();
  EXPECT_TRUE(console_.scriptDone()) << "no message";
  EXPECT_EQ(set(pickUp(site(0))), setOf({1, 2, 3}));
  EXPECT_EQ(set(pickUp(site(1))), setOf({90, 1, 2, 3}));
  EXPECT_EQ(set(pickUp(site(2))), setOf({1, 2, 3}));
  // A triple is three records, the first with an empty note and the other two with text, so three
  // triples give nine entries.
  const Strings notes123 = {"", "Notiz 1", "Notiz 1", "", "Notiz 2", "Notiz 2", "", "Notiz 3", "Notiz 3"};
  EXPECT_EQ(notes(pickUp(site(0))), notes123) << "copied with its memo file";
  // The three empty notes are those of triple 90, which stays in front.
  Strings appended = {"", "", ""};
  appended.insert(appended.end(), notes123.begin(), notes123.end());
  EXPECT_EQ(notes(pickUp(site(1))), appended) << "appended with its memo texts";
  EXPECT_EQ(set(kHeadOffice), Strings{});
  EXPECT_TRUE(rt::os::listFiles(kHeadOffice + "QZ_AUS\\*.*").empty());
  EXPECT_FALSE(shell::PickUpLock(pickUp(site(0))).deliveryPending());
}

// The delivery shows how far it is out of the records taken, once for each
// site; the line goes with the run.
TEST_F(DistributionTest, TheDeliveryShowsHowFarItIsOutOfTheRecordsForEverySite) {
  for (int number : {1, 2, 3}) record(number);
  const auto watching = std::make_shared<rt::console::testing::WatchingClock>(rt::Date::fromYmd(2026, 12, 13),
                                                                              shell::kTransferProgress.row);
  rt::setClock(watching);
  ZumAbholen();
  rt::setClock(clock_);
  const std::size_t sites = shell::distributionSites().size();
  // Sites times 3 triples times 3 records times the tracking tables: with three sites and five
  // tables, 3 * 3 * 3 * 5 = 135.
  const std::string total = " von " + std::to_string(sites * 3 * 3 * shell::kTrackingTables);
  bool shown = false;
  for (const std::string& line : watching->seen())
    shown = shown || (line.starts_with("Bitte warten ...") && line.ends_with(total));
  EXPECT_TRUE(shown) << ::testing::PrintToString(watching->seen());
  EXPECT_EQ(screenLine(shell::kTransferProgress.row), "");
}

// A clock standing still that notes the heading and the progress line at
// every reading.
class NotingClock : public rt::FakeClock {
 public:
  NotingClock() : FakeClock(rt::Date::fromYmd(2026, 12, 13)) {}
  // Sampling happens inside the clock reading, so the screen is caught in the middle of a run. The
  // override is const, which is why the list it fills is mutable.
  double seconds() const override {
    const rt::console::Screen& screen = rt::console::console().screen();
    noted.emplace_back(rt::trim(rt::console::testing::screenLine(screen, 6)),
                       rt::trim(rt::console::testing::screenLine(screen, shell::kTransferProgress.row)));
    return FakeClock::seconds();
  }
  mutable std::vector<std::pair<std::string, std::string>> noted;
};

// A run broken off before it emptied the head office's tables compares them
// with the copies taken, showing from the start how far it is out of the
// records compared; the line is gone when the delivery begins.
TEST_F(DistributionTest, TheCheckOfABrokenOffRunShowsHowFarItIsOutOfTheRecordsCompared) {
  for (int number : {1, 2, 3}) record(number);
  // A directory under the table's name makes the first site's delivery fail. The log therefore
  // stays incomplete, and the taken files are kept in QZ_AUS for the steps below.
  const std::filesystem::path blocker = root_.path() / "M" / "QIRA" / site(0) / "QZ" / "tbest.dbf";
  std::filesystem::create_directories(blocker);
  readAndEnter();
  ZumAbholen();
  std::filesystem::remove(blocker);
  // As if the run had stopped after taking the set: the tables whole, not emptied.
  const std::string taken = kHeadOffice + "QZ_AUS\\";
  for (const std::string& file : shell::transferFiles())
    ASSERT_TRUE(rt::os::copyFile(taken + file, kHeadOffice + file));
  rt::db::WorkArea& log = rt::db::area(rt::db::freeArea());
  ASSERT_TRUE(log.use(taken + "verteil", {.exclusive = true}));
  // Rows with a blank ORT stand for the head office's tables. Clearing STAND makes the next run
  // compare them again instead of skipping them as done; ZIEL keeps the 9 records counted at the
  // taking.
  for (log.goTop(); !log.eof(); log.skip())
    if (rt::trim(log.get("ORT").text()).empty()) log.put("STAND", " ");
  log.close();
  // Adds records 10 to 12 of each table, beyond the 9 taken, so the comparison must leave them
  // alone.
  record(4);

  const auto noting = std::make_shared<NotingClock>();
  rt::setClock(noting);
  readAndEnter();
  ZumAbholen();
  rt::setClock(clock_);
  std::vector<std::string> checking;
  // A start value no progress line can have, so that a blank line seen at the first delivery
  // heading differs from no heading seen at all.
  std::string delivering = "none";
  for (const auto& [heading, line] : noting->noted) {
    if (heading == "Prüfen der T-Dateien der Zentrale" && (checking.empty() || checking.back() != line))
      checking.push_back(line);
    if (heading.starts_with("Verteilen nach") && delivering == "none") delivering = line;
  }
  // Five tables with min(9, 12) = 9 records compared in each make 45; the first triple checked
  // adds 3.
  EXPECT_EQ(checking, (std::vector<std::string>{"Bitte warten ...  0 von 45", "Bitte warten ...  3 von 45"}));
  EXPECT_EQ(delivering, "");
  // Nine matching records out of twelve are deleted one by one; emptying the whole table would
  // lose triple 4.
  EXPECT_EQ(set(kHeadOffice), setOf({4}));
  EXPECT_EQ(set(pickUp(site(0))), setOf({1, 2, 3}));
}

TEST_F(DistributionTest, TheDaysCopyTakesTheWeekdayDigitSundayBeingOne) {
  record(1);
  clock_->set(rt::Date::fromYmd(2024, 3, 17), 9 * 3600);  // a Sunday
  ZumAbholen();
  record(2);
  clock_->set(rt::Date::fromYmd(2024, 3, 22), 9 * 3600);  // a Friday
  ZumAbholen();
  ZumAbholen();  // the same day again: nothing recorded meanwhile
  EXPECT_EQ(set(kHeadOffice + "T_SIC\\1"), setOf({1}));
  // The third run overwrites Friday's copy with the emptied tables, though triple 2 had already
  // gone out.
  EXPECT_EQ(set(kHeadOffice + "T_SIC\\6"), Strings{});
  EXPECT_EQ(set(pickUp(site(0))), setOf({1, 2}));
}

TEST_F(DistributionTest, AMissingFolderOrFileChangesNothing) {
  for (const char* missing : {"HM\\QZ", "T_SIC", "tvers.dbf"}) {
    SCOPED_TRACE(missing);
    record(1);
    const Strings before[] = {set(pickUp(site(0))), set(pickUp(site(1))), set(pickUp(site(2)))};
    const std::string path = kHeadOffice + missing;
    const std::string aside = path + "_weg";
    ASSERT_EQ(rt::os::renameFile(path, aside), 0);
    readAndEnter();
    ZumAbholen();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(screenLine(6), "     Die Daten lassen sich nicht verteilen, es fehlt:");
    // Row 7 is the blank line under the heading. Folders are reported with a closing backslash,
    // files without.
    EXPECT_EQ(rt::trim(screenLine(8)), path + (std::string(missing).ends_with("dbf") ? "" : "\\"));
    ASSERT_EQ(rt::os::renameFile(aside, path), 0);
    for (int s : {0, 1, 2}) EXPECT_EQ(set(pickUp(site(s))), before[s]);
    EXPECT_EQ(set(kHeadOffice), setOf({1}));

    ZumAbholen();
    EXPECT_EQ(set(kHeadOffice), Strings{});
    // Each pass adds one triple, and a set has one entry per triple and table. On the third pass
    // the site held 10 entries, so 10 / 5 + 1 = 3 triples are expected.
    EXPECT_EQ(triples(pickUp(site(2)), "tbest").size(), before[2].size() / 5 + 1);
  }
}

// An installation that names no branch has nobody to hand the triples to:
// the head office keeps them.
TEST_F(DistributionTest, WithoutABranchNothingIsTakenFromTheHeadOffice) {
  ASSERT_TRUE(rt::os::writeWholeFile(shell::kHeadOfficeFile, "Freigabe=\\\\zentrale\\qira\r\n"));
  ASSERT_TRUE(rt::os::writeWholeFile(shell::kFirmFile, "Name=Pietät\nStraße=Weg 1\nPLZ=29221\nOrt=Celle\n"));
  record(1);
  readAndEnter();
  ZumAbholen();
  EXPECT_TRUE(console_.scriptDone());
  EXPECT_EQ(screenLine(6), "     Die Daten lassen sich nicht verteilen:");
  EXPECT_EQ(screenLine(7), "     die Installation nennt keine Filiale");
  EXPECT_EQ(screenLine(8), "     (Zeilen \"Filiale=\" in C:\\QIRA\\ZENTRALE.INI).");
  EXPECT_EQ(screenLine(10), "     Es wurde nichts verteilt.");
  // The refusal comes before the tables are opened, so neither the taken files nor a day's copy
  // come into being.
  EXPECT_EQ(set(kHeadOffice), setOf({1}));
  EXPECT_TRUE(rt::os::listFiles(kHeadOffice + "QZ_AUS\\*.*").empty());
  EXPECT_TRUE(rt::os::listFiles(kHeadOffice + "T_SIC\\*.*").empty());
}

TEST_F(DistributionTest, AFileThatCannotBeWrittenWaitsForTheNextRunWhichDeliversOnlyWhatIsMissing) {
  for (std::size_t i = 0; i < shell::transferFiles().size(); ++i) {
    const std::string& file = shell::transferFiles()[i];
    SCOPED_TRACE(file);
    // Clears what the previous pass delivered, so that each pass expects just its own triple.
    for (int s : {0, 1, 2}) static_cast<void>(rt::os::eraseFiles(pickUp(site(s)) + "t*.*"));
    record(static_cast<int>(i));
    // Something in the way of the file at the first site.
    const std::filesystem::path blocker = root_.path() / "M" / "QIRA" / site(0) / "QZ" / file;
    std::filesystem::create_directories(blocker);
    readAndEnter();
    ZumAbholen();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(screenLine(6), "     Nicht alle Filialen haben die Daten erhalten:");
    // The mark is set before the first file and removed after the last; the early return on a
    // failed write leaves it standing.
    EXPECT_TRUE(shell::PickUpLock(pickUp(site(0))).deliveryPending()) << "no start-up takes half of it";
    // One site's failure does not stop the loop over the others.
    EXPECT_EQ(set(pickUp(site(2))), setOf({static_cast<int>(i)}));
    EXPECT_EQ(set(kHeadOffice), Strings{});

    std::filesystem::remove(blocker);
    readAndEnter();
    ZumAbholen();
    EXPECT_TRUE(console_.scriptDone());
    EXPECT_EQ(screenLine(6), "     Die unterbrochene Verteilung ist zu Ende geführt.");
    // Files logged as done are skipped on the second run, so no site gets the triple twice.
    for (int s : {0, 1, 2}) EXPECT_EQ(set(pickUp(site(s))), setOf({static_cast<int>(i)})) << site(s);
    EXPECT_FALSE(shell::PickUpLock(pickUp(site(0))).deliveryPending());
  }
}

}  // namespace
}  // namespace exchange

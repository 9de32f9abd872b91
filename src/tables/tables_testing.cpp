/*
 * Gives tests an installation of their own on a temporary drive, ways to fill its tables and read
 * them back, and a second process that plays another workstation. The record helpers take a free
 * work area and close it before they return. The byte helpers read the files themselves, past the
 * database layer. The other station is steered through two pipes: one brings its answer, the other
 * tells it to end.
 */
#include "tables/tables_testing.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "rt/console/keys.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/db/process_testing.h"
#include "rt/expr/install.h"
#include "rt/os/file_ops.h"
#include "rt/os/paths.h"
#include "tables/installation.h"

namespace tables::testing {

// The same clock object serves the program and the console, so time moved on by one is seen by the
// other.
InstallationTest::InstallationTest()
    : clock_(std::make_shared<rt::FakeClock>(rt::Date::fromYmd(2024, 3, 15))), root_("C"), console_(clock_) {
  rt::setClock(clock_);
  rt::expr::install();
  rt::db::setDeletedHidden(true);
  for (const char* folder : {"C:\\QIRA\\QZ", "C:\\QIRA\\TTFL"}) EXPECT_TRUE(rt::os::makeDirectory(folder));
  installTables("C:\\QIRA\\");
  rt::memvars().set("cDatver", "C:\\QIRA\\");
}

// These settings belong to the process, not to the object, so they are put back for the next test.
// An error while closing is swallowed, because an exception leaving a destructor would end the
// whole run.
InstallationTest::~InstallationTest() {
  try {
    rt::db::closeAll();
  } catch (const rt::Error&) {
  }
  // A station's lock list is switched on by the program's start, not by a test.
  rt::db::listHeldRecords(false);
  rt::db::select(1);
  rt::db::setNetErr(false);
  rt::db::setExclusiveUse(false);
  rt::db::setDeletedHidden(false);
  rt::memvars().releaseAll();
}

void InstallationTest::readAndEnter(int times) {
  for (int n = 0; n < times; ++n) console_.hesitate().press(rt::console::key::Enter);
}

namespace {
// Beside the drives, where keepDrive puts its copy.
constexpr const char* kKept = "vorher";
}  // namespace

// An earlier copy is removed first, since the copy call fails on files that exist already.
void InstallationTest::keepDrive() const {
  rt::db::closeAll();
  std::filesystem::remove_all(root_.path() / kKept);
  std::filesystem::copy(drive(), root_.path() / kKept, std::filesystem::copy_options::recursive);
}

// Emptying the drive first also takes away files made since it was kept. The kept copy stays, so
// it can be put back again.
void InstallationTest::restoreDrive() const {
  rt::db::closeAll();
  std::filesystem::remove_all(drive());
  std::filesystem::copy(root_.path() / kKept, drive(), std::filesystem::copy_options::recursive);
}

void InstallationTest::append(std::string_view table, const std::vector<Record>& rows, bool deleted) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
  // The indexes are opened before the first append so that the new keys reach them; a table the
  // catalogue lacks gets none.
  if (const TableSpec* spec = findTable(table))
    for (const IndexSpec& index : spec->indexes) area.openIndex("C:\\QIRA\\" + index.file);
  for (const Record& row : rows) {
    EXPECT_TRUE(area.appendBlank());
    for (const auto& [field, value] : row) area.put(field, value);
    // Marked last, so a deleted record still carries its values.
    if (deleted) area.deleteRecord();
  }
  area.close();
}

std::vector<std::string> InstallationTest::column(std::string_view table, std::string_view field) {
  // Deleted records must show while the column is read; the caller's setting is put back at the
  // end.
  const bool hidden = rt::db::deletedHidden();
  rt::db::setDeletedHidden(false);
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
  std::vector<std::string> values;
  for (area.goTop(); !area.eof(); area.skip()) {
    rt::Value value = area.get(field);
    // Dates come as year, month and day in digits, numbers without their decimals: 7.5 gives "7".
    values.push_back(value.isDate()     ? value.date().dtos()
                     : value.isNumber() ? std::to_string(int(value.num()))
                                        : rt::trim(value.text()));
  }
  area.close();
  rt::db::setDeletedHidden(hidden);
  return values;
}

rt::db::Structure InstallationTest::structure(std::string_view table) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
  rt::db::Structure fields = area.structure();
  area.close();
  return fields;
}

std::vector<std::string> InstallationTest::files() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(rt::os::hostPath("C:\\QIRA\\")))
    if (entry.is_regular_file()) names.push_back(rt::lower(entry.path().filename().string()));
  // A directory is listed in no fixed order, so the names are sorted to be comparable.
  std::sort(names.begin(), names.end());
  return names;
}

bool InstallationTest::anyFile(std::string_view prefix) {
  const std::string wanted = rt::lower(prefix);
  for (const std::string& name : files())
    if (name.starts_with(wanted)) return true;
  return false;
}

std::string InstallationTest::dataFile(std::string_view name) const {
  for (const std::string& file : root_.names("C/QIRA"))
    if (rt::upper(file) == rt::upper(name)) return root_.read(std::filesystem::path("C/QIRA") / file);
  ADD_FAILURE() << "no file " << name;
  return {};
}

// The file's header holds its own length at byte 8 and the record length at byte 10, low byte
// first. Records count from 1: with a header of 97 bytes and records of 20, record 3 begins at 97
// + 2 * 20 = 137. The deletion mark is the first byte returned.
std::string InstallationTest::recordBytes(std::string_view table, rt::db::RecNo record) const {
  const std::string bytes = dataFile(std::string(table) + ".dbf");
  const auto word = [&bytes](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes.at(at)) |
                                    static_cast<unsigned char>(bytes.at(at + 1)) << 8);
  };
  const std::size_t length = word(10);
  return bytes.substr(word(8) + (record - 1) * length, length);
}

std::string InstallationTest::screenLine(int row) {
  return rt::console::testing::screenLine(console_.console().screen(), row);
}

// The constructor waits for the child's answer, so whatever `hold` takes is taken before the test
// goes on. If a pipe or the fork fails, holding() stays false.
OtherStation::OtherStation(const std::function<bool()>& hold, const std::function<bool()>& atEnd)
    : endChecked_(static_cast<bool>(atEnd)) {
  int held[2];
  if (::pipe(held) != 0 || ::pipe(release_) != 0) return;
  child_ = rt::db::testing::forkStation();
  if (child_ < 0) {
    ::close(held[0]);
    ::close(held[1]);
    return;
  }
  if (child_ == 0) {
    // An error thrown by `hold` leaves the answer at 'n', the same as a refusal.
    char answer = 'n';
    try {
      if (hold()) answer = 'y';
    } catch (const rt::Error&) {
    }
    (void)!::write(held[1], &answer, 1);
    // The child blocks here, its files still open, until the destructor writes a byte.
    char dummy;
    (void)!::read(release_[0], &dummy, 1);
    // The child leaves by _exit, so it never returns into the test run it was forked from. Status
    // 0 means a good end, 1 that `atEnd` gave false, 9 that it threw.
    try {
      ::_exit(!atEnd || atEnd() ? 0 : 1);
    } catch (const rt::Error& error) {
      std::fprintf(stderr, "%s\n", error.what());
      ::_exit(9);
    }
  }
  char answer = 'n';
  (void)!::read(held[0], &answer, 1);
  ::close(held[0]);
  ::close(held[1]);
  holding_ = answer == 'y';
}

OtherStation::~OtherStation() {
  if (child_ > 0) {
    char go = '.';
    (void)!::write(release_[1], &go, 1);
    // Waiting for the child means its files are closed when the destructor returns.
    int status = 0;
    ::waitpid(child_, &status, 0);
    // A child ended by a signal has no exit status and counts as failed too.
    if (endChecked_) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other station's end did not run whole";
    }
  }
  ::close(release_[0]);
  ::close(release_[1]);
}

std::vector<rt::db::testing::Watched> watched(const std::vector<std::string>& names) {
  std::vector<rt::db::testing::Watched> tables;
  for (const std::string& name : names) {
    rt::db::testing::Watched table{"C:\\QIRA\\" + name};
    if (const TableSpec* spec = findTable(name))
      for (const IndexSpec& index : spec->indexes) table.indexes.push_back("C:\\QIRA\\" + index.file);
    tables.push_back(table);
  }
  return tables;
}

}  // namespace tables::testing

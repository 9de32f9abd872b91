/*
 * Generates a small firm in a temporary root and reads its tables back through work areas, to hold
 * them against each other: lines against cases, marks against euros, daily balances against the
 * cash book. The fixture owns the root, and a test starts the generation itself before it opens a
 * table. The last test runs the finished program as a process of its own, because it is about what
 * remains after the program has ended.
 */
#include "generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/check.h"
#include "rt/db/db.h"
#include "rt/os/paths.h"
#include "rt/os/temporary_root_testing.h"
#include "rt/os/whole_file.h"
#include "tables/catalogue.h"

namespace gendata {
namespace {

using rt::db::WorkArea;

// A small generated firm: 200 cases, 1,000 appointments and cash-book entries.
class Generated : public testing::Test {
 protected:
  Generated() : root_("") {}
  // Not part of the constructor, because one test first lays a file into the root that the
  // generation has to find. Scale 0.002 also gives 200 / 50 = 4 pre-need contracts.
  void generateHere() { generate(root_.path(), {0.002}); }

  // Takes a free work area for each table, so that a test can seek in the cases while it walks
  // their lines. A failed opening is recorded but does not stop the test, and the area is returned
  // all the same. The caller closes it.
  static WorkArea& open(const std::string& table, const std::vector<std::string>& indexes = {}) {
    rt::db::OpenOptions options;
    for (const std::string& index : indexes) options.indexes.push_back("C:\\QIRA\\" + index);
    WorkArea& area = rt::db::area(rt::db::freeArea());
    EXPECT_TRUE(area.use("C:\\QIRA\\" + table, options)) << table;
    return area;
  }

  // The tables are named by DOS paths; hostPath gives the file on the host, whose time the
  // standard library can read.
  static std::filesystem::file_time_type written(const std::string& file) {
    return std::filesystem::last_write_time(rt::os::hostPath("C:\\QIRA\\" + file));
  }

  rt::os::testing::TemporaryRoot root_;
};

TEST_F(Generated, EveryTableAndIndexIsSoundAndCurrent) {
  generateHere();
  for (const tables::TableSpec& spec : tables::catalogue()) {
    // open() looks in C:\QIRA, so just the installed DBF tables of the data directory can be
    // checked here.
    if (!spec.installed || spec.place != tables::Place::Data || spec.format != tables::Format::Dbf) continue;
    SCOPED_TRACE(spec.name);
    WorkArea& area = open(spec.name);
    EXPECT_EQ(rt::db::checkTable(area), std::vector<std::string>());
    for (const tables::IndexSpec& index : spec.indexes) {
      const std::string file = index.file + ".ntx";
      EXPECT_EQ(rt::db::checkIndex(area, rt::os::hostPath("C:\\QIRA\\" + file)), std::vector<std::string>())
          << index.file;
      // An index older than its table or memo file would count as out of date. Equal times pass,
      // as the files may be written within one tick of the file system's clock.
      EXPECT_GE(written(file), written(spec.name + ".dbf")) << index.file;
      if (spec.hasMemo()) {
        EXPECT_GE(written(file), written(spec.name + ".dbt")) << index.file;
      }
    }
    area.close();
  }
}

// Every visible order and insurance line names a case that is there, and no
// placeholder, which the check run would remove from under it.
TEST_F(Generated, EveryLineBelongsToACase) {
  generateHere();
  struct Set {
    const char* cases;
    const char* index;
    bool zeros;
    std::vector<const char*> lines;
  };
  for (const Set& set :
       {Set{"best", "xauftrnr", false, {"vv", "auftr", "kbbuch"}}, Set{"vbest", "xvauftrn", true, {"vvv", "vauftr"}}}) {
    WorkArea& cases = open(set.cases, {set.index});
    for (const char* table : set.lines) {
      SCOPED_TRACE(table);
      WorkArea& lines = open(table);
      long belonging = 0;
      for (lines.goTop(); !lines.eof(); lines.skip()) {
        const rt::Value number = lines.get("AUFTRNR");
        // A deleted line or one with a blank text number claims no case, so there is nothing to
        // look up for it.
        if (lines.deleted() || (number.isText() && rt::trim(number.text()).empty())) continue;
        const double value = number.isText() ? std::stod(number.text()) : number.num();
        // The number may be stored as text or as a number; both end up as the six characters of
        // the index key. 42 becomes four blanks and "42", or "000042" where the set asks for
        // zeros.
        std::string key = rt::formatNumber(value, 6, 0);
        // The pre-need index keys the number with leading zeros.
        if (set.zeros) std::replace(key.begin(), key.end(), ' ', '0');
        // An assertion and not an expectation: after a failed seek the checks below would read a
        // record that is not the line's case.
        ASSERT_TRUE(cases.seek(rt::Value(key))) << "record " << lines.recNo() << ": " << key;
        EXPECT_FALSE(cases.deleted()) << key;
        EXPECT_FALSE(cases.get("NAME").text().starts_with("#")) << key;
        ++belonging;
      }
      // Guards against an empty pass: a table without lines, or with nothing but skipped ones,
      // would otherwise satisfy the loop.
      EXPECT_GT(belonging, 0);
      lines.close();
    }
    cases.close();
  }
}

// The forms print a married deceased's spouse and pay a widow out: a married
// case names its living spouse at the deceased's address, a widowed one the
// spouse who died before.
TEST_F(Generated, EveryMarriedOrWidowedCaseNamesTheSpouse) {
  generateHere();
  WorkArea& cases = open("best");
  long married = 0;
  long widowed = 0;
  for (cases.goTop(); !cases.eof(); cases.skip()) {
    const auto text = [&cases](const char* field) { return rt::trim(cases.get(field).text()); };
    // Placeholder cases carry "#" in their names and have no spouse to check.
    if (text("NAME").starts_with("#")) continue;
    SCOPED_TRACE(cases.recNo());
    EXPECT_EQ(text("EH_NAME"), text("NAME"));
    EXPECT_FALSE(text("EH_VNAME").empty());
    // Both sides must agree: where the deceased is "Frau" the spouse is a husband and the birth
    // name stays empty, otherwise the wife must have one.
    EXPECT_EQ(text("EH_GEBN").empty(), text("ANREDE") == "Frau") << "a wife's birth name";
    EXPECT_FALSE(cases.get("EH_GEBD").date().empty());
    if (text("FAMSTAND") == "verh.") {
      ++married;
      EXPECT_EQ(text("EH_STR"), text("STRASSE"));
      EXPECT_EQ(text("EH_ORT"), text("PLZ_ORT"));
      EXPECT_TRUE(cases.get("EH_GEST").date().empty());
    } else {
      ++widowed;
      EXPECT_LT(cases.get("EH_GEST").date(), cases.get("GESTORBEN").date());
      // The comparison above does not show that a date is there at all, so this is asked
      // separately.
      EXPECT_FALSE(cases.get("EH_GEST").date().empty());
    }
  }
  EXPECT_GT(married, 0);
  EXPECT_GT(widowed, 0);
  cases.close();
}

TEST_F(Generated, EveryAmountIsInBothCurrencies) {
  generateHere();
  struct Pairs {
    const char* table;
    std::vector<std::pair<const char*, const char*>> fields;
  };
  const Pairs tables[] = {
      {"vv", {{"POL_BETRAG", "POL_BETREU"}, {"BEZ_BETRAG", "BEZ_BETREU"}}},
      {"auftr", {{"BETRAG", "BETRAGEU"}}},
      {"art", {{"VK_PREIS", "VK_PREISEU"}, {"EK_PREIS", "EK_PREISEU"}, {"UMSATZ", "UMSATZEU"}}},
      {"lzu", {{"EKP", "EKPEU"}}},
      {"serie", {{"VK_PR", "VK_PREU"}}},
      {"kbbuch", {{"EINN", "EINNEU"}, {"AUSG", "AUSGEU"}}},
      {"kbbetrag", {{"BETRAG", "BETRAGEU"}}},
  };
  for (const Pairs& pairs : tables) {
    WorkArea& area = open(pairs.table);
    for (const auto& [mark, euro] : pairs.fields) {
      SCOPED_TRACE(std::string(pairs.table) + " " + euro);
      double sum = 0;
      for (area.goTop(); !area.eof(); area.skip()) {
        const double dm = area.get(mark).num();
        const double eur = area.get(euro).num();
        // The mark is the euro amount times 1.95583, rounded to the cent, so dividing it back
        // misses by a fraction of a cent: 10.00 euro are 19.56 marks, and 19.56 / 1.95583 is about
        // 10.0009. The 1e-9 leaves room for floating-point error at the limit.
        EXPECT_LE(std::abs(dm / 1.95583 - eur), 0.01 + 1e-9) << "record " << area.recNo();
        sum += eur;
      }
      // Two columns of zeros would agree as well; the sum shows that amounts were written.
      EXPECT_GT(sum, 0);
    }
    area.close();
  }
}

// The cash-book print takes its opening balance from the stored closing
// balances: each must be what the entries up to its day add up to.
TEST_F(Generated, TheDailyBalancesFollowTheCashBook) {
  generateHere();
  // Keyed by day number, so that the map hands the days back in date order, which the running
  // balance below depends on.
  std::map<int, double> booked;
  WorkArea& entries = open("kbbuch");
  for (entries.goTop(); !entries.eof(); entries.skip())
    if (!entries.deleted())
      booked[entries.get("DATUM").date().dayNumber()] += entries.get("EINNEU").num() - entries.get("AUSGEU").num();
  entries.close();
  double balance = 0;
  std::map<int, double> expected;
  // Rounded after each day so that floating-point remainders do not add up. Changes of 100.00 and
  // then -30.50 give balances of 100.00 and 69.50.
  for (const auto& [day, change] : booked) expected[day] = balance = rt::toCents(balance + change);
  WorkArea& days = open("kbbetrag");
  std::map<int, double> stored;
  for (days.goTop(); !days.eof(); days.skip())
    stored[days.get("DATUM").date().dayNumber()] = days.get("BETRAGEU").num();
  days.close();
  // Compared before the days themselves, because stored[day] below would quietly add a missing day
  // with a balance of 0.
  ASSERT_EQ(stored.size(), expected.size());
  for (const auto& [day, euro] : expected) EXPECT_NEAR(stored[day], euro, 0.005) << day;
}

// What each screen needs before it can be tried: the registers filled, the
// closing texts and the dunning templates there.
TEST_F(Generated, EveryRegisterAndTextHasData) {
  generateHere();
  for (const char* table : {"vers", "art", "lzu", "serie", "term", "kbtext", "txdat", "folge"}) {
    WorkArea& area = open(table);
    // One record is not enough, since a new installation can bring a table with a single record of
    // its own.
    EXPECT_GT(area.lastRec(), 1u) << table;
    area.close();
  }
  WorkArea& texts = open("vektexte");
  EXPECT_FALSE(rt::trim(texts.get("RTEXT1").text()).empty());
  EXPECT_FALSE(rt::trim(texts.get("GUTXT1").text()).empty());
  texts.close();
  for (const char* file : {"ERINNER.txt", "MAHNUNG1.txt", "MAHNUNG2.txt", "MAHNUNG3.txt"}) {
    const auto text = rt::os::readWholeFile(std::string("C:\\QIRA\\") + file);
    ASSERT_TRUE(text) << file;
    // The templates are not in the tables' code page: \xf6 is the o umlaut in Latin-1, while CP850
    // has it at \x94. The amount's placeholder must stand alone on the line after the phrase.
    EXPECT_NE(text->find("in H\xf6he von\r\n$Betrag\r\n"), std::string::npos) << file;
  }
}

// A template the firm wrote itself is its own.
TEST_F(Generated, KeepsTheTemplatesThereAre) {
  // Written before the generation runs; below the root, C/QIRA is what the program sees as
  // C:\QIRA.
  root_.write("C/QIRA/ERINNER.txt", "eigener Text\r\n$Betrag\r\n");
  generateHere();
  EXPECT_EQ(root_.read("C/QIRA/ERINNER.txt"), "eigener Text\r\n$Betrag\r\n");
}

// The program run to its end leaves nothing in the journal folder for the
// next start to settle: no store, no list of scratch files.
TEST(Program, LeavesNothingInTheJournalFolder) {
  const rt::os::testing::TemporaryRoot root("");
  const std::filesystem::path site = root.path() / "site";
  // Runs the real program, since main() calls closeAtEnd() after generate() and the fixture's
  // tests do not. The quotes keep the path one word for the shell.
  const std::string command = std::string(QIRA_GENDATA_PROGRAM) + " '" + site.string() + "' 0.0005 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(site))
    if (entry.is_regular_file() && entry.path().parent_path().filename() == "JOURNAL")
      left.push_back(entry.path().filename().string());
  // Compared as a list, so that a failure names the files left behind.
  EXPECT_EQ(left, std::vector<std::string>());
}

}  // namespace
}  // namespace gendata

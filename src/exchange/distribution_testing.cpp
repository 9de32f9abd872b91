/*
 * Builds a head office with transfer tables for its sites and reads such tables back as comparable
 * texts. The constructor writes the head-office file first, because the list of sites, and so the
 * pick-up paths, comes from it. record() and recordWaiting() write the same rows into the office's
 * tables, the first through put(), the second through a work area of its own. set() and setOf()
 * run through the tables in the same order, so what a folder holds can be compared directly with
 * the numbers expected.
 */
#include "exchange/distribution_testing.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/os/file_ops.h"
#include "rt/os/listing.h"
#include "rt/os/whole_file.h"
#include "shell/head_office.h"
#include "shell/transfer_set.h"
#include "shell/workstations.h"

namespace exchange::testing {

namespace {

constexpr std::string_view kTables[] = {"tbest", "tvv", "tauftr", "tvers", "tvbest"};

std::string key(std::string_view table, int number) {
  return table == "tvers" ? "K" + std::to_string(number) : std::to_string(number);
}

// A triple of case `number`: the before image its key alone.
std::vector<tables::Record> triple(std::string_view table, int number) {
  const std::string field = table == "tvers" ? "VERSKZ" : "AUFTRNR";
  // Addresses are keyed by text, the other tables by number: for 7 the tvers rows hold "K7" in
  // VERSKZ, the rest 7 in AUFTRNR.
  const rt::Value value = table == "tvers" ? rt::Value(key(table, number)) : rt::Value(number);
  tables::Record image = {{field, value}};
  if (table == "tbest") image.emplace_back("NOTIZ", "Notiz " + std::to_string(number));
  return {{{field, value}}, image, image};
}

}  // namespace

DistributionTest::DistributionTest() {
  rt::memvars().set("cNetver", std::string(kOffice));
  EXPECT_TRUE(rt::os::writeWholeFile(shell::kHeadOfficeFile, "Filiale=TF 1\r\nFiliale=BA 23\r\nFiliale=HM 4\r\n"));
  for (const std::string& site : shell::distributionSites()) EXPECT_TRUE(rt::os::makeDirectory(pickUp(site)));
  EXPECT_TRUE(rt::os::makeDirectory(std::string(kOffice) + "T_SIC"));
  // The second site has not fetched the last distribution.
  const std::string waiting = pickUp(shell::distributionSites()[1]);
  // The files must be in the folder before the loop below, since put() expects to open a table
  // that exists.
  for (const std::string& file : shell::transferFiles())
    EXPECT_TRUE(rt::os::copyFile(std::string(kOffice) + file, waiting + file));
  for (std::string_view table : kTables) {
    const std::string field = table == "tvers" ? "VERSKZ" : "AUFTRNR";
    // All three records carry the same key, so triples() gives the old set as one entry a table,
    // "90" or "K90".
    const tables::Record old = {{field, table == "tvers" ? rt::Value(key(table, 90)) : rt::Value(90)},
                                {"TTFLAG", std::string("alt")}};
    put(waiting, table, {old, old, old});
  }
}

std::string DistributionTest::pickUp(std::string_view site) {
  return std::string(kOffice) + std::string(site) + "\\QZ\\";
}

void DistributionTest::record(int number) {
  for (std::string_view table : kTables) put(kOffice, table, triple(table, number));
}

void DistributionTest::recordWaiting(int number) {
  for (std::string_view table : kTables) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    // The opening is tried again every 20 ms without limit, so the call returns only once the
    // other user has let go of each table.
    while (!area.use(std::string(kOffice) + std::string(table)))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const tables::Record& row : triple(table, number)) {
      EXPECT_TRUE(area.appendBlank());
      for (const auto& [field, value] : row) area.put(field, value);
    }
    area.close();
  }
}

DistributionTest::Strings DistributionTest::triples(const std::string& folder, std::string_view table) {
  if (!rt::os::fileExists(folder + std::string(table) + ".dbf")) return {};
  const Strings keys = rows(folder, table, {table == "tvers" ? "VERSKZ" : "AUFTRNR"});
  // A triple is three neighbouring records with one key, so the rows 1, 1, 1, 2, 2, 2 give "1" and
  // "2".
  EXPECT_EQ(keys.size() % 3, 0u) << folder << table;
  Strings firsts;
  for (std::size_t i = 0; i < keys.size(); i += 3) firsts.push_back(keys[i]);
  return firsts;
}

DistributionTest::Strings DistributionTest::set(const std::string& folder) {
  Strings all;
  for (std::string_view table : kTables)
    for (const std::string& first : triples(folder, table)) all.push_back(std::string(table) + ":" + first);
  return all;
}

DistributionTest::Strings DistributionTest::setOf(const std::vector<int>& numbers) {
  Strings all;
  for (std::string_view table : kTables)
    for (int number : numbers) all.push_back(std::string(table) + ":" + key(table, number));
  return all;
}

DistributionTest::Strings DistributionTest::notes(const std::string& folder) {
  return rows(folder, "tbest", {"NOTIZ"});
}

}  // namespace exchange::testing

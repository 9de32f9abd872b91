// Random appends, key replaces, deletes and packs against a plain sorted model.
#include <algorithm>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/db.h"
#include "rt/db/db_testing.h"
#include "rt/db/internal/ntx_file.h"

namespace rt::db {
namespace {

using namespace rt::literals;

// Long keys make small pages (12 keys), so a few hundred records give a deep
// tree; short ones fill a page to its last byte.
struct Shape {
  bool exclusive;
  int keyWidth;
  std::size_t maxKeys;
};

struct Entry {
  std::string key;
  RecNo record;
  bool operator<(const Entry& other) const {
    int order = collate(key, other.key);
    return order < 0 || (order == 0 && record < other.record);
  }
  bool operator==(const Entry& other) const { return key == other.key && record == other.record; }
};

// The keys, by record number - 1, in index order.
std::vector<Entry> sortedModel(const std::vector<std::string>& keys) {
  std::vector<Entry> model;
  for (std::size_t i = 0; i < keys.size(); ++i) model.push_back({keys[i], static_cast<RecNo>(i + 1)});
  std::sort(model.begin(), model.end());
  return model;
}

// The model's record numbers, in its order.
std::vector<RecNo> recordsOf(const std::vector<Entry>& model) {
  std::vector<RecNo> records;
  for (const Entry& entry : model) records.push_back(entry.record);
  return records;
}

// What a second reader of the file finds in it.
std::vector<Entry> storedEntries(NtxFile& reader) {
  std::vector<Entry> stored;
  for (const NtxFile::Entry& entry : reader.entries()) stored.push_back({entry.key, entry.record});
  return stored;
}

class NtxPropertyTest : public testing::TableTest, public ::testing::WithParamInterface<Shape> {};
class NtxTrimTest : public testing::TableTest {};

TEST_P(NtxPropertyTest, IndexAlwaysEqualsTheSortedModel) {
  const bool exclusive = GetParam().exclusive;
  const int keyWidth = GetParam().keyWidth;
  testing::installExpressions({{"key", [] { return current().get("KEY"); }}});
  testing::makeTable(file("T.DBF"), {{"KEY", 'C', keyWidth}});
  WorkArea& table = area(1);
  OpenOptions options;
  options.exclusive = exclusive;
  ASSERT_TRUE(table.use("t", options));
  table.createIndex("xkey", "key");
  ASSERT_TRUE(table.lockFile());

  std::mt19937 random(20240307);
  const std::string letters = " AaBbMmUu"_cp850.data() + std::string("\x8E\x84\x9A\x81\xE1");
  auto randomKey = [&] {
    std::string key;
    for (int i = random() % 4; i >= 0; --i) key += letters[random() % letters.size()];
    return padRight(key, keyWidth);
  };
  std::vector<std::string> keys;  // by record number - 1
  std::vector<bool> deleted;

  for (int step = 0; step < 900; ++step) {
    int choice = static_cast<int>(random() % 100);
    if (choice < 45 || keys.empty()) {
      ASSERT_TRUE(table.appendBlank());
      keys.push_back(randomKey());
      deleted.push_back(false);
      table.put("KEY", Value(keys.back()));
    } else if (choice < 80) {
      RecNo record = random() % keys.size() + 1;
      table.goTo(record);
      keys[record - 1] = randomKey();
      table.put("KEY", Value(keys[record - 1]));
    } else if (choice < 97 || !exclusive) {
      RecNo record = random() % keys.size() + 1;
      table.goTo(record);
      deleted[record - 1] = !deleted[record - 1];
      if (deleted[record - 1])
        table.deleteRecord();
      else
        table.recall();
    } else {
      table.pack();
      std::vector<std::string> kept;
      for (std::size_t i = 0; i < keys.size(); ++i)
        if (!deleted[i]) kept.push_back(keys[i]);
      keys = kept;
      deleted.assign(keys.size(), false);
    }
    table.skip(0);

    const std::vector<Entry> model = sortedModel(keys);
    // The order read at once, pages and records not yet written included,
    // has the same records, and without the deleted ones when asked.
    const std::vector<RecNo> records = recordsOf(model);
    ASSERT_EQ(table.visibleRecords(), records) << "step " << step;
    std::vector<RecNo> live;
    std::copy_if(records.begin(), records.end(), std::back_inserter(live),
                 [&](RecNo record) { return !deleted[record - 1]; });
    ASSERT_EQ(table.visibleRecords(true), live) << "step " << step;
    // A second reader of the file sees the same, and every page within the format's limits.
    if (exclusive) table.commit();
    NtxFile reader = NtxFile::open(file("xkey.NTX"), false);
    ASSERT_EQ(storedEntries(reader), model) << "step " << step;
    EXPECT_EQ(reader.maxKeys(), GetParam().maxKeys);
  }
  // Backwards in key order too.
  std::vector<RecNo> backwards;
  for (table.goBottom(); !table.eof() && !table.bof(); table.skip(-1)) backwards.push_back(table.recNo());
  const std::vector<Entry> model = sortedModel(keys);
  std::vector<RecNo> expected;
  for (auto it = model.rbegin(); it != model.rend(); ++it) expected.push_back(it->record);
  EXPECT_EQ(backwards, expected);
  EXPECT_TRUE(checkIndex(table, file("xkey.NTX")).empty());
}

// Two keys a page and more pages than an opening keeps: walks in key order
// make it drop pages, the second time with changed ones among them, which
// must reach the file before they go.
TEST_F(NtxTrimTest, ChangesSurviveTheDroppingOfKeptPages) {
  constexpr int kRecords = 80000;
  constexpr int kKeyWidth = 330;
  testing::installExpressions({{"key", [] { return current().get("KEY"); }}});
  std::mt19937 random(11);
  auto randomKey = [&] { return padRight(std::to_string(random() % 1000000), kKeyWidth); };
  std::vector<std::string> keys;
  std::vector<std::vector<Value>> rows;
  for (int i = 0; i < kRecords; ++i) {
    keys.push_back(randomKey());
    rows.push_back({Value(keys.back())});
  }
  testing::makeTable(file("T.DBF"), {{"KEY", 'C', kKeyWidth}}, rows);
  WorkArea& table = area(1);
  ASSERT_TRUE(table.use("t", {.exclusive = true}));
  table.createIndex("xkey", "key");
  auto walk = [&] {
    std::size_t seen = 0;
    for (table.goTop(); !table.eof(); table.skip()) ++seen;
    EXPECT_EQ(seen, keys.size());
  };
  auto replace = [&] {
    for (int i = 0; i < 3000; ++i) {
      const RecNo record = random() % keys.size() + 1;
      table.goTo(record);
      keys[record - 1] = randomKey();
      table.put("KEY", Value(keys[record - 1]));
    }
    table.skip(0);
  };
  walk();
  replace();
  walk();
  replace();
  // Read at once, the many levels of the tree, with pages kept changed and
  // pages dropped, give the order too.
  EXPECT_EQ(table.visibleRecords(), recordsOf(sortedModel(keys)));
  table.commit();

  NtxFile reader = NtxFile::open(file("xkey.NTX"), false);
  EXPECT_EQ(reader.maxKeys(), 2u);
  EXPECT_TRUE(storedEntries(reader) == sortedModel(keys));
  EXPECT_TRUE(checkIndex(table, file("xkey.NTX")).empty());
}

INSTANTIATE_TEST_SUITE_P(Opens, NtxPropertyTest,
                         ::testing::Values(Shape{false, 60, 12}, Shape{true, 60, 12}, Shape{false, 4, 72},
                                           Shape{true, 4, 72}),
                         [](const auto& info) {
                           return (info.param.exclusive ? "Exclusive" : "Shared") + std::to_string(info.param.keyWidth);
                         });

}  // namespace
}  // namespace rt::db

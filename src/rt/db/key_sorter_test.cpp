#include "rt/db/internal/key_sorter.h"

#include <algorithm>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "rt/db/db_testing.h"

namespace rt::db {
namespace {

// How the items come: random after a few distinct leading bytes, already in
// order, or all alike but for the last four bytes (one key for many records).
enum class Items { Random, InOrder, OneKey };

struct Sorted {
  std::size_t itemSize;
  std::size_t count;
  std::size_t runBytes;
  Items items = Items::Random;
};

// The default directory a temporary one too: the journal folder's list of the
// runs goes there.
class KeySorterTest : public testing::TableTest, public ::testing::WithParamInterface<Sorted> {};

// In memory or merged from runs on disk, sorted on one thread or in parts on
// several, the items come out as a plain sort gives them, equal prefixes and
// all, and the scratch files are gone after.
TEST_P(KeySorterTest, GivesTheItemsInByteOrder) {
  const Sorted shape = GetParam();
  testing::TempDirectory directory;
  std::mt19937 random(static_cast<unsigned>(shape.count + shape.itemSize));
  std::vector<std::string> items;
  {
    KeySorter sorter(shape.itemSize, directory.file("X.NTX"), shape.runBytes);
    for (std::size_t i = 0; i < shape.count; ++i) {
      std::string item(shape.itemSize, 'k');
      for (std::size_t k = 0; k < shape.itemSize; ++k) {
        const std::size_t fromEnd = shape.itemSize - k;
        switch (shape.items) {
          case Items::Random:
            // Few distinct leading bytes, so that many items tie on the first eight.
            item[k] = static_cast<char>(k < 9 ? 'a' + random() % 3 : random() % 256);
            break;
          case Items::InOrder:
            if (fromEnd <= 4) item[k] = static_cast<char>(i >> (8 * (fromEnd - 1)));
            break;
          case Items::OneKey:
            if (fromEnd <= 4) item[k] = static_cast<char>(random() % 256);
            break;
        }
      }
      items.push_back(item);
      sorter.add(item.data());
    }
    EXPECT_EQ(sorter.count(), shape.count);
    sorter.finish();
    std::sort(items.begin(), items.end());
    for (const std::string& expected : items) {
      const char* item = sorter.next();
      ASSERT_NE(item, nullptr);
      ASSERT_EQ(std::string(item, shape.itemSize), expected);
    }
    EXPECT_EQ(sorter.next(), nullptr);
    EXPECT_EQ(sorter.next(), nullptr);
  }
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KeySorterTest,
    ::testing::Values(Sorted{10, 0, KeySorter::kRunBytes}, Sorted{10, 1, KeySorter::kRunBytes},
                      Sorted{5, 3000, KeySorter::kRunBytes}, Sorted{32, 5000, KeySorter::kRunBytes},
                      Sorted{10, 5000, 4096}, Sorted{32, 7777, 2048}, Sorted{8, 100, 1},
                      Sorted{60, 5000, KeySorter::kRunBytes, Items::OneKey}, Sorted{60, 5000, 8192, Items::OneKey},
                      Sorted{13, 3000, KeySorter::kRunBytes, Items::InOrder}, Sorted{300, 500, 16384},
                      Sorted{10, 40000, KeySorter::kRunBytes}, Sorted{12, 70000, 1 << 20, Items::OneKey}));

}  // namespace
}  // namespace rt::db

#include "tables/whole_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/console/console_testing.h"
#include "rt/console/text_console.h"
#include "rt/core/collation.h"
#include "rt/db/transaction.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

class StoresTakenBack : public testing::InstallationTest {
 protected:
  StoresTakenBack() { tellStoresTakenBack(); }
  ~StoresTakenBack() override { rt::db::setStoreTakenBack({}); }

  // The box's rows, trimmed, as the clerk reads them.
  std::vector<std::string> told(const rt::db::StoreTakenBack& back) {
    std::vector<std::string> rows;
    console_.look([&] {
      for (const std::string& line : rt::console::testing::screenLines(console_.console().screen())) {
        std::string row = line;
        for (const char* frame : {"│", "─", "┌", "┐", "└", "┘"})
          for (std::size_t at; (at = row.find(frame)) != std::string::npos;) row.erase(at, std::string(frame).size());
        if (!rt::trim(row).empty()) rows.push_back(rt::trim(row));
      }
    });
    console_.type("\r");
    const rt::db::StoreTakenBackObserver tell = rt::db::setStoreTakenBack({});
    tell(back);
    rt::db::setStoreTakenBack(tell);
    EXPECT_TRUE(console_.scriptDone());
    return rows;
  }
};

// What a store cut off left is told by what was done with it: a colon only
// before the records it names, and the index files built anew after them.
TEST_F(StoresTakenBack, AreToldWithWhatWasGivenBackAndTheIndexFilesBuiltAnew) {
  const auto taken = [](std::vector<std::pair<std::string, std::size_t>> records, std::string takenBy,
                        std::vector<std::string> indexes) {
    rt::db::StoreTakenBack back{"Rechnung zu Auftrag 4711", "KASSE", "16.12.2026 01:25", std::move(records)};
    back.takenBy = std::move(takenBy);
    back.takenAt = back.takenBy.empty() ? "" : "16.12.2026 01:26";
    back.indexesRebuilt = std::move(indexes);
    return back;
  };
  const struct {
    const char* what;
    rt::db::StoreTakenBack back;
    std::vector<std::string> told;
  } cases[] = {
      {"here",
       taken({{"M:\\QIRA\\auftr.DBF", 2}, {"M:\\QIRA\\art.DBF", 0}}, "", {}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Sie ist ganz zurückgenommen:", "2 Sätze in M:\\QIRA\\auftr.DBF", "OK"}},
      {"at another station, the index alone",
       taken({{"M:\\QIRA\\auftr.DBF", 0}}, "BUERO", {"M:\\QIRA\\XAUFTR.NTX"}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Station BUERO hat sie am 16.12.2026 01:26 ganz zurückgenommen.", "Index neu aufgebaut: M:\\QIRA\\XAUFTR.NTX",
        "OK"}},
      {"at another station, with a record",
       taken({{"M:\\QIRA\\auftr.DBF", 1}}, "BUERO", {"M:\\QIRA\\XAUFTR.NTX"}),
       {"Die Speicherung \"Rechnung zu Auftrag 4711\"", "an Station KASSE (16.12.2026 01:25) wurde unterbrochen.",
        "Station BUERO hat sie am 16.12.2026 01:26 ganz zurückgenommen:", "1 Satz in M:\\QIRA\\auftr.DBF",
        "Index neu aufgebaut: M:\\QIRA\\XAUFTR.NTX", "OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(told(c.back), c.told);
  }
}

}  // namespace
}  // namespace tables

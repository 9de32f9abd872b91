#include "rt/db/store_testing.h"

#include <chrono>
#include <utility>

#include <gtest/gtest.h>

#include "rt/core/number.h"
#include "rt/db/internal/journal.h"
#include "rt/db/process_testing.h"
#include "rt/db/settings.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"

namespace rt::db::testing {

namespace {

std::string valueText(const Value& value) {
  if (value.isNumber()) return formatNumber(value.num(), 20, 6);
  if (value.isDate()) return value.date().dtos();
  if (value.isLogical()) return value.logical() ? "T" : "F";
  return value.text();
}

std::string recordText(const WorkArea& area) {
  std::string text;
  for (int field = 1; field <= area.fieldCount(); ++field) text += valueText(area.get(field)) + "|";
  return text;
}

void readTable(const Watched& watched, std::vector<std::string>& rows) {
  WorkArea& area = rt::db::area(freeArea());
  OpenOptions options;
  options.alias = "_SNAPSHOT";
  options.indexes = watched.indexes;
  EXPECT_TRUE(area.use(watched.table, options)) << watched.table;
  const bool hidden = deletedHidden();
  setDeletedHidden(true);
  for (int order = 0; order <= area.indexCount(); ++order) {
    area.setOrder(order);
    rows.push_back(order == 0 ? "in record order:" : "by " + area.indexPath(order).filename().string() + ":");
    for (area.goTop(); !area.eof(); area.skip()) rows.push_back(recordText(area));
  }
  setDeletedHidden(hidden);
  area.close();
}

bool journalLeft() {
  std::error_code ec;
  return std::filesystem::exists(journalPlace().folder, ec) && !std::filesystem::is_empty(journalPlace().folder, ec);
}

// The child's exit code: 0 when the store got through, -1 when it was cut.
int runStore(const CutStore& run, std::size_t cutAt) {
  run.reset();
  const pid_t station = spawn(
      [&] {
        killBeforeChange(cutAt);
        run.store();
        closeAll();
        return 0;
      },
      std::chrono::seconds(60));
  return exitCode(station);
}

// What a station says of a store taken back or an index built anew is left
// out while the cuts run: the tables tell.
class QuietRecovery {
 public:
  QuietRecovery() : rebuilt_(setIndexRebuilt({})), takenBack_(setStoreTakenBack({})) {}
  ~QuietRecovery() {
    setStoreTakenBack(std::move(takenBack_));
    setIndexRebuilt(std::move(rebuilt_));
  }
  QuietRecovery(const QuietRecovery&) = delete;
  QuietRecovery& operator=(const QuietRecovery&) = delete;

 private:
  IndexRebuilt rebuilt_;
  StoreTakenBackObserver takenBack_;
};

}  // namespace

Snapshot snapshot(const std::vector<Watched>& tables) {
  const NoSettling asLeft;
  Snapshot taken;
  for (const Watched& watched : tables) readTable(watched, taken[watched.table]);
  return taken;
}

std::size_t expectWholeAtEveryWrite(const CutStore& run) {
  const QuietRecovery quiet;
  run.reset();
  const Snapshot before = snapshot(run.tables);
  EXPECT_EQ(runStore(run, 0), 0) << "the store itself fails";
  const Snapshot after = snapshot(run.tables);
  EXPECT_NE(before, after) << "the store changes nothing";
  std::size_t cuts = 0;
  for (std::size_t cutAt = 1;; cutAt = run.next ? run.next(cutAt) : cutAt + 1) {
    const int code = runStore(run, cutAt);
    if (code == 0) break;
    ++cuts;
    SCOPED_TRACE("cut before write " + std::to_string(cutAt));
    EXPECT_EQ(code, -1);
    if (run.recover)
      run.recover();
    else
      settleStores();
    closeAll();
    const Snapshot found = snapshot(run.tables);
    for (const Watched& watched : run.tables) {
      const std::vector<std::string>& now = found.at(watched.table);
      EXPECT_TRUE(now == before.at(watched.table) || now == after.at(watched.table))
          << watched.table << " is neither as before nor as after the store:\n"
          << ::testing::PrintToString(now);
    }
    const bool mixed = found != before && found != after;
    EXPECT_FALSE(mixed) << "some tables as before the store, some as after it";
    EXPECT_FALSE(journalLeft());
    if (::testing::Test::HasFailure()) break;
  }
  return cuts;
}

}  // namespace rt::db::testing

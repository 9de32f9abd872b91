#include <numeric>

#include "rt/core/busy.h"
#include "rt/db/internal/order.h"
#include "rt/db/internal/spans.h"
#include "rt/db/settings.h"
#include "rt/db/workarea.h"

namespace rt::db {

namespace {

// Index entries taken between two calls of busy().
constexpr std::size_t kEntriesPerBusy = 1024;

}  // namespace

std::vector<RecNo> WorkArea::visibleRecords(bool hideDeleted) {
  requireOpen();
  flush();
  Standing standing(*this);
  std::vector<RecNo> records;
  if (order_ > 0) {
    Order& order = *orders_[static_cast<std::size_t>(order_ - 1)];
    for (RecNo record = order.first(); record != 0; record = order.next()) {
      if (records.size() % kEntriesPerBusy == 0) busy();
      records.push_back(record);
    }
  }
  // Counted after the index is read: a record is in the table before its key
  // is in the index, so every record the index gave is counted.
  const RecNo count = storage_->refreshCount();
  if (order_ == 0) {
    records.resize(count);
    std::iota(records.begin(), records.end(), RecNo{1});
  }
  const bool hide = hideDeleted || deletedHidden();
  // Records the index names past the table's end are none.
  std::vector<unsigned char> shown(static_cast<std::size_t>(count) + 1, !hide && !filter_);
  if (filter_) {
    // The filter sees each record as the current one, on this thread.
    readSpans(*storage_, 1, count, [&](RecNo first, RecNo n, const char* images) {
      for (RecNo i = 0; i < n; ++i) {
        const char* image = images + static_cast<std::size_t>(i) * storage_->recordLength();
        if (hide && image[0] == '*') continue;
        standOn(first + i, image);
        shown[first + i] = visible();
      }
    });
  } else if (hide) {
    readSpansTogether(*storage_, 1, count, [&](RecNo first, RecNo n, const char* images) {
      for (RecNo i = 0; i < n; ++i) shown[first + i] = images[static_cast<std::size_t>(i) * storage_->recordLength()] != '*';
    });
  }
  std::erase_if(records, [&](RecNo record) { return record > count || !shown[record]; });
  return records;
}

}  // namespace rt::db

#include <numeric>

#include "rt/db/internal/order.h"
#include "rt/db/internal/spans.h"
#include "rt/db/settings.h"
#include "rt/db/workarea.h"

namespace rt::db {

std::vector<RecNo> WorkArea::visibleRecords(bool hideDeleted) {
  requireOpen();
  flush();
  Standing standing(*this);
  std::vector<RecNo> records;
  if (order_ > 0) records = orders_[static_cast<std::size_t>(order_ - 1)]->records();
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
  if (hide || filter_) {
    const std::size_t length = storage_->recordLength();
    readSpans(*storage_, 1, count, [&](RecNo first, RecNo n, const char* images) {
      for (RecNo i = 0; i < n; ++i) {
        const char* image = images + static_cast<std::size_t>(i) * length;
        if (hide && image[0] == '*') continue;
        // The filter sees the record as the current one.
        if (filter_) standOn(first + i, image);
        shown[first + i] = !filter_ || visible();
      }
    });
  }
  std::erase_if(records, [&](RecNo record) { return record > count || !shown[record]; });
  return records;
}

}  // namespace rt::db

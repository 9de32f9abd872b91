/*
 * Reads a run of records in blocks and hands the raw images of each block to a visitor. One way
 * goes in record order on the calling thread; the other shares the blocks among several threads,
 * so its visitor runs concurrently and in no fixed order. Buffers are reused from block to block,
 * so images hold only during the visit.
 */
#include "rt/db/internal/spans.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

#include "rt/core/busy.h"
#include "rt/db/internal/together.h"

namespace rt::db {

namespace {

// Records read at once.
constexpr std::size_t kSpanBytes = 256 * 1024;
// Spans one reading thread takes between two calls of busy().
constexpr std::uint64_t kSpansPerBusy = 8;

// At least one, even for a record longer than the block; 45-byte records give 262144 / 45 = 5825.
RecNo recordsPerSpan(const Storage& storage) {
  return static_cast<RecNo>(std::max<std::size_t>(1, kSpanBytes / storage.recordLength()));
}

}  // namespace

void readSpans(Storage& storage, RecNo first, RecNo count, const SpanVisit& visit) {
  const RecNo span = std::min(recordsPerSpan(storage), count);
  const auto images = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(span) * storage.recordLength());
  for (RecNo done = 0; done < count; done += span) {
    busy(first + done);
    const RecNo records = std::min(span, count - done);
    storage.readSpan(first + done, records, images.get());
    visit(first + done, records, images.get());
  }
}

void readSpansTogether(Storage& storage, RecNo first, RecNo count, const SpanVisit& visit) {
  const RecNo span = recordsPerSpan(storage);
  const unsigned readers = buildThreads();
  // With 4 readers and spans of 5825, a batch is 186400 records, and busy() runs between batches,
  // outside the reading threads.
  const auto batch = static_cast<RecNo>(std::min<std::uint64_t>(count, std::uint64_t{span} * readers * kSpansPerBusy));
  for (RecNo done = 0; done < count; done += batch) {
    busy(first + done);
    const RecNo records = std::min(batch, count - done);
    std::atomic<RecNo> taken{0};
    // No more readers than spans: 6000 records at 5825 a span take 2.
    runTogether(static_cast<unsigned>(std::min<std::uint64_t>(readers, (records + span - 1) / span)), [&] {
      const auto images = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(std::min(span, records)) *
                                                                 storage.recordLength());
      // Each fetch_add claims a span no other reader gets.
      for (RecNo start = taken.fetch_add(span); start < records; start = taken.fetch_add(span)) {
        const RecNo n = std::min(span, records - start);
        storage.readSpan(first + done + start, n, images.get());
        visit(first + done + start, n, images.get());
      }
    });
  }
}

}  // namespace rt::db

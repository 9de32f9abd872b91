#pragma once

#include <functional>

#include "rt/db/internal/storage.h"

namespace rt::db {

// A pass over the table in spans of neighbouring records, one read of the
// file each. A span is handed on as its first record's number, how many
// records it holds, and their images one after another.
using SpanVisit = std::function<void(RecNo first, RecNo count, const char* images)>;

// Records `first` .. `first + count - 1`, span after span in record order, on
// this thread.
void readSpans(Storage& storage, RecNo first, RecNo count, const SpanVisit& visit);

// The same spans read on several threads at once, each handed on by the
// thread that read it, in no set order; only while nothing writes the table.
void readSpansTogether(Storage& storage, RecNo first, RecNo count, const SpanVisit& visit);

}  // namespace rt::db

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace rt::db {

// Run-wide switches of the table layer.

// The network-error indicator: set by a refused open, lock or append, cleared
// by the next one that succeeds. Nothing inside the table layer waits or retries.
bool netErr();
void setNetErr(bool refused);

// Every open is exclusive while this is on (the check runs switch it on).
bool exclusiveUse();
void setExclusiveUse(bool on);

// Records marked deleted are passed over by every read while this is on.
bool deletedHidden();
void setDeletedHidden(bool on);

// A seek that finds nothing stops on the next greater key instead of at the end.
bool softSeek();
void setSoftSeek(bool on);

// Byte-range locks sit at this offset of the table, memo and index files
// (1,000,000,000 unless an installation needs another).
std::uint64_t lockBase();
void setLockBase(std::uint64_t base);

// Told of an index file that a writer cut off had left half changed and that
// an opening, holding its table alone, has just built anew; the program says so.
using IndexRebuilt = std::function<void(const std::filesystem::path& index)>;
// Returns the observer it replaces.
IndexRebuilt setIndexRebuilt(IndexRebuilt observer);

// Told when a station that holds the table open finds an index file that a
// writer cut off had left half changed and it is being built anew (`done`
// false), and again once it is: the program says so meanwhile, and the
// station goes on.
using IndexRebuilding = std::function<void(const std::filesystem::path& index, bool done)>;
IndexRebuilding setIndexRebuilding(IndexRebuilding observer);

}  // namespace rt::db

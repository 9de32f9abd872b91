#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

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
// an opening has just built anew; the program says so.
using IndexRebuilt = std::function<void(const std::filesystem::path& index)>;
// Returns the observer it replaces.
IndexRebuilt setIndexRebuilt(IndexRebuilt observer);

// Told when a station that holds the table open finds an index file that a
// writer cut off had left half changed and it is being built anew (`done`
// false), and again once it is: the program says so meanwhile, and the
// station goes on.
using IndexRebuilding = std::function<void(const std::filesystem::path& index, bool done)>;
IndexRebuilding setIndexRebuilding(IndexRebuilding observer);

// This station's name as its journals carry it: the computer's name, unless a
// test plays several stations on one machine.
std::string stationName();
void setStationName(std::string name);

// A station that meets another's hold on a shared file (a memo or index
// update, a store keeping what it changed to its end) waits, standing by
// (rt::standBy) between its tries. The program is told once the wait is
// long enough to be seen, again each second it goes on, and when it ends
// (nothing); and asked when the station has waited lockPatience() whether to
// wait once more. No gives up the step: a Lock error of severity 1, the
// clerk having been told; without anyone to ask, one of the normal severity.
struct LockWaiting {
  std::filesystem::path file;
  // The station whose store holds the file and what the store is ("Rechnung
  // zu Auftrag 4711"); empty when no store of the data directory names it.
  std::string station;
  std::string store;
  int seconds = 0;
};
struct LockWait {
  std::function<void(const LockWaiting* waiting)> told;
  std::function<bool(const LockWaiting& waiting)> again;
};
LockWait setLockWait(LockWait observer);
// 20 seconds unless a test needs less.
std::chrono::milliseconds lockPatience();
void setLockPatience(std::chrono::milliseconds patience);

}  // namespace rt::db

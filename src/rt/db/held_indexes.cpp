#include "rt/db/internal/held_indexes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "rt/os/gathered_writes.h"

namespace rt::db {

namespace {

struct Held {
  os::File file;
  bool markOnDisk = false;
  bool handing = false;
  bool written = false;
  std::map<std::uint64_t, std::string> pages;
  std::uint64_t end = 0;
};

// Past this much a store's kept pages go to their files early, each file's mark first.
constexpr std::size_t kMostKeptBytes = 16 << 20;
// Pages side by side go to the file in one write of up to this much.
constexpr std::size_t kRunBytes = 256 * 1024;

std::map<os::File::Identity, Held>& everyHeld() {
  static auto* held = new std::map<os::File::Identity, Held>;
  return *held;
}

std::size_t keptBytes = 0;

Held& entry(const os::File& file) {
  auto [held, made] = everyHeld().try_emplace(file.identity());
  if (made) held->second.file = os::File::open(file.path(), os::File::Access::ReadWrite);
  return held->second;
}

Held* find(const os::File& file) {
  if (everyHeld().empty()) return nullptr;
  auto held = everyHeld().find(file.identity());
  return held == everyHeld().end() ? nullptr : &held->second;
}

void putMarkOnDisk(Held& held) {
  if (held.markOnDisk) return;
  held.file.flush();
  held.markOnDisk = true;
}

// Pages side by side in one write; kept until all are written, for a store
// that fails here to write them again as it takes itself back.
void writePages(Held& held) {
  if (held.pages.empty()) return;
  putMarkOnDisk(held);
  held.written = true;
  os::GatheredWrites writes(held.file, kRunBytes);
  std::size_t bytes = 0;
  for (const auto& [offset, page] : held.pages) {
    std::memcpy(writes.at(offset, page.size()), page.data(), page.size());
    bytes += page.size();
  }
  writes.finish();
  keptBytes -= bytes;
  held.pages.clear();
}

}  // namespace

void HeldIndexes::hold(const os::File& file) { entry(file); }

bool HeldIndexes::holds(const os::File& file) { return find(file) != nullptr; }

void HeldIndexes::keep(const os::File& file, std::uint64_t offset, std::string_view page) {
  Held& held = entry(file);
  std::string& kept = held.pages[offset];
  keptBytes += page.size() - kept.size();
  kept.assign(page);
  held.end = std::max(held.end, offset + page.size());
  if (keptBytes > kMostKeptBytes)
    for (auto& [identity, each] : everyHeld()) writePages(each);
}

std::size_t HeldIndexes::overlay(const os::File& file, std::uint64_t offset, char* bytes, std::size_t size,
                                 std::size_t got) {
  const Held* held = find(file);
  if (!held || held->pages.empty()) return got;
  auto page = held->pages.upper_bound(offset);
  if (page != held->pages.begin()) --page;
  for (; page != held->pages.end() && page->first < offset + size; ++page) {
    const std::uint64_t from = std::max(offset, page->first);
    const std::uint64_t to = std::min(offset + size, page->first + page->second.size());
    if (from >= to) continue;
    // What lies between the file's end and a page kept past it was never written.
    if (from - offset > got) std::memset(bytes + got, 0, from - offset - got);
    std::memcpy(bytes + (from - offset), page->second.data() + (from - page->first), to - from);
    got = std::max<std::size_t>(got, to - offset);
  }
  return got;
}

std::uint64_t HeldIndexes::end(const os::File& file) {
  const Held* held = find(file);
  return held ? held->end : 0;
}

void HeldIndexes::markOnDisk(const os::File& file) { putMarkOnDisk(entry(file)); }

bool HeldIndexes::handMarks(os::SyncGroup& toDisk) {
  bool any = false;
  for (auto& [identity, held] : everyHeld()) {
    if (held.markOnDisk) continue;
    toDisk.add(held.file);
    held.handing = any = true;
  }
  return any;
}

void HeldIndexes::marksHanded() {
  for (auto& [identity, held] : everyHeld())
    if (std::exchange(held.handing, false)) held.markOnDisk = true;
}

void HeldIndexes::write(os::SyncGroup& toDisk) {
  for (auto& [identity, held] : everyHeld()) {
    writePages(held);
    if (held.written) toDisk.add(held.file);
  }
}

void HeldIndexes::clear() {
  everyHeld().clear();
  keptBytes = 0;
}

}  // namespace rt::db

#include "rt/db/internal/key_sorter.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <numeric>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/internal/scratch_files.h"
#include "rt/db/internal/together.h"

namespace rt::db {

using namespace rt::literals;

namespace {

constexpr std::size_t kRunReadBytes = 256 * 1024;
// Beyond any key an index page can hold.
constexpr std::size_t kMaxWords = 64;

// A word as read from memory, turned into a number that orders as its bytes do.
std::uint64_t ordered(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) return word;
  word = (word & 0x00000000FFFFFFFFull) << 32 | (word & 0xFFFFFFFF00000000ull) >> 32;
  word = (word & 0x0000FFFF0000FFFFull) << 16 | (word & 0xFFFF0000FFFF0000ull) >> 16;
  return (word & 0x00FF00FF00FF00FFull) << 8 | (word & 0xFF00FF00FF00FF00ull) >> 8;
}

template <std::size_t Words>
struct Item {
  std::uint64_t word[Words];
};

template <std::size_t Words>
bool before(const Item<Words>& a, const Item<Words>& b) {
  for (std::size_t i = 0; i < Words; ++i)
    if (a.word[i] != b.word[i]) return ordered(a.word[i]) < ordered(b.word[i]);
  return false;
}

// Items a thread of its own is worth sorting.
constexpr std::size_t kItemsPerThread = 16384;
// Items sampled for each part's bounds.
constexpr std::size_t kSamplesPerPart = 64;

// Parts the items of a sort are split into, each sorted on a thread of its own:
// bounds from a sample, the items moved into their parts where they lie. Items
// end in their record number, so no two are alike and every bound parts them.
template <std::size_t Words>
void sortInParts(Item<Words>* first, std::size_t count, unsigned parts) {
  std::vector<Item<Words>> bounds;
  for (std::size_t i = 0; i < kSamplesPerPart * parts; ++i)
    bounds.push_back(first[i * count / (kSamplesPerPart * parts)]);
  std::sort(bounds.begin(), bounds.end(), before<Words>);
  for (unsigned part = 1; part < parts; ++part) bounds[part - 1] = bounds[part * kSamplesPerPart];
  bounds.resize(parts - 1);

  std::vector<unsigned char> partOf(count);
  std::vector<std::size_t> next(parts + 1, 0);
  for (std::size_t i = 0; i < count; ++i) {
    partOf[i] = static_cast<unsigned char>(std::upper_bound(bounds.begin(), bounds.end(), first[i], before<Words>) -
                                           bounds.begin());
    ++next[partOf[i] + 1];
  }
  std::partial_sum(next.begin(), next.end(), next.begin());
  const std::vector<std::size_t> start = next;
  for (unsigned part = 0; part < parts; ++part)
    while (next[part] < start[part + 1]) {
      const std::size_t i = next[part];
      const unsigned belongs = partOf[i];
      if (belongs == part) {
        ++next[part];
        continue;
      }
      const std::size_t j = next[belongs]++;
      std::swap(first[i], first[j]);
      std::swap(partOf[i], partOf[j]);
    }

  std::atomic<unsigned> taken{0};
  runTogether(parts, [&] {
    for (unsigned part = taken++; part < parts; part = taken++)
      std::sort(first + start[part], first + start[part + 1], before<Words>);
  });
}

// Tables are often written in key order: such items are left as they are.
template <std::size_t Words>
void sortItems(std::uint64_t* words, std::size_t count) {
  auto* first = reinterpret_cast<Item<Words>*>(words);
  if (std::is_sorted(first, first + count, before<Words>)) return;
  const auto parts = static_cast<unsigned>(std::min<std::size_t>(buildThreads(), count / kItemsPerThread));
  if (parts > 1)
    sortInParts(first, count, parts);
  else
    std::sort(first, first + count, before<Words>);
}

std::size_t wordsFor(std::size_t itemSize) { return std::bit_ceil((itemSize + 7) / 8); }

}  // namespace

// A sorted run in its scratch file, read in blocks.
struct KeySorter::Run {
  os::File file;
  std::size_t stride = 0;
  std::uint64_t offset = 0;
  std::uint64_t end = 0;
  std::vector<char> block;
  std::size_t position = 0;

  const char* current() const { return block.data() + position; }
  bool advance() {
    position += stride;
    if (position < block.size()) return true;
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(end - offset, kRunReadBytes / stride * stride));
    block.resize(want);
    position = 0;
    if (want == 0) return false;
    file.readAt(offset, block.data(), want);
    offset += want;
    return true;
  }
};

// Orders the heap of runs with the smallest current item on top.
struct KeySorter::Later {
  std::size_t itemSize;
  bool operator()(const Run* a, const Run* b) const { return std::memcmp(a->current(), b->current(), itemSize) > 0; }
};

KeySorter::KeySorter(std::size_t itemSize, std::filesystem::path scratch, std::size_t runBytes)
    : itemSize_(itemSize),
      words_(wordsFor(itemSize)),
      capacity_(std::max<std::size_t>(2, runBytes / (words_ * 8))),
      scratch_(std::move(scratch)) {
  if (words_ > kMaxWords)
    throw Error(Error::Kind::Argument, "INDEX", std::string("Schlüssel zu lang für eine Seite"_cp850),
                scratch_.string());
}

KeySorter::~KeySorter() {
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    std::filesystem::path path = runs_[i]->file.path();
    runs_[i]->file.close();
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
}

void KeySorter::reserve(std::uint64_t items) {
  buffer_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(items, capacity_)) * words_);
}

void KeySorter::add(const char* item) { std::memcpy(place(1), item, itemSize_); }

char* KeySorter::place(std::size_t items) {
  if (items_ + items > capacity_) writeRun();
  // Zeros behind each item, since whole words are compared.
  buffer_.resize((items_ + items) * words_, 0);
  char* first = reinterpret_cast<char*>(buffer_.data() + items_ * words_);
  items_ += items;
  count_ += items;
  return first;
}

void KeySorter::sortBuffer() {
  std::uint64_t* words = buffer_.data();
  switch (words_) {
    case 1: sortItems<1>(words, items_); break;
    case 2: sortItems<2>(words, items_); break;
    case 4: sortItems<4>(words, items_); break;
    case 8: sortItems<8>(words, items_); break;
    case 16: sortItems<16>(words, items_); break;
    case 32: sortItems<32>(words, items_); break;
    default: sortItems<kMaxWords>(words, items_); break;
  }
}

void KeySorter::writeRun() {
  sortBuffer();
  std::filesystem::path path = scratch_;
  path += ".run" + std::to_string(runs_.size());
  listBeside(path);
  auto run = std::make_unique<Run>();
  run->file = os::File::create(path);
  run->stride = words_ * 8;
  const char* bytes = reinterpret_cast<const char*>(buffer_.data());
  const std::size_t total = items_ * run->stride;
  for (std::size_t written = 0; written < total; written += kRunReadBytes)
    run->file.writeAt(written, bytes + written, std::min(kRunReadBytes, total - written));
  run->end = total;
  runs_.push_back(std::move(run));
  buffer_.clear();
  items_ = 0;
}

void KeySorter::finish() {
  if (runs_.empty()) {
    sortBuffer();
    return;
  }
  if (items_ > 0) writeRun();
  buffer_.shrink_to_fit();
  for (auto& run : runs_) {
    run->position = 0;
    if (run->advance()) heap_.push_back(run.get());
  }
  std::make_heap(heap_.begin(), heap_.end(), Later{itemSize_});
}

const char* KeySorter::next() {
  if (runs_.empty())
    return served_ < items_ ? reinterpret_cast<const char*>(buffer_.data() + served_++ * words_) : nullptr;
  Later after{itemSize_};
  // The run served last moves on first, so the pointer handed out stays valid until the next call.
  if (served_ > 0 && !heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), after);
    if (heap_.back()->advance())
      std::push_heap(heap_.begin(), heap_.end(), after);
    else
      heap_.pop_back();
  }
  ++served_;
  return heap_.empty() ? nullptr : heap_.front()->current();
}

}  // namespace rt::db

#include "rt/db/internal/key_sorter.h"

#include <algorithm>
#include <cstring>

namespace rt::db {

namespace {

constexpr std::size_t kRunReadBytes = 256 * 1024;

// Eight bytes from `from` on as a number that orders as they do.
std::uint64_t prefixOf(const char* item, std::size_t size, std::size_t from) {
  std::uint64_t prefix = 0;
  for (std::size_t i = from; i < from + 8; ++i)
    prefix = prefix << 8 | (i < size ? static_cast<unsigned char>(item[i]) : 0u);
  return prefix;
}

}  // namespace

// A sorted run in its scratch file, read in blocks.
struct KeySorter::Run {
  os::File file;
  std::size_t itemSize = 0;
  std::uint64_t offset = 0;
  std::uint64_t end = 0;
  std::vector<char> block;
  std::size_t position = 0;

  const char* current() const { return block.data() + position; }
  bool advance() {
    position += itemSize;
    if (position < block.size()) return true;
    std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(end - offset, kRunReadBytes / itemSize * itemSize));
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
      // The item, its place in the sort (24 bytes) and in the order (4 bytes).
      capacity_(std::max<std::size_t>(2, runBytes / (itemSize + 28))),
      scratch_(std::move(scratch)) {}

KeySorter::~KeySorter() {
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    std::filesystem::path path = runs_[i]->file.path();
    runs_[i]->file.close();
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
}

void KeySorter::reserve(std::uint64_t items) {
  buffer_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(items, capacity_)) * itemSize_);
}

void KeySorter::add(const char* item) {
  if (buffer_.size() / itemSize_ >= capacity_) writeRun();
  buffer_.insert(buffer_.end(), item, item + itemSize_);
  ++count_;
}

// Compares the first sixteen bytes as two numbers, the rest only on a tie.
void KeySorter::sortBuffer() {
  struct Slot {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t index;
  };
  std::size_t items = buffer_.size() / itemSize_;
  std::vector<Slot> slots(items);
  for (std::size_t i = 0; i < items; ++i) {
    const char* item = buffer_.data() + i * itemSize_;
    slots[i] = {prefixOf(item, itemSize_, 0), prefixOf(item, itemSize_, 8), static_cast<std::uint32_t>(i)};
  }
  const std::size_t rest = itemSize_ > 16 ? itemSize_ - 16 : 0;
  std::sort(slots.begin(), slots.end(), [&](const Slot& a, const Slot& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return rest > 0 &&
           std::memcmp(buffer_.data() + a.index * itemSize_ + 16, buffer_.data() + b.index * itemSize_ + 16, rest) < 0;
  });
  order_.resize(items);
  for (std::size_t i = 0; i < items; ++i) order_[i] = slots[i].index;
}

void KeySorter::writeRun() {
  sortBuffer();
  std::filesystem::path path = scratch_;
  path += ".run" + std::to_string(runs_.size());
  auto run = std::make_unique<Run>();
  run->file = os::File::create(path);
  run->itemSize = itemSize_;
  std::vector<char> out;
  out.reserve(kRunReadBytes);
  for (std::uint32_t index : order_) {
    out.insert(out.end(), buffer_.data() + index * itemSize_, buffer_.data() + (index + 1) * itemSize_);
    if (out.size() >= kRunReadBytes) {
      run->file.writeAt(run->end, out.data(), out.size());
      run->end += out.size();
      out.clear();
    }
  }
  run->file.writeAt(run->end, out.data(), out.size());
  run->end += out.size();
  runs_.push_back(std::move(run));
  buffer_.clear();
  order_.clear();
}

void KeySorter::finish() {
  if (runs_.empty()) {
    sortBuffer();
    return;
  }
  if (!buffer_.empty()) writeRun();
  buffer_.shrink_to_fit();
  for (auto& run : runs_) {
    run->position = 0;
    if (run->advance()) heap_.push_back(run.get());
  }
  std::make_heap(heap_.begin(), heap_.end(), Later{itemSize_});
}

const char* KeySorter::next() {
  if (runs_.empty()) return served_ < order_.size() ? buffer_.data() + order_[served_++] * itemSize_ : nullptr;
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

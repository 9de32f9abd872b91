// Any bytes as an index file: listing its pages, walking it both ways,
// seeking, and an insert and a remove end in entries or an Error naming the
// file, never a crash, a read past the end or an endless walk.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "rt/core/error.h"
#include "rt/db/fuzz_scratch.h"
#include "rt/db/internal/ntx_file.h"

namespace {

std::filesystem::path scratchFile() { return rt::db::fuzzScratchDirectory() / "X.NTX"; }

void exercise(rt::db::NtxFile& index) {
  index.pagesInUse();
  index.freePages();
  std::size_t count = index.entries().size();
  std::size_t steps = 0;
  for (rt::db::RecNo record = index.last(); record != 0 && steps <= count; record = index.previous()) ++steps;
  std::string key(index.keySize(), 'M');
  index.seek(key.substr(0, 1));
  index.insert(key, 7);
  index.find(key, 7);
  index.remove(key, 7);
  index.entries();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  {
    std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  }
  try {
    rt::db::NtxFile index = rt::db::NtxFile::open(scratchFile(), data[0] & 1);
    exercise(index);
    index.flush();
  } catch (const rt::Error&) {
  }
  return 0;
}

// Any bytes as a table and its memo file: opening and reading every record and
// field, memo texts included, and checking it end in values, findings or an
// Error, never a crash, a read past the end or memory beyond bounds. The first two bytes give the length of the table
// part.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/db/fuzz_scratch.h"

namespace {

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void readAll(rt::db::WorkArea& table) {
  int records = 0;
  for (table.goTop(); !table.eof() && records < 5000; table.skip(), ++records)
    for (int field = 1; field <= table.fieldCount(); ++field) table.get(field);
  for (table.goBottom(); !table.bof() && !table.eof() && records > 0; table.skip(-1), --records) table.get(1);
  table.goTo(table.lastRec());
  table.skip(0);
  rt::db::checkTable(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::size_t split = std::min<std::size_t>(input.size(), data[0] | data[1] << 8);
  const std::filesystem::path table = rt::db::fuzzScratchDirectory() / "T.DBF";
  writeFile(table, input.substr(0, split));
  writeFile(rt::db::fuzzScratchDirectory() / "T.DBT", input.substr(split));
  rt::db::setDeletedHidden(data[0] & 1);
  for (bool exclusive : {false, true}) {
    rt::db::WorkArea& area = rt::db::area(1);
    try {
      rt::db::OpenOptions options;
      options.exclusive = exclusive;
      if (area.use(table.string(), options)) readAll(area);
    } catch (const rt::Error&) {
    }
    try {
      area.close();
    } catch (const rt::Error&) {
    }
  }
  return 0;
}

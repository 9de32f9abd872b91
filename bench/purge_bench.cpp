// The appointment purge on 50,000, 150,000 and 500,000 appointments, side by
// side with a pack of the same table: the time per record of each, and their
// ratio, which stays the same at every size when the purge grows with its
// table. The purge takes the older half of the appointments, so that it
// writes, and indexes, as much as it removes. Run by hand: purge_bench
// [SCALE], 1 is the three full sizes.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "folder.h"
#include "installation.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "tables/tables.h"
#include "tables/upkeep.h"

namespace {

using namespace rt::literals;

double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr int kDays = 3650;
const rt::Date kFirstDay = rt::Date::fromYmd(2015, 1, 1);

// Appointments of ten years, as the generated installation has them: nine
// advisers, one in a hundred already deleted; the index built after.
void fillAppointments(long count) {
  rt::db::WorkArea& area = rt::db::current();
  if (!area.use("C:\\QIRA\\term", {.exclusive = true}))
    throw rt::Error(rt::Error::Kind::Lock, "USE", "Tabelle ist in Gebrauch", "term");
  area.zap();
  for (long n = 0; n < count; ++n) {
    // Nobody else can append to a table open exclusively.
    static_cast<void>(area.appendBlank());
    area.put("DATUM", kFirstDay + static_cast<int>(n % kDays));
    area.put("TX", std::string("Beratungsgespräch mit Angehörigen"_cp850));
    area.put("BERATER", std::to_string(n % 9 + 1));
    if (n % 100 == 99) area.deleteRecord();
  }
  tables::buildIndexes("C:\\QIRA\\", "term");
  area.close();
}

void keep(const std::filesystem::path& data, const char* from, const char* to) {
  for (const char* file : {"term.DBF", "xterm.NTX"})
    std::filesystem::copy_file(data / (std::string(from) + file), data / (std::string(to) + file),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
  const double scale = argc > 1 ? std::stod(argv[1]) : 1.0;
  const std::filesystem::path root = bench::benchDirectory() / "purge";
  std::filesystem::remove_all(root);
  setup::buildInstallation(root);
  const std::filesystem::path data = root / "C" / "QIRA";
  std::printf("%10s %14s %14s %8s\n", "records", "purge us/rec", "pack us/rec", "ratio");
  for (long size : {50'000L, 150'000L, 500'000L}) {
    const long count = static_cast<long>(size * scale);
    rt::memvars().set("cDatver", "C:\\QIRA\\");
    fillAppointments(count);
    keep(data, "", "saved_");

    const double pack = seconds([] {
      tables::DBaufmachen("term", "xterm", "E");
      rt::db::current().pack();
      rt::db::closeAll();
    });
    keep(data, "saved_", "");
    const double purge = seconds([] {
      tables::purgeAppointments(kFirstDay + kDays / 2, "9");
      rt::db::closeAll();
    });
    std::printf("%10ld %14.2f %14.2f %8.2f\n", count, 1e6 * purge / count, 1e6 * pack / count, purge / pack);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(root);
  return 0;
}

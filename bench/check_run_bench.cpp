// The check run of the data directory on a generated installation, side by
// side with a plain copy of the same directory (every byte read and written
// once, and on the disk before the copy counts as done, as the check run's
// packs and index builds are): the ratio of the two, the shares of packing and of index building,
// and the peak memory. Run by hand: check_run_bench [SCALE], 1 is the full set.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "folder.h"
#include "generator.h"
#include "rt/core/memvars.h"
#include "rt/os/file.h"
#include "rt/os/paths.h"
#include "tables/tables.h"
#include "tables/upkeep.h"

namespace {

double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void copyDirectory(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  std::vector<char> buffer(1 << 20);
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    rt::os::File out = rt::os::File::create(to / entry.path().filename());
    std::uint64_t written = 0;
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
      out.writeAt(written, buffer.data(), static_cast<std::size_t>(in.gcount()));
      written += static_cast<std::uint64_t>(in.gcount());
    }
    out.flush();
  }
}

std::uintmax_t directorySize(const std::filesystem::path& directory) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const double scale = argc > 1 ? std::stod(argv[1]) : 1.0;
  const std::filesystem::path root = bench::benchDirectory() / "check-run";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "D");
  std::cout << "generating scale " << scale << " ..." << std::endl;
  gendata::generate(root, {scale});
  const std::filesystem::path data = root / "C" / "QIRA";
  std::cout << "data directory: " << directorySize(data) / 1e6 << " MB\n" << std::flush;

  const double copy = seconds([&] { copyDirectory(data, root / "D" / "QIRA"); });
  rt::memvars().set("cDatver", "C:\\QIRA\\");
  const double check = seconds([] { tables::ineux(false); });

  // The same work in two parts, on the untouched copy.
  tables::ExclusiveUse exclusive;
  tables::Upkeep upkeep("D:\\QIRA\\");
  const double pack = seconds([&] { upkeep.pack({"best", "vv", "auftr"}); });
  const double index = seconds([&] { upkeep.reindex({"best", "vv", "auftr", "term"}); });

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("plain copy        %8.2f s\n", copy);
  std::printf("check run         %8.2f s   ratio %.2f (goal: within 4)\n", check, check / copy);
  std::printf("pack              %8.2f s   %4.1f %% of pack + index\n", pack, 100 * pack / (pack + index));
  std::printf("index builds      %8.2f s   %4.1f %% of pack + index\n", index, 100 * index / (pack + index));
  std::printf("peak memory       %8.1f MB\n", usage.ru_maxrss / 1024.0);
  std::filesystem::remove_all(root);
  return 0;
}

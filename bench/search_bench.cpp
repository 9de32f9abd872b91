// The search by client or street builds its temporary index over the whole
// case table for every search, on a second, shared open of the table as the
// search window has it. Side by side in one run: that build, and a bare
// std::sort of the same keys (the floor for any build), on each installation
// given; the ratio of the fastest of each, and what the build adds to the
// memory of the process at its peak. Beside them, a bare read of the table
// file in the blocks a build reads: the part of a build no key work can save;
// and the window's rows read as it opens, so that Enter to a filled window
// (build and fill) compares with the build alone; beside it, the same rows
// read by a walk that stands on each record, as the window read them before.
// Run by hand: search_bench [-n RUNS] ROOT..., the roots made by qira-gendata.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/expr/install.h"
#include "rt/gui/work_area_model.h"
#include "rt/os/file.h"
#include "rt/os/paths.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace {

constexpr const char* kTemporaryIndex = "C:\\QIRA\\btemp";

struct Search {
  const char* kind;
  const char* key;
  // What the clerk typed, upper case: the window opens on it.
  const char* typed;
  // The fields the window shows.
  std::vector<const char*> fields;
};
const Search kSearches[] = {
    {"client",
     "Upper(ansp_name+ansp_vname)",
     "MEIER",
     {"auftrnr", "gestorben", "ansp_name", "ansp_vname", "ansp_str", "ansp_ort"}},
    {"street", "Upper(strasse+plz_ort)", "HAUPT", {"auftrnr", "gestorben", "name", "vorname", "strasse", "plz_ort"}}};

double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A line of /proc/self/status in megabytes.
double statusMegabytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(name + ":")) return std::stod(line.substr(name.size() + 1)) / 1024.0;
  return 0;
}

// The peak of the process from now on: its resident memory now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// What the search window does before it opens.
void buildSearchIndex(const Search& search) {
  rt::db::select(tables::kCaseSearchArea);
  tables::DBaufmachen("best", "", "S", "BESTSUCH");
  rt::db::current().createIndex(kTemporaryIndex, search.key);
}

// The window opened as the search opens it: the soft seek of what was typed,
// the window's rows read as it reads them, in the order just built, and the
// texts of a screenful of them from its current row as it paints.
std::size_t fillWindow(const Search& search) {
  rt::db::current().seek(rt::Value(search.typed), true);
  rt::gui::WorkAreaModel rows(tables::kCaseSearchArea);
  for (const char* field : search.fields) rows.addColumn({.field = field, .heading = field});
  rows.refresh();
  constexpr int kShownRows = 30;
  std::size_t characters = 0;
  const int first = std::max(rows.currentRow(), 0);
  for (int row = first; row < std::min(rows.rowCount(), first + kShownRows); ++row)
    for (int column = 0; column < rows.columnCount(); ++column) characters += rows.text(row, column).size();
  return static_cast<std::size_t>(rows.rowCount()) + characters;
}

// The rows as the window read them by standing on each record of the order
// in turn: what its rows cost before they were listed from the index.
std::size_t walkRows() {
  rt::db::WorkArea& area = rt::db::current();
  std::vector<rt::db::RecNo> rows;
  area.walk([&] {
    if (!area.deleted()) rows.push_back(area.recNo());
  });
  return rows.size();
}

// The whole case table read as a build reads it on a shared open.
void readTable() {
  rt::os::File file = rt::os::File::open(rt::os::hostPath("C:\\QIRA\\best.DBF"), rt::os::File::Access::Read);
  std::vector<char> block(256 * 1024);
  std::uint64_t offset = 0;
  while (file.readAt(offset, block.data(), block.size()) == block.size()) offset += block.size();
}

std::vector<std::pair<std::string, rt::db::RecNo>> keysOf() {
  rt::db::WorkArea& area = rt::db::current();
  std::vector<std::pair<std::string, rt::db::RecNo>> keys;
  for (area.goTop(); !area.eof(); area.skip()) keys.emplace_back(area.currentKey(), area.recNo());
  return keys;
}

struct Figures {
  double build = 1e9;
  double slowestBuild = 0;
  double sort = 1e9;
  double slowestSort = 0;
  double read = 1e9;
  double fill = 1e9;
  double walk = 1e9;
  double addedMegabytes = 0;
  std::size_t keys = 0;
};

Figures measure(const Search& search, int runs) {
  Figures figures;
  for (int run = 0; run < runs; ++run) {
    const double before = statusMegabytes("VmRSS");
    resetPeak();
    const double build = seconds([&] { buildSearchIndex(search); });
    figures.addedMegabytes = std::max(figures.addedMegabytes, statusMegabytes("VmHWM") - before);
    figures.build = std::min(figures.build, build);
    figures.slowestBuild = std::max(figures.slowestBuild, build);
    figures.fill = std::min(figures.fill, seconds([&] { fillWindow(search); }));
    figures.walk = std::min(figures.walk, seconds(walkRows));
    if (run + 1 < runs) rt::db::current().close();
  }
  const std::vector<std::pair<std::string, rt::db::RecNo>> keys = keysOf();
  rt::db::current().close();
  figures.keys = keys.size();
  for (int run = 0; run < runs; ++run) {
    std::vector<std::pair<std::string, rt::db::RecNo>> sorted = keys;
    std::shuffle(sorted.begin(), sorted.end(), std::mt19937(1));
    const double sort = seconds([&] { std::sort(sorted.begin(), sorted.end()); });
    figures.sort = std::min(figures.sort, sort);
    figures.slowestSort = std::max(figures.slowestSort, sort);
    figures.read = std::min(figures.read, seconds(readTable));
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::vector<std::filesystem::path> roots;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "-n" && i + 1 < argc)
      runs = std::atoi(argv[++i]);
    else
      roots.emplace_back(argv[i]);
  }
  if (roots.empty()) {
    std::fprintf(stderr, "Aufruf: search_bench [-n LÄUFE] INSTALLATION...\n");
    return 2;
  }
  rt::expr::install();
  rt::memvars().set("cDatver", "C:\\QIRA\\");
  std::printf("%-28s %-7s %9s %20s %20s %7s %12s %8s %10s %8s %11s %8s %11s\n", "installation", "search", "cases",
              "build s (min..max)", "sort s (min..max)", "ratio", "build +MB", "read s", "read/sort", "fill s",
              "open/build", "walk s", "walked/build");
  for (const std::filesystem::path& root : roots) {
    rt::os::setRoot(root);
    for (const Search& search : kSearches) {
      const Figures f = measure(search, runs);
      std::printf("%-28s %-7s %9zu %9.3f..%-9.3f %9.3f..%-9.3f %7.2f %12.1f %8.3f %10.2f %8.3f %11.2f %8.3f %11.2f\n",
                  root.string().c_str(), search.kind, f.keys, f.build, f.slowestBuild, f.sort, f.slowestSort,
                  f.build / f.sort, f.addedMegabytes, f.read, f.read / f.sort, f.fill, (f.build + f.fill) / f.build,
                  f.walk, (f.build + f.walk) / f.build);
      std::fflush(stdout);
    }
  }
  return 0;
}

// The turnover statistics over every order of a generated installation,
// printed to a file, side by side with a plain walk of the same tables that
// adds the same sums: order lines in key order, one seek per order into the
// insurance lines and one into the cases. The time per order line of each
// and their ratio, the fastest of three rounds. Run by hand: drums_bench [SCALE], 1 is the full set
// (100,000 cases with 2,000,000 order lines).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "generator.h"
#include "report_runs.h"
#include "reports/reports.h"
#include "rt/console/console.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/expr/conversions.h"
#include "rt/expr/install.h"
#include "rt/expr/registry.h"
#include "shell/settings.h"

namespace {

using bench::seconds;

struct Sums {
  double own = 0;
  double boughtIn = 0;
  double paid = 0;
  long lines = 0;
  long orders = 0;
};

rt::db::WorkArea& openShared(int number, const char* table, const char* index) {
  rt::db::WorkArea& area = rt::db::area(number);
  rt::db::OpenOptions options;
  options.indexes = {std::string("C:\\QIRA\\") + index};
  if (!area.use(std::string("C:\\QIRA\\") + table, options))
    throw rt::Error(rt::Error::Kind::Lock, "USE", "Tabelle ist in Gebrauch", table);
  return area;
}

// What the report adds, without the report: the euro fields, as the settings
// of a new installation lead with the euro.
Sums plainWalk() {
  rt::db::WorkArea& cases = openShared(1, "best", "xauftrnr");
  rt::db::WorkArea& payments = openShared(2, "vv", "xvvauf");
  rt::db::WorkArea& lines = openShared(3, "auftr", "xaufauf");
  const int number = lines.fieldPos("AUFTRNR");
  const int kind = lines.fieldPos("KENNZ");
  const int section = lines.fieldPos("RN");
  const int amount = lines.fieldPos("BETRAGEU");
  Sums sums;
  std::string name;
  double order = -1;
  const auto close = [&] {
    ++sums.orders;
    for (payments.seek(rt::Value(rt::expr::str(rt::Number{order}, 6, 0)), false);
         !payments.eof() && payments.get("AUFTRNR").num() == order; payments.skip())
      sums.paid += payments.get("BEZ_BETREU").num();
    cases.seek(rt::Value(rt::expr::str(rt::Number{order}, 6, 0)), false);
    name = cases.get("NAME").text();
  };
  for (lines.goTop(); !lines.eof(); lines.skip()) {
    ++sums.lines;
    const double current = lines.numericValue(number).value;
    if (order >= 0 && current != order) close();
    order = current;
    if (lines.characterText(section).starts_with("4")) continue;
    (lines.characterText(kind).starts_with("1") ? sums.own : sums.boughtIn) += lines.numericValue(amount).value;
  }
  if (order >= 0) close();
  rt::db::closeAll();
  return sums;
}

// The printed line that holds the text, as the paper shows it: what follows
// a carriage return is printed over what stands.
std::string printedLine(const std::filesystem::path& file, std::string_view text) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::string paper;
  while (std::getline(in, line, '\n')) {
    if (line.find(text) == std::string::npos) continue;
    paper.clear();
    std::stringstream passes(line);
    for (std::string pass; std::getline(passes, pass, '\r');) {
      if (paper.size() < pass.size()) paper.resize(pass.size(), ' ');
      for (std::size_t i = 0; i < pass.size(); ++i)
        if (pass[i] != ' ') paper[i] = pass[i];
    }
  }
  return paper;
}

// The printed list's bytes in one number, so that two builds' lists compare.
std::uint64_t fingerprint(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c; in.get(c);) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  const double scale = argc > 1 ? std::stod(argv[1]) : 1.0;
  const std::filesystem::path root = bench::generated("drums", scale);
  const std::filesystem::path printed = root / "drums.prn";
  std::ofstream(printed).flush();
  std::ofstream(root / "printer.conf") << "LPT1=" << printed.string() << "\n";

  bench::Headless headless;

  // The fastest of three rounds each, the two taking turns.
  Sums sums;
  double walk = 0;
  double report = 0;
  for (int round = 0; round < 3; ++round) {
    const double walked = seconds([&] { sums = plainWalk(); });
    const double reported = seconds([&] {
      shell::EUROV();
      // Both ends of the range left blank, the range confirmed.
      headless.type("\r\rj");
      reports::DRUMS();
    });
    walk = round == 0 ? walked : std::min(walk, walked);
    report = round == 0 ? reported : std::min(report, reported);
  }
  std::printf("order lines %ld, orders %ld\n", sums.lines, sums.orders);
  std::printf("report: %s\n", printedLine(printed, "Summen").c_str());
  std::printf("printed: %ju bytes, fingerprint %016jx\n",
              static_cast<std::uintmax_t>(std::filesystem::file_size(printed)),
              static_cast<std::uintmax_t>(fingerprint(printed)));
  std::printf("walk:   own %.2f  bought-in %.2f  total %.2f  paid %.2f\n", sums.own, sums.boughtIn,
              sums.own + sums.boughtIn, sums.paid);
  std::printf("%12s %16s %16s %8s\n", "lines", "report us/line", "walk us/line", "ratio");
  std::printf("%12ld %16.3f %16.3f %8.2f\n", sums.lines, 1e6 * report / static_cast<double>(sums.lines),
              1e6 * walk / static_cast<double>(sums.lines), report / walk);
  std::filesystem::remove_all(root);
  return 0;
}

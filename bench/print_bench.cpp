// Three long lists of a generated installation, the insurer letters, the open
// disbursements and the turnover statistics, each printed to the line-printer
// file and to a PDF file side by side: the time of each, the fastest of three
// rounds, and how the PDF compares with the line printer. Run by hand:
// print_bench [SCALE [LIST [KEEP]]], 1 is the full set (100,000 cases); a LIST
// word prints only the lists whose name has it ("" for all); the PDFs of the
// last round go to the folder KEEP, to be compared with those of another build.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "generator.h"
#include "print/print_values.h"
#include "report_runs.h"
#include "reports/reports.h"
#include "rt/console/console.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/expr/install.h"
#include "rt/expr/registry.h"
#include "shell/settings.h"

namespace {

using bench::seconds;

struct List {
  const char* name;
  // The selection left blank (every case), confirmed where the list asks.
  const char* keys;
  void (*run)();
};

const List kLists[] = {
    {"insurer letters", "\r\r", [] { reports::DRVUEB(); }},
    {"open disbursements", "\r", reports::DROFF},
    {"turnover", "\r\rj", [] { reports::DRUMS(); }},
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  const double scale = argc > 1 ? std::stod(argv[1]) : 1.0;
  const std::string only = argc > 2 ? argv[2] : "";
  const std::filesystem::path keep = argc > 3 ? argv[3] : "";
  const std::filesystem::path root = bench::generated("print", scale);
  const std::filesystem::path printed = root / "lists.prn";
  const std::filesystem::path pdfs = root / "pdf";
  std::filesystem::create_directories(pdfs);
  std::ofstream(printed).flush();
  std::ofstream(root / "printer.conf") << "LPT1=" << printed.string() << "\nPDF=" << pdfs.string() << "\n";

  bench::Headless headless;
  rt::console::Console& console = headless.console();

  auto print = [&](const List& list, const char* port) {
    return seconds([&] {
      shell::EUROV();
      print::setValue("cLPT", rt::Value(port));
      headless.type(list.keys);
      list.run();
      if (!console.keyboard().empty()) throw rt::Error(rt::Error::Kind::Internal, list.name, "Tasten übrig", port);
    });
  };

  std::printf("%20s %14s %14s %8s %10s\n", "list", "line printer s", "PDF s", "ratio", "PDF bytes");
  for (const List& list : kLists) {
    if (std::string(list.name).find(only) == std::string::npos) continue;
    double line = 0;
    double pdf = 0;
    for (int round = 0; round < 3; ++round) {
      std::filesystem::resize_file(printed, 0);
      for (const auto& file : std::filesystem::directory_iterator(pdfs)) std::filesystem::remove(file.path());
      const double lined = print(list, "LPT1");
      const double paged = print(list, "LPTA");
      line = round == 0 ? lined : std::min(line, lined);
      pdf = round == 0 ? paged : std::min(pdf, paged);
    }
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(pdfs)) {
      bytes += file.file_size();
      if (keep.empty()) continue;
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(file.path(), keep / (std::string(list.name) + ".pdf"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    std::printf("%20s %14.3f %14.3f %8.2f %10ju\n", list.name, line, pdf, pdf / line, bytes);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(root);
  return 0;
}

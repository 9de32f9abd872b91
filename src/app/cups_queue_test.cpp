// Page prints without printer.conf go to the system's printers: a real CUPS
// queue, a cups-pdf printer made the default with lpadmin, takes a list and
// an invoice of two pages printed through the program and writes them as PDF files.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QPrinterInfo>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/subsystems.h"
#include "invoiceprint/invoiceprint.h"
#include "invoiceprint/invoiceprint_testing.h"
#include "reports/reports.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/os/command_output_testing.h"
#include "rt/printer/printers.h"
#include "rt/printer/system_printers.h"
#include "shell/shell.h"

extern char** environ;

namespace app {
namespace {

using namespace std::chrono_literals;

// A CUPS server of the test's own: cupsd on a socket in a temporary folder of its own,
// with a cups-pdf queue as its default printer that writes into the folder's
// "out". cups-pdf reads where to write only from /etc/cups, from a file named
// after the queue, which lives as long as the server.
class PrivateCupsQueue {
 public:
  PrivateCupsQueue() : folder_(madeFolder()), queue_("qira-test-" + std::to_string(::getpid())) {
    for (const char* sub : {"conf", "spool", "cache", "state", "log", "tmp", "out", "pdfspool"})
      std::filesystem::create_directories(folder_ / sub);
    // The filters run as lp.
    std::filesystem::permissions(folder_ / "tmp", std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    std::ofstream(folder_ / "conf" / "cupsd.conf") << "Listen " << socket().string() << "\n"
                                                   << "LogLevel info\nWebInterface No\nBrowsing No\n"
                                                   << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                   << "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                   << "    Allow all\n  </Limit>\n</Policy>\n";
    std::ofstream(folder_ / "conf" / "cups-files.conf")
        << "ServerRoot " << (folder_ / "conf").string() << "\nRequestRoot " << (folder_ / "spool").string()
        << "\nCacheDir " << (folder_ / "cache").string() << "\nStateDir " << (folder_ / "state").string()
        << "\nTempDir " << (folder_ / "tmp").string() << "\nErrorLog " << (folder_ / "log" / "error_log").string()
        << "\nAccessLog " << (folder_ / "log" / "access_log").string() << "\nPageLog "
        << (folder_ / "log" / "page_log").string() << "\nPrintcap " << (folder_ / "printcap").string()
        << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\n";
    std::ofstream(pdfConfig()) << "Out " << (folder_ / "out").string() << "\nAnonDirName " << (folder_ / "out").string()
                               << "\nSpool " << (folder_ / "pdfspool").string() << "\nLog "
                               << (folder_ / "log").string() << "\n";

    const std::string conf = (folder_ / "conf" / "cupsd.conf").string();
    const std::string files = (folder_ / "conf" / "cups-files.conf").string();
    std::vector<char*> argv = {const_cast<char*>("cupsd"),
                               const_cast<char*>("-f"),
                               const_cast<char*>("-c"),
                               const_cast<char*>(conf.c_str()),
                               const_cast<char*>("-s"),
                               const_cast<char*>(files.c_str()),
                               nullptr};
    if (::posix_spawn(&cupsd_, "/usr/sbin/cupsd", nullptr, nullptr, argv.data(), environ) != 0) cupsd_ = -1;
    ::setenv("CUPS_SERVER", socket().c_str(), 1);
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
    for (auto waited = 0ms; !answers() && waited < 10s; waited += 100ms) std::this_thread::sleep_for(100ms);
    // Through PostScript drawn by ghostscript, the queue's default, the PDF
    // would keep its text only as shapes that cannot be read back.
    run("lpadmin -p " + queue_ + " -E -v cups-pdf:/" + queue_ +
        " -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o pdftops-renderer-default=pdftocairo");
    run("lpadmin -d " + queue_);
  }

  ~PrivateCupsQueue() {
    if (cupsd_ > 0) {
      ::kill(cupsd_, SIGTERM);
      int status = 0;
      ::waitpid(cupsd_, &status, 0);
    }
    ::unsetenv("CUPS_SERVER");
    std::error_code ignored;
    std::filesystem::remove(pdfConfig(), ignored);
    std::filesystem::remove_all(folder_, ignored);
  }

  PrivateCupsQueue(const PrivateCupsQueue&) = delete;
  PrivateCupsQueue& operator=(const PrivateCupsQueue&) = delete;

  const std::string& queue() const { return queue_; }
  // lpstat -r succeeds also when it finds no server, saying so in the locale's words.
  bool answers() const { return rt::os::testing::commandOutput("LC_ALL=C lpstat -r 2>&1") == "scheduler is running\n"; }

  // The PDF files of the output folder once the queue has no job left and
  // `count` are there, in the order written; fewer when the time ran out.
  std::vector<std::filesystem::path> pdfs(std::size_t count, std::chrono::seconds limit) const {
    std::vector<std::filesystem::path> found;
    for (auto waited = 0ms; waited < limit; waited += 200ms) {
      found.clear();
      for (const auto& entry : std::filesystem::directory_iterator(folder_ / "out"))
        if (entry.path().extension() == ".pdf") found.push_back(entry.path());
      if (found.size() >= count && rt::os::testing::commandOutput("lpstat -o " + queue_ + " 2>/dev/null").empty())
        break;
      std::this_thread::sleep_for(200ms);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
    });
    return found;
  }

  std::string log() const {
    return rt::os::testing::commandOutput("tail -40 '" + (folder_ / "log" / "error_log").string() + "'");
  }

 private:
  // The filters run as lp: they must reach the spool through every folder above it.
  static std::filesystem::path madeFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "qira-cups-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) return {};
    std::filesystem::permissions(name, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                           std::filesystem::perms::others_exec);
    return name;
  }

  std::filesystem::path socket() const { return folder_ / "cups.sock"; }
  std::filesystem::path pdfConfig() const { return "/etc/cups/cups-pdf-" + queue_ + ".conf"; }
  static void run(const std::string& command) {
    const std::string said = rt::os::testing::commandOutput(command + " 2>&1 && echo done");
    EXPECT_NE(said.find("done"), std::string::npos) << command << ": " << said;
  }

  std::filesystem::path folder_;
  std::string queue_;
  pid_t cupsd_ = -1;
};

// The words of a PDF with their boxes, and whether each stands wholly on its page.
struct Words {
  std::string text;
  bool allOnThePage = true;
};

Words wordsOf(const std::filesystem::path& pdf) {
  const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  const std::regex element(R"re(<page[^>]*>|<word[^<]*</word>)re");
  Words words;
  double width = 0, height = 0;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), element); it != std::sregex_iterator(); ++it) {
    const std::string found = it->str();
    std::smatch m;
    if (std::regex_search(found, m, page)) {
      width = std::stod(m[1]);
      height = std::stod(m[2]);
    } else if (std::regex_search(found, m, word)) {
      words.text += m[5].str() + " ";
      if (std::stod(m[1]) < 0 || std::stod(m[2]) < 0 || std::stod(m[3]) > width || std::stod(m[4]) > height)
        words.allOnThePage = false;
    }
  }
  return words;
}

class CupsQueue : public invoiceprint::testing::PrintRunTest {};

TEST_F(CupsQueue, AListAndAnInvoiceArriveWholeAsPdfFilesOfTheDefaultPrinter) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "cups-pdf writes only for a cupsd that runs as root; its backend refuses to run otherwise";
  ASSERT_TRUE(std::filesystem::exists("/usr/sbin/cupsd")) << "tools/install-deps installs cups";
  ASSERT_TRUE(std::filesystem::exists("/usr/lib/cups/backend/cups-pdf")) << "and printer-driver-cups-pdf";
  PrivateCupsQueue cups;
  ASSERT_TRUE(cups.answers()) << cups.log();
  ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName().toStdString(), cups.queue());

  registerSubsystems();
  shell::EUROV();
  leadCurrency(false);
  rt::memvars().set("cLPT", "LPTA");
  // No printer.conf: the system's printers, whose default is the queue.
  rt::printer::PrintersScope system(std::make_shared<rt::printer::SystemPrinters>());
  append("vers", {{{"VERSKZ", "AOK"}, {"NAME1", "AOK Kestorf"}, {"PLZ_ORT", "12345 Kestorf"}, {"GRUPPE", "KK"}},
                  {{"VERSKZ", "ALLI"}, {"NAME1", "Allianz Leben"}, {"PLZ_ORT", "70178 Stuttgart"}, {"GRUPPE", "LV"}}});
  console_.type("2").hesitate().press(rt::console::key::Enter);
  reports::DRVADR();
  EXPECT_TRUE(console_.scriptDone());

  // The geometry of a new installation, which the invoice reads.
  setFields("drubef", {{"HPRES5", "050000042025"}});
  // Long enough to go on on a second page.
  std::vector<tables::Record> lines = {{{"BEZEICH", "Sarg Eiche"}, {"BETRAGEU", 1000}, {"RN", " "}, {"ZEILE", " 1"}},
                                       {{"BEZEICH", "Grabstelle"}, {"BETRAGEU", 102.26}, {"RN", "A"}, {"ZEILE", " 1"}}};
  for (int n = 2; n <= 44; ++n)
    lines.push_back({{"BEZEICH", "Posten"}, {"BETRAGEU", 1}, {"RN", " "}, {"ZEILE", rt::formatNumber(n, 2, 0)}});
  addLines(lines);
  openCase();
  invoiceprint::Rechdruni("  4711", "h", "15.03.2024", "n", 1);

  const std::vector<std::filesystem::path> pdfs = cups.pdfs(2, 60s);
  ASSERT_EQ(pdfs.size(), 2u) << cups.log();
  const Words list = wordsOf(pdfs[0]);
  for (const char* text : {"AOK", "Kestorf", "ALLI", "Allianz", "Leben", "Stuttgart"})
    EXPECT_NE(list.text.find(text), std::string::npos) << text << " is not in the list: " << list.text;
  EXPECT_TRUE(list.allOnThePage) << list.text;
  const Words invoice = wordsOf(pdfs[1]);
  for (const char* text :
       {"4711", "Sarg", "Eiche", "1000.00", "Grabstelle", "102.26", "Seite 2", "Gesamtsumme", "1145.26"})
    EXPECT_NE(invoice.text.find(text), std::string::npos) << text << " is not on the invoice: " << invoice.text;
  EXPECT_TRUE(invoice.allOnThePage) << invoice.text;
}

}  // namespace
}  // namespace app

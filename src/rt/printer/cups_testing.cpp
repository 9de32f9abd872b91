/*
 * Gives tests a cupsd of their own, or none at all, by pointing libcups and the command-line tools
 * at a chosen socket. PrivateCupsQueue writes the configuration into a temporary folder, starts
 * cupsd, waits until it answers and only then adds its queue with lpadmin. Most later steps run
 * CUPS commands and read their output, polling where the service needs time. The chosen server is
 * process-wide state, so objects of these classes must not overlap; each destructor resets it. The
 * PDFs that come out can be read back as words with their places.
 */
#include "rt/printer/cups_testing.h"

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>

#include "rt/os/command_output_testing.h"

extern char** environ;

namespace rt::printer::testing {

namespace {

using namespace std::chrono_literals;
using rt::os::testing::commandOutput;

// The filters run as lp: they must reach the spool through every folder above it.
std::filesystem::path madeFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "qira-cups-XXXXXX").string();
  // The empty path tells of the failure; nothing is thrown here.
  if (::mkdtemp(name.data()) == nullptr) return {};
  // mkdtemp gives access to the owner only; the execute bits let others pass through without
  // listing the folder.
  std::filesystem::permissions(name, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_exec);
  return name;
}

void run(const std::string& command) {
  // Only the output comes back, not the exit status, so success is shown by a word echoed after
  // it. A failure is recorded, but the test goes on.
  const std::string said = commandOutput(command + " 2>&1 && echo done");
  EXPECT_NE(said.find("done"), std::string::npos) << command << ": " << said;
}

// libcups keeps the server it found; the test's own is set anew.
void useServer(const std::string& server) {
  ::setenv("CUPS_SERVER", server.c_str(), 1);
  // The variable reaches the commands started later, this call the libcups already loaded in this
  // process.
  cupsSetServer(server.c_str());
}

void forgetServer() {
  ::unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

// Asks until the service's answer holds; false when the time ran out.
template <class Condition>
bool until(Condition holds, std::chrono::milliseconds limit) {
  constexpr auto kStep = 100ms;
  // The condition is asked before the first sleep, so one that holds already costs no wait. Only
  // the sleeps count towards the limit: 10 s means 100 sleeps and up to 101 questions.
  for (auto waited = 0ms; !holds(); waited += kStep) {
    if (waited >= limit) return false;
    std::this_thread::sleep_for(kStep);
  }
  return true;
}

}  // namespace

NoPrintService::NoPrintService() {
  // The path is only named, never created, so connecting to it fails.
  useServer((std::filesystem::temp_directory_path() / ("qira-no-cups-" + std::to_string(::getpid()))).string());
}

NoPrintService::~NoPrintService() { forgetServer(); }

std::string PrivateCupsQueue::skipped() {
  // The effective user counts, as cupsd inherits it.
  if (::geteuid() != 0)
    return "cups-pdf writes only for a cupsd that runs as root; its backend refuses to run otherwise";
  if (!std::filesystem::exists("/usr/sbin/cupsd")) return "no cupsd: tools/install-deps installs cups";
  if (!std::filesystem::exists("/usr/lib/cups/backend/cups-pdf"))
    return "no cups-pdf: tools/install-deps installs printer-driver-cups-pdf";
  return {};
}

// The process id keeps apart the queues, and so the files in /etc/cups, of test processes running
// at once.
PrivateCupsQueue::PrivateCupsQueue() : folder_(madeFolder()), queue_("qira-test-" + std::to_string(::getpid())) {
  for (const char* sub : {"conf", "spool", "cache", "state", "log", "tmp", "out", "pdfspool"})
    std::filesystem::create_directories(folder_ / sub);
  // Processes of different users put temporary files here; the sticky bit keeps them from removing
  // each other's.
  std::filesystem::permissions(folder_ / "tmp", std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
  // The stream is a temporary, so the file is closed, and thus complete, at the end of the
  // statement and before cupsd reads it.
  std::ofstream(folder_ / "conf" / "cupsd.conf") << "Listen " << socket().string() << "\n"
                                                 << "LogLevel info\nWebInterface No\nBrowsing No\n"
                                                 << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                 << "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                 << "    Allow all\n  </Limit>\n</Policy>\n";
  // Everything cupsd writes goes into the test's folder; only its programs and data come from the
  // system.
  std::ofstream(folder_ / "conf" / "cups-files.conf")
      << "ServerRoot " << (folder_ / "conf").string() << "\nRequestRoot " << (folder_ / "spool").string()
      << "\nCacheDir " << (folder_ / "cache").string() << "\nStateDir " << (folder_ / "state").string() << "\nTempDir "
      << (folder_ / "tmp").string() << "\nErrorLog " << (folder_ / "log" / "error_log").string() << "\nAccessLog "
      << (folder_ / "log" / "access_log").string() << "\nPageLog " << (folder_ / "log" / "page_log").string()
      << "\nPrintcap " << (folder_ / "printcap").string()
      << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\n";
  // cups-pdf reads where to write only from /etc/cups, from a file named after the queue.
  std::ofstream(pdfConfig()) << "Out " << (folder_ / "out").string() << "\nAnonDirName " << (folder_ / "out").string()
                             << "\nSpool " << (folder_ / "pdfspool").string() << "\nLog " << (folder_ / "log").string()
                             << "\n";

  // argv points into these two strings, so they must live until the spawn.
  const std::string conf = (folder_ / "conf" / "cupsd.conf").string();
  const std::string files = (folder_ / "conf" / "cups-files.conf").string();
  // With -f cupsd stays in the foreground, so the process id from the spawn remains the one to
  // signal and wait for.
  std::vector<char*> argv = {const_cast<char*>("cupsd"),
                             const_cast<char*>("-f"),
                             const_cast<char*>("-c"),
                             const_cast<char*>(conf.c_str()),
                             const_cast<char*>("-s"),
                             const_cast<char*>(files.c_str()),
                             nullptr};
  // With -1 stopService has nothing to do.
  if (::posix_spawn(&cupsd_, "/usr/sbin/cupsd", nullptr, nullptr, argv.data(), environ) != 0) cupsd_ = -1;
  useServer(socket().string());
  ::unsetenv("PRINTER");
  ::unsetenv("LPDEST");
  // lpadmin needs a service that answers. A timeout is not reported here, but the commands below
  // then fail and say so.
  static_cast<void>(until([&] { return answers(); }, 10s));
  // Through PostScript drawn by ghostscript, the queue's default, the PDF
  // would keep its text only as shapes that cannot be read back.
  run("lpadmin -p " + queue_ + " -E -v cups-pdf:/" + queue_ +
      " -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o pdftops-renderer-default=pdftocairo");
  run("lpadmin -d " + queue_);
}

PrivateCupsQueue::~PrivateCupsQueue() {
  // cupsd goes first, as it still uses the files removed below.
  stopService();
  forgetServer();
  // Errors are collected here and dropped, since a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove(pdfConfig(), ignored);
  std::filesystem::remove_all(folder_, ignored);
}

bool PrivateCupsQueue::answers() const {
  // lpstat -r succeeds also when it finds no server, saying so in the locale's words.
  return commandOutput("LC_ALL=C lpstat -r 2>&1") == "scheduler is running\n";
}

void PrivateCupsQueue::reject(const std::string& reason) {
  finishJobs();
  run("cupsreject -r '" + reason + "' " + queue_);
}

// Undoes both reject() and stop(): the one closes the queue to new jobs, the other halts its
// printing.
void PrivateCupsQueue::accept() { run("cupsaccept " + queue_ + " && cupsenable " + queue_); }

void PrivateCupsQueue::stop(const std::string& reason) {
  finishJobs();
  run("cupsdisable -r '" + reason + "' " + queue_);
}

// cupsd keeps a reason only as the queue's state message, which a printing
// job's filters write over and its end clears.
void PrivateCupsQueue::finishJobs() const {
  // On a timeout the end of cupsd's log goes into the failure message.
  EXPECT_TRUE(until([&] { return heldJobs() == 0; }, 60s)) << "the queue's jobs did not end\n" << log();
}

void PrivateCupsQueue::stopService() {
  // kill() takes 0 or -1 as a whole group of processes, so neither may reach it.
  if (cupsd_ <= 0) return;
  ::kill(cupsd_, SIGTERM);
  int status = 0;
  ::waitpid(cupsd_, &status, 0);
  // A second call, as from the destructor after a test stopped the service, then does nothing.
  cupsd_ = -1;
}

std::vector<std::filesystem::path> PrivateCupsQueue::pdfs(std::size_t count, std::chrono::seconds limit) const {
  std::vector<std::filesystem::path> found;
  static_cast<void>(until(
      [&] {
        // Each round lists the folder afresh, or files seen before would be counted twice.
        found.clear();
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / "out"))
          if (entry.path().extension() == ".pdf") found.push_back(entry.path());
        // A file can be there before it is fully written, so the queue must be empty too.
        return found.size() >= count && heldJobs() == 0;
      },
      limit));
  // The folder is listed in no set order, so the time of last writing gives it.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
  });
  return found;
}

std::size_t PrivateCupsQueue::heldJobs() const {
  // lpstat prints one line for each job, so the newlines are the count; with errors discarded, a
  // service that does not answer counts as 0.
  const std::string jobs = commandOutput("lpstat -o " + queue_ + " 2>/dev/null");
  return static_cast<std::size_t>(std::count(jobs.begin(), jobs.end(), '\n'));
}

std::string PrivateCupsQueue::log() const {
  return commandOutput("tail -40 '" + (folder_ / "log" / "error_log").string() + "'");
}

Words wordsOf(const std::filesystem::path& pdf) {
  const std::string boxes = commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  // Pages and words are found in one pass in document order, so each word is measured against the
  // page it follows.
  const std::regex element(R"re(<page[^>]*>|<word[^<]*</word>)re");
  Words words;
  double width = 0, height = 0;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), element); it != std::sregex_iterator(); ++it) {
    // The match refers into this string, so it must be a variable that outlives `m`.
    const std::string found = it->str();
    std::smatch m;
    if (std::regex_search(found, m, page)) {
      width = std::stod(m[1]);
      height = std::stod(m[2]);
    } else if (std::regex_search(found, m, word)) {
      // Each word is followed by a space, the last one too; a PDF without words gives an empty
      // text.
      words.text += m[5].str() + " ";
      if (std::stod(m[1]) < 0 || std::stod(m[2]) < 0 || std::stod(m[3]) > width || std::stod(m[4]) > height)
        words.allOnThePage = false;
    }
  }
  return words;
}

}  // namespace rt::printer::testing

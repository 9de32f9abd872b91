#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace rt::printer::testing {

// A print service of the test's own: cupsd on a socket in a temporary folder,
// with a cups-pdf queue as its default printer that writes its jobs as PDF
// files into the folder's "out". It needs root, as cups-pdf writes only for a
// cupsd that runs as root; skipped() says why it cannot run.
class PrivateCupsQueue {
 public:
  PrivateCupsQueue();
  ~PrivateCupsQueue();
  PrivateCupsQueue(const PrivateCupsQueue&) = delete;
  PrivateCupsQueue& operator=(const PrivateCupsQueue&) = delete;

  // Why the service cannot run here; empty when it can.
  static std::string skipped();

  const std::string& queue() const { return queue_; }
  bool answers() const;
  // The queue refuses new jobs with the reason, takes them again, or holds
  // them. A reason is given once the queue's jobs are done, so that the
  // service reports it until the state changes.
  void reject(const std::string& reason);
  void accept();
  void stop(const std::string& reason);
  // The whole service ends; prints find no service from now on.
  void stopService();

  // The PDF files of the output folder once the queue has no job left and
  // `count` are there, in the order written; fewer when the time ran out.
  std::vector<std::filesystem::path> pdfs(std::size_t count, std::chrono::seconds limit) const;
  // The jobs the queue holds and has not printed.
  std::size_t heldJobs() const;
  std::string log() const;

 private:
  std::filesystem::path socket() const { return folder_ / "cups.sock"; }
  std::filesystem::path pdfConfig() const { return "/etc/cups/cups-pdf-" + queue_ + ".conf"; }
  void finishJobs() const;

  std::filesystem::path folder_;
  std::string queue_;
  pid_t cupsd_ = -1;
};

// The words of a PDF, and whether each stands wholly on its page.
struct Words {
  std::string text;
  bool allOnThePage = true;
};
Words wordsOf(const std::filesystem::path& pdf);

}  // namespace rt::printer::testing

namespace rt::printer::testing {

// For its life, prints find no print service: the service is looked for on a
// socket nothing listens on.
class NoPrintService {
 public:
  NoPrintService();
  ~NoPrintService();
  NoPrintService(const NoPrintService&) = delete;
  NoPrintService& operator=(const NoPrintService&) = delete;
};

}  // namespace rt::printer::testing

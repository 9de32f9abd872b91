/*
 * Looks up print queues at the CUPS service and hands files to them as jobs. Lookup and submission
 * each open their own connection, which closes when they return, and share no state. Queue names
 * and messages are CP850 on the caller's side and UTF-8 towards CUPS, so they are converted on the
 * way in and out. A lookup makes a second request for the state message only when the queue
 * refuses jobs or is stopped.
 */
#include "rt/printer/internal/print_queue.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <memory>

#include "rt/core/codepage.h"

namespace rt::printer {

namespace {

struct CloseConnection {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, CloseConnection>;

// Nothing when no service answers: the lookups would only say "not found".
Connection connectToService() {
  // The call blocks, but for at most 30000 ms, so a silent server cannot hold the program for
  // longer than that.
  return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
}

std::string option(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value == nullptr ? std::string() : std::string(value);
}

// The reason the queue's keeper gave for refusing or stopping it; the
// destination list leaves it out.
std::string stateMessage(http_t* http, const std::string& uri) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
  // cupsDoRequest frees the request itself, so only the response needs an owner here.
  std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(http, request, "/"), ippDelete);
  if (!response) return {};
  const char* message =
      ippGetString(ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT), 0, nullptr);
  return message == nullptr ? std::string() : utf8ToCp850(message);
}

}  // namespace

QueueLookup findPrintQueue(std::string_view name) {
  QueueLookup lookup;
  const Connection http = connectToService();
  if (!http) return lookup;
  const std::string wanted = cp850ToUtf8(name);
  std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(
      cupsGetNamedDest(http.get(), wanted.empty() ? nullptr : wanted.c_str(), nullptr),
      [](cups_dest_t* found) { cupsFreeDests(1, found); });
  if (!dest) {
    lookup.reach = Reach::Missing;
    return lookup;
  }
  lookup.reach = Reach::Found;
  lookup.queue.name = utf8ToCp850(dest->name);
  // A queue that does not report this option yields an empty string and counts as accepting; only
  // the literal "false" refuses.
  lookup.queue.accepting = option(*dest, "printer-is-accepting-jobs") != "false";
  // CUPS gives the state as a decimal number in text, so the enum value is turned into text for
  // the comparison.
  lookup.queue.stopped = option(*dest, "printer-state") == std::to_string(IPP_PSTATE_STOPPED);
  if (!lookup.queue.accepting || lookup.queue.stopped)
    lookup.queue.message = stateMessage(http.get(), option(*dest, "printer-uri-supported"));
  return lookup;
}

Submission submitToQueue(std::string_view queue, const std::filesystem::path& file) {
  Submission submission;
  const Connection http = connectToService();
  if (!http) {
    submission.reach = Reach::NoService;
    submission.why = "kein Druckdienst erreichbar";
    return submission;
  }
  submission.job =
      cupsPrintFile2(http.get(), cp850ToUtf8(queue).c_str(), file.c_str(), file.filename().c_str(), 0, nullptr);
  // Job numbers are positive; 0 means the submission failed.
  if (submission.job > 0) return submission;
  // The last error belongs to the most recent CUPS call on this thread, so it is read before
  // anything else talks to the service.
  submission.notAccepting = cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS;
  const char* why = cupsLastErrorString();
  submission.why = utf8ToCp850(why == nullptr ? "" : why);
  return submission;
}

}  // namespace rt::printer

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt::printer {

// A queue of the system's print service as it stands now. Texts are CP850.
struct PrintQueue {
  std::string name;
  bool accepting = true;
  bool stopped = false;
  // The reason its keeper gave for refusing or stopping, if any.
  std::string message;
};

enum class Reach { Found, Missing, NoService };

struct QueueLookup {
  Reach reach = Reach::NoService;
  PrintQueue queue;
};

// The queue of that name, the service's default queue for a blank name.
QueueLookup findPrintQueue(std::string_view name);

struct Submission {
  Reach reach = Reach::Found;
  // The service's job number; 0 when it did not take the job.
  int job = 0;
  bool notAccepting = false;
  // Why the service did not take it, CP850.
  std::string why;
};

// Hands a PDF file to the queue; the file may go as soon as this returns.
Submission submitToQueue(std::string_view queue, const std::filesystem::path& file);

}  // namespace rt::printer

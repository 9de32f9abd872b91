#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace rt::printer {

// A line printer job whose spool command keeps it waiting: one that reads
// nothing of the job, or has read it and does not end. The program is told
// once the wait is long enough to be seen, again each second it goes on and
// when it ends (nothing), the screen kept alive meanwhile (rt::standBy); and
// asked each spoolPatience() whether to wait on. No gives the job up: the
// command and all it started are stopped, and the job fails with a Printer
// error that says so, with what the command said. Without anyone to ask, a
// wait is given up after spoolPatience().
struct SpoolWaiting {
  // "LPT1", and the program of its command as printer.conf names it.
  std::string port;
  std::string program;
  // Whether the program has read the whole job.
  bool jobRead = false;
  // What it wrote to its error output so far, on one line.
  std::string said;
  int seconds = 0;
};
struct SpoolWait {
  std::function<void(const SpoolWaiting* waiting)> told;
  std::function<bool(const SpoolWaiting& waiting)> again;
};
SpoolWait setSpoolWait(SpoolWait observer);
// 10 seconds unless a test needs less.
std::chrono::milliseconds spoolPatience();
void setSpoolPatience(std::chrono::milliseconds patience);

}  // namespace rt::printer

#pragma once

#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::os {

// A wait of a stream on its program: for room in its input, or for its end
// once the input is closed.
struct ProgramWait {
  // Whether the program has read all that was written to it.
  bool jobRead = false;
  std::chrono::milliseconds waited{0};
  // What it wrote to its error output so far, on one line.
  std::string said;
};

// Asked while a stream waits on its program, at least every 20 ms, and
// with nothing once the wait is over: false gives the wait up. The program
// and all it started are stopped then, and the write or close fails with a
// Command error that says so with what the program said.
using ProgramWatch = std::function<bool(const ProgramWait* wait)>;

// Bytes written in order to a file, a device or the standard input of a
// program, the way a printer job is sent.
class OutputStream {
 public:
  OutputStream() = default;
  ~OutputStream();
  OutputStream(OutputStream&& other) noexcept;
  OutputStream& operator=(OutputStream&& other) noexcept;
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  // Creates the file, or empties an existing one.
  static OutputStream createFile(const std::filesystem::path& path);
  // Opens a file or a device for writing after what it holds. A file not yet
  // there is made; a device never is: one missing is switched off or unplugged.
  static OutputStream openDevice(const std::filesystem::path& path);
  // Starts the program (looked up in PATH when the name has no slash) with
  // these arguments and no shell, in a process group of its own: the bytes
  // become its standard input. Without a watch its waits have no end.
  static OutputStream startProgram(const std::vector<std::string>& command, ProgramWatch watch = {});

  bool isOpen() const { return fd_ >= 0; }
  // A File error (a Command error for a program) when the bytes cannot be
  // written; a program that stopped reading and ended with a status other
  // than 0 is reported as close() reports it.
  void write(std::string_view bytes);
  // Ends the stream; a program is waited for, and a Command error reports
  // that it did not end with status 0, with what it wrote to its error
  // output, or that it ended before it had read all that was written to it.
  void close();
  // Ends the stream at once: a program is stopped before it sees the end of
  // its input, so that a spooler drops the job.
  void abandon();

 private:
  class Waiting;

  // Waits until there is room for bytes to the program, reading what it says meanwhile.
  void awaitRoom();
  // Reads what the program wrote to its error output so far.
  void hear();
  // Waits for the program to end, reading what it says, and gives its exit
  // status; one not ended within `limit` is stopped and gives none.
  std::optional<int> awaitProgram(std::optional<std::chrono::milliseconds> limit = std::nullopt);
  // Stops the program and all it started, and waits for its end.
  void stopProgram();
  // Whether the program has read all that was written to it.
  bool jobRead() const;
  [[noreturn]] void failProgram(int status) const;
  // A program that stopped reading before the end of its job.
  [[noreturn]] void failUnread(const char* operation, int code, bool stopped) const;
  // A wait the watch gave up.
  [[noreturn]] void failGivenUp(const char* operation, const ProgramWait& wait);

  int fd_ = -1;
  pid_t child_ = -1;
  // The input's end while the program is waited for after it: what is in it
  // unread tells whether the program has read the job.
  int sent_ = -1;
  ProgramWatch watch_;
  // The read end of the program's error output, and the first of what came through it.
  int said_ = -1;
  std::string heard_;
  std::string name_;
};

// Whether the file or device can be opened for writing now; for a file not
// yet there, whether its folder takes new files.
bool canWrite(const std::filesystem::path& path);

// Whether the path names a device (a place under /dev), which is never made.
bool isDevicePath(const std::filesystem::path& path);

// The program a command name runs: a name with a slash as it is, else the
// first executable of that name in PATH.
std::optional<std::filesystem::path> findProgram(std::string_view name);

}  // namespace rt::os

#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

namespace rt::db::testing {

// A pipe from child processes to the parent: one byte a message.
class Signal {
 public:
  Signal();
  ~Signal();
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  void send(char message = '.');
  char receive();

 private:
  int fds_[2] = {-1, -1};
};

// The exit code of a child that had not ended when its time ran out.
inline constexpr int kOverTime = 8;

// The current test run over at a station of its own, and waited for: the
// test program started again with the test named, which stays for the test
// and forks a station for each run, being without threads, where this
// process has them (Qt's, the disk syncs' helpers). This process's test
// folders (rt/os test_folders_testing) wait aside meanwhile, and the station
// makes its own under their names, so that every path is the same in both.
// It runs the test until the code that asked for the run finds `order` in
// stationOrder(); that code takes the test's folders over
// (takeOverTestFolders), acts and ends the station. The folders are then
// this process's again, as the station left them. Its exit code; -1 when it
// was killed, kOverTime when it had not ended within `limit`, kNotReached
// when the test ended first.
int runOver(const std::string& order, std::chrono::seconds limit);
inline constexpr int kNotReached = 10;

// Runs `work(value)` at a station of its own, on this process's files, and
// waits for it (runOver): the station runs the test until it comes to this
// call (this place in the code, at any pass), the calls of runAtStation
// before it giving what they gave here, and acts there with `value`. Its
// exit code: what work gave, 9 for an exception, -1 when it was killed.
int runAtStation(std::size_t value, const std::function<int(std::size_t)>& work,
                 std::chrono::seconds limit = std::chrono::seconds(0),
                 std::source_location place = std::source_location::current());

// The current test as a filter names it ("Suite.Name"); "" outside one.
std::string currentTest();

// In a station: what it was asked to do; nothing in the test's own process.
const std::optional<std::string>& stationOrder();

// In a station: the test process's folders, waiting aside, take the place
// of those the station made under their names; the tables the station had
// open on its own files are closed first.
void takeOverTestFolders();

// A fork of this process, taken only while it has no thread but this one
// (rt::testing::forkAlone): Qt's pool, which keeps idle threads from an
// earlier image or print, is emptied first. Else the test fails, naming the
// threads, and the result is -1.
pid_t forkStation();

// Runs `work` in a child process, a second workstation, which ends with its
// result as exit code (9 for an exception, which it prints; kOverTime when a
// `limit` is given and the child has not ended within it). A fork refused
// for threads (forkStation) throws.
pid_t spawn(const std::function<int()>& work, std::chrono::seconds limit = std::chrono::seconds(0));
// Waits for the child; -1 when it did not exit by itself or is none.
int exitCode(pid_t pid);

// From now on this process kills itself, as kill -9 does, just before its
// n-th change to a file; with 0 it only notes them.
void killBeforeChange(std::size_t n);
// The file of each change since killBeforeChange, in order.
const std::vector<std::filesystem::path>& changesNoted();

}  // namespace rt::db::testing

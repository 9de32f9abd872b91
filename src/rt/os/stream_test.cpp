/*
 * Runs output streams against real files in a temporary folder and against real programs such as
 * sh, cat and tee. Where a failure may come from write() or from close(), both stand in one try
 * block, and the Error is checked after either. The size of a job chooses the path: a few bytes
 * fit into the channel to the program, while megabytes make write() wait for room. Time limits
 * catch a wait that lasts until a program's own long sleep is over.
 */
#include "rt/os/stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/error.h"

namespace rt::os {
namespace {

using namespace rt::literals;

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps test runs going on side by side apart, the test's name the tests within
    // one run.
    dir_ = std::filesystem::temp_directory_path() / ("stream_test_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process IDs come round again, so a folder left by a run that was cut short may bear the same
    // name.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Binary, so that bytes compare as written. A missing file gives "" like an empty one; tests
  // that care check for existence themselves.
  static std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
};

TEST_F(StreamTest, CreateFileEmptiesWhatWasThere) {
  // The temporary closes at the end of the statement, so the 25 bytes are in the file before the
  // stream opens it. They outnumber the 3 written next: without emptying, a tail would stay
  // behind.
  std::ofstream(dir_ / "out.txt") << "old contents that must go";
  OutputStream stream = OutputStream::createFile(dir_ / "out.txt");
  stream.write("new");
  stream.close();
  EXPECT_EQ(contents(dir_ / "out.txt"), "new");
}

TEST_F(StreamTest, OpenDeviceWritesAfterWhatWasThereAndMakesOnlyFiles) {
  std::ofstream(dir_ / "device") << "held|";
  // Both are plain files outside /dev: the first exists and is added to, the second is made.
  for (const char* file : {"device", "new.prn"}) {
    OutputStream stream = OutputStream::openDevice(dir_ / file);
    stream.write("abc");
    stream.close();
  }
  EXPECT_EQ(contents(dir_ / "device"), "held|abc");
  EXPECT_EQ(contents(dir_ / "new.prn"), "abc");
  // Only the file itself would be made, not its folder, so a missing folder is an error.
  EXPECT_THROW(OutputStream::openDevice(dir_ / "missing" / "lp0"), Error);
  EXPECT_THROW(OutputStream::openDevice("/dev/qira-kein-drucker"), Error);
  EXPECT_FALSE(std::filesystem::exists("/dev/qira-kein-drucker"));
}

TEST(DevicePath, OnlyPlacesUnderDevAreDevices) {
  EXPECT_TRUE(isDevicePath("/dev/usb/lp0"));
  // Under /dev only once the ".." is resolved; "/devices" below shares the first letters but not
  // the folder, and "dev/lp0" is relative.
  EXPECT_TRUE(isDevicePath("/dev/../dev/lp0"));
  EXPECT_FALSE(isDevicePath("/home/buero/dev/lp0"));
  EXPECT_FALSE(isDevicePath("/devices/lp0"));
  EXPECT_FALSE(isDevicePath("dev/lp0"));
}

TEST_F(StreamTest, ProgramGetsTheBytesAsTheyAreAndNoShellSeesThem) {
  // The job holds a command separator and a substitution: a shell that read it would leave the
  // file ran or ran2 behind.
  std::string bytes = "x; touch " + (dir_ / "ran").string() + " $(touch " + (dir_ / "ran2").string() + ")\x1b\x0c\n";
  // The length is given because the zero byte would otherwise end the string before its first
  // character.
  bytes += std::string("\0\xff", 2);
  OutputStream stream = OutputStream::startProgram({"tee", (dir_ / "job").string()});
  stream.write(bytes);
  stream.close();
  // close() has waited for tee to end, so the file is complete here.
  EXPECT_EQ(contents(dir_ / "job"), bytes);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ran"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ran2"));
}

TEST_F(StreamTest, ProgramFailuresAreCommandErrors) {
  OutputStream failing = OutputStream::startProgram({"false"});
  try {
    failing.close();
    FAIL() << "a program ending with status 1 must be reported";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::Command);
  }

  // A name not found in PATH fails at the start, before there is a stream to write to.
  EXPECT_THROW(OutputStream::startProgram({"no-such-spooler-qira"}), Error);

  // A program that reads nothing and ends: writing on must fail, not end this process.
  OutputStream gone = OutputStream::startProgram({"true"});
  // 64 blocks of 1 MiB are far more than the channel holds, so some write must notice that nobody
  // reads, even if the first ones still go through.
  std::string block(1 << 20, 'x');
  EXPECT_THROW(
      {
        for (int i = 0; i < 64; ++i) gone.write(block);
      },
      Error);
  gone.abandon();

  // One that stops reading and goes on is stopped: the write's failure is told, and soon.
  OutputStream stuck = OutputStream::startProgram({"sh", "-c", "exec 0<&-; exec sleep 30"});
  const auto start = std::chrono::steady_clock::now();
  try {
    for (int i = 0; i < 64; ++i) stuck.write(block);
    ADD_FAILURE() << "the job cannot have reached the program";
  } catch (const Error& error) {
    EXPECT_EQ(error.operation(), "WRITE") << error.description();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// What a program that fails says on its error output goes into the error,
// in the program's text on one line; what it says at length is cut, and
// saying much never keeps it or this process waiting.
TEST_F(StreamTest, AFailingProgramIsReportedWithWhatItSaid) {
  // 200 KiB is more than a Linux pipe holds by default (64 KiB), so a program saying this much
  // blocks unless its error output is read meanwhile.
  const std::string many(200 * 1024, 'x');
  const struct {
    const char* name;
    std::string script;
    std::string job;
    // Empty where the message is cut: then its start, end and length are checked instead of the
    // whole.
    std::string description;
  } cases[] = {
      {"lp in German", "cat >/dev/null; echo 'lp: Ziel „Büro“ akzeptiert keine Druckaufträge.' >&2; exit 1", "Seite",
       std::string("Programm endete mit Status 1 und meldete: lp: Ziel \"Büro\" akzeptiert keine Druckaufträge"_cp850)},
      {"lines and tabs", "cat >/dev/null; printf 'erste Zeile\\r\\n\\n\\tzweite\\tZeile.\\n' >&2; exit 3", "Seite",
       "Programm endete mit Status 3 und meldete: erste Zeile; zweite Zeile"},
      {"nothing said", "cat >/dev/null; exit 2", "Seite", "Programm endete mit Status 2"},
      {"refused unread", "echo 'nimmt nichts an' >&2; exit 1", many + many + many,
       "Programm endete mit Status 1 und meldete: nimmt nichts an"},
      {"saying much while reading", "cat >&2; exit 1", many, ""},
  };
  // In the second case "\r\n\n\t" between the lines becomes one "; ", the inner tab a blank, and
  // the final full stop goes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputStream stream = OutputStream::startProgram({"sh", "-c", c.script});
    const auto start = std::chrono::steady_clock::now();
    try {
      // With "cat >&2" the job comes back as error output while it is still being written. If
      // write() did not read it, cat would block on its full output and write() on the full input.
      stream.write(c.job);
      stream.close();
      ADD_FAILURE() << "the program's status must be reported";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Command);
      if (c.description.empty()) {
        EXPECT_TRUE(error.description().starts_with("Programm endete mit Status 1 und meldete: xxx"))
            << error.description();
        EXPECT_TRUE(error.description().ends_with("xxx...")) << "cut";
        EXPECT_LT(error.description().size(), 400u);
      } else {
        EXPECT_EQ(error.description(), c.description);
      }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    stream.abandon();
  }
}

// Whether the process has ended: gone, or a zombie that only its parent's wait keeps.
bool ended(pid_t pid) {
  // The file cannot be opened once the process is gone, which leaves the text empty.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The program's name stands in parentheses and may itself hold a ")", so the last one counts. In
  // "123 (sh) Z 1" the state letter is two places after it.
  const std::size_t name = text.rfind(')');
  return text.empty() || (name != std::string::npos && text.compare(name + 2, 1, "Z") == 0);
}

// A program that keeps its job waiting is watched while it does: the watch
// sees what the wait is for, and its no stops the program with all it
// started, the job failing with what the program said.
TEST_F(StreamTest, AWaitOnTheProgramIsWatchedAndGivenUpOnTheWatchsWord) {
  const std::string small = "Seite\f";
  const std::string large(4 << 20, 'x');
  const std::string pids = (dir_ / "pids").string();
  // Each notes its process and one it starts, and waits for that.
  const auto noting = [&pids](const std::string& first) {
    // $$ is the shell itself and $! the sleep it put in the background; wait keeps the shell alive
    // as long. Both must be gone after the wait is given up, not just the shell.
    return "echo $$ >>" + pids + "; " + first + "sleep 600 & echo $! >>" + pids + "; wait";
  };
  // dd returns only when a first byte has come, so the input is not closed before the job starts
  // to arrive. Of the small job's 6 bytes 5 stay unread, hence jobRead is false.
  const std::string refusing = "dd bs=1 count=1 >/dev/null 2>&1; exec 0<&-; echo 'lp: Drucker ist aus' >&2; ";
  const struct {
    const char* name;
    std::string script;
    const std::string& job;
    bool jobRead;
    const char* operation;
    std::string description;
  } cases[] = {
      {"never reads, a small job", noting(""), small, false, "CLOSE",
       "Das Programm sh las 1 Sekunde lang nichts vom Auftrag und wurde abgebrochen"},
      {"never reads, a job larger than the pipe", noting(""), large, false, "WRITE",
       "Das Programm sh las 1 Sekunde lang nichts vom Auftrag und wurde abgebrochen"},
      {"reads all and never ends", noting("cat >/dev/null; "), small, true, "CLOSE",
       "Das Programm sh hatte den Auftrag gelesen, endete aber 1 Sekunde lang nicht und wurde abgebrochen"},
      {"closes its input after a message, a small job", noting(refusing), small, false, "CLOSE",
       "Das Programm sh las 1 Sekunde lang nichts vom Auftrag und wurde abgebrochen; es meldete: lp: Drucker ist aus"},
      {"closes its input after a message, a job larger than the pipe", noting(refusing), large, false, "WRITE",
       "Das Programm sh las den Auftrag nicht zu Ende und wurde beendet; es meldete: lp: Drucker ist aus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The scripts append, so IDs from the case before would be counted again.
    std::filesystem::remove(pids);
    // Declared before the stream, whose watch refers to it, so that it outlives the stream. An
    // empty entry marks the call that says the wait is over.
    std::vector<std::optional<ProgramWait>> told;
    OutputStream stream = OutputStream::startProgram({"sh", "-c", c.script}, [&](const ProgramWait* wait) {
      // The answer turns to no after 1 second if jobRead is as the case expects, and after 4
      // seconds in any case. Such a late no fails the case, since the expected text says 1 second.
      told.push_back(wait ? std::optional(*wait) : std::nullopt);
      // Not for ever should the program not do as the case says.
      return !wait || ((wait->waited < std::chrono::seconds(1) || wait->jobRead != c.jobRead) &&
                       wait->waited < std::chrono::seconds(4));
    });
    const auto start = std::chrono::steady_clock::now();
    try {
      stream.write(c.job);
      stream.close();
      ADD_FAILURE() << "the wait must have been given up";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), Error::Kind::Command);
      EXPECT_EQ(error.operation(), c.operation);
      EXPECT_EQ(error.description(), c.description);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Also guards the index below, which needs two entries.
    ASSERT_GE(told.size(), 2u);
    EXPECT_FALSE(told.back().has_value()) << "the watch is told that the wait is over";
    // The entry before the closing one is the wait the watch said no to.
    const ProgramWait& last = *told[told.size() - 2];
    EXPECT_EQ(last.jobRead, c.jobRead);
    EXPECT_GE(last.waited, std::chrono::seconds(1));
    std::ifstream noted(pids);
    std::vector<pid_t> processes;
    for (pid_t pid = 0; noted >> pid;) processes.push_back(pid);
    EXPECT_EQ(processes.size(), 2u);
    for (pid_t pid : processes) {
      // The sleep is no child of this process, which cannot wait for it directly; its end may show
      // a little later, so it is polled for up to 2 seconds.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (!ended(pid) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(ended(pid)) << pid;
    }
  }
}

// A watch that waits on sees the wait go by, and the job arrives whole.
TEST_F(StreamTest, AWaitTheWatchSitsOutEndsWithTheProgram) {
  // 1 MiB against a reader that sleeps first makes write() wait for room; the sleep after cat
  // makes close() wait for the end.
  const std::string job(1 << 20, 'y');
  int waits = 0, ends = 0;
  OutputStream stream = OutputStream::startProgram(
      {"sh", "-c", "sleep 0.3; cat >" + (dir_ / "job").string() + "; sleep 0.3"}, [&](const ProgramWait* wait) {
        // A null pointer counts as an end, anything else as a wait.
        ++(wait ? waits : ends);
        return true;
      });
  stream.write(job);
  stream.close();
  EXPECT_EQ(contents(dir_ / "job"), job);
  // Asked at least every 20 ms, a wait of 0.3 seconds alone gives about 15 calls, so the bound
  // leaves ample slack.
  EXPECT_GT(waits, 2);
  EXPECT_GE(ends, 2) << "the wait for room, and the one for the end";
}

// A program that ends before it has read its whole job has taken none of
// it, whatever its status and however large the job: the failure names it.
// One that reads it all and ends with 0 has taken it.
TEST_F(StreamTest, AProgramThatEndsWithoutReadingItsWholeJobHasNotTakenIt) {
  const std::string small(2000, 'x'), large(4 << 20, 'x');
  const struct {
    const char* name;
    std::vector<std::string> command;
    const std::string& job;
    bool taken;
  } cases[] = {
      {"nothing read, a small job", {"true"}, small, false},
      {"nothing read, a job larger than the socket's buffer", {"true"}, large, false},
      {"one byte read", {"sh", "-c", "dd bs=1 count=1 of=/dev/null 2>/dev/null"}, small, false},
      {"all read, a small job", {"sh", "-c", "cat >/dev/null"}, small, true},
      {"all read, a large job", {"sh", "-c", "cat >/dev/null"}, large, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputStream stream = OutputStream::startProgram(c.command);
    try {
      // A small job may be written in full before the program ends, so that only close() finds it
      // unread. With dd 1999 of 2000 bytes are left and the status is 0: the unread rest alone
      // tells.
      stream.write(c.job);
      stream.close();
      EXPECT_TRUE(c.taken) << "the job cannot have been taken";
    } catch (const Error& error) {
      EXPECT_FALSE(c.taken) << error.description();
      EXPECT_EQ(error.kind(), Error::Kind::Command);
      // Only the start is compared.
      EXPECT_TRUE(
          error.description().starts_with("Das Programm " + c.command.front() + " las den Auftrag nicht zu Ende"))
          << error.description();
    }
  }
}

TEST_F(StreamTest, AbandonStopsTheProgramAtOnce) {
  OutputStream stream = OutputStream::startProgram({"cat"});
  stream.write("half a job");
  auto start = std::chrono::steady_clock::now();
  stream.abandon();
  EXPECT_FALSE(stream.isOpen());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Closing after abandon() must do nothing: an Error thrown here would fail the test.
  stream.close();
}

TEST_F(StreamTest, CanWrite) {
  std::ofstream(dir_ / "there") << "x";
  EXPECT_TRUE(canWrite(dir_ / "there"));
  // Asking must neither empty an existing file nor, below, leave a new one behind.
  EXPECT_EQ(contents(dir_ / "there"), "x");
  EXPECT_TRUE(canWrite(dir_ / "new.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "new.txt"));
  EXPECT_FALSE(canWrite(dir_ / "no-folder" / "new.txt"));
  EXPECT_FALSE(canWrite(dir_));
}

TEST_F(StreamTest, FindProgram) {
  EXPECT_TRUE(findProgram("sh").has_value());
  EXPECT_EQ(findProgram("/bin/sh"), std::filesystem::path("/bin/sh"));
  EXPECT_FALSE(findProgram("no-such-spooler-qira").has_value());
  // An empty name joined to a folder of PATH would name the folder itself, which is no program.
  EXPECT_FALSE(findProgram("").has_value());
  // A name with a slash is not looked up, but it must still exist.
  EXPECT_FALSE(findProgram((dir_ / "nothing").string()).has_value());
}

}  // namespace
}  // namespace rt::os

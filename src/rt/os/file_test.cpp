/*
 * Checks files on a real disk below a temporary root: plain reads and writes, locks, identity,
 * grouped syncs, gathered writes, and reads through a mapping. Tests that need a second process
 * fork a child, which opens the path for itself, reports by pipe or exit status, and ends by
 * `_exit` or a kill so that it does not run on into the parent's tests. The parent waits for the
 * child before it judges what is left of the child's writes or locks. Mapped tests call `mapNow`
 * first, since the first reads do not go through a mapping.
 */
#include "rt/os/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "rt/core/error.h"
#include "rt/core/fork_testing.h"
#include "rt/os/file_ops.h"
#include "rt/os/gathered_writes.h"
#include "rt/os/listing.h"
#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

using testing::TemporaryRoot;

// Locks are taken from here on, far past the bytes stored: a range can be locked where the file
// holds no data.
constexpr std::uint64_t kRecord = 1'000'000'000;

TEST(File, ReadWriteSizeTruncate) {
  TemporaryRoot root;
  File file = File::create(root.path() / "C/QIRA/x.dbf");
  file.writeAt(0, "abcdef", 6);
  // Leaves a gap at 6 to 9, so the size becomes 10 + 1 = 11.
  file.writeAt(10, "z", 1);
  EXPECT_EQ(file.size(), 11u);
  char buffer[16] = {};
  // Asks for 16 bytes, but from 4 to the end at 11 there are 7: a short read is a count, not an
  // error.
  EXPECT_EQ(file.readAt(4, buffer, sizeof buffer), 7u);
  EXPECT_EQ(std::string(buffer, 2), "ef");
  file.truncate(3);
  EXPECT_EQ(file.size(), 3u);
  file.flush();
  EXPECT_THROW(File::open(root.path() / "C/QIRA/missing.dbf", File::Access::Read), Error);
  // The throw itself is checked above; here the error must also say which file was missing.
  try {
    File::open(root.path() / "C/QIRA/missing.dbf", File::Access::Read);
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::File);
    EXPECT_NE(error.file().find("missing.dbf"), std::string::npos);
  }
}

// A lock must belong to the open file, not to the process. With classic POSIX record locks, which
// belong to the process, both opens would be granted the same byte, and closing any one of them
// would drop the locks of all.
TEST(File, TwoOpenFilesOfOneProcessExcludeEachOther) {
  TemporaryRoot root;
  auto path = root.write("C/QIRA/best.dbf", "");
  File first = File::open(path, File::Access::ReadWrite);
  File second = File::open(path, File::Access::ReadWrite);
  ASSERT_TRUE(first.tryLock(kRecord + 5, 1));
  EXPECT_TRUE(first.tryLock(kRecord + 5, 1));  // a lock already held is granted again
  EXPECT_FALSE(second.tryLock(kRecord + 5, 1));
  // The range asked for, kRecord to kRecord + 9, need only overlap the one locked byte at kRecord
  // + 5.
  EXPECT_TRUE(second.lockedElsewhere(kRecord, 10));
  // Only `first` holds a lock so far, and its own does not count as elsewhere.
  EXPECT_FALSE(first.lockedElsewhere(kRecord, 10));
  EXPECT_TRUE(second.tryLock(kRecord + 6, 1));
  // shared locks go together, an exclusive one does not
  EXPECT_TRUE(first.tryLock(0, 1, false));
  EXPECT_TRUE(second.tryLock(0, 1, false));
  // `second` has a shared lock here itself; it is the one `first` holds that stands in the way.
  EXPECT_FALSE(second.tryLock(0, 1, true));
  // closing a third open file of the same path keeps the others' locks
  File::open(path, File::Access::Read).close();
  EXPECT_FALSE(second.tryLock(kRecord + 5, 1));
  first.unlock(kRecord + 5, 1);
  EXPECT_TRUE(second.tryLock(kRecord + 5, 1));
  // closing a file gives its locks up
  second.close();
  // `second` has held this byte since its grant further up, and never unlocked it.
  EXPECT_TRUE(first.tryLock(kRecord + 6, 1));
}

TEST(File, OpenOrCreateEmptiesNothingAndIdentityFollowsTheFile) {
  TemporaryRoot root;
  auto path = root.path() / "C/QIRA/xname.ntx";
  auto other = root.write("C/QIRA/xauftrnr.ntx", "");
  File first = File::openOrCreate(path);
  EXPECT_EQ(first.size(), 0u);
  first.writeAt(0, "x", 1);
  // A second open of the same path still finds the one byte written.
  EXPECT_EQ(File::openOrCreate(path).size(), 1u);
  EXPECT_EQ(File::open(path, File::Access::Read).identity(), first.identity());
  EXPECT_NE(File::open(other, File::Access::Read).identity(), first.identity());
  // `first` stays open across the rename, so its identity is compared with that of the file found
  // under the new name.
  first.rename(root.path() / "C/QIRA/neu.ntx");
  EXPECT_EQ(File::open(root.path() / "C/QIRA/neu.ntx", File::Access::Read).identity(), first.identity());
}

// A store hands its files to the disk together; one the disk refuses fails
// the group once the others are there.
TEST(File, AGroupHandsEveryFileToTheDiskAndFailsOnlyAfterAll) {
  TemporaryRoot root;
  std::vector<File> files;
  SyncGroup group;
  for (int n = 0; n < 6; ++n) {
    files.push_back(File::create(root.path() / ("C/QIRA/t" + std::to_string(n) + ".dbf")));
    files.back().writeAt(0, "x", 1);
  }
  for (File& file : files) group.add(file);
  // A second open of a file is the same file to the disk.
  File again = File::open(root.path() / "C/QIRA/t0.dbf", File::Access::ReadWrite);
  group.add(again);
  group.addFolder(root.path() / "C/QIRA");
  // The count runs on for the whole process, so only differences from here mean anything.
  const std::uint64_t before = diskSyncs();
  group.run();
  // Six files and one folder make 7; the second open of t0.dbf adds nothing.
  EXPECT_EQ(diskSyncs() - before, 7u);
  group.run();
  // A run leaves the group empty, so running it again syncs nothing.
  EXPECT_EQ(diskSyncs() - before, 7u);
  for (File& file : files) group.add(file);
  group.addFolder(root.path() / "C/FEHLT");
  try {
    group.run();
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), Error::Kind::File);
    EXPECT_NE(error.file().find("FEHLT"), std::string::npos);
  }
  // 7 from before and the six files again make 13: all six were synced although the folder failed,
  // and the missing folder is not counted.
  EXPECT_EQ(diskSyncs() - before, 13u);
}

TEST(File, MovedFileKeepsItsLocks) {
  TemporaryRoot root;
  auto path = root.write("C/QIRA/best.dbf", "");
  File first = File::open(path, File::Access::ReadWrite);
  ASSERT_TRUE(first.tryLock(kRecord, 1));
  File moved = std::move(first);
  EXPECT_FALSE(first.isOpen());
  // The temporary File is closed at the end of the statement, so it leaves no lock behind in
  // either outcome.
  EXPECT_FALSE(File::open(path, File::Access::ReadWrite).tryLock(kRecord, 1));
  // Assigning an empty File closes the one held before and so gives its lock up.
  moved = File();
  EXPECT_TRUE(File::open(path, File::Access::ReadWrite).tryLock(kRecord, 1));
}

// The result is cut to the count read, so its length shows a short read and "" means nothing was
// there.
std::string readText(const File& file, std::uint64_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  bytes.resize(file.readAt(offset, bytes.data(), size));
  return bytes;
}

// A file is mapped once it has been read often enough: these read it that often first.
void mapNow(File& file) {
  file.mapReads();
  char byte = 0;
  // The count read is ignored because the file may still be empty, as it is in the test that cuts
  // a file.
  for (int n = 0; n < 64; ++n) static_cast<void>(file.readAt(0, &byte, 1));
}

// Neighbouring places go in one write, up to the most a write takes; a gap
// starts another.
TEST(File, GatheredWritesJoinNeighboursUpToTheirMost) {
  TemporaryRoot root;
  File file = File::create(root.path() / "C/QIRA/x.ntx");
  // Static, so that the hook can count without capturing anything; it is set to 0 below in case
  // the test runs again in one process.
  static int writes = 0;
  writes = 0;
  setChangeHook([](const std::filesystem::path&) { ++writes; });
  GatheredWrites gathered(file, 4);
  // With at most 4 bytes a run, "ab" and "cd" fill the first, "ef" starts the second at 4, and
  // "gh" at 8 is not next to its end at 6 and starts the third.
  for (const auto& [offset, text] : {std::pair{0, "ab"}, {2, "cd"}, {4, "ef"}, {8, "gh"}}) {
    char* room = gathered.at(offset, 2);
    // The room is filled before the next call of `at`, which may write the run out or move it.
    room[0] = text[0];
    room[1] = text[1];
  }
  // The last run is still in memory until this call.
  gathered.finish();
  setChangeHook(nullptr);
  EXPECT_EQ(writes, 3);
  // The length is given because the text holds zero bytes: the gap at 6 and 7 reads as zeros.
  EXPECT_EQ(readText(file, 0, 10), std::string("abcdef\0\0gh", 10));
}

TEST(File, MappedReadsSeeWhatAnotherProcessWrote) {
  TemporaryRoot root;
  auto path = root.write("C/QIRA/best.dbf", "abcdef");
  File mine = File::open(path, File::Access::Read);
  mapNow(mine);
  ASSERT_EQ(readText(mine, 0, 6), "abcdef");
  // Past the room the first mapping leaves for growth.
  constexpr std::uint64_t kFar = 3 << 20;
  pid_t child = rt::testing::forkAlone();
  if (child == 0) {
    File other = File::open(path, File::Access::ReadWrite);
    other.writeAt(0, "XYZ", 3);
    other.writeAt(kFar, "tail", 4);
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readText(mine, 0, 6), "XYZdef");
  EXPECT_EQ(readText(mine, kFar, 4), "tail");
  // The file ends at kFar + 4, so only 2 of the 10 bytes asked for exist.
  EXPECT_EQ(readText(mine, kFar + 2, 10), "il");
  EXPECT_EQ(readText(mine, kFar + 4, 1), "");
  // The bytes between the old end and kFar were never written and read as zeros.
  EXPECT_EQ(readText(mine, 6, 4), std::string(4, '\0'));
}

TEST(File, MappedReadsEndWhereTheFileWasCut) {
  TemporaryRoot root;
  File file = File::create(root.path() / "C/QIRA/best.dbf");
  // Mapped while still empty, so the write below already has to show through growth.
  mapNow(file);
  file.writeAt(0, "01234567", 8);
  ASSERT_EQ(readText(file, 0, 8), "01234567");
  file.truncate(4);
  EXPECT_EQ(readText(file, 0, 8), "0123");
  EXPECT_EQ(readText(file, 6, 2), "");
  file.writeAt(4, "ab", 2);
  // The file grows again from 4 to 6; the old "4567" must not come back.
  EXPECT_EQ(readText(file, 0, 8), "0123ab");
}

// Another program cuts the file (a restore copying a shorter one over it)
// after this open has read it to its end: the pages past the new end are
// read as missing, where a touch of them through the mapping would end the
// process.
TEST(File, MappedReadsOfPagesAnotherProcessCutOffComeBackShort) {
  TemporaryRoot root;
  constexpr std::size_t kLength = 64 * 1024;
  auto path = root.write("C/QIRA/best.dbf", std::string(kLength, 'a'));
  File mine = File::open(path, File::Access::Read);
  mapNow(mine);
  ASSERT_EQ(readText(mine, kLength - 4, 4), "aaaa");
  pid_t child = rt::testing::forkAlone();
  if (child == 0) {
    // Creating over the existing path empties it, so the file shrinks from 65536 bytes to the 8
    // written next.
    File restored = File::create(path);
    restored.writeAt(0, "bbbbbbbb", 8);
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readText(mine, kLength - 4, 4), "");
  EXPECT_EQ(readText(mine, 8192, 16), "");
  // The new end lies inside the first page, where a mapping shows zeros past it instead of
  // failing; the read must still stop after 8 - 4 = 4 bytes.
  EXPECT_EQ(readText(mine, 4, 8), "bbbb");
  EXPECT_EQ(readText(mine, 0, 4), "bbbb");
}

TEST(File, MappedReadsFromSeveralThreadsWhileAnotherOpenGrowsTheFile) {
  TemporaryRoot root;
  auto path = root.write("C/QIRA/xname.ntx", "");
  File reader = File::open(path, File::Access::Read);
  reader.mapReads();
  File writer = File::open(path, File::Access::ReadWrite);
  constexpr std::size_t kBlock = 64 * 1024;
  // 96 blocks of 64 KiB grow the file to 6 MiB. Block n is filled with the byte n, which a char
  // can hold for all of them.
  constexpr int kBlocks = 96;
  std::atomic<int> written{0};
  // The threads only count what is wrong; the check is made once they are joined.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      std::vector<char> block(kBlock);
      // A different start for each thread, so that they read different blocks at one time.
      unsigned next = static_cast<unsigned>(t) * 7919u;
      while (written.load() < kBlocks) {
        // Read once and kept: blocks 0 to known - 1 are complete, however far the writer gets
        // meanwhile.
        const int known = written.load();
        if (known == 0) continue;
        next = next * 1103515245u + 12345u;
        const int at = static_cast<int>(next % static_cast<unsigned>(known));
        if (reader.readAt(static_cast<std::uint64_t>(at) * kBlock, block.data(), kBlock) != kBlock ||
            block.front() != static_cast<char>(at) || block.back() != static_cast<char>(at))
          ++wrong;
      }
    });
  std::vector<char> block(kBlock);
  for (int at = 0; at < kBlocks; ++at) {
    std::fill(block.begin(), block.end(), static_cast<char>(at));
    writer.writeAt(static_cast<std::uint64_t>(at) * kBlock, block.data(), kBlock);
    // Stored only after the block is written, so that a reader never picks one still being filled:
    // after block 4 the count is 5, and blocks 0 to 4 may be read.
    written.store(at + 1);
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Another workstation: a child process that opens the file, locks a range and
// holds it until told to go.
class OtherWorkstation {
 public:
  // Returns once the child has answered, so whether the lock was granted is settled by then.
  // `ready` carries the answer; `release` keeps the child waiting with its lock.
  OtherWorkstation(const std::filesystem::path& path, std::uint64_t offset) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    child_ = rt::testing::forkAlone();
    if (child_ < 0) throw std::runtime_error("fork");
    if (child_ == 0) {
      File file = File::open(path, File::Access::ReadWrite);
      char answer = file.tryLock(offset, 1) ? 'y' : 'n';
      // `io` adds up both transfers: 1 byte written and 1 read make 2, and anything else ends the
      // child with status 1.
      ssize_t io = ::write(ready[1], &answer, 1);
      io += ::read(release[0], &answer, 1);
      ::_exit(io == 2 ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char answer = 0;
    // The parent has closed its own writing end, so a child that dies without answering gives 0
    // bytes here instead of an endless wait.
    locked_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
  }
  ~OtherWorkstation() { leave(); }

  bool locked() const { return locked_; }
  // Waits for the child to end, so its lock is gone on return. May be called early; the
  // destructor's call then finds `child_` at -1 and does nothing.
  void leave() {
    if (child_ <= 0) return;
    char go = 'g';
    EXPECT_EQ(::write(release_, &go, 1), 1);
    ::close(release_);
    int status = 0;
    ::waitpid(child_, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

// A process monitor that reads a process's memory maps as it is killed gives
// its memory back itself, after the process has been waited for.
TEST(File, AKilledProcesssLocksAreGoneOnceItIsWaitedForThoughItsMemoryIsRead) {
  TemporaryRoot root;
  auto path = root.write("C/QIRA/best.dbf", std::string(1 << 16, 'x'));
  // Whether a monitor is reading just as the process dies is a matter of timing, hence many
  // rounds.
  for (int round = 0; round < 20; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = rt::testing::forkAlone();
    if (child == 0) {
      File file = File::open(path, File::Access::ReadWrite);
      mapNow(file);
      char byte = 0;
      if (!file.tryLock(kRecord, 1) || file.readAt(0, &byte, 1) != 1) ::_exit(1);
      // Sent only after the lock is held and the file read, so the parent kills a child that
      // really has both.
      static_cast<void>(::write(ready[1], &byte, 1));
      ::pause();
    }
    ASSERT_GT(child, 0);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    std::atomic<bool> gone = false;
    std::vector<std::thread> monitors;
    for (int reader = 0; reader < 4; ++reader)
      monitors.emplace_back([&] {
        const std::string maps = "/proc/" + std::to_string(child) + "/smaps";
        std::vector<char> text(1 << 16);
        // Once the process is gone the open fails, and the loop turns until `gone` is set.
        while (!gone) {
          const int fd = ::open(maps.c_str(), O_RDONLY);
          if (fd < 0) continue;
          while (::read(fd, text.data(), text.size()) > 0) {
          }
          ::close(fd);
        }
      });
    // Gives the monitors time to be in the middle of their reads.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    File other = File::open(path, File::Access::ReadWrite);
    // Tried while the monitors still run, but checked only after they are joined: a failing ASSERT
    // returns at once, and destroying a thread not yet joined would end the test program.
    const bool free = other.tryLock(kRecord, 1);
    gone = true;
    for (std::thread& monitor : monitors) monitor.join();
    ASSERT_TRUE(free) << "round " << round;
  }
}

TEST(File, TwoProcessesExcludeEachOther) {
  TemporaryRoot root;
  auto path = root.write("C/QIRA/best.dbf", "data");
  File mine = File::open(path, File::Access::ReadWrite);
  ASSERT_TRUE(mine.tryLock(kRecord + 1, 1));
  {
    OtherWorkstation other(path, kRecord + 1);
    EXPECT_FALSE(other.locked());
  }
  // The first child ended with its block; this one takes the next byte, which `mine` does not
  // hold.
  OtherWorkstation other(path, kRecord + 2);
  ASSERT_TRUE(other.locked());
  EXPECT_FALSE(mine.tryLock(kRecord + 2, 1));
  EXPECT_TRUE(mine.lockedElsewhere(kRecord + 2, 1));
  other.leave();
  EXPECT_TRUE(mine.tryLock(kRecord + 2, 1));
}

TEST(File, EraseIsRefusedWhileAnotherProcessHoldsALock) {
  TemporaryRoot root;
  auto path = root.write("C/QIRA/Auf34711.dbf", "scratch");
  OtherWorkstation other(path, kRecord);
  ASSERT_TRUE(other.locked());
  // The DOS path names the same file as `path` below the temporary root. A single erase or rename
  // reports refusal as -1, while the wildcard erase returns how many files went, here 0.
  EXPECT_EQ(eraseFile("C:\\QIRA\\Auf34711.dbf"), -1);
  EXPECT_EQ(eraseFiles("C:\\QIRA\\Auf3*.dbf"), 0);
  EXPECT_EQ(renameFile("C:\\QIRA\\Auf34711.dbf", "C:\\QIRA\\x.dbf"), -1);
  EXPECT_TRUE(fileExists("C:\\QIRA\\Auf34711.dbf"));
  other.leave();
  EXPECT_EQ(eraseFiles("C:\\QIRA\\Auf3*.dbf"), 1);
  EXPECT_FALSE(fileExists("C:\\QIRA\\Auf34711.dbf"));
}

}  // namespace
}  // namespace rt::os

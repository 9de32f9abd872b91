/*
 * Wraps a Linux file descriptor for reading, writing, byte-range locks and syncs, and turns failed
 * system calls into File errors that carry errno. Changes pass beforeChange first, so a hook can
 * stop them before the file is touched. Reads begin with pread and may move to a shared mapping,
 * which writes and truncations must drop or shorten. Process-wide counters record opens, looks,
 * locks and syncs as they are requested, whether or not they succeed.
 */
#include "rt/os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "rt/core/error.h"
#include "rt/os/error_text.h"
#include "rt/os/internal/change_hook.h"
#include "rt/os/internal/read_map.h"
#include "rt/os/internal/requests.h"

namespace rt::os {

namespace {

// A plain pointer shared by all threads: set it while no other thread is changing files.
ChangeHook changeHook = nullptr;

[[noreturn]] void fail(const char* operation, const std::filesystem::path& path) {
  // Saved first, because building the message and the path string may overwrite errno.
  int code = errno;
  throw Error(Error::Kind::File, operation, errorText(code), path.string()).withOsCode(code);
}

struct flock rangeLock(short type, std::uint64_t offset, std::uint64_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  // A length of 0 means up to the end of the file, however far it grows.
  lock.l_len = static_cast<off_t>(length);
  // The F_OFD commands require 0 here and fail with EINVAL otherwise.
  lock.l_pid = 0;
  return lock;
}

}  // namespace

File::File() = default;

File::~File() { close(); }

// The default member values are in place before the assignment runs, so its close() finds no
// descriptor and no map.
File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    identity_ = other.identity_;
    path_ = std::move(other.path_);
    mapWanted_ = std::exchange(other.mapWanted_, false);
    written_ = std::exchange(other.written_, false);
    // The exchange leaves null behind, so the map has one owner and is deleted once.
    map_.store(other.map_.exchange(nullptr));
    unmappedReads_.store(other.unmappedReads_.exchange(0));
  }
  return *this;
}

File File::open(const std::filesystem::path& path, Access access) {
  File file;
  file.path_ = path;
  counted(Request::Open);
  // O_CLOEXEC keeps a started program from inheriting the descriptor; an inherited one would keep
  // the locks alive after close() here.
  file.fd_ = ::open(path.c_str(), (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (file.fd_ < 0) fail("OPEN", path);
  // If this throws, the destructor of the local File closes the descriptor.
  file.identify();
  return file;
}

File File::openOrCreate(const std::filesystem::path& path) {
  beforeChange(path);
  File file;
  file.path_ = path;
  counted(Request::Open);
  file.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (file.fd_ < 0) fail("OPEN", path);
  file.identify();
  return file;
}

File File::create(const std::filesystem::path& path) {
  beforeChange(path);
  File file;
  file.path_ = path;
  counted(Request::Open);
  file.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file.fd_ < 0) fail("CREATE", path);
  file.identify();
  return file;
}

// May be called twice: the second call finds fd_ at -1 and a null map. The path stays readable
// afterwards.
void File::close() {
  dropMap();
  mapWanted_ = written_ = false;
  unmappedReads_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  identity_ = {};
}

void File::dropMap() { delete map_.exchange(nullptr); }

void File::rename(const std::filesystem::path& to) {
  beforeChange(path_);
  if (::rename(path_.c_str(), to.c_str()) != 0) fail("RENAME", path_);
  path_ = to;
}

// A mapping costs more to make and to drop than a few dozen reads: a table
// opened for a few records, as the tracking tables are, never maps.
constexpr std::uint64_t kReadsBeforeMap = 32;

void File::mapReads() { mapWanted_ = true; }

std::size_t File::readAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  ReadMap* map = this->map();
  // Reads 1 to 31 use pread; the 32nd builds the map and tries it at once. The test is for
  // equality, so of several threads just one builds it, and after a refusal later reads do not try
  // again.
  if (!map && mapWanted_ && ++unmappedReads_ == kReadsBeforeMap) {
    std::unique_ptr<ReadMap> made = ReadMap::of(fd_);
    // After a write through this object, a map that makes writes dearer is thrown away unused. The
    // release store pairs with the acquire load in map(), so other threads see a finished object.
    if (made && !(written_ && made->dearerWrites())) map_.store(map = made.release(), std::memory_order_release);
  }
  // When the map does not serve the request, the loop below reads all of it from the start.
  if (map && map->read(offset, buffer, size)) return size;
  std::size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < size) {
    // pread may deliver less than asked: if 60 of 100 bytes arrive, the next turn asks for 40 at
    // offset + 60.
    ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("READ", path_);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void File::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
  beforeChange(path_);
  written_ = true;
  // The map is deleted here, so no other thread may be reading through this File during such a
  // write. Clearing mapWanted_ keeps later reads from building it again.
  if (ReadMap* map = this->map(); map && map->dearerWrites()) {
    dropMap();
    mapWanted_ = false;
  }
  std::size_t done = 0;
  const auto* in = static_cast<const char*>(data);
  while (done < size) {
    ssize_t n = ::pwrite(fd_, in + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("WRITE", path_);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Asked at every lock a store may keep: known from the open on.
void File::identify() {
  counted(Request::Look);
  struct stat info {};
  if (::fstat(fd_, &info) != 0) fail("STAT", path_);
  identity_ = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::uint64_t File::size() const {
  counted(Request::Look);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) fail("STAT", path_);
  return static_cast<std::uint64_t>(st.st_size);
}

void File::truncate(std::uint64_t size) {
  beforeChange(path_);
  // The map learns the new size before the file shrinks, since touching a mapped page that lies
  // wholly past the end raises SIGBUS.
  if (ReadMap* map = this->map()) map->shorten(size);
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) fail("TRUNCATE", path_);
}

namespace {
std::atomic<std::uint64_t> syncs{0};
}  // namespace

std::uint64_t diskSyncs() { return syncs; }

void countSyncs(std::uint64_t count) { syncs += count; }

namespace {
std::atomic<std::uint64_t> opens{0}, looks{0}, locks{0};
}  // namespace

void counted(Request request) {
  switch (request) {
    case Request::Open: ++opens; break;
    case Request::Look: ++looks; break;
    case Request::Lock: ++locks; break;
  }
}

Requests requests() { return {opens, looks, locks}; }

void File::flush() {
  ++syncs;
  if (::fdatasync(fd_) != 0) fail("COMMIT", path_);
}

// The sync of a file system writes what the inodes say after the flush of
// the disk's cache where the file system keeps no journal (ext4 without one):
// a sync of one file flushes it again.
bool File::syncFileSystem(std::uint64_t files) {
  // Adds the number of files served, although the system is called only twice, and adds it even
  // when the sync is refused.
  syncs += files;
  return ::syncfs(fd_) == 0 && ::fdatasync(fd_) == 0;
}

bool File::tryLock(std::uint64_t offset, std::uint64_t length, bool exclusive) {
  counted(Request::Lock);
  struct flock lock = rangeLock(exclusive ? F_WRLCK : F_RDLCK, offset, length);
  if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) return true;
  // Both codes mean that another open file holds a conflicting lock, which is an ordinary answer;
  // anything else is thrown.
  if (errno == EAGAIN || errno == EACCES) return false;
  fail("LOCK", path_);
}

void File::unlock(std::uint64_t offset, std::uint64_t length) {
  counted(Request::Lock);
  struct flock lock = rangeLock(F_UNLCK, offset, length);
  if (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) fail("UNLOCK", path_);
}

bool File::lockedElsewhere(std::uint64_t offset, std::uint64_t length) const {
  counted(Request::Lock);
  // Asks as a writer, because a write lock conflicts with shared and exclusive locks alike; asking
  // as a reader would miss shared ones. Locks of this File itself do not count.
  struct flock lock = rangeLock(F_WRLCK, offset, length);
  if (::fcntl(fd_, F_OFD_GETLK, &lock) != 0) fail("LOCK", path_);
  // The kernel sets F_UNLCK when nothing is in the way, and otherwise describes the conflicting
  // lock.
  return lock.l_type != F_UNLCK;
}

bool handToDisk(int descriptor) {
  ++syncs;
  return ::fdatasync(descriptor) == 0;
}

bool present(const std::filesystem::path& path) {
  counted(Request::Look);
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  beforeChange(from);
  if (::rename(from.c_str(), to.c_str()) != 0) fail("RENAME", from);
}

void removeFile(const std::filesystem::path& path) {
  beforeChange(path);
  // A file already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("ERASE", path);
}

void flushFolder(const std::filesystem::path& folder) {
  counted(Request::Open);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail("OPEN", folder);
  ++syncs;
  const int result = ::fsync(fd);
  // close() may overwrite errno, and fail() reads it, so the code of fsync is kept and put back.
  const int code = errno;
  ::close(fd);
  errno = code;
  if (result != 0) fail("COMMIT", folder);
}

void beforeChange(const std::filesystem::path& file) {
  if (changeHook) changeHook(file);
}

void setChangeHook(ChangeHook hook) { changeHook = hook; }

}  // namespace rt::os

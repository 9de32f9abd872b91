/*
 * Gives a test an installation root of its own by pointing the root and default directory, which
 * live outside the object, at a new folder and putting the old values back at the end. Roots that
 * overlap must therefore end in reverse order of their making.
 */
#include "rt/os/temporary_root_testing.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "rt/os/paths.h"
#include "rt/os/test_folders_testing.h"

namespace rt::os::testing {

TemporaryRoot::TemporaryRoot(std::string_view driveLetters)
    : previousRoot_(root()), previousDefault_(defaultDirectory()) {
  path_ = newTestFolder("qira-root");
  for (char letter : driveLetters) std::filesystem::create_directories(path_ / std::string(1, letter));
  // Made only with a drive C, though the default directory is set below in either case.
  if (driveLetters.find('C') != std::string_view::npos) std::filesystem::create_directories(path_ / "C" / "QIRA");
  setRoot(path_);
  setDefaultDirectory("C:\\QIRA\\");
}

TemporaryRoot::~TemporaryRoot() {
  setRoot(previousRoot_);
  setDefaultDirectory(previousDefault_);
  // Takes the error in place of an exception, which would end the process if it left a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TemporaryRoot::write(const std::filesystem::path& relative, std::string_view bytes) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // The temporary closes here, so the bytes can be read once the path is returned.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string TemporaryRoot::read(const std::filesystem::path& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TemporaryRoot::names(const std::filesystem::path& relative) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_ / relative))
    names.push_back(entry.path().filename().string());
  // Folders are listed in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

void TemporaryRoot::reload() const { setRoot(path_); }

bool setUnchangeable(const std::filesystem::path& file, bool on) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // Changes one bit of the flags just read, so the file's others stay.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace rt::os::testing

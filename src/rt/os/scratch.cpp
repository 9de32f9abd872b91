/*
 * Makes empty files under unused names by trying candidates in turn until an exclusive open
 * creates one, so the file system itself settles a race between processes. One observer, shared by
 * the whole process, hears each path just before its open.
 */
#include "rt/os/scratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/os/error_text.h"
#include "rt/os/path_text.h"
#include "rt/os/paths.h"

namespace rt::os {

namespace {

ScratchMade& scratchMade() {
  static ScratchMade observer;
  return observer;
}

}  // namespace

ScratchMade setScratchMade(ScratchMade observer) { return std::exchange(scratchMade(), std::move(observer)); }

std::string createScratchFile(std::string_view folder, std::string_view prefix, std::string_view systemNumber,
                              std::string_view extension) {
  std::string base = std::string(prefix) + trim(systemNumber) + std::to_string(::getpid());
  for (int attempt = 1;; ++attempt) {
    std::string name = attempt == 1 ? base : base + "_" + std::to_string(attempt);
    std::string path = joinPath(folder, name + std::string(extension));
    if (scratchMade()) scratchMade()(hostPath(path));
    // O_EXCL tests and creates in one step; a separate existence check would let two processes
    // take the same name.
    int fd = ::open(hostPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    // EEXIST alone moves on to the next suffix, up to "_1000".
    if (errno != EEXIST || attempt == 1000)
      throw Error(Error::Kind::File, "CREATE", errorText(errno), path).withOsCode(errno);
  }
}

}  // namespace rt::os

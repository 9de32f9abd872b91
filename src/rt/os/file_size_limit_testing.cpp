#include "rt/os/file_size_limit_testing.h"

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

namespace rt::os::testing {

namespace {

// The limit before.
std::uint64_t setLimit(std::uint64_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("getrlimit");
  const std::uint64_t before = limit.rlim_cur;
  limit.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
  return before;
}

}  // namespace

// A write past the limit fails instead of ending the process.
FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
    : signalBefore_(std::signal(SIGXFSZ, SIG_IGN)), before_(setLimit(bytes)) {}

FileSizeLimit::~FileSizeLimit() {
  setLimit(before_);
  std::signal(SIGXFSZ, signalBefore_);
}

}  // namespace rt::os::testing

/*
 * Counts changes through the hook of the file layer and throws at the chosen one. The counters are
 * global, so one FailingWrite at a time.
 */
#include "rt/os/failing_write_testing.h"

#include <cerrno>
#include <filesystem>

#include "rt/core/error.h"
#include "rt/os/error_text.h"
#include "rt/os/file.h"

namespace rt::os::testing {

namespace {

std::size_t changes = 0;
std::size_t failing = 0;

void change(const std::filesystem::path& file) {
  // Counting starts at 1, so n = 0 fails nothing.
  if (++changes == failing)
    throw Error(Error::Kind::File, "WRITE", errorText(ENOSPC), file.string()).withOsCode(ENOSPC);
}

}  // namespace

FailingWrite::FailingWrite(std::size_t n) {
  changes = 0;
  failing = n;
  setChangeHook(change);
}

FailingWrite::~FailingWrite() { setChangeHook(nullptr); }

}  // namespace rt::os::testing

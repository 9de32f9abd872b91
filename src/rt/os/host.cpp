/*
 * Asks the system for the names of computer and user, converted to code page 850, and for the
 * running program's file.
 */
#include "rt/os/host.h"

#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "rt/core/codepage.h"
#include "rt/os/listing.h"

namespace rt::os {

std::string computerName() {
  // Zeroed and passed one byte short, so the name always ends in a zero.
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return utf8ToCp850(name);
}

std::string userName() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // The system may answer -1 for no fixed size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // An unknown user is no error: the call returns 0 and leaves `found` null.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return utf8ToCp850(found->pw_name);
}

std::filesystem::path programFile() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec);
}

Date programFileDate() { return modificationDate(programFile()); }

}  // namespace rt::os

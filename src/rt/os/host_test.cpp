/*
 * Compares each answer with what the system calls give directly.
 */
#include "rt/os/host.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace rt::os {
namespace {

TEST(Host, ComputerAndUserName) {
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(computerName(), host);
  const passwd* user = ::getpwuid(::geteuid());
  EXPECT_EQ(userName(), user ? user->pw_name : "");
}

TEST(Host, ProgramFileAndItsDate) {
  // Holds only while the test program is built under this name.
  EXPECT_EQ(programFile().filename(), "rt_os_tests");
  struct stat st {};
  ASSERT_EQ(::stat(programFile().c_str(), &st), 0);
  std::tm local{};
  localtime_r(&st.st_mtime, &local);
  // `tm` counts years from 1900 and months from 0, so both are shifted; the day is the local one.
  EXPECT_EQ(programFileDate(), Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

}  // namespace
}  // namespace rt::os

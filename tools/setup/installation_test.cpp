#include "installation.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/os/temporary_root_testing.h"

namespace setup {
namespace {

using namespace rt::literals;
using rt::os::testing::TemporaryRoot;

TEST(Installation, MakesTheFoldersOfANewInstallation) {
  TemporaryRoot scratch("");
  auto root = scratch.path() / "neu";
  buildInstallation(root);
  for (const char* folder : {"C/QIRA", "C/QIRA/QZ", "C/QIRA/SERVER", "C/QIRA/TTFL"})
    EXPECT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
  EXPECT_EQ(scratch.names("neu"), (std::vector<std::string>{"C"}));
  for (const char* file : {"best.DBF", "best.DBT", "xauftrnr.NTX", "mwstdat.DBF", "mahnung.DBT", "drubef.DBF"})
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "C/QIRA" / file)) << file;
}

TEST(Installation, CompletesAnExistingOneAndKeepsWhatIsThere) {
  TemporaryRoot root;
  root.write("C/QIRA/MWSTDAT.DBF", "settings");
  root.write("C/QIRA/qz/tbest.dbf", "staged");
  buildInstallation(root.path());
  buildInstallation(root.path());
  EXPECT_EQ(root.read("C/QIRA/MWSTDAT.DBF"), "settings");
  EXPECT_EQ(root.read("C/QIRA/qz/tbest.dbf"), "staged");
  auto names = root.names("C/QIRA");
  EXPECT_EQ(std::count(names.begin(), names.end(), "MWSTDAT.DBF"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "qz"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "mwstdat.DBF"), 0);
}

TEST(Installation, FollowsTheDriveConfiguration) {
  TemporaryRoot root("");
  root.write("drives.conf", "C=" + (root.path() / "local-disk").string() + "\n");
  buildInstallation(root.path());
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "local-disk/QIRA/TTFL"));
  EXPECT_FALSE(std::filesystem::exists(root.path() / "C"));
}

TEST(Installation, AFileInTheWayIsReportedInGerman) {
  TemporaryRoot root;
  root.write("C/QIRA/SERVER", "not a folder");
  try {
    buildInstallation(root.path());
    FAIL();
  } catch (const rt::Error& error) {
    EXPECT_EQ(error.kind(), rt::Error::Kind::File);
    EXPECT_EQ(error.file(), "C:\\QIRA\\SERVER\\");
    EXPECT_EQ(error.description(), "eine Datei gleichen Namens ist im Weg");
  }
  auto file = root.write("plain-file", "x");
  EXPECT_THROW(buildInstallation(file), rt::Error);
}

struct Outcome {
  int status;
  std::string errors;
};

Outcome runProgram(std::vector<std::string> arguments, const std::filesystem::path& workingDirectory = {}) {
  arguments.insert(arguments.begin(), QIRA_SETUP_PROGRAM);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int errors[2];
  if (::pipe(errors) != 0) return {-1, {}};
  pid_t child = ::fork();
  if (child == 0) {
    if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[0]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(errors[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(errors[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(Program, ExitStatusAndMessages) {
  TemporaryRoot root("");
  Outcome made = runProgram({(root.path() / "site").string()});
  EXPECT_EQ(made.status, 0) << made.errors;
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "site/C/QIRA/QZ"));
  Outcome relative = runProgram({"rel1"}, root.path());
  EXPECT_EQ(relative.status, 0) << relative.errors;
  EXPECT_TRUE(std::filesystem::is_regular_file(root.path() / "rel1/C/QIRA/best.DBT"));

  std::filesystem::remove(root.path() / "site/C/QIRA/TTFL");
  root.write("site/C/QIRA/TTFL", "in the way");
  Outcome failed = runProgram({(root.path() / "site").string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.errors.find("konnte nicht angelegt werden"), std::string::npos) << failed.errors;
  EXPECT_NE(failed.errors.find("C:\\QIRA\\TTFL\\: eine Datei gleichen Namens ist im Weg"), std::string::npos);

  Outcome usage = runProgram({});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.errors.find("Aufruf: qira-setup VERZEICHNIS"), std::string::npos);
  EXPECT_EQ(runProgram({"a", "b"}).status, 2);
}

}  // namespace
}  // namespace setup

#include "rt/printer/printer_testing.h"

#include <unistd.h>

#include <QGuiApplication>

#include <fstream>
#include <sstream>

#include "rt/os/paths.h"

namespace rt::printer {

void PrinterTest::SetUp() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  root_ = std::filesystem::temp_directory_path() / ("qira_print_" + std::to_string(::getpid()) + "_" + name);
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_ / "C" / "QIRA");
  rt::os::setRoot(root_);
  rt::os::setDefaultDirectory("C:\\QIRA\\");
  scope_.emplace(recorder_);
}

void PrinterTest::TearDown() {
  scope_.reset();
  std::filesystem::remove_all(root_);
}

std::string PrinterTest::contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "qira-test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

}  // namespace rt::printer

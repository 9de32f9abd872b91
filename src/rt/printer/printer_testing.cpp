/*
 * Provides the surroundings for printing tests: a temporary installation root, a recording printer
 * put in force for each test, and helpers that look inside finished PDF files. The PDF helpers
 * search the raw bytes for streams and inflate them, and the text sizes are then picked out of the
 * inflated content.
 */
#include "rt/printer/printer_testing.h"

#include <unistd.h>

#include <QByteArray>
#include <QGuiApplication>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "rt/os/paths.h"

namespace rt::printer {

void PrinterTest::SetUp() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  // Names of parameterised tests contain slashes, which would otherwise make nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  // Process number and test name together keep tests running in parallel out of each other's
  // folders.
  root_ = std::filesystem::temp_directory_path() / ("qira_print_" + std::to_string(::getpid()) + "_" + name);
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_ / "C" / "QIRA");
  rt::os::setRoot(root_);
  rt::os::setDefaultDirectory("C:\\QIRA\\");
  scope_.emplace(recorder_);
}

void PrinterTest::TearDown() {
  // Puts the previous printers back before the root is removed.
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
  // Qt keeps references to argc and argv for as long as the application lives, hence the statics.
  static int argc = 1;
  static char name[] = "qira-test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

std::string inflatedStreams(const std::filesystem::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string result;
  for (std::size_t at = bytes.find("stream\n"); at != std::string::npos; at = bytes.find("stream\n", at)) {
    // Skips the 7 characters of the keyword and its line feed.
    const std::size_t start = at + 7;
    const std::size_t end = bytes.find("\nendstream", start);
    if (end == std::string::npos) break;
    QByteArray data(bytes.data() + start, static_cast<qsizetype>(end - start));
    // qUncompress wants the length it will find before zlib's stream.
    data.prepend(QByteArray("\x01\x00\x00\x00", 4));
    const QByteArray inflated = qUncompress(data);
    // Data that does not inflate is taken over as it stands, so uncompressed streams can be
    // searched too.
    result += inflated.isEmpty() ? std::string(bytes, start, end - start) : inflated.toStdString();
    result += '\n';
    // Goes past the 10 characters of the end marker; otherwise the "stream" inside "endstream"
    // would be found as the next start.
    at = end + 10;
  }
  return result;
}

std::vector<double> textSizes(const std::filesystem::path& pdf) {
  const std::string content = inflatedStreams(pdf);
  // From "/F7 12.5 Tf" the group captures 12.5.
  static const std::regex font(R"(/F\d+ ([\d.]+) Tf)");
  std::vector<double> sizes;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), font); it != std::sregex_iterator(); ++it)
    sizes.push_back(std::stod((*it)[1]));
  return sizes;
}

}  // namespace rt::printer

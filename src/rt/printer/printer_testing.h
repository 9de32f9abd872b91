#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"

namespace rt::printer {

// A fixture for tests that print: a recording printer in place of the
// system's, and a fresh installation root with C:\QIRA\ as the default
// directory, removed after the test.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The whole file, byte for byte.
  static std::string contents(const std::filesystem::path& file);

  std::shared_ptr<RecordingPrinter> recorder_ = std::make_shared<RecordingPrinter>();
  std::filesystem::path root_;

 private:
  std::optional<PrintersScope> scope_;
};

// The application object that Qt's fonts and painters need, made on first use.
void ensureGuiApplication();

// The streams of a PDF file, inflated where they are compressed.
std::string inflatedStreams(const std::filesystem::path& pdf);
// The sizes in points a PDF's pages set their texts in, in the order they
// draw them, each change of font or size once.
std::vector<double> textSizes(const std::filesystem::path& pdf);

}  // namespace rt::printer

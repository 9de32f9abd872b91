#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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

}  // namespace rt::printer

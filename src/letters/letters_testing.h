#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/printer/recording_printer.h"
#include "shell/shell_testing.h"

namespace letters::testing {

// A new installation with its settings loaded, a recording printer, an
// 800 x 600 desktop, and the shell test's recorders of routines called by
// name.
class LetterTest : public shell::testing::ShellTest {
 protected:
  LetterTest();
  ~LetterTest() override;

  // Empties a table of the data directory.
  static void zap(std::string_view table);
  // The texts the recording printer received, in order.
  std::vector<rt::printer::RecordingPrinter::Text> printed() const { return printer_->texts(); }
  // The line printer's bytes as sheets (split at form feeds), each as its
  // rows; a sheet that ends with a form feed has no row for it.
  std::vector<std::vector<std::string>> sheets() const;

  // From here on page prints are PDF files print-0001.pdf and on in pdfFolder(),
  // in rows of 5 mm 10 mm from the top, columns of 2.5 mm 15 mm from the left.
  void printToPdf();
  std::filesystem::path pdfFolder() const { return root_.path() / "Ausdrucke"; }
  // The row and column of each word of a PDF where it first stands.
  struct Place {
    long row;
    long column;
  };
  static std::map<std::string, Place> pdfWords(const std::filesystem::path& pdf);
  // Each word of a PDF's first page with its box in mm from the paper's top left corner.
  struct Box {
    std::string word;
    double left;
    double top;
    double bottom;
  };
  static std::vector<Box> pdfBoxes(const std::filesystem::path& pdf);

  std::shared_ptr<rt::printer::RecordingPrinter> printer_ = std::make_shared<rt::printer::RecordingPrinter>();

 private:
  std::optional<rt::printer::PrintersScope> printers_;
};

// The case table set open as the order control leaves it, today 20.05.2004:
// case 4711 current in work area 1, its order lines in work area 3 (sections
// " ", "0", "1", "B" for I, "2", "A", "3" and a "4" that counts nowhere) and
// two insurance lines in work area 2; case 4712 with lines of its own follows.
class DunningTest : public LetterTest {
 protected:
  DunningTest();

  // The case table set opened anew, case 4711 current in work area 1.
  static void openCase();
  // The leading currency ("D" or "E") in the settings, and the field names it sets.
  void leadingCurrency(std::string_view xdmeu);
  // Writes fields of the current case.
  static void writeCase(const tables::Record& fields);
  // A template in the data directory, the text given in UTF-8 stored in Windows-1252.
  void writeTemplate(std::string_view file, std::string_view utf8);
  // The stored letters of every case in record order: AUFTRNR, MAHN_ART and the ten texts.
  std::vector<std::vector<std::string>> storedLetters();
};

}  // namespace letters::testing

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"
#include "shell/shell_testing.h"

namespace forms::testing {

// A sheet of paper as its rows of text (CP850), without trailing blanks.
using Sheet = std::vector<std::string>;

// One value on the paper: where it starts and its text (CP850).
struct Printed {
  int row;
  int column;
  std::string_view text;
};

// The forms over a new installation: the settings record with the firm's
// data, case 4711 with every field a form reads beside two more cases, the
// insurers AOK and BKK, a recording printer on LPT1.
class FormTest : public shell::testing::ShellTest {
 protected:
  FormTest();
  // Every test: no row of the line printer's sheets passes column 80.
  void TearDown() override;

  // Changes fields of case 4711.
  void changeCase(const tables::Record& fields);
  // Runs a form as its menu does, the settings loaded first; `after` then
  // sets what the test changes of them.
  void run(const std::function<void()>& form, const std::function<void()>& after = {});
  // The printers in force from here on.
  void usePrinters(std::shared_ptr<rt::printer::Printers> printers);
  // From here on page prints (cLPT "LPTA") are PDF files print-0001.pdf and
  // on in pdfFolder(), in rows of 5 mm from 10 mm below the top and columns
  // of 2.5 mm from 15 mm, and LPT1 is not ready.
  void printToPdf();
  std::filesystem::path pdfFolder() const { return root_.path() / "Ausdrucke"; }

  // The line printer's bytes as they come out: a sheet at each form feed,
  // a carriage return back to the start of the row, blanks leave what stands.
  std::vector<Sheet> sheets() const;
  std::size_t formFeeds() const;
  // The sheet that holds the values, each where it starts.
  static Sheet sheetOf(const std::vector<Printed>& values);
  // Each row with a value stands on the line printer's sheets as the values
  // alone would set it: rows 100 on are the second sheet's.
  void expectRows(const std::vector<Printed>& values) const;
  // Where each word of each page of a PDF stands, in the rows and columns of printToPdf.
  struct Place {
    long row;
    long column;
    // The column where the word ends.
    long end;
  };
  static std::vector<std::map<std::string, Place>> pdfPages(const std::filesystem::path& pdf);
  // The same with every word of each page in the order the file draws them.
  struct Word {
    std::string text;
    Place place;
  };
  static std::vector<std::vector<Word>> pdfWords(const std::filesystem::path& pdf);

  // The console as the user sees it: a row in UTF-8 without trailing
  // blanks, cells in CP850 without them.
  std::string row(int number) const;
  static std::string cells(int row, int column, int width);
  // Whether every table is closed.
  static bool allClosed();

  std::shared_ptr<rt::printer::RecordingPrinter> recorder_ = std::make_shared<rt::printer::RecordingPrinter>();

 private:
  std::optional<rt::printer::PrintersScope> printers_;
};

// The keys of a form's run: the case, the insurer's key where the form asks
// for one, each read ended, "j", each wait for the paper read and passed.
std::function<void(rt::console::testing::ScriptedConsole&)> formKeys(int reads, int waits,
                                                                     const char* insurer = nullptr);
// Enter for each wait for the paper or its turning over: each comes on its
// own and is read before it is passed.
void passWaits(rt::console::testing::ScriptedConsole& keys, int waits);

// The words of a PDF that leave their page, each with its page and right edge.
std::vector<std::string> wordsOffPage(const std::filesystem::path& pdf);
// The words of a PDF whose letters stand lower than a font of `points`
// sets them, each with the points it was set in.
std::vector<std::string> wordsSmallerThan(const std::filesystem::path& pdf, double points);
// The words of a PDF's first page whose boxes reach into the head or the foot
// of a letterhead, with their top and bottom in points.
std::vector<std::string> wordsOnLetterhead(const std::filesystem::path& pdf);

}  // namespace forms::testing

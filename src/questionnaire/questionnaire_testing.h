#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/core/date.h"
#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"
#include "tables/tables_testing.h"

namespace questionnaire {
struct Answers;
}

namespace questionnaire::testing {

// Answers by the seven digits of SONST1 ("3021048": nG1a 3, nG1b 0, nG2 2, ...).
Answers answers(std::string_view digits, double nAnf = 0, double nEnd = 0, rt::Date dDat = {},
                std::string_view cSonst2a = {}, std::string_view cSonst2b = {}, std::string_view cSonst3 = {});

// Chooses a button of a page by its name ("nG2_3").
void choose(QWidget& page, const char* button);
// Types a text into an entry of a page by its name, replacing its text.
void typeInto(QWidget& page, const char* entry, std::string_view text);
std::string shown(QWidget& page, const char* entry);

// The questionnaire over a new installation on an 800 x 600 desktop, with the
// recording printer in place of the system's; the line printer is the
// printer of the print state.
class QuestionnaireTest : public tables::testing::InstallationTest {
 protected:
  using Step = std::function<void(QWidget& window)>;
  using Later = std::vector<std::pair<std::string, Step>>;

  QuestionnaireTest();
  ~QuestionnaireTest() override;

  // Opens `table` (best or vbest) into work area 1 in number order at its
  // first record, area 1 selected; exclusively as the menus open it for the
  // evaluation.
  void openTable(std::string_view table, bool exclusive = false);
  // Runs Radio or RadCheck with `step` in its page, which it then closes
  // unless the step did; the windows that open after it get the later steps.
  void runRadio(const Step& step, const Later& later = {});
  void runRadCheck(const Step& step, const Later& later = {});

  // A field of the current record of work area 1, as stored.
  static std::string stored(std::string_view field);
  // The lines of the last job of the line printer, one a row from row 0.
  std::vector<std::string> printedRows() const;
  // `length` characters printed at a row from a column on, blanks where nothing was.
  std::string printedAt(int row, int column, std::size_t length) const;

  std::shared_ptr<rt::printer::RecordingPrinter> recorder_ = std::make_shared<rt::printer::RecordingPrinter>();

 private:
  void run(const char* window, const std::function<void()>& routine, const Step& step, const Later& later);

  rt::printer::PrintersScope printers_{recorder_};
};

}  // namespace questionnaire::testing

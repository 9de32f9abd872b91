#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "caseform/caseform_testing.h"
#include "rt/gui/gui_testing.h"
#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"

namespace caseops::testing {

// What a test does in a window of a script.
using Step = std::function<void(QWidget& window)>;

// The case operations over a new installation, registered by name, with the
// case form's doubles of SatzGet and Trckng; the case table set is opened by
// the test once its records are in.
class CaseOpsTest : public caseform::testing::CaseFormTest {
 protected:
  using Script = rt::gui::testing::DialogScript;

  CaseOpsTest();

  // From here on the recorder itself records every save, on workstation 14
  // of site 14, in place of the case form's double.
  static void useRecorder();

  // runForm, the end question that closing the form asks answered No.
  void leaveForm(const Step& step, std::vector<std::pair<std::string, Step>> later = {});

  // The case numbers of the records of a table of the data directory that
  // are not deleted, in record order.
  std::vector<int> numbers(std::string_view table);

  // Steps for the windows of a script.
  // The prompt box: the text typed after what it offers, then Enter.
  static Step answer(std::string typed);
  static Step press(int key);
  static Step click(const char* button);
  using CaseFormTest::click;
  // Keeps the window's title, then runs `step`.
  static Step titled(std::vector<std::string>& titles, Step step);
};

// The text-mode lists: the output choice answered by a key ("1" view, "2"
// print, Esc leaves), a line printer on LPT1 that records what it is sent.
class ListTest : public CaseOpsTest {
 protected:
  ListTest();

  using Lines = std::vector<std::string>;
  // The printed sheets, each as its lines.
  std::vector<Lines> sheets() const;

  std::shared_ptr<rt::printer::RecordingPrinter> recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
  rt::printer::PrintersScope printers_{recorder_};
};

}  // namespace caseops::testing

#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "caseform/caseform_testing.h"
#include "rt/gui/gui_testing.h"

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

  // runForm, the end question that closing the form asks answered No.
  void leaveForm(const Step& step, std::vector<std::pair<std::string, Step>> later = {});

  // The case numbers of the records of a table of the data directory that
  // are not deleted, in record order.
  std::vector<int> numbers(std::string_view table);
  // Whether a file of the data directory begins with the prefix (any case).
  bool anyFile(std::string_view prefix);

  // Steps for the windows of a script.
  // The prompt box: the text typed after what it offers, then Enter.
  static Step answer(std::string typed);
  static Step press(int key);
  static Step click(const char* button);
  using CaseFormTest::click;
  // Keeps the window's title, then runs `step`.
  static Step titled(std::vector<std::string>& titles, Step step);
};

}  // namespace caseops::testing

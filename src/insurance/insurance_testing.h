#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/gui/gui_testing.h"
#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"
#include "tables/tables_testing.h"

namespace rt::gui {
class EditPanel;
}

namespace insurance {

class ClaimsDialog;

namespace testing {

// A new installation on workstation 14 ("anna" on "PC-ANNA"), an 800 x 600
// desktop, the DM leading at a factor of 2, the recording printer on "LPT1"
// of the kind "HP", the case 4711 (Anna Meyer, died of "Herzversagen";
// contact Eva Schulz) and the addresses
//   "AOK"   AOK Kestorf               group "KK"
//   "KNAPP" Knappschaft Bahn-See      group "KK", a second name line
//   "ALLI"  Allianz Leben             group "LV"
// beside the installation's empty address "LEER".
class InsuranceTest : public tables::testing::InstallationTest {
 protected:
  InsuranceTest();
  ~InsuranceTest() override;

  static void lead(bool dm, double factor = 2);
  // Insurance lines of case 4711 unless a case is given.
  void addLines(const std::vector<tables::Record>& rows, std::string_view table = "vv", bool deleted = false);
  // The case table set (or the pre-need set) open as the case form has it,
  // standing on the case.
  void openCase(int number = 4711, bool preNeed = false);

  using Step = std::function<void(ClaimsDialog&)>;
  using Later = std::vector<std::pair<std::string, std::function<void(QWidget&)>>>;
  // Runs the claims dialog of the case over no owner: `step` works in it,
  // `later` answers the windows that open after it, each by object name.
  bool claims(const Step& step, const Later& later = {}, int number = 4711);

  // The scratch lines: "case|slot|code|name1|paid DM/EUR|policy DM/EUR|paid on", trimmed.
  static std::vector<std::string> scratchRows();
  // A table of the data directory in record order, deleted records marked
  // "-": the fields named, trimmed, "|" between them.
  std::vector<std::string> rows(std::string_view table, const std::vector<std::string>& fields);
  // Records of a table, deleted ones too; 0 when it does not exist.
  int records(std::string_view table);

  // Keys into the part with the focus.
  static void press(QWidget& window, int key);
  // A field of a dialog's edit panel takes the text, as typed over what it held.
  template <class Dialog>
  static void retype(Dialog& dialog, const char* field, std::string_view text) {
    retypeIn(dialog.edit(), field, text);
  }
  template <class Dialog>
  static std::string typed(Dialog& dialog, const char* field) {
    return typedIn(dialog.edit(), field);
  }
  static void retypeIn(rt::gui::EditPanel& panel, const char* field, std::string_view text);
  static std::string typedIn(rt::gui::EditPanel& panel, const char* field);
  static void goToLine(ClaimsDialog& dialog, int record);
  // A step that clicks a button of a message box ("yes", "no", "cancel",
  // "ok") once it is read, keeping what the box said in `said` when given.
  // The keys typed after it come after that pause, as a clerk's must after a
  // box that came on its own.
  static std::function<void(QWidget&)> choosing(const char* button, std::vector<std::string>* said = nullptr);
  static std::function<void(QWidget&)> pressing(int key);
  // The text of a message box or message window, as UTF-8.
  static std::string told(QWidget& window);

  std::shared_ptr<rt::printer::RecordingPrinter> recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
  rt::printer::PrintersScope printers_{recorder_};
};

}  // namespace testing
}  // namespace insurance

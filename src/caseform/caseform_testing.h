#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"
#include "rt/db/workarea.h"
#include "tables/tables_testing.h"

namespace rt::gui {
class TextPart;
}

namespace caseform::testing {

// The case form over a new installation on an 800 x 600 desktop, its table
// set opened as the start-up opens it. SatzGet gives the values of the
// current record of its area; Trckng keeps every change it is handed, with
// the record as it was stored at that moment, and fails the test outside a
// store; the four moves stay in place.
class CaseFormTest : public tables::testing::InstallationTest {
 protected:
  static constexpr const char* kTitle = "Bestattungs-Aufnahme/Pflege-Maske -- Tiro Vorlandtke Quellbrunn";

  struct Change {
    int area = 0;
    rt::db::RecNo record = 0;
    rt::Array before;
    std::string mode;
    rt::Array after;
  };

  CaseFormTest();
  ~CaseFormTest() override;

  // Opens the case set (or the pre-need set) into work areas 1 to 6, area 1 selected.
  void openCases(bool preNeed = false);
  using Step = std::function<void(QWidget& window)>;
  // Runs best4p; `step` works in the open form, which is then closed unless
  // the step closed it; the windows that open after it get the later steps.
  void runForm(const Step& step, const std::vector<std::pair<std::string, Step>>& later = {});
  // Writes fields of the current record of work area 1.
  static void write(const tables::Record& fields);

  // Entry field `number` of a form.
  static rt::gui::TextPart& field(QWidget& form, int number);
  static QWidget& fieldWidget(QWidget& form, int number);
  // Types a text into a field that has the input focus, as the user does.
  static void typeInto(QWidget& form, int number, std::string_view text);
  static void click(QWidget& form, const char* button);
  // A field of the current record of work area 1 as a trimmed text, a date
  // as "dd.mm.yyyy" or empty, a number as Str gives it.
  static std::string stored(std::string_view field);
  // The place of a field of the case record, for record images.
  static std::size_t position(std::string_view field);
  // The last case shown as the settings table holds it.
  static std::string settingsPubAuf();

  // A stand-in for a routine of another subsystem: each call is kept in
  // `calls`, then `work` runs and gives the result (nil without it). When the
  // test ends every stand-in becomes one that does nothing.
  struct Call {
    std::string name;
    std::vector<rt::Value> arguments;
  };
  using Work = std::function<rt::Value(std::vector<rt::Value>& arguments)>;
  void fake(const std::string& name, Work work = {});
  std::vector<std::string> callNames() const;

  std::vector<Change> changes;
  std::vector<Call> calls;

 private:
  std::vector<std::string> faked_;
};

}  // namespace caseform::testing

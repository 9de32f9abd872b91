/*
 * Scripts the case form and the text-mode lists for tests and reads back what they leave behind.
 * The step makers return closures that run later, when the script hands them their window, so
 * whatever they hold by reference must still be alive then. Stored cases are read through a free
 * work area, and printed output is cut from the recorded bytes.
 */
#include "caseops/caseops_testing.h"

#include <QPushButton>
#include <algorithm>
#include <sstream>

#include "caseops/caseops.h"
#include "exchange/exchange.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/memvars.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/keys.h"

namespace caseops::testing {

using namespace rt::gui::testing;

CaseOpsTest::CaseOpsTest() { registerRoutines(); }

void CaseOpsTest::useRecorder() {
  rt::Memvars& values = rt::memvars();
  values.set("cSystem", "14");
  values.declareRunWide("cUserName", "anna");
  values.declareRunWide("cPCName", "PC-ANNA");
  exchange::registerRoutines();
}

void CaseOpsTest::leaveForm(const Step& step, std::vector<std::pair<std::string, Step>> later) {
  // Goes last because the form closes after the step; a message box raised earlier needs its own
  // entry in `later`.
  later.emplace_back("messageBox", click("no"));
  runForm(step, later);
}

std::vector<int> CaseOpsTest::numbers(std::string_view table) {
  std::vector<int> found;
  const bool hidden = rt::db::deletedHidden();
  // The setting is shared with the code under test, so the previous value is put back below;
  // EXPECT_TRUE does not return early and cannot skip that.
  rt::db::setDeletedHidden(true);
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions options;
  options.alias = "ZAEHLEN";
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table), options));
  for (area.goTop(); !area.eof(); area.skip()) found.push_back(static_cast<int>(area.get("AUFTRNR").num()));
  area.close();
  rt::db::setDeletedHidden(hidden);
  return found;
}

CaseOpsTest::Step CaseOpsTest::answer(std::string typed) {
  return [typed](QWidget& window) {
    type(window, typed);
    rt::gui::testing::press(window, rt::gui::kEnter);
  };
}

CaseOpsTest::Step CaseOpsTest::press(int key) {
  return [key](QWidget& window) { rt::gui::testing::press(window, key); };
}

CaseOpsTest::Step CaseOpsTest::click(const char* button) {
  return [button](QWidget& window) {
    auto* part = find<QPushButton>(window, button);
    // ASSERT_NE returns from the lambda, so a missing button is never dereferenced.
    ASSERT_NE(part, nullptr) << "no button " << button;
    rt::gui::testing::click(*part);
  };
}

CaseOpsTest::Step CaseOpsTest::titled(std::vector<std::string>& titles, Step step) {
  return [&titles, step](QWidget& window) {
    titles.push_back(window.windowTitle().toStdString());
    step(window);
  };
}

ListTest::ListTest() {
  rt::Memvars& values = rt::memvars();
  values.set("cLPT", "LPT1");
  values.set("cDrucker", "HP");
  rt::expr::routines().add("AdMenu", [](std::vector<rt::Value>&) -> rt::Value {
    const int key = rt::console::console().readKey();
    return key == rt::console::key::Esc ? std::string("0") : std::string(1, static_cast<char>(key));
  });
}

std::vector<ListTest::Lines> ListTest::sheets() const {
  std::vector<Lines> pages;
  std::istringstream bytes(recorder_->lineBytes());
  for (std::string sheet; std::getline(bytes, sheet, '\f');) {
    Lines lines;
    // With <=, a sheet ending in a line break yields a last empty line: "A\r\n" gives "A" and "",
    // while "A\r\nB" gives just "A" and "B".
    for (std::size_t start = 0; start <= sheet.size();) {
      const std::size_t end = std::min(sheet.find("\r\n", start), sheet.size());
      lines.push_back(sheet.substr(start, end - start));
      start = end + 2;
    }
    pages.push_back(lines);
  }
  return pages;
}

}  // namespace caseops::testing

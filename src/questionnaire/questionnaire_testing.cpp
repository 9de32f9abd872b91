/*
 * Supports the questionnaire's tests from both ends: it builds answers, drives the pages by widget
 * name and reads back what was stored or printed. A test opens its table first, then runs a
 * routine through run(), which scripts the window before calling the routine, since the script has
 * to be in place when the window opens. Printed output comes from the recorder's last job, rebuilt
 * into rows of characters.
 */
#include "questionnaire/questionnaire_testing.h"

#include <QAbstractButton>

#include "print/print_state.h"
#include "questionnaire/questionnaire.h"
#include "rt/db/workareas.h"
#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "tables/catalogue.h"
#include "tables/opener.h"

namespace questionnaire::testing {

Answers answers(std::string_view digits, double nAnf, double nEnd, rt::Date dDat, std::string_view cSonst2a,
                std::string_view cSonst2b, std::string_view cSonst3) {
  Answers given;
  int* const groups[] = {&given.nG1a, &given.nG1b, &given.nG2, &given.nG3, &given.nG4, &given.nG5, &given.nG6};
  // A digit's position picks the group and its value the answer: "0351244" gives nG1a 0, nG1b 3,
  // nG2 5, nG3 1 and so on. A shorter string leaves the remaining groups as Answers initialises
  // them; digits past the seventh are ignored.
  for (std::size_t i = 0; i < std::size(groups) && i < digits.size(); ++i) *groups[i] = digits[i] - '0';
  given.nAnf = nAnf;
  given.nEnd = nEnd;
  given.dDat = dDat;
  given.cSonst2a = cSonst2a;
  given.cSonst2b = cSonst2b;
  given.cSonst3 = cSonst3;
  return given;
}

QuestionnaireTest::QuestionnaireTest() {
  rt::gui::testing::application();
  rt::gui::setDesktopSize({800, 600});
}

// Printer state and desktop size outlive the fixture object, so both are reset here, even after a
// test that stopped early.
QuestionnaireTest::~QuestionnaireTest() {
  print::Drucker_aus();
  rt::gui::clearDesktopSize();
}

void QuestionnaireTest::openTable(std::string_view table, bool exclusive) {
  rt::db::select(1);
  rt::db::WorkArea& area = rt::db::current();
  rt::db::OpenOptions options;
  options.exclusive = exclusive;
  ASSERT_TRUE(area.use("C:\\QIRA\\" + std::string(table), options));
  // The table's first listed index sets the order, so goTop must follow it to land on the first
  // record in that order.
  area.openIndex(tables::indexName(tables::table(table).indexes.front().file));
  area.goTop();
}

void QuestionnaireTest::run(const char* window, const std::function<void()>& routine, const Step& step,
                            const Later& later) {
  rt::gui::testing::DialogScript script;
  script.then(window, [step](QWidget& page) {
    step(page);
    // A step may have ended the dialog itself; only one still running is closed here.
    if (auto* dialog = qobject_cast<rt::gui::Dialog*>(&page); dialog != nullptr && dialog->isRunning())
      dialog->postClose();
  });
  for (const auto& [name, laterStep] : later) script.then(name, laterStep);
  routine();
  // Fails the test when a scripted window did not turn up, which would otherwise leave its step
  // silently unexecuted.
  EXPECT_TRUE(script.done());
}

void QuestionnaireTest::runRadio(const Step& step, const Later& later) { run("questionnairePage", Radio, step, later); }

void QuestionnaireTest::runRadCheck(const Step& step, const Later& later) {
  run("evaluationPage", RadCheck, step, later);
}

std::string QuestionnaireTest::stored(std::string_view field) { return rt::db::area(1).get(field).text(); }

void choose(QWidget& page, const char* button) {
  auto* part = rt::gui::testing::find<QAbstractButton>(page, button);
  ASSERT_NE(part, nullptr) << button;
  rt::gui::testing::click(*part);
}

void typeInto(QWidget& page, const char* entry, std::string_view text) {
  auto* field = rt::gui::testing::find<rt::gui::EntryField>(page, entry);
  ASSERT_NE(field, nullptr) << entry;
  field->setFocus();
  // With everything selected, one backspace empties the entry, so the typed text replaces the old
  // one instead of joining it.
  field->selectAll();
  rt::gui::testing::press(page, rt::gui::kBackspace);
  rt::gui::testing::type(page, text);
}

std::string shown(QWidget& page, const char* entry) {
  auto* field = rt::gui::testing::find<rt::gui::EntryField>(page, entry);
  // ASSERT_NE needs a function returning void, so this records the failure and goes on; hence the
  // null check below.
  EXPECT_NE(field, nullptr) << entry;
  return field != nullptr ? field->editBuffer() : std::string();
}

// As on paper: a carriage return goes back to the line's start, and a blank
// printed over a character leaves it.
std::vector<std::string> QuestionnaireTest::printedRows() const {
  std::vector<std::string> rows(1);
  if (recorder_->jobs().empty()) return rows;
  std::size_t column = 0;
  for (char c : recorder_->jobs().back().bytes) {
    std::string& line = rows.back();
    if (c == '\n') {
      rows.emplace_back();
      column = 0;
    } else if (c == '\r') {
      column = 0;
    } else if (c != '\f') {
      // The column never passes the line's end, so a character either extends the line or
      // overprints one already there. For example "ab", a carriage return and " c" give "ac": the
      // blank keeps the a, the c replaces the b.
      if (column == line.size())
        line += c;
      else if (c != ' ')
        line[column] = c;
      ++column;
    }
  }
  return rows;
}

std::string QuestionnaireTest::printedAt(int row, int column, std::size_t length) const {
  const std::vector<std::string> rows = printedRows();
  if (row >= static_cast<int>(rows.size())) return {};
  std::string line = rows[static_cast<std::size_t>(row)];
  // Pads a short line and cuts a long one, so the result has exactly `length` characters.
  line.resize(static_cast<std::size_t>(column) + length, ' ');
  return line.substr(static_cast<std::size_t>(column));
}

}  // namespace questionnaire::testing

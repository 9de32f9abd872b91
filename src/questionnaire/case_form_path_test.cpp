/*
 * Runs the questionnaire from the case form to the evaluation and checks that what is typed ends
 * up stored and counted, and in the first test printed. Each test lets a dialog script answer the
 * page, looks at the stored record and its locks, and then has countedOrders() reopen the table
 * and count through the evaluation page. That last step closes the open tables, so checks on the
 * form's own areas have to come before it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "caseform/caseform_testing.h"
#include "caseops/caseops.h"
#include "questionnaire/questionnaire.h"
#include "questionnaire/questionnaire_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"

namespace questionnaire {
namespace {

using rt::Value;
using rt::gui::testing::find;
using rt::gui::testing::press;

// The questionnaire as the case form opens it, by its name.
class CaseFormPath : public caseform::testing::CaseFormTest {
 protected:
  CaseFormPath() {
    // The form calls the questionnaire by name, so the routines are registered before it opens.
    registerRoutines();
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}}});
    openCases();
  }

  // Chooses "Vorvertrag", types a talk from 9.30, prints and closes.
  static void answer(QWidget& page) {
    testing::choose(page, "nG2_2");
    testing::typeInto(page, "nAnf", "9,30");
    press(page, rt::gui::alt('D'));
    press(page, rt::gui::kEsc);
  }

  // The count of "Vorvertrag" on the evaluation page, over the table opened
  // as the menus open it.
  std::string countedOrders() {
    // The form's tables are closed first, so the exclusive opening does not meet them and the
    // count reads what was stored.
    rt::db::closeAll();
    rt::db::select(1);
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    EXPECT_TRUE(rt::db::current().use("C:\\QIRA\\best", exclusive));
    std::string counted;
    rt::gui::testing::DialogScript script;
    script
        .then("evaluationPage",
              [](QWidget& page) {
                testing::choose(page, "nG2_2");
                // An empty first date lies before every other, so a talk without a date is counted
                // too; the opening value 01.01.2001 would shut it out.
                testing::typeInto(page, "dDat1", "");
                press(page, rt::gui::alt('Z'));
                // Alt+Z only posts the button's activation; it must run here, before Esc closes
                // the page.
                QCoreApplication::sendPostedEvents();
                press(page, rt::gui::kEsc);
              })
        .then("countWindow", [&counted](QWidget& window) {
          counted = rt::trim(find<rt::gui::EntryField>(window, "nCount")->editBuffer());
          press(window, rt::gui::kEnter);
        });
    RadCheck();
    EXPECT_TRUE(script.done());
    return counted;
  }

  // Declared before printers_, whose initialiser reads it.
  std::shared_ptr<rt::printer::RecordingPrinter> recorder_ = std::make_shared<rt::printer::RecordingPrinter>();
  rt::printer::PrintersScope printers_{recorder_};
};

TEST_F(CaseFormPath, AltRStoresTheAnswersWithTheCaseAndTheEvaluationCountsThem) {
  runForm(
      [](QWidget& form) {
        fieldWidget(form, 6).setFocus();
        press(form, rt::gui::alt('R'));
        QCoreApplication::sendPostedEvents();
      },
      {{"questionnairePage", answer}});
  ASSERT_FALSE(changes.empty());
  // Thirteen characters cover the "~", the seven answers and the start time; nG2 = 2 is the third
  // digit.
  EXPECT_EQ(changes[0].after.at(position("SONST1")).text().substr(0, 13), "~0020000 9.30");
  EXPECT_EQ(stored("SONST1").substr(0, 13), "~0020000 9.30");
  EXPECT_FALSE(rt::db::area(1).isLocked(1));
  EXPECT_NE(recorder_->lineBytes().find("von:  9.30"), std::string::npos) << "Alt+D prints the sheet";
  EXPECT_NE(recorder_->lineBytes().find("Nr.:   4711"), std::string::npos);
  EXPECT_EQ(countedOrders(), "1");
}

TEST_F(CaseFormPath, ANewCaseIsQuestionedThenCommittedAndReleased) {
  // Leads the call by name to the real routine, passing on the second argument and fixing the
  // other values here.
  fake("NeuVB", [](std::vector<Value>& arguments) { return caseops::NeuVB(nullptr, arguments.at(1), 350, 250); });
  runForm([](QWidget& form) { click(form, "newCase"); }, {{"modalDialog",
                                                           [](QWidget& prompt) {
                                                             rt::gui::testing::type(prompt, "4712");
                                                             press(prompt, rt::gui::kEnter);
                                                           }},
                                                          {"questionnairePage", answer}});
  EXPECT_EQ(rt::db::area(1).get("AUFTRNR").num(), 4712);
  EXPECT_EQ(stored("SONST1").substr(0, 13), "~0020000 9.30");
  EXPECT_TRUE(rt::db::area(1).lockedRecords().empty());
  EXPECT_EQ(countedOrders(), "1");
}

}  // namespace
}  // namespace questionnaire

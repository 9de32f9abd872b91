/*
 * Drives the modal value form with scripted keys and checks what it shows and hands back. Each
 * test queues its steps in a DialogScript before it calls ModaldialogA, because that call returns
 * only once the form is closed and the steps run inside it. Layout and focus are therefore read
 * within a step, while the window exists, and the copied values and dates after the return.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_testing.h"
#include "rt/core/codepage.h"
#include "rt/gui/gui.h"
#include "rt/os/whole_file.h"

namespace dialogs {
namespace {

using namespace rt::gui::testing;
using namespace rt::literals;

class ValueFormTest : public testing::DialogTest {
 protected:
  // Places count from 1 and values_ from 0, so field1 edits values_[0]. The dates are field8 to
  // field10 however few captions there are; a place without a row gives nullptr.
  static QLineEdit* field(QWidget& window, int place) {
    return find<QLineEdit>(window, ("field" + std::to_string(place)).c_str());
  }
  // The row a part stands on, counted from the form's top as the layout does.
  static int rowOf(QWidget& window, QWidget& part) { return (window.height() - 50 - rt::gui::position(part).y) / 25; }

  rt::Array values_ = {rt::Value("j"), rt::Value("j"), rt::Value("j"), rt::Value(""),
                       rt::Value(""),  rt::Value(""),  rt::Value("")};
  QWidget owner_;
};

TEST_F(ValueFormTest, TransferFormHasNoHeaderAndNoDates) {
  std::vector<int> rows;
  int height = 0;
  DialogScript script;
  script.then("valueForm", [&](QWidget& window) {
    height = window.height();
    for (int place : {1, 2, 3}) rows.push_back(rowOf(window, *field(window, place)));
    EXPECT_EQ(field(window, 4), nullptr);
    EXPECT_EQ(field(window, 8), nullptr);
    EXPECT_EQ(find<rt::gui::Label>(window, "question")->caption(), "Daten übertragen mit j : "_cp850);
    EXPECT_EQ(rowOf(window, *find<QWidget>(window, "question")), 1);
    press(window, rt::gui::kTab);  // moves on, nothing else
    type(window, "n");
    press(window, rt::gui::kEnter);
    type(window, "n");
    press(window, rt::gui::kEnter);  // the last field answers as OK does
  });
  EXPECT_TRUE(ModaldialogA({"Bestattungsdaten", "Rechnung", "Zahlungen", "", "", "", ""},
                           "Daten übertragen mit j : "_cp850, &owner_, 300, 150, values_));
  // The height passed, 50 more and 25 for each captioned row: 150 + 50 + 3 * 25. The four empty
  // captions add nothing.
  EXPECT_EQ(height, 275);
  EXPECT_EQ(rows, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(values_[1].text(), "n");  // Tab marks the whole text
  EXPECT_EQ(values_[0].text(), "j");
  EXPECT_EQ(values_[2].text(), "n");
}

TEST_F(ValueFormTest, StatementFormWithDatesAndTheDateRule) {
  std::string date = "01.05.2025", payment = "15.05.2025", discount = "09.05.2025";
  FormDates dates{date, payment, discount};
  std::vector<int> rows;
  int height = 0;
  DialogScript script;
  script.then("valueForm", [&](QWidget& window) {
    height = window.height();
    for (int place : {1, 7, 8, 9, 10}) rows.push_back(rowOf(window, *field(window, place)));
    field(window, 8)->setFocus();
    // Without the selection the typed date would be added to the old text instead of replacing it.
    field(window, 8)->selectAll();
    type(window, "12.05.2025");
    // Leaving the field recomputes the other two while the form is still open: 12 + 14 = 26 and 12
    // + 8 = 20 May.
    press(window, rt::gui::kEnter);
    EXPECT_EQ(field(window, 9)->text(), "26.05.2025");
    EXPECT_EQ(field(window, 10)->text(), "20.05.2025");
    press(window, rt::gui::fKey(10));
  });
  std::vector<std::string> captions = {"Aufstellung", "Rechnung",  "Anschreiben",         "Ratenantrag",
                                       "Quittung",    "Vollmacht", "Briefumschlag (1/-1)"};
  EXPECT_TRUE(ModaldialogA(captions, "Ausdruck mit Konto: 1", &owner_, 300, 300, values_, &dates));
  // Only the seven captions add height; the three date rows do not.
  EXPECT_EQ(height, 300 + 50 + 7 * 25);
  // The captions fill rows 3 to 9, one lower than in the transfer form, and the dates follow in 10
  // to 12.
  EXPECT_EQ(rows, (std::vector<int>{3, 9, 10, 11, 12}));
  EXPECT_EQ(date, "12.05.2025");
  EXPECT_EQ(payment, "26.05.2025");
  EXPECT_EQ(discount, "20.05.2025");
}

// The first date is changed but left backwards. F10 still copies the fields, so the old payment
// and discount dates show that the 14 and 8 day rule did not run.
TEST_F(ValueFormTest, ShiftTabOutOfTheFirstDateKeepsTheOthers) {
  std::string date = "01.05.2025", payment = "15.05.2025", discount = "09.05.2025";
  FormDates dates{date, payment, discount};
  DialogScript script;
  script.then("valueForm", [&](QWidget& window) {
    field(window, 8)->setFocus();
    type(window, "x");
    press(window, rt::gui::shift(rt::gui::kTab));
    press(window, rt::gui::fKey(10));
  });
  EXPECT_TRUE(ModaldialogA({"Aufstellung"}, "Ausdruck mit Konto: 1", &owner_, 300, 300, values_, &dates));
  EXPECT_EQ(payment, "15.05.2025");
  EXPECT_EQ(discount, "09.05.2025");
}

// Esc leaves the statement print without its answers: nothing is printed.
TEST_F(ValueFormTest, OkAndF10CopyAndCloseEscAndTheCloseBoxCopyNothing) {
  struct Case {
    const char* name;
    std::function<void(QWidget&)> leave;
    // Both the expected return value and whether the edits reach the caller's values and dates.
    bool copies;
  };
  const Case cases[] = {
      {"OK", [](QWidget& window) { click(*find<QPushButton>(window, "ok")); }, true},
      {"F10", [](QWidget& window) { press(window, rt::gui::fKey(10)); }, true},
      {"Esc", [](QWidget& window) { press(window, rt::gui::kEsc); }, false},
      {"close box", [](QWidget& window) { window.close(); }, false},
  };
  for (const Case& c : cases) {
    std::string date = "01.05.2025", payment = "15.05.2025", discount = "09.05.2025";
    FormDates dates{date, payment, discount};
    // The OK and F10 rounds write "2" into the fixture's array; without this reset the Esc round
    // would start from "2" and fail its check for "1".
    values_[0] = rt::Value("1");
    DialogScript script;
    script.then("valueForm", [&](QWidget& window) {
      field(window, 1)->setText("2");
      field(window, 8)->setText("02.05.2025");
      c.leave(window);
    });
    EXPECT_EQ(
        ModaldialogA({"Aufstellung", "", "Anschreiben"}, "Ausdruck mit Konto: 1", &owner_, 300, 300, values_, &dates),
        c.copies)
        << c.name;
    // Shows that the edits were really made, so an unchanged value after Esc means they were
    // dropped.
    EXPECT_TRUE(script.done()) << c.name;
    EXPECT_EQ(values_[0].text(), c.copies ? "2" : "1") << c.name;
    EXPECT_EQ(date, c.copies ? "02.05.2025" : "01.05.2025") << c.name;
    EXPECT_EQ(values_[1].text(), "j");  // no row: as passed
  }
}

TEST_F(ValueFormTest, EnterAndArrowsMoveLikeTab) {
  std::vector<QWidget*> focus;
  DialogScript script;
  script.then("valueForm", [&](QWidget& window) {
    press(window, rt::gui::kEnter);
    QApplication::processEvents();
    focus.push_back(window.focusWidget());
    press(window, rt::gui::kDown);
    QApplication::processEvents();
    focus.push_back(window.focusWidget());
    press(window, rt::gui::kUp);
    QApplication::processEvents();
    focus.push_back(window.focusWidget());
    // From field 1, Enter goes to 2, Down to 3 and Up back to 2. The fields are looked up in the
    // open window, so the comparison has to come before Esc.
    EXPECT_EQ(focus, (std::vector<QWidget*>{field(window, 2), field(window, 3), field(window, 2)}));
    press(window, rt::gui::kEsc);
  });
  EXPECT_FALSE(ModaldialogA({"a", "b", "c"}, "Ausdruck mit Konto: 1", &owner_, 300, 300, values_));
}

// The print options' help at 1024 x 768: taller than the form that opens it,
// it stands on the desktop with its OK in sight, its text scrolls, and the
// field that had the keyboard has it again afterwards.
TEST_F(ValueFormTest, TheHelpBoxFitsTheDesktopAndGivesTheKeyboardBack) {
  rt::gui::setDesktopSize({1024, 768});
  std::string help;
  for (int line = 1; line <= 80; ++line) help += "Hinweis " + std::to_string(line) + "\r\n";
  ASSERT_TRUE(rt::os::writeWholeFile("C:\\QIRA\\f1_ModA.dbf", help));
  const QRect desktop(0, 0, 1024, 768);
  QRect helpBox, okButton;
  int scrollRange = 0;
  DialogScript script;
  script
      .then("valueForm",
            [&](QWidget& window) {
              press(window, rt::gui::kEnter);
              press(window, rt::gui::fKey(1));
              // Typed after the help has closed and without naming a window, so it reaches field
              // 2, where Enter had moved, only if the focus came back. The check of values_[1]
              // relies on this.
              typeAtKeyboard("n");
              press(window, rt::gui::fKey(10));
            })
      .then("modalDialog", [&](QWidget& window) {
        // geometry() leaves out the window frame, so the top is raised to let the desktop check
        // cover the title bar too.
        helpBox = window.geometry().adjusted(0, -rt::gui::kTitleBarRoom, 0, 0);
        QWidget* ok = find<QWidget>(window, "ok");
        // A child's own position is relative to its parent; the check needs desktop coordinates.
        okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        scrollRange = find<QPlainTextEdit>(window, "editor")->verticalScrollBar()->maximum();
        press(window, rt::gui::kEsc);
      });
  const rt::gui::Scale scale = rt::gui::Scale::widthOnly();
  EXPECT_TRUE(ModaldialogA({"a", "b", "c"}, "Ausdruck mit Konto: 1", &owner_, scale.x(300), scale.x(300), values_));
  EXPECT_TRUE(desktop.contains(helpBox)) << helpBox.y() << "+" << helpBox.height();
  EXPECT_TRUE(desktop.contains(okButton));
  EXPECT_GT(scrollRange, 0);
  EXPECT_EQ(values_[1].text(), "n");
}

}  // namespace
}  // namespace dialogs

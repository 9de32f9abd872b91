#include "rt/gui/message_box.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "rt/core/codepage.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"

namespace rt::gui {
namespace {

using namespace rt::literals;
using testing::DialogScript;
using testing::find;
using testing::press;

class MessageBoxTest : public testing::GuiTest {};

TEST_F(MessageBoxTest, AYesNoQuestionWaitsForOneOfItsAnswers) {
  DialogScript script;
  script.then("messageBox", [](QWidget& window) {
    auto& box = static_cast<QMessageBox&>(window);
    EXPECT_EQ(box.windowTitle(), "Datensatz ist schon gesperrt");
    EXPECT_EQ(box.text(), "Weitermachen?");
    EXPECT_EQ(box.icon(), QMessageBox::Question);
    press(window, kEsc);
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(box.defaultButton(), find<QPushButton>(window, "yes"));
    press(window, kEnter);
  });
  EXPECT_EQ(messageBox(nullptr, "Weitermachen?", "Datensatz ist schon gesperrt", Buttons::YesNo, Icon::Question),
            Answer::Yes);
}

TEST_F(MessageBoxTest, TheDefaultButtonTakesEnter) {
  DialogScript script;
  script.then("messageBox", [](QWidget& window) {
    EXPECT_EQ(find<QLabel>(window, "qt_msgbox_label")->text(), "Fehlerart: x\nin Operation: y");
    press(window, kEnter);
  });
  EXPECT_EQ(messageBox(nullptr, "Fehlerart: x\r\nin Operation: y", "Ein Fehler ist aufgetreten!", Buttons::YesNo,
                       Icon::Critical, Answer::No),
            Answer::No);
}

TEST_F(MessageBoxTest, AnswersByButtonAndByEsc) {
  struct Case {
    Buttons buttons;
    const char* press;  // a button's object name, or "" for Esc
    Answer answer;
  };
  const Case cases[] = {
      {Buttons::YesNoCancel, "no", Answer::No},
      {Buttons::YesNoCancel, "", Answer::Cancel},
      {Buttons::OkCancel, "ok", Answer::Ok},
      {Buttons::OkCancel, "", Answer::Cancel},
      {Buttons::Ok, "", Answer::Ok},
      {Buttons::YesNo, "no", Answer::No},
  };
  for (const Case& c : cases) {
    DialogScript script;
    script.then("messageBox", [&](QWidget& window) {
      if (*c.press == '\0')
        press(window, kEsc);
      else
        testing::click(*find<QPushButton>(window, c.press));
    });
    EXPECT_EQ(messageBox(nullptr, "\x8Enderungen speichern?", "Programm RECHNUNG beenden.", c.buttons), c.answer)
        << c.press;
  }
}

TEST_F(MessageBoxTest, ButtonsAndTextsAreGerman) {
  DialogScript script;
  script.then("messageBox", [](QWidget& window) {
    EXPECT_EQ(find<QPushButton>(window, "yes")->text(), "&Ja");
    EXPECT_EQ(find<QPushButton>(window, "no")->text(), "&Nein");
    EXPECT_EQ(find<QPushButton>(window, "cancel")->text(), "Abbrechen");
    EXPECT_EQ(static_cast<QMessageBox&>(window).text(), QString::fromUtf8("Soll der Datensatz gelöscht werden?"));
    press(window, alt('N'));
  });
  EXPECT_EQ(messageBox(nullptr, "Soll der Datensatz gelöscht werden?"_cp850, "Datensatz löschen"_cp850,
                       Buttons::YesNoCancel, Icon::Question),
            Answer::No);
}

TEST_F(MessageBoxTest, AlertsWaitForOk) {
  DialogScript script;
  script.then("messageBox", [](QWidget& window) { press(window, kSpace); });
  alert(nullptr, "Fertig");
  EXPECT_TRUE(script.done());
}

}  // namespace
}  // namespace rt::gui

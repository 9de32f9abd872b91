#include "rt/gui/message_box.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <optional>
#include <string>
#include <vector>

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
    EXPECT_EQ(find<QPushButton>(window, "cancel")->text(), "&Abbrechen");
    EXPECT_EQ(static_cast<QMessageBox&>(window).text(), QString::fromUtf8("Soll der Datensatz gelöscht werden?"));
    press(window, alt('N'));
  });
  EXPECT_EQ(messageBox(nullptr, "Soll der Datensatz gelöscht werden?"_cp850, "Datensatz löschen"_cp850,
                       Buttons::YesNoCancel, Icon::Question),
            Answer::No);
}

// "Programm sofort beenden." stands bold over "Bestätigen mit J?" in the box
// itself; a title the text holds already is not said twice.
TEST_F(MessageBoxTest, TheTitleStandsOverTheTextInTheBox) {
  DialogScript script;
  script
      .then("messageBox",
            [](QWidget& window) {
              auto* heading = find<QLabel>(window, "qt_msgbox_informativelabel");
              auto* text = find<QLabel>(window, "qt_msgbox_label");
              ASSERT_NE(heading, nullptr);
              EXPECT_EQ(heading->text(), "Programm sofort beenden.");
              EXPECT_TRUE(heading->isVisible());
              EXPECT_TRUE(heading->font().bold());
              EXPECT_LT(heading->geometry().bottom(), text->geometry().top());
              EXPECT_EQ(static_cast<QMessageBox&>(window).text(), QString::fromUtf8("Bestätigen mit J?"));
              press(window, kEsc);
            })
      .then("messageBox", [](QWidget& window) {
        auto* heading = find<QLabel>(window, "qt_msgbox_informativelabel");
        EXPECT_TRUE(heading == nullptr || !heading->isVisible());
        testing::hesitate();
        press(window, kEnter);
      });
  messageBox(nullptr, "Bestätigen mit J?"_cp850, "Programm sofort beenden.", Buttons::YesNoCancel, Icon::Question);
  alert(nullptr, "Die Sicherung ist fertig.", "fertig");
}

// A path breaks nowhere, not at its hyphens either: the box grows to show it
// whole, and the line that names it.
TEST_F(MessageBoxTest, ALongPathIsShownWhole) {
  const struct {
    std::string text;
    std::string unbroken;
  } cases[] = {
      {"Nicht gedruckt: Ein Teil des Pfades ist kein "
       "Verzeichnis\n(/home/verwaltung/qira/druck/ausgaben/aufstellung.pdf)",
       "(/home/verwaltung/qira/druck/ausgaben/aufstellung.pdf)"},
      {"Nicht gedruckt: PDF-Datei kann nicht geschrieben werden (/home/buero/Ausdrucke-Celle-2024/print-0001.pdf).",
       "Nicht gedruckt: PDF-Datei kann nicht geschrieben werden (/home/buero/Ausdrucke-Celle-2024/print-0001.pdf)."},
  };
  for (const auto& c : cases) {
    DialogScript script;
    script.then("messageBox", [&](QWidget& window) {
      auto* text = find<QLabel>(window, "qt_msgbox_label");
      EXPECT_GE(text->contentsRect().width(),
                text->fontMetrics().horizontalAdvance(QString::fromStdString(c.unbroken)));
      EXPECT_LE(window.frameGeometry().right(), window.screen()->availableGeometry().right());
      press(window, kEnter);
    });
    alert(nullptr, c.text, "Drucken");
  }
}

// A box without a title is a notice: its title bar says so, not the program file's name.
TEST_F(MessageBoxTest, AlertsWaitForOk) {
  DialogScript script;
  script.then("messageBox", [](QWidget& window) {
    EXPECT_EQ(window.windowTitle(), "Hinweis");
    press(window, kSpace);
  });
  alert(nullptr, "Fertig");
  EXPECT_TRUE(script.done());
}

// A button's letter answers at once, and the Enter typed with it goes with
// the answer: it neither presses the default button while the box is still
// up nor acts on the window behind. An Enter typed a moment later acts there.
TEST_F(MessageBoxTest, AButtonsLetterAnswersAndTakesTheEnterTypedWithIt) {
  enum class EnterAt { Box, Behind, Later };
  struct Case {
    Buttons buttons;
    Answer byDefault;
    int key;
    Answer answer;
  };
  const Case cases[] = {
      {Buttons::YesNo, Answer::Yes, 'n', Answer::No},
      {Buttons::YesNo, Answer::No, 'J', Answer::Yes},
      {Buttons::YesNo, Answer::Yes, alt('N'), Answer::No},
      {Buttons::YesNoCancel, Answer::Cancel, 'j', Answer::Yes},
      {Buttons::YesNoCancel, Answer::Yes, 'a', Answer::Cancel},
      {Buttons::OkCancel, Answer::Ok, alt('A'), Answer::Cancel},
  };
  for (const Case& c : cases) {
    for (EnterAt enterAt : {EnterAt::Box, EnterAt::Behind, EnterAt::Later}) {
      SCOPED_TRACE(::testing::Message() << c.key << " Enter at " << static_cast<int>(enterAt));
      QLineEdit behind;
      int entersBehind = 0;
      QObject::connect(&behind, &QLineEdit::returnPressed, [&] { ++entersBehind; });
      behind.show();
      behind.activateWindow();
      DialogScript script;
      script.then("messageBox", [&](QWidget& window) {
        press(window, c.key);
        if (enterAt == EnterAt::Box) press(window, kEnter);
      });
      EXPECT_EQ(messageBox(&behind, "Soll der Datensatz gelöscht werden?"_cp850, "Datensatz löschen"_cp850, c.buttons,
                           Icon::Question, c.byDefault),
                c.answer);
      if (enterAt == EnterAt::Later) testing::hesitate();
      press(behind, kEnter);
      EXPECT_EQ(entersBehind, enterAt == EnterAt::Behind ? 0 : 1);
    }
  }
}

// Counts the key presses that reach a window.
struct KeysReaching : QObject {
  explicit KeysReaching(QWidget& window) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++presses;
    return false;
  }
  int presses = 0;
};

// A key held down at a box answers it once, a button's letter, Enter on the
// default button and Esc alike: its repeats, marked as such or not, reach
// nothing behind the box until it is released.
TEST_F(MessageBoxTest, AHeldKeyAnswersTheBoxOnce) {
  const struct {
    int key;
    Answer answer;
  } cases[] = {{'a', Answer::Cancel}, {kEnter, Answer::Yes}, {kEsc, Answer::Cancel}};
  for (const auto& c : cases) {
    for (const bool flagged : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.key << (flagged ? " marked repeats" : " unmarked repeats"));
      QLineEdit behind;
      behind.show();
      behind.activateWindow();
      std::optional<testing::HeldKey> held;
      DialogScript script;
      script.then("messageBox", [&](QWidget& box) {
        held.emplace(box, c.key, flagged);
        held->repeat(box, 2);
      });
      EXPECT_EQ(messageBox(&behind, "Soll der Datensatz gelöscht werden?"_cp850, "Datensatz löschen"_cp850,
                           Buttons::YesNoCancel, Icon::Question),
                c.answer);
      const KeysReaching reaching(behind);
      held->repeat(behind, 10);
      held.reset();
      EXPECT_EQ(reaching.presses, 0);
      testing::hesitate();
      testing::press(behind, 'a');
      EXPECT_EQ(behind.text(), "a") << "a key pressed again types";
    }
  }
}

// Nor does a repeat answer a box that came while the key was down, such as
// the question its press asked, nor reach the window behind once the box is
// answered.
TEST_F(MessageBoxTest, NoRepeatAnswersABox) {
  for (const int key : {kEnter, kEsc, int{'x'}}) {
    SCOPED_TRACE(key);
    QLineEdit behind;
    behind.show();
    behind.activateWindow();
    testing::HeldKey held(behind, key);
    DialogScript script;
    script.then("messageBox", [&](QWidget& box) {
      held.repeat(box, 5);
      EXPECT_TRUE(box.isVisible());
      press(box, 'n');
    });
    EXPECT_EQ(messageBox(&behind, "Programm beenden?", "Ende", Buttons::YesNoCancel, Icon::Question), Answer::No);
    const KeysReaching reaching(behind);
    held.repeat(behind, 5);
    EXPECT_EQ(reaching.presses, 0);
  }
}

// A key pressed again is a press, however soon, also where the release of its
// first press reached no window (the platform sent it to the window behind
// before the next box had the keyboard): the second of two boxes takes it.
TEST_F(MessageBoxTest, AKeyPressedAgainAnswersTheNextBoxThoughItsReleaseWasLost) {
  const struct {
    int key;
    Answer answer;
  } cases[] = {{kEnter, Answer::Ok}, {'a', Answer::Cancel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    DialogScript script;
    script.then("messageBox", [&](QWidget& box) { testing::pressReleaseLost(box, c.key); })
        .then("messageBox", [&](QWidget& box) { press(box, c.key); });
    EXPECT_EQ(messageBox(nullptr, "Wollen Sie diesen Auftrag übertragen?"_cp850, "Übertragen"_cp850, Buttons::OkCancel),
              c.answer);
    EXPECT_EQ(messageBox(nullptr, "Auch mit Rechnung und Zahlungen?", "Übertragen"_cp850, Buttons::OkCancel), c.answer);
    EXPECT_TRUE(script.done());
  }
}

// The last warning before a step that cannot be undone takes no confirming
// key pressed within a second after it came, not even the second press of the
// Enter that answered the question before: it stays, and a key pressed a
// second later answers it. A key that calls the step off acts at once.
TEST_F(MessageBoxTest, ALastWarningIsReadBeforeItIsConfirmedAndCalledOffAtOnce) {
  const struct {
    const char* name;
    std::vector<int> soon;
    Answer answer;  // Ok: the box stood, and a later Enter confirmed it
  } cases[] = {
      {"Enter", {kEnter}, Answer::Ok},
      {"Space on OK", {' '}, Answer::Ok},
      {"Esc", {kEsc}, Answer::Cancel},
      {"Abbrechen's letter", {'a'}, Answer::Cancel},
      {"Enter, then Esc", {kEnter, kEsc}, Answer::Cancel},
      {"Tab to Abbrechen, then Enter", {kTab, kEnter}, Answer::Cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::hesitate();
    DialogScript script;
    script.then("messageBox", [](QWidget& box) { press(box, kEnter); }).then("messageBox", [&](QWidget& box) {
      for (const int key : c.soon) press(box, key);
      if (c.answer == Answer::Cancel) return;
      EXPECT_TRUE(box.isVisible());
      testing::hesitate();
      press(box, kEnter);
    });
    EXPECT_EQ(messageBox(nullptr, "Wirklich in allen Filialen löschen?"_cp850, "Fernlöschen"_cp850, Buttons::OkCancel),
              Answer::Ok);
    EXPECT_EQ(lastWarning(nullptr, "Wirklich als gelöscht markieren?"_cp850, "Zur Sicherheit nochmal bestätigen:"_cp850,
                          Buttons::OkCancel),
              c.answer);
    EXPECT_TRUE(script.done());
  }
}

// The clerk types on in the motion that brought a box: a box that came on
// its own (a notice, a clash) takes none of those keys, the letter, Enter and
// Esc among them, nor does the field behind it; the first key after a pause
// answers it. A question the clerk asked for takes the answer typed with the
// key that asked it.
TEST_F(MessageBoxTest, ABoxThatCameOnItsOwnTakesNoKeyOfTheTypingUnderWay) {
  const struct {
    const char* name;
    Buttons buttons;
    Coming coming;
    Answer answer;  // to "n", Enter, Esc typed on past it; Ok: the box stood
  } cases[] = {
      {"notice", Buttons::Ok, Coming::Asked, Answer::Ok},
      {"clash", Buttons::YesNo, Coming::OnItsOwn, Answer::Yes},
      {"question asked", Buttons::YesNo, Coming::Asked, Answer::No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit behind;
    behind.show();
    behind.activateWindow();
    bool stood = false;
    DialogScript script;
    script.then("messageBox", [&](QWidget& box) {
      press(box, {'n', kEnter, kEsc});
      if (!box.isVisible()) return;
      stood = true;
      testing::hesitate();
      press(box, c.buttons == Buttons::Ok ? kEnter : 'j');
    });
    press(behind, 'x');
    const Answer answered = messageBox(&behind, "Beruf: \"Weber\" an anderer Station", "A C H T U N G !", c.buttons,
                                       Icon::Question, std::nullopt, c.coming);
    EXPECT_EQ(answered, c.answer);
    EXPECT_EQ(stood, c.answer != Answer::No);
    EXPECT_EQ(behind.text(), "x");
  }
}

}  // namespace
}  // namespace rt::gui

#include "rt/gui/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/gui/choice_buttons.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/list_box.h"
#include "rt/gui/message_box.h"
#include "rt/gui/part.h"
#include "rt/gui/push_button.h"

namespace rt::gui {
namespace {

using namespace rt::literals;
using testing::DialogScript;
using testing::find;
using testing::press;

class DialogTest : public testing::GuiTest {};

// A dialog as the system builds one: a caption and its key field, a list, a
// check box, two buttons with mnemonics; `log` records what the loop and the
// actions saw.
struct Sample {
  explicit Sample(std::vector<std::string>& log, QWidget* owner = nullptr) : dialog(owner, {10, 30}, {400, 300}) {
    dialog.setObjectName("sample");
    dialog.setTitle("Muster");
    new Label(&dialog, {10, 250}, {120, 25}, "~Formular-Name:", Qt::AlignRight | Qt::AlignVCenter);
    key = new EntryField(&dialog, {140, 250}, {80, 25}, 6);
    key->setObjectName("key");
    list = new ListBox(&dialog, {10, 100}, {200, 140});
    list->setObjectName("list");
    list->setItems({"eins", "zwei", "drei"});
    check = new CheckBox(&dialog, {220, 100}, {120, 25}, "~Aktiv");
    form = new PushButton(&dialog, {220, 20}, {60, 25}, "~Form");
    form->setObjectName("form");
    form->setAction([&log] { log.push_back("Form"); });
    save = new PushButton(&dialog, {300, 20}, {60, 25}, "~Speichern");
    save->setObjectName("save");
    save->setAction([&log] { log.push_back("Speichern"); });
    dialog.setEventHandler([&log](const Event& event) {
      std::string target = event.target->objectName().toStdString();
      if (event.code == Event::kKeyboard) log.push_back("key " + std::to_string(event.key) + " " + target);
      if (event.code == Event::kActivation) log.push_back("activation " + target);
      if (event.code == Event::kClose) log.push_back("close");
      if (event.code == Event::kClick) log.push_back("click " + target);
      if (event.code == Event::kDoubleClick) log.push_back("double click " + target);
      if (event.code >= Event::kUser) log.push_back("user " + std::to_string(event.code - Event::kUser) + " " + target);
    });
    dialog.bindKey(kEsc, [this](const Event&) { dialog.postClose(); });
    key->setFocus();
  }

  Dialog dialog;
  EntryField* key;
  ListBox* list;
  CheckBox* check;
  PushButton* form;
  PushButton* save;
};

TEST_F(DialogTest, KeysReachTheLoopFirstAndEscClosesOnlyThroughTheKeyTable) {
  std::vector<std::string> log;
  Sample sample(log);
  DialogScript script;
  script.then("sample", [](QWidget& window) {
    testing::type(window, "12");
    press(window, {kEnter, kTab, kEsc});
  });
  sample.dialog.run();
  EXPECT_TRUE(script.done());
  // Enter went on from the key field to the list, Tab on to the check box, which is no part of its own.
  EXPECT_EQ(log,
            (std::vector<std::string>{"key 49 key", "key 50 key", "key 13 key", "key 9 list", "key 27 ", "close"}));
  EXPECT_EQ(sample.key->editBuffer(), "12");
  EXPECT_FALSE(sample.dialog.isVisible());
}

TEST_F(DialogTest, EscWithoutAKeyTableEntryLeavesTheDialogOpen) {
  std::vector<std::string> log;
  Sample sample(log);
  sample.dialog.setEventHandler([&](const Event& event) {
    if (event.isKey(kEsc)) log.push_back("Esc");
    if (event.isKey(fKey(10))) sample.dialog.endLoop();
  });
  DialogScript script;
  script.then("sample", [&](QWidget& window) {
    press(window, kEsc);
    EXPECT_TRUE(sample.dialog.isVisible());
    press(window, fKey(10));
  });
  Dialog& dialog = sample.dialog;
  dialog.bindKey(kEsc, [](const Event&) {});
  dialog.run();
  EXPECT_EQ(log, std::vector<std::string>{"Esc"});
}

// A key the key table acted on is the dialog's: dropped or not, it is not
// typed into the field as well; the dialog's own moves still follow it.
TEST_F(DialogTest, AKeyTheKeyTableActedOnIsNotTypedIntoTheField) {
  std::vector<std::string> log;
  Sample sample(log);
  for (int code : {int('x'), int('y'), shift(kDelete), kEnter})
    sample.dialog.bindKey(code, [&sample, code](const Event&) {
      if (code == 'x') sample.dialog.dropKey();
    });
  QWidget* focusAfter = nullptr;
  DialogScript script;
  script.then("sample", [&](QWidget& window) {
    testing::type(window, "axyb");
    sample.key->selectAll();
    press(window, {shift(kDelete), kEnter});
    focusAfter = window.focusWidget();
    press(window, kEsc);
  });
  sample.dialog.run();
  EXPECT_EQ(sample.key->editBuffer(), "ab");
  EXPECT_EQ(focusAfter, sample.list);
}

// A key on which the program put the focus into a field, by the key table or
// the event handler, ends there: the field entered keeps its marked text.
TEST_F(DialogTest, AFieldTheProgramEntersOnAKeyIsNotChangedByIt) {
  const struct {
    const char* what;
    int code;
    bool bound;
  } cases[] = {{"key table", 'z', true}, {"event handler", 'q', false}, {"Enter", kEnter, true}};
  for (const auto& c : cases) {
    std::vector<std::string> log;
    Sample sample(log);
    sample.key->setData("alt");
    const auto enter = [&sample](const Event&) { enterPart(*sample.key); };
    if (c.bound)
      sample.dialog.bindKey(c.code, enter);
    else
      sample.dialog.setEventHandler([&](const Event& event) {
        if (event.isKey(c.code)) enter(event);
      });
    QWidget* focusAfter = nullptr;
    DialogScript script;
    script.then("sample", [&](QWidget& window) {
      sample.list->setFocus();
      press(window, c.code);
      focusAfter = window.focusWidget();
      press(window, kEsc);
    });
    sample.dialog.run();
    EXPECT_EQ(sample.key->editBuffer(), "alt") << c.what;
    EXPECT_EQ(focusAfter, sample.key) << c.what;
  }
}

// A key whose action asks a question acts once, even when its release gets
// through while the question is open, before its press comes back.
TEST_F(DialogTest, AKeyWhoseActionAsksActsOnce) {
  std::vector<std::string> log;
  Sample sample(log);
  int asked = 0;
  sample.dialog.bindKey(fKey(2), [&](const Event&) {
    ++asked;
    alert(&sample.dialog, "Frage");
  });
  DialogScript script;
  script
      .then("sample",
            [&](QWidget& window) {
              press(window, fKey(2));
              sample.dialog.endLoop();
            })
      .then("messageBox", [&](QWidget& box) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(sample.key, &release);
        press(box, kEnter);
      });
  sample.dialog.run();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(asked, 1);
}

// A question that a window's own key asks runs inside that key's delivery,
// and once it closes the platform hands the key back to the window. That is
// no key the clerk pressed: the Enter typed with the answer still goes with
// it and leaves the window as it was; one typed a moment later acts there.
TEST_F(DialogTest, TheEnterTypedWithTheAnswerToAWindowsOwnQuestionStaysOutOfTheWindow) {
  for (const int key : {shift(kDelete), shift(fKey(12))}) {
    for (const bool later : {false, true}) {
      SCOPED_TRACE(::testing::Message() << key << (later ? " Enter later" : " Enter with the answer"));
      std::vector<std::string> log;
      Sample sample(log);
      Answer answer = Answer::Ok;
      sample.dialog.bindKey(key, [&](const Event&) {
        answer = messageBox(&sample.dialog, "Eingabe abbrechen?", "Frage", Buttons::YesNoCancel, Icon::Question);
      });
      DialogScript script;
      script
          .then("sample",
                [&](QWidget& window) {
                  press(window, key);
                  if (later) testing::hesitate();
                  press(window, kEnter);
                  sample.dialog.endLoop();
                })
          .then("messageBox", [](QWidget& box) { press(box, 'a'); });
      sample.dialog.run();
      EXPECT_TRUE(script.done());
      EXPECT_EQ(answer, Answer::Cancel);
      const std::string enter = "key " + std::to_string(kEnter) + " key";
      EXPECT_EQ(std::count(log.begin(), log.end(), enter), later ? 1 : 0);
    }
  }
}

// A key held down at the window's own question answers it once, Enter on the
// default button and Esc as a button's letter: none of its repeats reaches
// the window's key table or moves its focus.
TEST_F(DialogTest, AKeyHeldAtAWindowsOwnQuestionAnswersOnlyTheQuestion) {
  const struct {
    int key;
    Answer answer;
  } cases[] = {{kEnter, Answer::Yes}, {kEsc, Answer::Cancel}, {'a', Answer::Cancel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<std::string> log;
    Sample sample(log);
    Answer answer = Answer::Ok;
    sample.dialog.bindKey(shift(kDelete), [&](const Event&) {
      answer = messageBox(&sample.dialog, "Auftrag löschen?"_cp850, "Frage", Buttons::YesNoCancel, Icon::Question);
    });
    std::optional<testing::HeldKey> held;
    DialogScript script;
    script
        .then("sample",
              [&](QWidget& window) {
                press(window, shift(kDelete));
                held->repeat(window, 5);
                held.reset();
                sample.dialog.endLoop();
              })
        .then("messageBox", [&](QWidget& box) { held.emplace(box, c.key); });
    sample.dialog.run();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(log, std::vector<std::string>{"key " + std::to_string(shift(kDelete)) + " key"});
    EXPECT_EQ(sample.dialog.focusWidget(), sample.key);
  }
}

// The Enter that ends a dialog on its button, held down, acts on nothing
// behind it; one pressed again does.
TEST_F(DialogTest, TheKeyThatEndsADialogHoldsItsRepeatsBack) {
  QLineEdit behind;
  int enters = 0;
  QObject::connect(&behind, &QLineEdit::returnPressed, [&] { ++enters; });
  behind.show();
  std::vector<std::string> log;
  Sample sample(log);
  sample.save->setAction([&] { sample.dialog.endLoop(); });
  std::optional<testing::HeldKey> held;
  DialogScript script;
  script.then("sample", [&](QWidget& window) {
    sample.save->setFocus();
    held.emplace(window, kEnter);
  });
  sample.dialog.run();
  behind.activateWindow();
  held->repeat(behind, 5);
  held.reset();
  EXPECT_EQ(enters, 0);
  testing::hesitate();
  press(behind, kEnter);
  EXPECT_EQ(enters, 1);
}

// A key held down repeats only where its press went: a letter types on in its
// field, Enter and Down move one field and their repeats go nowhere, marked
// as repeats or not.
TEST_F(DialogTest, AHeldKeyRepeatsOnlyInTheFieldItWasPressedIn) {
  for (const int move : {kEnter, kDown}) {
    for (const bool flagged : {true, false}) {
      SCOPED_TRACE(::testing::Message() << move << (flagged ? " marked repeats" : " unmarked repeats"));
      std::vector<std::string> log;
      Sample sample(log);
      new EntryField(&sample.dialog, {140, 200}, {80, 25}, 6);
      new EntryField(&sample.dialog, {140, 150}, {80, 25}, 6);
      QWidget* next = nullptr;
      DialogScript script;
      script.then("sample", [&](QWidget& window) {
        const std::vector<QWidget*> order = focusOrder(sample.dialog, false);
        next = *(std::ranges::find(order, sample.key) + 1);
        {
          testing::HeldKey held(window, 'j', flagged);
          held.repeat(window, 3);
        }
        testing::HeldKey held(window, move, flagged);
        // The platform repeats a moment later: the loop has taken the press.
        QApplication::processEvents();
        held.repeat(window, 5);
        sample.dialog.endLoop();
      });
      sample.dialog.run();
      EXPECT_EQ(sample.key->editBuffer(), "jjjj");
      EXPECT_EQ(sample.dialog.focusWidget(), next) << "one field on";
    }
  }
}

// Enter's press is posted, so it reaches the loop after the keys typed with it.
TEST_F(DialogTest, EnterPressesTheButtonThatHoldsTheFocusUnlessTheLoopDropsIt) {
  std::vector<std::string> log;
  std::vector<std::string> dropped;
  Sample sample(log);
  Sample dropping(dropped);
  dropping.dialog.bindKey(kEnter, [&](const Event&) { dropping.dialog.dropKey(); });
  DialogScript script;
  const auto enterOnSave = [](Sample& which) {
    return [&which](QWidget& window) {
      which.save->setFocus();
      press(window, {kEnter, kSpace, kEsc});
    };
  };
  script.then("sample", enterOnSave(sample)).then("sample", enterOnSave(dropping));
  sample.dialog.run();
  dropping.dialog.run();
  // What Enter posted is done before the next key counts.
  EXPECT_EQ(log, (std::vector<std::string>{"key 13 save", "activation save", "Speichern", "key 32 save",
                                           "activation save", "Speichern", "key 27 save", "close"}));
  EXPECT_EQ(dropped, (std::vector<std::string>{"key 13 save", "key 32 save", "activation save", "Speichern",
                                               "key 27 save", "close"}));
}

TEST_F(DialogTest, MnemonicsPressTheirButtonsAndACaptionClaimsNone) {
  std::vector<std::string> log;
  Sample sample(log);
  DialogScript script;
  script.then("sample", [](QWidget& window) { press(window, {alt('F'), alt('S'), kEsc}); });
  sample.dialog.run();
  EXPECT_EQ(log, (std::vector<std::string>{"key 327750 key", "activation form", "Form", "key 327763 key",
                                           "activation save", "Speichern", "key 27 key", "close"}));
}

TEST_F(DialogTest, TheKeyTableTakesAnAltKeyBeforeTheMnemonic) {
  std::vector<std::string> log;
  Sample sample(log);
  sample.dialog.bindKey(alt('S'), [&](const Event&) { sample.key->setFocus(); });
  DialogScript script;
  script.then("sample", [&](QWidget& window) {
    sample.list->setFocus();
    press(window, {alt('S'), kEsc});
  });
  sample.dialog.run();
  EXPECT_EQ(log, (std::vector<std::string>{"key 327763 list", "key 27 key", "close"}));
}

TEST_F(DialogTest, PostedEventsArriveInOrderAfterTheCurrentOne) {
  std::vector<std::string> log;
  Sample sample(log);
  Dialog& dialog = sample.dialog;
  dialog.bindKey(fKey(2), [&](const Event&) {
    dialog.postUserEvent(Event::kUser + 3, sample.list);
    dialog.postActivation(sample.form);
    dialog.postKey(sample.key, 'x');
    dialog.postClose();
    log.push_back("F2 done");
  });
  DialogScript script;
  script.then("sample", [](QWidget& window) { press(window, fKey(2)); });
  dialog.run();
  EXPECT_EQ(log, (std::vector<std::string>{"F2 done", "key 65649 key", "user 3 list", "activation form", "Form",
                                           "key 120 key", "close"}));
  EXPECT_EQ(sample.key->editBuffer(), "x");
}

// A key whose action is posted (PgDn stores and shows the next record) has
// it done before the clerk's next key counts, however fast it follows: the
// letters typed after it never reach the field of the record being stored.
TEST_F(DialogTest, WhatAKeyPostedIsDoneBeforeTheNextKey) {
  std::vector<std::string> log;
  Sample sample(log);
  sample.save->setAction([&] { log.push_back("Speichern " + sample.key->text().toStdString()); });
  sample.dialog.bindKey(kPgDn, [&](const Event&) { sample.dialog.postActivation(sample.save); });
  DialogScript script;
  script.then("sample", [](QWidget& window) {
    testing::type(window, "ab");
    press(window, kPgDn);
    testing::type(window, "cd");
    press(window, kEsc);
  });
  sample.dialog.run();
  EXPECT_NE(std::find(log.begin(), log.end(), "Speichern ab"), log.end());
  EXPECT_EQ(sample.key->text(), "abcd");
}

TEST_F(DialogTest, ClicksAndDoubleClicksNameThePartNotItsInnerWidget) {
  std::vector<std::string> log;
  Sample sample(log);
  DialogScript script;
  script.then("sample", [&](QWidget& window) {
    testing::clickItem(*sample.list, 2);
    testing::doubleClickItem(*sample.list, 3);
    press(window, kEsc);
  });
  sample.dialog.run();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log.front(), "click list");
  EXPECT_NE(std::find(log.begin(), log.end(), "double click list"), log.end());
  EXPECT_EQ(sample.list->markedItems(), std::vector<int>{3});
}

TEST_F(DialogTest, ADialogOpensInsideAButtonActionAndReturnsToIt) {
  std::vector<std::string> log;
  Sample outer(log);
  outer.form->setAction([&] {
    Dialog inner(&outer.dialog, {50, 50}, {200, 100});
    inner.setObjectName("inner");
    inner.bindKey(kEsc, [&](const Event&) { inner.postClose(); });
    auto* field = new EntryField(&inner, {10, 50}, {100, 25});
    field->setFocus();
    inner.run();
    log.push_back("inner closed with " + field->editBuffer());
  });
  DialogScript script;
  script
      .then("sample",
            [&](QWidget& window) {
              press(window, alt('F'));
              log.push_back("back in the outer loop");
              EXPECT_EQ(outer.dialog.focusWidget(), outer.key);
              press(window, kEsc);
            })
      .then("inner", [](QWidget& window) {
        testing::type(window, "ok");
        press(window, kEsc);
      });
  outer.dialog.run();
  std::vector<std::string> expected = {"key 327750 key",         "activation form", "inner closed with ok",
                                       "back in the outer loop", "key 27 key",      "close"};
  EXPECT_EQ(log, expected);
}

// After a box the window that opened it has the keyboard again, at the part
// the clerk was typing in: also where the box asks right after another
// window of the dialog closed, and where it names no owner.
TEST_F(DialogTest, AfterABoxTheWindowThatOpenedItHasTheKeyboard) {
  for (const bool owned : {true, false}) {
    SCOPED_TRACE(owned ? "owned" : "no owner");
    std::vector<std::string> log;
    Sample outer(log);
    outer.form->setAction([&] {
      {
        Dialog inner(&outer.dialog, {50, 50}, {200, 100});
        inner.setObjectName("inner");
        inner.bindKey(kEnter, [&](const Event&) { inner.postClose(); });
        (new EntryField(&inner, {10, 50}, {100, 25}))->setFocus();
        inner.run();
      }
      messageBox(owned ? &outer.dialog : nullptr, "Ohne Briefkopf drucken?", "Drucken", Buttons::YesNo);
    });
    DialogScript script;
    script
        .then("sample",
              [&](QWidget& window) {
                press(window, alt('F'));
                testing::typeAtKeyboard("ab");
                testing::pressAtKeyboard(kEsc);
              })
        .then("inner", [](QWidget& window) { press(window, kEnter); })
        .then("messageBox", [](QWidget& window) { press(window, kEnter); });
    outer.dialog.run();
    EXPECT_EQ(outer.key->editBuffer(), "ab");
    EXPECT_EQ(log.back(), "close");
  }
}

// A button the program puts the focus on, as the invoice's print button
// after its print, is drawn with the focus frame a Tab gives it, also in a
// window where no Tab was pressed yet.
TEST_F(DialogTest, AButtonTheProgramPutsTheFocusOnShowsIt) {
  std::vector<std::string> log;
  Sample sample(log);
  bool shown = false;
  DialogScript script;
  script.then("sample", [&](QWidget& window) {
    sample.form->setFocus();
    QStyleOptionButton option;
    option.initFrom(sample.form);
    shown = option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange);
    press(window, kEsc);
  });
  sample.dialog.run();
  EXPECT_TRUE(shown);
}

// The button with the keyboard is marked on its face, where a coloured
// window (the statement editor's cyan) cannot swallow the mark: dark dots
// along its inner edge, which a button without the keyboard has not.
TEST_F(DialogTest, TheButtonWithTheKeyboardIsMarkedOnAnyBackground) {
  std::vector<std::string> log;
  Sample sample(log);
  QPalette cyan = sample.dialog.palette();
  cyan.setColor(QPalette::Window, Qt::cyan);
  sample.dialog.setPalette(cyan);
  const auto darkDotsAlongTheTop = [](QWidget& button) {
    constexpr int kInnerEdge = 4;
    const QImage image = button.grab().toImage();
    int dark = 0;
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, kInnerEdge)) < 100) ++dark;
    return dark;
  };
  int focused = 0;
  int unfocused = -1;
  DialogScript script;
  script.then("sample", [&](QWidget& window) {
    sample.form->setFocus();
    focused = darkDotsAlongTheTop(*sample.form);
    unfocused = darkDotsAlongTheTop(*sample.save);
    press(window, kEsc);
  });
  sample.dialog.run();
  EXPECT_GT(focused, sample.form->width() / 4);
  EXPECT_EQ(unfocused, 0);
}

TEST_F(DialogTest, ACloseHandlerCanKeepTheWindowOpen) {
  std::vector<std::string> log;
  Sample sample(log);
  int requests = 0;
  sample.dialog.setCloseHandler([&] { return ++requests == 2; });
  DialogScript script;
  script.then("sample", [&](QWidget& window) {
    window.close();
    EXPECT_TRUE(sample.dialog.isRunning());
    window.close();
  });
  sample.dialog.run();
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"close", "close"}));
}

TEST_F(DialogTest, FindsPartsByNameId) {
  std::vector<std::string> log;
  Sample sample(log);
  setNameId(*sample.key, 1);
  setNameId(*sample.save, 5);
  EXPECT_EQ(findByNameId(sample.dialog, 1), sample.key);
  EXPECT_EQ(findByNameId(sample.dialog, 5), sample.save);
  EXPECT_EQ(findByNameId(sample.dialog, 2), nullptr);
  EXPECT_EQ(partOf(sample.list->viewport()), sample.list);
  EXPECT_EQ(dialogOf(*sample.save), &sample.dialog);
}

TEST_F(DialogTest, WindowSettings) {
  setDesktopSize({1024, 768});
  Dialog dialog(nullptr, {10, 38}, {985, 640}, {{PresParam::Font, std::string("10.Arial")}});
  dialog.setTitle("Eingabe/Änderung"_cp850);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Eingabe/Änderung"));
  EXPECT_EQ(dialog.title(), "Eingabe/Änderung"_cp850);
  dialog.setTaskListEntry(true);
  dialog.setMaximizeButton(false);
  dialog.setFixedBorder(true);
  EXPECT_EQ(dialog.geometry(), QRect(10, 768 - 38 - 640, 985, 640));
  EXPECT_EQ(dialog.font().pointSize(), 10);
  EXPECT_EQ(dialog.windowType(), Qt::Window);
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  dialog.setUpdatesLocked(true);
  EXPECT_FALSE(dialog.updatesEnabled());
  dialog.setUpdatesLocked(false);
  EXPECT_TRUE(dialog.updatesEnabled());
}

}  // namespace
}  // namespace rt::gui

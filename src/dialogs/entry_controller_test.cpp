/*
 * Drives an entry window with scripted key presses and checks where the focus goes, what the
 * fields show and what reaches the variables behind them. The fixture links three fields to
 * variables through a getter and a setter and lets a controller collect the controls. A test then
 * hands its key presses to a modal read, as a step that runs while the window is open. An edit
 * stays in the field until leaving it passes the validation, so shown text and linked variable are
 * compared separately. Tests of a single field's own rules skip the read and call the field
 * directly.
 */
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_testing.h"
#include "rt/console/options.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"

namespace dialogs {
namespace {

using namespace rt::gui::testing;
using rt::gui::fKey;
using rt::gui::kEnter;
using rt::gui::kEsc;
using rt::gui::kTab;

// An entry screen of three validating fields (a name, an amount, a date), a
// display field, a static text and a button, read by a controller.
class EntryScreenTest : public testing::DialogTest {
 protected:
  // Builds the controls before the controller, because create() collects what the window holds at
  // that moment. The order of these lines is therefore the order of the focus ring: name, amount,
  // date, button.
  void SetUp() override {
    DialogTest::SetUp();
    // Tests switch this shared option on, so each one starts again in overstrike, where typing
    // "Xaver" replaces "Meier" letter by letter.
    rt::console::options().insert = false;
    window_ = std::make_unique<rt::gui::Dialog>(nullptr, rt::gui::Pos{50, 50}, rt::gui::Size{400, 250});
    // The script steps find the window by this object name.
    window_->setObjectName(QStringLiteral("entryScreen"));
    name_ = field("name", 200, name, {}, rt::Value("Meier     "));
    amount_ = field("amount", 160, amount, "999.99", rt::Value::number(12.5, 6, 2));
    date_ = field("date", 120, date, {}, rt::Value(rt::Date::fromYmd(2025, 5, 12)));
    display_ = new CtlDispData(window_.get(), {10, 40}, {100, 24});
    static_ = new CtlDispStatic(window_.get(), {120, 40}, {100, 24});
    button_ = new QPushButton("OK", window_.get());
    button_->setGeometry(250, 200, 60, 24);
    controller_ = std::make_unique<CtlGetController>(*window_);
    controller_->create();
  }

  // Puts the initial value into the variable before the link exists, so the first load through the
  // getter finds it. The link holds the variable by reference, so the variable has to live as long
  // as the field can read or write it.
  CtlGet* field(const char* objectName, int y, rt::Value& variable, std::string picture, rt::Value initial) {
    variable = initial;
    auto* get = new CtlGet(window_.get(), {10, y}, {150, 24});
    get->setObjectName(QString::fromLatin1(objectName));
    get->setDataLink({[&variable] { return variable; }, [&variable](const rt::Value& v) { variable = v; }});
    get->setPicture(rt::Value(picture));
    get->Create();
    return get;
  }

  // The script is set up before the read because a modal read returns only when the window has
  // closed. The step therefore has to end the read itself, usually with Esc as its last key.
  void read(DialogScript::Step step) {
    DialogScript script;
    script.then("entryScreen", std::move(step));
    controller_->read();
  }

  // Lets pending events run first, so that a focus change set off by the last key is complete
  // before the focus is asked for.
  static QWidget* focused() {
    QApplication::processEvents();
    return QApplication::focusWidget();
  }

  // Members are destroyed in reverse order: the controller goes first, then the window with its
  // fields, and last these variables, which the fields' links refer to.
  rt::Value name, amount, date;
  std::unique_ptr<rt::gui::Dialog> window_;
  CtlGet *name_, *amount_, *date_;
  CtlDispData* display_;
  CtlDispStatic* static_;
  QPushButton* button_;
  std::unique_ptr<CtlGetController> controller_;
};

// The list of Gets holds the three fields alone, while the ring in aControls has the button as a
// fourth entry. The display field and the static text are outside the ring and only point back to
// the controller, until destroy() clears those pointers.
TEST_F(EntryScreenTest, CollectsByKindInCreationOrder) {
  EXPECT_EQ(controller_->getList(), (std::vector<QWidget*>{name_, amount_, date_}));
  ASSERT_EQ(controller_->aControls.size(), 4u);
  EXPECT_EQ(controller_->aControls[3], button_);
  EXPECT_EQ(display_->dispData, controller_.get());
  EXPECT_EQ(static_->staticData, controller_.get());
  EXPECT_EQ(name_->controller, controller_.get());
  controller_->destroy();
  EXPECT_EQ(display_->dispData, nullptr);
  EXPECT_EQ(static_->staticData, nullptr);
  EXPECT_EQ(name_->controller, nullptr);
}

TEST_F(EntryScreenTest, FocusRingWrapsBothWaysAndEscEndsTheRead) {
  std::vector<QWidget*> seen;
  read([&](QWidget& window) {
    seen.push_back(focused());
    // Nine entries come from eight keys, since the focus at the start is noted first. Tab, Enter
    // and Down walk from the name to the button, the next Tab wraps to the name, and after Tab and
    // Shift+Tab the Ctrl keys jump to the button and back.
    for (int key : {kTab, kEnter, rt::gui::kDown, kTab, kTab, rt::gui::shift(kTab), rt::gui::ctrl(rt::gui::kEnd),
                    rt::gui::ctrl(rt::gui::kHome)}) {
      press(window, key);
      seen.push_back(focused());
    }
    press(window, kEsc);
  });
  EXPECT_EQ(seen, (std::vector<QWidget*>{name_, amount_, date_, button_, name_, amount_, name_, button_, name_}));
  EXPECT_TRUE(controller_->readExit);
  EXPECT_EQ(controller_->window(), nullptr);  // given back
  EXPECT_EQ(name_->controller, nullptr);
}

TEST_F(EntryScreenTest, AKeyBoundForTheApplicationRunsInsteadOfTheTable) {
  std::vector<std::pair<int, QWidget*>> ran;
  // Esc is bound as well, to show that a binding comes before even the key that would close the
  // window.
  for (int key : {fKey(5), kEsc})
    rt::gui::bindApplicationKey(key, [&ran](int code, QWidget* control) { ran.emplace_back(code, control); });
  read([&](QWidget& window) {
    press(window, kTab);
    press(window, fKey(5));
    EXPECT_EQ(controller_->exitState, CtlGetController::None);
    // The handler ran, so keyboard() reports that it acted and the window stays open. The control
    // passed in becomes current, and as nCurrent counts from 1 the button is number 4.
    EXPECT_TRUE(controller_->keyboard(kEsc, button_));  // from another control: that one is current
    EXPECT_EQ(controller_->currCtl(), button_);
    EXPECT_EQ(controller_->nCurrent, 4);
    // An empty handler removes the binding. Without this the last Esc would run the handler again
    // instead of ending the read, and the handlers would keep a reference to the local list after
    // the test.
    for (int key : {fKey(5), kEsc}) rt::gui::bindApplicationKey(key, {});
    press(window, kEsc);
  });
  // A handler receives the key and the control that was current: the amount for F5 after one Tab,
  // the button for Esc. The closing Esc is absent because its binding was gone by then.
  EXPECT_EQ(ran, (std::vector<std::pair<int, QWidget*>>{{fKey(5), amount_}, {kEsc, button_}}));
  EXPECT_EQ(rt::gui::applicationKey(fKey(5)), nullptr);
}

TEST_F(EntryScreenTest, AChangedStartPositionServesTheNextReadOnce) {
  // With the flag set the read starts at nStartPos, which is 2 by default and so means the amount.
  // The read clears the flag again.
  controller_->lChangePos = true;
  read([&](QWidget& window) {
    EXPECT_EQ(focused(), amount_);
    press(window, kEsc);
  });
  EXPECT_FALSE(controller_->lChangePos);
}

// The refused amount is stepped over in the direction of the move: Tab from the name lands on the
// date, and Shift+Tab from there goes back to the name instead of stopping in between.
TEST_F(EntryScreenTest, RefusedPreValidationPassesTheFieldOver) {
  amount_->preBlock = [](CtlGet&) { return false; };
  std::vector<QWidget*> seen;
  read([&](QWidget& window) {
    press(window, kTab);
    seen.push_back(focused());
    press(window, rt::gui::shift(kTab));
    seen.push_back(focused());
    press(window, kEsc);
  });
  EXPECT_EQ(seen, (std::vector<QWidget*>{date_, name_}));
}

TEST_F(EntryScreenTest, RefusedPostValidationKeepsTheFocusAndWritesNothing) {
  // rfind with position 0 matches only at the start of the text, so the block refuses a value that
  // begins with X.
  name_->postBlock = [](CtlGet& field) { return field.value.text().rfind("X", 0) != 0; };
  std::vector<QWidget*> seen;
  read([&](QWidget& window) {
    type(window, "Xaver");
    press(window, kTab);
    seen.push_back(focused());
    EXPECT_EQ(name.text(), "Meier     ");  // refused: nothing written
    // Home puts the caret back on the first letter, so that in overstrike "Bauer" covers "Xaver"
    // exactly and the X is gone.
    press(window, rt::gui::kHome);
    type(window, "Bauer");
    press(window, kTab);
    seen.push_back(focused());
    press(window, kEsc);
  });
  EXPECT_EQ(seen, (std::vector<QWidget*>{name_, amount_}));
  EXPECT_EQ(name.text(), "Bauer     ");
}

// The field accepts the letters while typing and refuses them only on leaving. It keeps "12ab" on
// show for correction, while the variable stays at 12.5 until the text reads as a number.
TEST_F(EntryScreenTest, AnAmountThatReadsAsNoNumberKeepsTheFocusUntilCorrected) {
  std::vector<QWidget*> seen;
  read([&](QWidget& window) {
    press(window, kTab);
    type(window, "12ab");
    press(window, kTab);
    seen.push_back(focused());
    EXPECT_EQ(amount_->text(), "12ab");
    EXPECT_DOUBLE_EQ(amount.num(), 12.5);  // refused: nothing written
    // End goes behind the "b", and the two Backspaces then take away "b" and "a", leaving "12".
    press(window, rt::gui::kEnd);
    press(window, rt::gui::kBackspace);
    press(window, rt::gui::kBackspace);
    EXPECT_EQ(amount_->text(), "12");
    press(window, kTab);
    seen.push_back(focused());
    press(window, kEsc);
  });
  EXPECT_EQ(seen, (std::vector<QWidget*>{amount_, date_}));
  EXPECT_DOUBLE_EQ(amount.num(), 12);
}

// The error thrown by the block passes through the modal loop to whoever called read(), so the
// script needs no closing Esc. Neither the field being left nor the "99" typed afterwards changes
// a variable.
TEST_F(EntryScreenTest, AFaultInAValidationEndsTheReadAndReachesItsCaller) {
  name_->postBlock = [](CtlGet&) -> bool {
    throw rt::Error(rt::Error::Kind::Lock, "REPLACE", "gesperrt", "KUNDEN.DBF");
  };
  DialogScript script;
  script.then("entryScreen", [](QWidget& window) {
    type(window, "Xaver");
    press(window, kTab);
    type(window, "99");
  });
  EXPECT_THROW(controller_->read(), rt::Error);
  EXPECT_EQ(name.text(), "Meier     ");
  EXPECT_DOUBLE_EQ(amount.num(), 12.5);
}

TEST_F(EntryScreenTest, EditsLikeAConsoleEntryField) {
  read([&](QWidget& window) {
    press(window, kTab);                  // the amount, " 12.50"
    // The first digit clears the old " 12.50". The comma then moves the 7 to the last of the three
    // places before the point, so the 3 becomes the first decimal.
    type(window, "7,3");                  // the comma goes to the decimals
    EXPECT_EQ(amount_->text(), "  7.3");  // trailing blanks of a number are not shown
    press(window, kTab);
    type(window, "3");
    // As with the amount, the first character typed clears the old value, but the points of the
    // date stay where they are.
    EXPECT_EQ(date_->text(), "3 .  .    ");
    press(window, kEsc);  // not on the first position: undo
    EXPECT_EQ(date_->text(), "12.05.2025");
    press(window, kEsc);  // on the first position: the controller closes
  });
  EXPECT_DOUBLE_EQ(amount.num(), 7.3);
  EXPECT_EQ(date.date(), rt::Date::fromYmd(2025, 5, 12));
}

// The text keeps its ten characters throughout: inserting "A" pushes one trailing blank out, and
// deleting the "M" brings one in at the end. Ctrl+U goes back to the value the field was loaded
// with, not just one step.
TEST_F(EntryScreenTest, InsertAndOverstrikeAndDelete) {
  read([&](QWidget& window) {
    press(window, rt::gui::kInsert);  // insert on
    type(window, "A");
    EXPECT_EQ(name_->text(), "AMeier    ");
    press(window, rt::gui::kDelete);  // the character right of the caret
    EXPECT_EQ(name_->text(), "Aeier     ");
    press(window, rt::gui::kInsert);  // overstrike: the character under the cursor is marked
    EXPECT_EQ(name_->selectedText(), "e");
    type(window, "x");
    EXPECT_EQ(name_->text(), "Axier     ");
    press(window, rt::gui::ctrl('U'));
    EXPECT_EQ(name_->text(), "Meier     ");
    press(window, kEsc);
  });
}

TEST_F(EntryScreenTest, ArrowsLeaveAMarkAtItsFarSideAndEndStopsOnTheLastCharacter) {
  using rt::gui::kLeft;
  using rt::gui::kRight;
  using rt::gui::shift;
  struct Case {
    const char* name;
    bool insert;
    std::vector<int> keys;
    int caret;             // 0-based, where the native control's caret stands
    const char* selected;  // what stays marked
  };
  // A plain arrow moves to the character next to the marked ones. In the first case characters 1
  // to 3 are marked and Left goes to 0; in the second 2 to 4 are marked and Right goes to 5,
  // wherever the caret stood in the mark. End ignores the trailing blanks of "Meier     ".
  const Case cases[] = {
      {"left from a mark drawn rightwards", true, {kRight, shift(kRight), shift(kRight), shift(kRight), kLeft}, 0, ""},
      {"right from a mark drawn leftwards",
       true,
       {kRight, kRight, kRight, kRight, kRight, shift(kLeft), shift(kLeft), shift(kLeft), kRight},
       5,
       ""},
      {"end, inserting behind the text", true, {rt::gui::kEnd}, 5, ""},
      {"end, overwriting its last character", false, {rt::gui::kEnd}, 4, "r"},
  };
  read([&](QWidget& window) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      rt::console::options().insert = c.insert;
      press(window, rt::gui::kHome);
      for (int key : c.keys) press(window, key);
      // selectionStart() is -1 when nothing is marked, so 99 takes its place and the cursor
      // position wins. In overstrike the marked character has the cursor at one of its sides, and
      // the smaller number is the character's own position.
      EXPECT_EQ(std::min(name_->cursorPosition(), name_->selectionStart() < 0 ? 99 : name_->selectionStart()), c.caret);
      EXPECT_EQ(name_->selectedText().toStdString(), c.selected);
    }
    press(window, rt::gui::kHome);
    press(window, kEsc);
  });
}

// The text is changed through the plain line edit call, past the Get. When the focus returns, the
// edit has to start from the shown "Bauer" and not from the "Meier" loaded earlier.
TEST_F(EntryScreenTest, TheFocusEditsWhatTheFieldShows) {
  read([&](QWidget& window) {
    press(window, kTab);
    name_->setText("Bauer");  // set around the Get while the field waits
    press(window, rt::gui::shift(kTab));
    // Inserting matters here: in overstrike End would stand on the "r", and the "s" would replace
    // it.
    rt::console::options().insert = true;
    press(window, rt::gui::kEnd);
    type(window, "s");
    EXPECT_EQ(name_->text(), "Bauers    ");
    press(window, kTab);
    press(window, kEsc);
  });
  EXPECT_EQ(name.text(), "Bauers    ");
}

TEST_F(EntryScreenTest, AClickOnALogicalFieldGoesToItsOnePosition) {
  rt::Value flag;
  CtlGet* logical = field("flag", 90, flag, {}, rt::Value(true));
  logical->SetData();
  read([&](QWidget& window) {
    rt::console::options().insert = false;
    logical->setFocus();
    EXPECT_EQ(focused(), logical);
    // The click is near the right edge, where a line edit would put its caret behind the text. The
    // field has one position only, so its single character is marked for overstrike instead.
    QTest::mouseClick(logical, Qt::LeftButton, {}, QPoint(logical->width() - 4, logical->height() / 2));
    EXPECT_EQ(logical->selectionStart(), 0);
    EXPECT_EQ(logical->selectedText().size(), 1);
    name_->setFocus();
    press(window, kEsc);
  });
}

TEST_F(EntryScreenTest, WhileHeldTheCurrentFieldsTabPageStaysInFront) {
  auto* tabs = new QTabWidget(window_.get());
  tabs->setGeometry(200, 10, 190, 120);
  rt::Value first, second;
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  tabs->addTab(page1, "Eins");
  tabs->addTab(page2, "Zwei");
  auto onPage = [](QWidget* page, rt::Value& variable) {
    auto* get = new CtlGet(page, {5, 5}, {100, 24});
    get->setDataLink({[&variable] { return variable; }, [&variable](const rt::Value& v) { variable = v; }});
    get->Create();
    return get;
  };
  first = rt::Value("eins");
  second = rt::Value("zwei");
  CtlGet* field1 = onPage(page1, first);
  CtlGet* field2 = onPage(page2, second);
  // The fixture's controller collected before the tabs existed, so a second one is created here.
  // It finds the four controls of the window and then the fields inside the two pages, six in all;
  // the tab widget itself is not one of them.
  CtlGetController controller(*window_);
  controller.create();
  ASSERT_EQ(controller.aControls.size(), 6u);
  EXPECT_EQ(controller.aControls[4], field1);
  EXPECT_EQ(controller.aControls[5], field2);
  DialogScript script;
  script.then("entryScreen", [&](QWidget& window) {
    field1->setFocus();
    // The focus change has to arrive first, because Hold keeps the control that is current at the
    // moment it is set.
    QApplication::processEvents();
    controller.setExitState(CtlGetController::Hold);
    // Under Hold the switch is undone at once: the first page is in front again and its field
    // still has the focus. With the state back to None the same call goes through.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(focused(), field1);
    controller.setExitState(CtlGetController::None);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    press(window, kEsc);
  });
  // The fixture's controller lets go of the window before the read, so that a single controller
  // handles its keys.
  controller_->destroy();
  controller.read();
}

TEST_F(EntryScreenTest, CutAndPasteMarkedText) {
  read([&](QWidget& window) {
    rt::console::options().insert = true;
    name_->setSelection(0, 3);
    // Cutting "Mei" leaves "er", and blanks fill the field up to its ten characters again.
    press(window, rt::gui::shift(rt::gui::kDelete));
    EXPECT_EQ(rt::gui::clipboardText(), "Mei");
    EXPECT_EQ(name_->text(), "er        ");
    // Over three marked characters only the first three of the six.
    rt::gui::setClipboardText("Schulz");
    name_->setSelection(0, 3);
    press(window, rt::gui::shift(rt::gui::kInsert));
    EXPECT_EQ(name_->text(), "Sch       ");
    // Onto a bare caret all six, as far as the field reaches.
    name_->setCursorPosition(3);
    press(window, rt::gui::shift(rt::gui::kInsert));
    EXPECT_EQ(name_->text(), "SchSchulz ");
    EXPECT_EQ(name.text(), "Meier     ");  // written only when the edit is taken
    rt::gui::setClipboardText("");
    EXPECT_FALSE(name_->PasteMarked());
    EXPECT_EQ(name_->text(), "SchSchulz ");
    press(window, kTab);
    press(window, kEsc);
  });
  EXPECT_EQ(name.text(), "SchSchulz ");
}

// The menu of the right button: which items it offers, and what the chosen one does.
TEST_F(EntryScreenTest, RightButtonMenu) {
  // Positions in the menu counted from 1. Separators count too, since the loop in the popup step
  // numbers the menu's actions with them included.
  enum { kCheck = 1, kUndo = 2, kCut = 4, kCopy = 5, kDelete = 7, kSelectAll = 9 };
  // Marks are given as start and length, so the delete case marks "ei" and leaves "Mer". The paste
  // case marks two characters and therefore takes only "Ab" of "Abc". Undo is enabled only in the
  // last case, the one that edits the text first.
  const struct {
    const char* name;
    std::function<void(CtlGet&)> before;
    std::vector<int> disabled;
    char choice;
    std::string text;
    std::string clipboard;
  } cases[] = {
      {"nothing marked", {}, {kCheck, kUndo, kCut, kCopy, kDelete}, 'm', "Meier     ", "Abc"},
      {"all marked", [](CtlGet& f) { f.selectAll(); }, {kCheck, kUndo, kSelectAll}, 'k', "Meier     ", "Meier     "},
      {"cut", [](CtlGet& f) { f.setSelection(0, 2); }, {kCheck, kUndo}, 'a', "ier       ", "Me"},
      {"paste", [](CtlGet& f) { f.setSelection(0, 2); }, {kCheck, kUndo}, 'e', "Abier     ", "Abc"},
      {"delete", [](CtlGet& f) { f.setSelection(1, 2); }, {kCheck, kUndo}, 'l', "Mer       ", "Abc"},
      {"undo", [](CtlGet& f) { f.Keyboard('X'); }, {kCheck, kCut, kCopy, kDelete}, 'r', "Meier     ", "Abc"},
  };
  DialogScript script;
  script.then("entryScreen", [&](QWidget& window) {
    rt::console::options().insert = true;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      rt::gui::setClipboardText("Abc");
      // Loading the value anew ends the edit of the case before, so Undo starts out disabled. The
      // clipboard is reset for the same reason.
      name_->SetData(rt::Value("Meier     "));
      name_->setCursorPosition(0);
      // Calling an empty std::function throws, and the first case has none.
      if (c.before) c.before(*name_);
      // The click does not return until the popup has been answered, so the results can be checked
      // right after it. The press leaves an existing mark alone, which cut, paste and delete
      // depend on.
      QTest::mouseClick(name_, Qt::RightButton, {}, QPoint(5, 5));
      EXPECT_EQ(name_->text().toStdString(), c.text);
      EXPECT_EQ(rt::gui::clipboardText(), c.clipboard);
      EXPECT_EQ(focused(), name_);
    }
    // Esc closes the window only from the first position; elsewhere it would undo the edit and the
    // read would go on.
    name_->home();
    press(window, kEsc);
  });
  // One popup step for each case, in the order of the cases. They are used up by the clicks made
  // while the first step is still running.
  for (const auto& c : cases) {
    script.then("contextMenu", [&c](QWidget& popup) {
      auto& menu = static_cast<QMenu&>(popup);
      std::vector<int> disabled;
      for (int item = 1; item <= menu.actions().size(); ++item) {
        QAction* action = menu.actions()[item - 1];
        if (!action->isSeparator() && !action->isEnabled()) disabled.push_back(item);
      }
      EXPECT_EQ(disabled, c.disabled) << c.name;
      press(popup, c.choice);
    });
  }
  controller_->read();
}

TEST_F(EntryScreenTest, CheckFromTheMenuSaysWhenTheValueIsRefused) {
  date_->postBlock = [](CtlGet&) { return false; };
  DialogScript script;
  script
      .then("entryScreen",
            [&](QWidget& window) {
              // The press moves the focus, the release brings the menu.
              QTest::mouseClick(date_, Qt::RightButton, {}, QPoint(5, 5));
              EXPECT_EQ(focused(), date_);
              // Esc ends the read although the block refuses the date: closing does not wait for a
              // valid value.
              press(window, kEsc);
            })
      .then("contextMenu", [](QWidget& popup) { press(popup, 'p'); })
      .then("messageBox", [](QWidget& box) {
        hesitate();
        EXPECT_EQ(static_cast<QMessageBox&>(box).text(), QStringLiteral("Illegal data"));
        press(box, kEnter);
      });
  controller_->read();
}

// No read is running here. A date emptied after a real one was loaded counts as bad, and
// postValidate() refuses it and puts the loaded date back. If the loaded date was empty itself, an
// empty value is fine.
TEST_F(EntryScreenTest, EmptiedDateIsABadDateOutsideEditMode) {
  date_->SetData(rt::Value(rt::Date::fromYmd(2025, 1, 2)));
  date_->value = rt::Value(rt::Date());
  EXPECT_TRUE(date_->badDate());
  EXPECT_FALSE(date_->postValidate());
  EXPECT_EQ(date_->value.date(), rt::Date::fromYmd(2025, 1, 2));
  date_->SetData(rt::Value(rt::Date()));
  EXPECT_FALSE(date_->badDate());
}

TEST_F(EntryScreenTest, StarredNumbersColourTheField) {
  struct Case {
    const char* text;
    int background;
  } cases[] = {{"*-5", 3}, {"*7", 5}};
  // The negative number gives background 3 and the positive one background 5. The order counts,
  // because the plain text below is expected to keep the colour that "*7" left.
  for (const Case& c : cases) {
    name_->SetData(rt::Value(c.text));
    EXPECT_EQ(name_->palette().color(QPalette::Base), rt::gui::Colour::index(c.background).resolve()) << c.text;
  }
  name_->SetData(rt::Value("plain"));  // the colours stay
  EXPECT_EQ(name_->palette().color(QPalette::Base), rt::gui::Colour::index(5).resolve());
}

TEST_F(EntryScreenTest, WriteBackOfATableFieldLocksAndReleasesTheRecord) {
  openTable(5, "VERS", {{"NAME", 'C', 10}}, {{rt::Value("alt")}});
  rt::db::WorkArea& table = rt::db::current();
  table.goTop();
  name_->cargo = "NAME";
  bool lockedWhileWriting = false;
  name_->setDataLink({[&] { return table.get("NAME"); },
                      [&](const rt::Value& v) {
                        // The lock has to be looked at inside the setter, since GetData() has
                        // released it again by the time it returns.
                        lockedWhileWriting = table.isLocked(table.recNo());
                        table.put("NAME", v);
                      }});
  name_->SetData();
  name_->value = rt::Value("neu");
  name_->GetData();
  EXPECT_TRUE(lockedWhileWriting);
  EXPECT_TRUE(table.lockedRecords().empty());
  EXPECT_EQ(rt::trimRight(table.get("NAME").text()), "neu");
  // After the write the new value is also the one that undo and the date check compare with.
  EXPECT_EQ(name_->original.text(), "neu");
}

TEST_F(EntryScreenTest, WriteBackGivesBackOnlyTheLockItTook) {
  openTable(5, "VERS", {{"NAME", 'C', 10}}, {{rt::Value("eins")}, {rt::Value("zwei")}, {rt::Value("drei")}});
  rt::db::WorkArea& table = rt::db::current();
  name_->cargo = "NAME";
  // The link writes, then moves on to the next record, as a list form does.
  name_->setDataLink({[&] { return table.get("NAME"); },
                      [&](const rt::Value& v) {
                        table.put("NAME", v);
                        table.skip();
                      }});
  // The lock is taken by number and leaves the table on record 1. GetData() then locks record 1,
  // and the setter moves on to record 2, so the release has to use the record remembered from
  // before the write, not the current one.
  table.goTo(1);
  ASSERT_TRUE(table.lock(3));  // held before, by the form itself
  name_->SetData();
  name_->value = rt::Value("neu");
  name_->GetData();
  EXPECT_EQ(table.recNo(), 2u);
  EXPECT_EQ(table.lockedRecords(), (std::vector<rt::db::RecNo>{3})) << "record 1 given back, record 3 kept";

  // Record 3 is locked already, so GetData() takes no lock of its own and has none to release,
  // even though it writes that record.
  table.goTo(3);
  name_->GetData();
  EXPECT_EQ(table.lockedRecords(), (std::vector<rt::db::RecNo>{3})) << "a lock held before stays";
}

}  // namespace
}  // namespace dialogs

/*
 * Drives the modal input box from the inside. A script step is registered for a window name before
 * the blocking call and runs once that window is open, pressing keys or clicking until it closes.
 * What the step sees is mostly copied into locals and checked after the call returns, together
 * with the answer. One fixture supplies the case table and the pick-list call, and a derived one
 * opens help files in the wide text mode. Each step must close its window, or the call would not
 * come back.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_testing.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/gui.h"
#include "rt/os/listing.h"
#include "rt/os/whole_file.h"

namespace dialogs {
namespace {

using namespace rt::gui::testing;
using rt::gui::ListBox;

constexpr int kNarrow = 300;

class ModalDialogTest : public testing::DialogTest {
 protected:
  // A case table of `count` cases 1..count in work area 1, indexed by name.
  void openCases(int count) {
    std::vector<std::vector<rt::Value>> rows;
    for (int i = 1; i <= count; ++i)
      rows.push_back({rt::Value::number(i, 6, 0), rt::Value("Vor" + std::to_string(i)),
                      rt::Value("Name" + std::to_string(100 - i))});
    openTable(1, "BEST", {{"AUFTRNR", 'N', 6}, {"VORNAME", 'C', 20}, {"NAME", 'C', 20}}, rows);
    rt::db::current().createIndex("C:\\QIRA\\BESTNAME", "NAME");
  }

  // The narrow width and the omitted `lines` select the pick list. The step runs inside the last
  // call, so locals it captures by reference must belong to the calling test.
  std::string pick(std::string_view initial, DialogScript::Step step) {
    DialogScript script;
    script.then("modalDialog", std::move(step));
    QWidget owner;
    owner.resize(800, 600);
    return Modaldialog(initial, "Andere Auftrag-Nr. :", &owner, kNarrow, 300);
  }

  static QLineEdit& entry(QWidget& window) { return *find<QLineEdit>(window, "entry"); }
  static ListBox& list(QWidget& window) { return *find<ListBox>(window, "pickList"); }
};

TEST_F(ModalDialogTest, PickListShowsTheLatestCasesOfTheCaseTableAndLeavesItsOrderAndRecord) {
  openCases(40);
  rt::db::area(1).seek(rt::Value("Name80"));  // case 20, in the name order
  ASSERT_EQ(rt::db::area(1).recNo(), 20u);
  // With work area 3 selected, the checks at the end can tell whether the list was read from area
  // 1 and the selection put back.
  openTable(3, "AUFTR", {{"AUFTRNR", 'N', 6}}, {{rt::Value(7)}});  // another table selected
  std::vector<std::string> rows;
  std::vector<int> marked;
  std::string answer = pick("      ", [&](QWidget& window) {
    ListBox& cases = list(window);
    for (int i = 1; i <= cases.itemCount(); ++i) rows.push_back(cases.itemText(i));
    marked = cases.markedItems();
    press(window, rt::gui::kEsc);
  });
  // Forty cases exceed the limit of 31, so the list runs from case 40 down to case 10.
  ASSERT_EQ(rows.size(), 31u);
  EXPECT_EQ(rows.front(), "000040 - Vor40 Name60");
  EXPECT_EQ(rows.back(), "000010 - Vor10 Name90");
  EXPECT_EQ(marked, std::vector<int>{1});
  // Esc in the field empties the answer.
  EXPECT_EQ(answer, "");
  EXPECT_EQ(rt::db::selected(), 3);
  EXPECT_EQ(rt::db::area(1).recNo(), 20u);
  EXPECT_EQ(rt::db::area(1).order(), 1);
}

TEST_F(ModalDialogTest, PickListWithoutACaseTableStaysEmpty) {
  // A start value the list cannot give by chance: the final check fails if the step never ran.
  std::size_t rows = 99;
  pick("5", [&](QWidget& window) {
    rows = list(window).itemCount();
    press(window, rt::gui::kEnter);
  });
  EXPECT_EQ(rows, 0u);
}

TEST_F(ModalDialogTest, PickListRowsFillTheEntryField) {
  openCases(3);
  std::string clicked;
  EXPECT_EQ(pick("",
                 [&](QWidget& window) {
                   // Newest first, row 2 of three cases is case 2 and row 3 is case 1.
                   clickItem(list(window), 2);
                   clicked = entry(window).text().toStdString();
                   doubleClickItem(list(window), 3);
                 }),
            "000001");
  // The field still shows a blank behind the number. Only the returned answer has it trimmed.
  EXPECT_EQ(clicked, "000002 ");
}

TEST_F(ModalDialogTest, ArrowsAndTypingMoveBetweenListAndField) {
  openCases(3);
  std::string afterDown;
  EXPECT_EQ(pick("",
                 [&](QWidget& window) {
                   press(window, rt::gui::kDown);  // from the field: to the list, first row copied
                   press(window, rt::gui::kDown);  // in the list: the second row
                   // The arrow keys queue their copy into the field, so the queue must run before
                   // the field is read.
                   QApplication::processEvents();
                   afterDown = entry(window).text().toStdString();
                   type(window, "7");  // typing on the list types into the emptied field
                   // The typed key is queued for the field as well. It has to arrive before Enter
                   // reads the field.
                   QApplication::processEvents();
                   press(window, rt::gui::kEnter);
                 }),
            "7");
  EXPECT_EQ(afterDown, "000002 ");
}

// The initial text is "3" and the field is set to "  12", so each answer shows its source: "3" is
// the untouched initial text, "  12" the field as it stands, "12" the trimmed field, and an empty
// text the cancelled entry.
TEST_F(ModalDialogTest, AnswersByTheWayTheWindowCloses) {
  struct Case {
    const char* name;
    std::function<void(QWidget&)> close;
    std::string answer;
  } cases[] = {
      {"F10 keeps leading blanks", [](QWidget& w) { press(w, rt::gui::fKey(10)); }, "  12"},
      {"Return trims", [](QWidget& w) { press(w, rt::gui::kEnter); }, "12"},
      {"OK trims", [](QWidget& w) { click(*find<QPushButton>(w, "ok")); }, "12"},
      {"Esc in the field empties", [](QWidget& w) { press(w, rt::gui::kEsc); }, ""},
      {"Esc on OK keeps the initial text",
       [](QWidget& w) {
         // The focus has to leave the field first, because Esc empties the answer only there.
         find<QPushButton>(w, "ok")->setFocus();
         press(w, rt::gui::kEsc);
       },
       "3"},
      {"the close button keeps the initial text", [](QWidget& w) { w.close(); }, "3"},
  };
  for (const Case& c : cases) {
    DialogScript script;
    script.then("modalDialog", [&](QWidget& window) {
      entry(window).setText("  12");
      c.close(window);
    });
    QWidget owner;
    // An empty array is not nil, so this opens the prompt mode without lines instead of the pick
    // list.
    EXPECT_EQ(Modaldialog("3", "Anzahl der Drucke eingeben:", &owner, 200, 150, rt::Value::array({})), c.answer)
        << c.name;
  }
}

TEST_F(ModalDialogTest, PromptModeShowsItsLinesAndNoList) {
  std::vector<std::string> lines;
  bool hasList = true;
  DialogScript script;
  script.then("modalDialog", [&](QWidget& window) {
    // Labels are numbered from 1 without gaps, so the first name not found ends the loop.
    for (int i = 1; auto* line = find<rt::gui::Label>(window, ("line" + std::to_string(i)).c_str()); ++i)
      lines.push_back(line->caption());
    // Starts as true, so the check after the call also fails when the step did not run.
    hasList = find<ListBox>(window, "pickList") != nullptr;
    EXPECT_EQ(rt::gui::findByNameId(window, 111), find<QWidget>(window, "entry"));
    type(window, "1");
    press(window, rt::gui::kEnter);
  });
  QWidget owner;
  rt::Value prompts = rt::Value::array({rt::Value("0 = Sparkasse"), rt::Value("1 = Volksbank")});
  EXPECT_EQ(Modaldialog("", "0,1 oder 2 eingeben:", &owner, 200, 250, prompts), "1");
  EXPECT_EQ(lines, (std::vector<std::string>{"0 = Sparkasse", "1 = Volksbank"}));
  EXPECT_FALSE(hasList);
}

// The question stands in the box between the list or the lines and the field it asks for.
TEST_F(ModalDialogTest, TheQuestionStandsRightAboveItsField) {
  openCases(3);
  const rt::Value none;
  const rt::Value prompts = rt::Value::array({rt::Value("0 = Sparkasse"), rt::Value("1 = Volksbank")});
  // The nil value opens the pick list and the array opens the prompts, so one set of checks covers
  // both layouts.
  for (const rt::Value* lines : {&none, &prompts}) {
    DialogScript script;
    script.then("modalDialog", [&](QWidget& window) {
      auto* question = find<rt::gui::Label>(window, "question");
      ASSERT_NE(question, nullptr);
      EXPECT_EQ(question->caption(), "Neue Auftrag-Nr. eingeben :");
      const QRect field = find<QWidget>(window, "entry")->geometry();
      // Widget geometry counts downwards, unlike the positions the dialog is built with. At scale
      // 1 the question starts at 76 and the field ends at 48 + 24 = 72, a gap of 4 that fits the
      // allowed 10.
      EXPECT_LE(question->geometry().bottom(), field.top());
      EXPECT_GE(question->geometry().bottom() + 10, field.top());
      // Prompt lines run downwards, so the second of two is the one nearest the question.
      const QRect above =
          lines->isNil() ? find<QWidget>(window, "pickList")->geometry() : find<QWidget>(window, "line2")->geometry();
      EXPECT_LE(above.bottom(), question->geometry().top());
      type(window, "4711");
      press(window, rt::gui::kEnter);
    });
    QWidget owner;
    owner.resize(800, 600);
    EXPECT_EQ(Modaldialog("", "Neue Auftrag-Nr. eingeben :", &owner, kNarrow, 250, *lines), "4711");
  }
}

TEST_F(ModalDialogTest, ModeFollowsTheScaledWidth) {
  // A desktop 1024 wide raises the text mode's limit to 576. The first window, 300 wide, stays
  // below it, and the second, about 870 wide, lies above.
  rt::gui::setDesktopSize({1024, 768});
  DialogScript script;
  script
      .then("modalDialog",
            [](QWidget& window) {
              EXPECT_NE(find<ListBox>(window, "pickList"), nullptr);  // 300 < 450 x 1.28
              press(window, rt::gui::kEsc);
            })
      .then("modalDialog", [](QWidget& window) {
        EXPECT_NE(find<QPlainTextEdit>(window, "editor"), nullptr);
        press(window, rt::gui::kEsc);
      });
  QWidget owner;
  Modaldialog("", "", &owner, 300, 200);
  Modaldialog("C:\\QIRA\\f1_AE.dbf", "Bedienungshinweise", &owner, rt::gui::cut(680 * 1.28), 460);
}

class HelpTextTest : public ModalDialogTest {
 protected:
  // At 680 the window is in text mode on a desktop 800 wide. No lines are passed, so the editor
  // stands without a heading.
  std::string show(std::string_view file, DialogScript::Step step) {
    DialogScript script;
    script.then("modalDialog", std::move(step));
    QWidget owner;
    return Modaldialog(file, "Bedienungshinweise", &owner, 680, 460);
  }
};

TEST_F(HelpTextTest, EditsWithoutSavingLeaveTheFileButReturnTheText) {
  // The file has CR LF line ends. The editor shows plain line feeds, and the answer must come back
  // with CR LF again.
  rt::os::writeWholeFile("C:\\QIRA\\f1_AE.dbf", "Hilfe\r\nZeile 2");
  std::string title;
  std::string shown;
  std::string answer = show("C:\\QIRA\\f1_AE.dbf", [&](QWidget& window) {
    title = window.windowTitle().toStdString();
    shown = find<QPlainTextEdit>(window, "editor")->toPlainText().toStdString();
    // The cursor starts at the beginning of the text, so the letter lands before "Hilfe".
    type(window, "X");
    press(window, rt::gui::kEsc);
  });
  EXPECT_EQ(title, "Bedienungshinweise  -  ALT-D zum Drucken dieses Textes  -  Esc-Taste zum Beenden");
  EXPECT_EQ(shown, "Hilfe\nZeile 2");
  EXPECT_EQ(answer, "XHilfe\r\nZeile 2");
  // Esc returns the edited text but does not write it.
  EXPECT_EQ(rt::os::readWholeFile("C:\\QIRA\\f1_AE.dbf"), "Hilfe\r\nZeile 2");
}

TEST_F(HelpTextTest, AMissingOrEmptyHelpTextSaysThereIsNone) {
  // These cover an empty file, one of blanks and line ends only, and one with text. The first case
  // below names a file that is not created, and only the file with text may open without the
  // notice.
  rt::os::writeWholeFile("C:\\QIRA\\f1_leer.dbf", "");
  rt::os::writeWholeFile("C:\\QIRA\\f1_blank.dbf", "  \r\n\r\n");
  rt::os::writeWholeFile("C:\\QIRA\\f1_da.dbf", "F1 zeigt diese Hinweise.");
  const struct {
    const char* file;
    const char* notice;
    const char* text;
  } cases[] = {{"C:\\QIRA\\f1_fehlt.dbf", "Keine Hilfe vorhanden.", ""},
               {"C:\\QIRA\\f1_leer.dbf", "Keine Hilfe vorhanden.", ""},
               {"C:\\QIRA\\f1_blank.dbf", "Keine Hilfe vorhanden.", ""},
               {"C:\\QIRA\\f1_da.dbf", "", "F1 zeigt diese Hinweise."}};
  for (const auto& c : cases) {
    std::string notice, text;
    show(c.file, [&](QWidget& window) {
      auto* editor = find<QPlainTextEdit>(window, "editor");
      notice = editor->placeholderText().toStdString();
      text = editor->toPlainText().toStdString();
      press(window, rt::gui::kEsc);
    });
    EXPECT_EQ(notice, c.notice) << c.file;
    // The notice must not count as text, so the editor is empty whenever the notice shows.
    EXPECT_EQ(text, c.text) << c.file;
  }
  EXPECT_FALSE(rt::os::fileExists("C:\\QIRA\\f1_fehlt.dbf")) << "only looking writes nothing";
}

// The file does not exist beforehand: saving creates it. F10 then closes the window, and the
// answer is the editor's text.
TEST_F(HelpTextTest, AltWSavesAMissingFile) {
  std::string answer = show("C:\\QIRA\\F1_TE.DBF", [](QWidget& window) {
    type(window, "Neu");
    press(window, rt::gui::alt('W'));
    press(window, rt::gui::fKey(10));
  });
  EXPECT_EQ(answer, "Neu");
  EXPECT_EQ(rt::os::readWholeFile("C:\\QIRA\\F1_TE.DBF"), "Neu");
}

// The folder in the path is never created, so the write fails and a message box opens on top of
// the viewer. The second step handles that box while the viewer's own call is still running.
TEST_F(HelpTextTest, AFailedSaveIsReported) {
  std::string message;
  DialogScript script;
  script
      .then("modalDialog",
            [](QWidget& window) {
              type(window, "x");
              press(window, rt::gui::ctrl('W'));
            })
      .then("messageBox", [&](QWidget& box) {
        hesitate();
        for (QLabel* label : box.findChildren<QLabel*>()) message += label->text().toStdString();
        // The box has to close before the viewer can take its Esc. The timer delays that key until
        // control is back in the event loop, when the viewer is the active modal window again.
        press(box, rt::gui::kEnter);
        // The viewer is still open: leave it.
        QTimer::singleShot(0, [] { press(*QApplication::activeModalWidget(), rt::gui::kEsc); });
      });
  QWidget owner;
  Modaldialog("C:\\QIRA\\fehlt\\f1_xx.dbf", "Bedienungshinweise", &owner, 680, 460);
  EXPECT_NE(message.find("f1_xx.dbf"), std::string::npos) << message;
}

TEST_F(HelpTextTest, AltDPrintsTheTextLineByLineThroughThePrintState) {
  std::vector<std::string> calls;
  // Each routine only records its name and arguments in order, numbers as integers, so the
  // printing can be checked as a list of texts.
  for (const char* name : {"Drucker_anW", "Sage", "NeueSeite", "Drucker_aus"})
    rt::expr::routines().add(name, [&calls, name](std::vector<rt::Value>& arguments) {
      std::string call = name;
      for (const rt::Value& argument : arguments)
        call += " " + (argument.isText() ? argument.text() : std::to_string(int(argument.num())));
      calls.push_back(call);
      return rt::Value(true);
    });
  // The print runs as one, under the print's own guard.
  rt::expr::routines().add("Drucken", [&calls](std::vector<rt::Value>& arguments) {
    calls.push_back("Drucken");
    // The argument is the routine holding the whole print. Without this call none of the inner
    // routines would be recorded.
    static_cast<void>(arguments.at(0).call());
    return rt::Value(true);
  });
  // Three lines plus the numbers 4 to 61 make 61 lines, one more than a page holds.
  std::string text = "Erste Zeile\r\n\r\nDritte";
  for (int line = 4; line <= 61; ++line) text += "\r\n" + std::to_string(line);
  rt::os::writeWholeFile("C:\\QIRA\\f1.dbf", text);
  show("C:\\QIRA\\f1.dbf", [](QWidget& window) {
    press(window, rt::gui::alt('D'));
    press(window, rt::gui::kEsc);
  });
  // One "Drucken", one "Drucker_anW", 61 "Sage", one "NeueSeite" and one "Drucker_aus" make 65
  // calls.
  ASSERT_EQ(calls.size(), 65u);
  EXPECT_EQ(
      std::vector<std::string>(calls.begin(), calls.begin() + 5),
      (std::vector<std::string>{"Drucken", "Drucker_anW 2", "Sage 1 1 Erste Zeile", "Sage 2 1 ", "Sage 3 1 Dritte"}));
  // Sixty lines a page.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
            (std::vector<std::string>{"Sage 60 1 60", "NeueSeite", "Sage 1 1 61", "Drucker_aus"}));
}

}  // namespace
}  // namespace dialogs

#include "rt/gui/console_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <optional>

#include "rt/console/console.h"
#include "rt/core/busy.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/gui/dialog.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/internal/console_painter.h"
#include "rt/gui/keys.h"
#include "rt/gui/message_box.h"

namespace rt::gui {
namespace {

using namespace rt::literals;
namespace key = rt::console::key;

// The glyph height is the face's size in pixels: a line of it fills the cell.
TEST(ConsoleGeometryTest, CellsOfAnEightiethByATwentyEighthOfTheDesktopAndAFaceAsHigh) {
  const struct {
    Size desktop;
    QRect window;
    int glyphHeight;
  } cases[] = {
      {{640, 480}, QRect(0, 26, 640, 429), 14},    {{800, 600}, QRect(0, 32, 800, 536), 18},
      {{1024, 768}, QRect(0, 41, 1024, 686), 23},  {{1280, 1024}, QRect(0, 55, 1280, 914), 31},
      {{1920, 1080}, QRect(0, 58, 1920, 964), 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop.width);
    EXPECT_EQ(consoleGeometry(c.desktop), c.window);
    EXPECT_EQ(consoleFace(consoleCell(c.desktop)).pixelSize(), c.glyphHeight);
  }
}

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

class ConsoleWindowTest : public testing::GuiTest {
 protected:
  console::Console console;
  console::ConsoleScope scope{console};
};

TEST_F(ConsoleWindowTest, KeysTypedIntoTheWindowReachTheRead) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  EXPECT_EQ(window.geometry(), consoleGeometry({800, 600}));
  Value name("      "), number = Value::number(0, 4, 0);
  console.addField(3, 5, console::Binding{[&] { return name; }, [&](const Value& v) { name = v; }});
  console.addField(4, 5, console::Binding{[&] { return number; }, [&](const Value& v) { number = v; }});
  testing::type(window, "Jö"_cp850);
  testing::press(window, {kEnter, '4', '2', kEnter});
  EXPECT_EQ(console.read(), key::Enter);
  EXPECT_EQ(name.text(), "Jö    "_cp850);
  EXPECT_EQ(number.num(), 42);
}

TEST_F(ConsoleWindowTest, AReadWaitsInANestedEventLoop) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  QTimer::singleShot(20, &window, [&] { testing::press(window, fKey(10)); });
  EXPECT_EQ(console.readKey(), key::f(10));
  QTimer::singleShot(20, &window, [&] { testing::press(window, kPgDn); });
  EXPECT_EQ(console.readKey(1000), key::PgDn);
}

TEST_F(ConsoleWindowTest, ATimedWaitRunsOutWithoutAKey) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(console.readKey(5), std::nullopt);
  EXPECT_GE(timer.elapsed(), 40);
}

TEST_F(ConsoleWindowTest, AKeyEndsAPauseEarlyAndIsEaten) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  QTimer::singleShot(10, &window, [&] { testing::press(window, 'x'); });
  QElapsedTimer timer;
  timer.start();
  EXPECT_TRUE(rt::wait(1000));
  EXPECT_LT(timer.elapsed(), 5000);
  EXPECT_TRUE(console.keyboard().empty());
}

// One hold for the process: a key answered at the console takes the Enter
// typed with it in the window the answer opened, and a box's answer takes the
// one that reaches the console after the console's keyboard was cleared.
TEST_F(ConsoleWindowTest, AnAnswerTakesTheEnterTypedWithItInWhicheverWindowItLands) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later ? "Enter later" : "Enter with the answer");
    console.keyboard().clear();
    testing::press(window, 'N');
    EXPECT_EQ(console.readAnswerKey(), 'N');
    QLineEdit form;
    int enters = 0;
    QObject::connect(&form, &QLineEdit::returnPressed, [&] { ++enters; });
    form.show();
    form.activateWindow();
    if (later) testing::hesitate();
    testing::press(form, kEnter);
    EXPECT_EQ(enters, later ? 1 : 0);

    testing::DialogScript script;
    script.then("messageBox", [](QWidget& box) { testing::press(box, 'n'); });
    EXPECT_EQ(messageBox(&window, "Wollen Sie Ihre Arbeit beenden?", "Ende", Buttons::YesNo, Icon::Question),
              Answer::No);
    console.keyboard().clear();
    if (later) testing::hesitate();
    testing::press(window, {kEnter, 'x'});
    EXPECT_EQ(console.readKey(), later ? key::Enter : 'x');
  }
}

// A key held down answers the console's question once: its repeats, typed
// ahead of the answer or after it, answer nothing; a key pressed again does.
TEST_F(ConsoleWindowTest, AHeldKeyAnswersOnce) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  window.activateWindow();
  for (const bool flagged : {true, false}) {
    SCOPED_TRACE(flagged ? "marked repeats" : "unmarked repeats");
    console.keyboard().clear();
    {
      testing::HeldKey held(window, 'j', flagged);
      held.repeat(window, 5);
      EXPECT_EQ(console.readAnswerKey(), 'j');
      held.repeat(window, 5);
    }
    testing::hesitate();
    testing::press(window, 'n');
    EXPECT_EQ(console.readAnswerKey(), 'n');
  }
}

// A menu's letter, then the next menu's, the same key a moment later: the
// second is a press too, though the first press's release never came.
TEST_F(ConsoleWindowTest, AKeyPressedAgainIsReadThoughItsReleaseWasLost) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  window.activateWindow();
  testing::pressReleaseLost(window, '1');
  EXPECT_EQ(console.readAnswerKey(), '1');
  testing::press(window, '1');
  EXPECT_EQ(console.readKey(10), std::optional<int>('1'));
}

// The console's last warning stands from when the window showed it, on the
// clock of the keys the window gets: a confirming key typed with the answer
// before it, or pressed right after it came, goes with its Enter; one pressed
// a second later answers, and a key that calls the step off acts at once.
TEST_F(ConsoleWindowTest, ALastWarningIsReadBeforeItIsConfirmed) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  window.activateWindow();
  for (const int confirming : {int{'J'}, 0}) {
    SCOPED_TRACE(confirming != 0 ? "J, then a second later" : "n at once");
    testing::hesitate();
    console.keyboard().clear();
    testing::press(window, {'j', 'J'});
    EXPECT_EQ(console.readAnswerKey(), 'j');
    console.write(18, 0, "Zum endgültigen Löschen drücken Sie die ´J´-Taste"_cp850);
    const rt::console::LastWarning standing(console.showNow().value(), "jJ");
    if (confirming != 0) {
      testing::press(window, {'J', kEnter});
      testing::hesitate();
    }
    testing::press(window, 'n');
    EXPECT_EQ(console.readAnswerKey(), 'n');
  }
}

// A line written just after another, then a long run that writes nothing
// more: the line shows while the run goes on, without a return to the loop.
TEST_F(ConsoleWindowTest, WhatALongRunWroteShowsWhileItRuns) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  PaintCounter paints(window);
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 60) rt::busy();
  console.write(9, 5, "ACHTUNG: löschen ????? (j/n/a) ? j"_cp850);
  const int shown = paints.count;
  console.write(13, 5, "Bitte warten ..........");
  EXPECT_EQ(paints.count, shown) << "written too soon after the line before";
  timer.restart();
  while (timer.elapsed() < 120) rt::busy();
  EXPECT_GT(paints.count, shown);
}

// Standing by for another station, the window shows what was written and
// takes nothing typed meanwhile; a timer's work waits for the stand-by's end.
TEST_F(ConsoleWindowTest, StandingByTheWindowIsDrawnAndDropsWhatIsTyped) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  PaintCounter paints(window);
  bool timed = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&timed] { timed = true; });
  timer.start(10);
  console.write(10, 12, "Die Datei XAUFTR.NTX wird gerade an der Station KASSE");
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier, "j"));
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
  const int before = paints.count;
  QElapsedTimer waited;
  waited.start();
  rt::standBy(std::chrono::milliseconds(150));
  EXPECT_GE(waited.elapsed(), 150);
  EXPECT_LT(waited.elapsed(), 1000);
  EXPECT_GT(paints.count, before);
  EXPECT_TRUE(console.keyboard().empty());
  EXPECT_FALSE(timed);
  QTest::qWait(20);
  EXPECT_TRUE(timed);
  EXPECT_TRUE(console.keyboard().empty());
}

// A held key's repeat whose release came while the window stood by, and its
// press after: still a repeat, which answers no box.
TEST_F(ConsoleWindowTest, ARepeatReleasedWhileStandingByAnswersNoBox) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  std::optional<testing::HeldKey> held;
  testing::DialogScript script;
  script.then("messageBox", [&](QWidget& box) { held.emplace(box, kEnter, false); })
      .then("messageBox", [&](QWidget& box) {
        held->pressRepeat(box);
        testing::press(box, 'a');
      });
  EXPECT_EQ(messageBox(&window, "Wollen Sie diesen Auftrag übertragen?"_cp850, "Übertragen"_cp850, Buttons::OkCancel),
            Answer::Ok);
  QMetaObject::invokeMethod(
      &window, [&] { held->releaseForRepeat(); }, Qt::QueuedConnection);
  rt::standBy(std::chrono::milliseconds(20));
  EXPECT_EQ(messageBox(&window, "Auch mit Rechnung und Zahlungen?", "Übertragen"_cp850, Buttons::OkCancel),
            Answer::Cancel);
  EXPECT_TRUE(script.done());
}

TEST_F(ConsoleWindowTest, ClosingTheMainWindowEndsTheProgramAtTheWait) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  QTimer::singleShot(0, &window, [&] { window.close(); });
  try {
    console.readKey();
    ADD_FAILURE() << "the read went on after the window was closed";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_TRUE(window.isVisible());
}

TEST_F(ConsoleWindowTest, ClosingTheMainWindowWithNothingRunningClosesIt) {
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.show();
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ConsoleWindowTest, ARoutineRunsInAConsoleWindowOfItsOwn) {
  ConsoleWindow main(console, ConsoleWindow::OnClose::EndProgram);
  main.show();
  console.write(0, 0, "Hauptfenster");
  bool ran = false;
  runInConsoleWindow(&main, QStringLiteral("Rechnung an die Krankenkasse"), [&] {
    ran = true;
    EXPECT_NE(&console::console(), &console);
    console::console().write(0, 0, "drinnen");
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rechnung an die Krankenkasse"));
    EXPECT_EQ(window->geometry(), consoleGeometry({800, 600}));
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(console::console().readKey(), key::PgDn);
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(&console::console(), &console);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(console.screen().at(0, 0).character, 'H');
  EXPECT_EQ(console.screen().at(0, 1).character, 'a');
}

TEST_F(ConsoleWindowTest, AnAlertUnderADialogIsAMessageBoxWithTheSameButtons) {
  ConsoleWindow main(console, ConsoleWindow::OnClose::EndProgram);
  main.setWindowTitle(QStringLiteral("vekx"));
  main.show();
  Dialog dialog(nullptr, {10, 30}, {400, 300});
  std::vector<int> answers;
  testing::DialogScript script;
  script
      .then("",
            [&](QWidget&) {
              for (int i = 0; i < 3; ++i)
                answers.push_back(console::alert(console, "Datensatz gesperrt;Nochmal?", {"Wiederholen", "Abbrechen"},
                                                 "W+/R,BG+/N,,,W/R"));
              dialog.endLoop();
            })
      .then("consoleAlert",
            [](QWidget& box) {
              EXPECT_EQ(static_cast<QMessageBox&>(box).text(), "Datensatz gesperrt\nNochmal?");
              testing::click(*testing::find(box, "button2"));
            })
      .then("consoleAlert",
            [](QWidget& box) {
              testing::hesitate();
              testing::press(box, kEsc);
            })
      // A button's first letter chooses it, and the Enter typed with it goes with it.
      .then("consoleAlert", [](QWidget& box) {
        testing::hesitate();
        testing::press(box, {'a', kEnter});
      });
  dialog.run();
  EXPECT_EQ(answers, (std::vector<int>{2, 0, 2}));
  // Nothing of it on the screen.
  EXPECT_EQ(console.screen().at(12, 40).character, ' ');
}

// Its lines divided by ";" as on the screen, none of them shown.
TEST_F(ConsoleWindowTest, AYesNoQuestionIsAMessageBoxOwnedByTheConsolesWindow) {
  ConsoleWindow main(console, ConsoleWindow::OnClose::EndProgram);
  main.show();
  const struct {
    const char* text;
    const char* shown;
    const char* answer;
  } questions[] = {
      {"Weitermachen?", "Weitermachen?", "yes"},
      {"Satz 1 in VV.DBF ist an einer anderen Station gesperrt.;Weitermachen? (Nein beendet das Programm)",
       "Satz 1 in VV.DBF ist an einer anderen Station gesperrt.\nWeitermachen? (Nein beendet das Programm)", "no"},
  };
  testing::DialogScript script;
  for (const auto& asked : questions) {
    script.then("messageBox", [&main, &asked](QWidget& box) {
      auto& question = static_cast<QMessageBox&>(box);
      EXPECT_EQ(question.windowTitle(), "Datensatz ist schon gesperrt");
      EXPECT_EQ(question.text().toStdString(), asked.shown);
      EXPECT_EQ(question.parentWidget(), &main);
      EXPECT_TRUE(question.isModal());
      testing::click(*testing::find(box, asked.answer));
    });
  }
  for (const auto& asked : questions)
    EXPECT_EQ(console::confirm(console, "Datensatz ist schon gesperrt", asked.text, "W+/R,N/W"),
              std::string_view(asked.answer) == "yes");
  EXPECT_TRUE(script.done());
  EXPECT_EQ(console.screen().at(12, 40).character, ' ') << "nothing of it on the screen";
}

// A box menu over a header, a double frame and umlauts, written as a PNG into
// the build directory (the temporary directory when run by hand) to be looked at; a few cells are checked here.
TEST_F(ConsoleWindowTest, Screenshot) {
  setDesktopSize({1024, 768});
  ConsoleWindow window(console, ConsoleWindow::OnClose::EndProgram);
  window.setWindowTitle(QStringLiteral("vekx - Bestattungs-Institut Tiro Vorlandtke Quellbrunn"));
  console.setColour("N/BG,W/N,,,W/N");
  console.clear(0, 0, 5, 79);
  console.write(1, 0, "    VEREZOVAVIZEZIRIZUVAD - VORLANDTKE  ");
  console.write(3, 43, "Übersichten, Prüflauf, Jahresabschluß"_cp850);
  console.setColour("N+/W");
  console.clear(6, 0, 24, 79);
  console.setColour("W/R,GR+/B");
  console.clear(6, 42, 22, 79);
  console.box(6, 42, 22, 79, " ");
  console.write(6, 48, "[   5  Terminkalender    ]");
  console.screen().shadow(6, 42, 22, 79);
  const char* lines[] = {"1  Verwalten Termine", "2  Drucken Termine von/bis", "3  Löschen Termine",
                         "4  Übertragen T. ins nächste Jahr", "!, F10 oder ESC = Ende"};
  for (int i = 0; i < 5; ++i) console.write(9 + i, 44, utf8ToCp850(lines[i]));
  console.screen().write(10, 44, utf8ToCp850("2  Drucken Termine von/bis        "), console.colours().enhanced);
  console.setColour("GR+/B");
  console.box(8, 3, 18, 38, console::kDoubleFrame);
  console.box(10, 6, 16, 35, console::kSingleFrame);
  console.write(12, 9, "Grüße aus Köln: äöüÄÖÜß"_cp850);
  console.write(14, 9, "░▒▓█ ■ ▀▄ ├─┼─┤ ╠═╬═╣"_cp850);
  console.screen().setCursor(12, 32);
  window.show();

  QImage shot = window.grab().toImage();
  ASSERT_EQ(shot.size(), QSize(1024, 686));
  EXPECT_TRUE(shot.save(QString::fromStdString(testing::artefactPath("console_window.png"))));

  QSizeF cell = window.cellSize();
  auto colourOfCell = [&](int row, int column) {
    return shot.pixelColor(int(column * cell.width() + 1), int(row * cell.height() + 1));
  };
  EXPECT_EQ(colourOfCell(0, 0), consoleColour(3));
  EXPECT_EQ(colourOfCell(7, 50), consoleColour(4));
  EXPECT_EQ(colourOfCell(10, 50), consoleColour(1));
  EXPECT_EQ(colourOfCell(23, 50), consoleColour(0));
  EXPECT_EQ(colourOfCell(20, 10), consoleColour(7));
  clearDesktopSize();
}

}  // namespace
}  // namespace rt::gui

/*
 * Shows a text console in a Qt widget and lets blocking text-mode code wait for keys in it. Key
 * presses go into the console's keyboard, and a wait runs a nested event loop that a key, a close
 * or the timer ends. Output is marked unshown_ until a paint, which comes from the event loop,
 * from a draw at intervals, or from the busy and stand-by handlers. loop_ and working_ tell
 * whether a wait or a draw is going on; a close is then only noted, and the next check in a wait
 * turns it into ProgramEnd.
 */
#include "rt/gui/console_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "rt/core/error.h"
#include "rt/gui/fonts.h"
#include "rt/gui/internal/answer_keys.h"
#include "rt/gui/internal/console_keys.h"
#include "rt/gui/internal/console_painter.h"
#include "rt/gui/internal/keyboard_return.h"
#include "rt/gui/internal/stand_by.h"
#include "rt/gui/keys.h"
#include "rt/gui/loop_faults.h"
#include "rt/gui/message_box.h"
#include "rt/gui/text.h"

namespace rt::gui {

namespace {

// How long output may wait to be shown while a routine works.
constexpr qint64 kShowEveryMilliseconds = 50;

}  // namespace

QSizeF consoleCell(Size desktop) { return QSizeF(desktop.width / 80.0, desktop.height / 28.0); }

QFont consoleFace(QSizeF cell) { return sizedToCell(toQFont(*parseFontName("8.Arial")), cell); }

QRect consoleGeometry(Size desktop) {
  double width = desktop.width;
  // On 1024 x 768 the 25 rows take 25 * 27.43 = 685.7 pixels, which leaves 41.1 above them: the
  // window is 686 high at y = 41.
  double height = console::kRows * (desktop.height / 28.0);
  double top = (desktop.height - height) / 2;
  return QRect(0, static_cast<int>(std::lround(top)), static_cast<int>(std::lround(width)),
               static_cast<int>(std::lround(height)));
}

ConsoleWindow::ConsoleWindow(console::Console& console, OnClose onClose, QWidget* parent)
    : QWidget(parent, parent ? Qt::Dialog : Qt::Window), console_(console), onClose_(onClose) {
  setGeometry(consoleGeometry(desktopSize()));
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background, so paintEvent has to cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  console_.setTerminal(this);
  sinceShown_.start();
  previousBusy_ = setBusyHandler([this] { showWritten(); });
  previousStandBy_ = setStandByHandler([this](std::chrono::milliseconds time) {
    showWritten();
    standByDrawn(time);
  });
  // The console's first answer may open a window before any box was asked:
  // the Enter typed with it must meet the hold there too.
  keepAnswersFirst();
}

// Puts back the handlers the constructor found, so windows on the same thread of work must go in
// the reverse order of their making. The console is left with no terminal and must outlive the
// window.
ConsoleWindow::~ConsoleWindow() {
  setStandByHandler(std::move(previousStandBy_));
  setBusyHandler(std::move(previousBusy_));
  console_.setTerminal(nullptr);
}

QSizeF ConsoleWindow::cellSize() const {
  return QSizeF(width() / double(console::kColumns), height() / double(console::kRows));
}

void ConsoleWindow::paintEvent(QPaintEvent*) {
  unshown_ = false;
  QPainter painter(this);
  // Cell and face come from the window's present size, so the text follows a resize.
  paintScreen(painter, console_.screen(), cellSize(), consoleFace(cellSize()));
}

void ConsoleWindow::keyPressEvent(QKeyEvent* event) {
  int key = consoleKey(keyCode(*event));
  if (key == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  // The press's own time: a key that waited in the queue while the program
  // worked still counts as typed right after the one before it.
  const KeyPress press = pressOf(*event);
  console_.keyboard().push(key, press.at, press.repeat);
  // Wakes the wait in progress. Without one the key stays in the keyboard, where the next wait
  // finds it before it starts a loop.
  if (loop_) loop_->quit();
}

void ConsoleWindow::closeEvent(QCloseEvent* event) {
  if (onClose_ == OnClose::PageDown) {
    event->ignore();
    console_.keyboard().push(console::key::PgDn);
  } else if (loop_ || working_) {
    event->ignore();
    closeRequested_ = true;
  } else {
    event->accept();
  }
  if (loop_) loop_->quit();
}

bool ConsoleWindow::focusNextPrevChild(bool) { return false; }

// The request is not taken back, so a routine that catches ProgramEnd gets it again at its next
// wait.
void ConsoleWindow::endIfClosed() const {
  if (closeRequested_) throw ProgramEnd{0};
}

// A negative time waits without limit; 5 stands for 50 ms. The key itself stays in the keyboard
// for the caller. A close noted earlier goes before keys typed ahead.
bool ConsoleWindow::waitForKey(int hundredths) {
  endIfClosed();
  if (!console_.keyboard().empty()) return true;
  update();
  QEventLoop loop;
  QTimer timer;
  if (hundredths >= 0) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(hundredths * 10);
  }
  // Events run here may start another wait, so the outer loop is kept. It is put back before the
  // two calls below that can throw, or loop_ would point to a loop that is gone.
  QEventLoop* outer = std::exchange(loop_, &loop);
  LoopFaults faults([&loop] { loop.quit(); });
  loop.exec();
  loop_ = outer;
  faults.rethrow();
  endIfClosed();
  return !console_.keyboard().empty();
}

bool ConsoleWindow::awaitKey(int hundredths) { return waitForKey(hundredths); }

bool ConsoleWindow::idle(int hundredths) { return waitForKey(hundredths); }

void ConsoleWindow::screenChanged() {
  update();
  unshown_ = true;
  // A running loop paints by itself, and working_ keeps a draw from starting another. A line
  // written 10 ms after the last draw stays unshown_ until a later write, a busy call or a wait.
  if (loop_ || working_ || sinceShown_.elapsed() < kShowEveryMilliseconds) return;
  working_ = true;
  {
    // Resets the flag also when drawing throws; otherwise later output would no longer be drawn
    // from here.
    const struct Done {
      bool& working;
      ~Done() { working = false; }
    } done{working_};
    drawPending();
  }
  sinceShown_.restart();
}

// Keys the window system holds come to the keyboard; nothing else may end
// the routine here, the window's close waits as during work.
void ConsoleWindow::takePending() {
  if (loop_ || !isVisible()) return;
  repaint();
  // While this is set, closeEvent only notes the request and screenChanged does not draw. The
  // former value comes back, as the call may come during a draw.
  const QScopedValueRollback<bool> working(working_, true);
  QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

std::optional<std::int64_t> ConsoleWindow::keyClock() const { return keyClockNow(); }

// No events run here: the long run may be half way through a table.
void ConsoleWindow::showWritten() {
  if (!unshown_ || loop_ || !isVisible()) return;
  // Paints before it returns; update() would need an event loop to get there.
  repaint();
  sinceShown_.restart();
}

void ConsoleWindow::beep() { QApplication::beep(); }

std::optional<int> ConsoleWindow::alert(std::string_view message, const std::vector<std::string>& buttons) {
  QWidget* modal = QApplication::activeModalWidget();
  // A console window run by runInConsoleWindow is modal itself and does not count as a dialog over
  // the console.
  if (modal == nullptr || modal == this) return std::nullopt;
  QMessageBox box(modal);
  box.setObjectName(QStringLiteral("consoleAlert"));
  box.setWindowTitle(windowTitle());
  box.setIcon(QMessageBox::Warning);
  box.setText(toQt(message).replace(QLatin1Char(';'), QLatin1Char('\n')));
  std::vector<QAbstractButton*> choices;
  for (const std::string& caption : buttons) {
    // Each button's first letter chooses it, as on the screen.
    QPushButton* button = box.addButton(
        QLatin1Char('&') + toQt(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), QMessageBox::AcceptRole);
    button->setObjectName(QStringLiteral("button%1").arg(choices.size() + 1));
    choices.push_back(button);
  }
  // Esc answers 0, as on the screen.
  QPushButton* escape = box.addButton(QString(), QMessageBox::RejectRole);
  escape->hide();
  box.setEscapeButton(escape);
  if (!choices.empty()) box.setDefaultButton(static_cast<QPushButton*>(choices.front()));
  askShielded(box, Asking::OnItsOwn);
  auto chosen = std::find(choices.begin(), choices.end(), box.clickedButton());
  // Buttons count from 1: the second of two is at distance 1 and gives 2. The hidden escape button
  // is not among the choices and gives 0.
  return chosen == choices.end() ? 0 : static_cast<int>(chosen - choices.begin()) + 1;
}

// No lines take the notice down and count as done; lines without a dialog to show them in return
// false.
bool ConsoleWindow::notice(const std::vector<std::string>& lines) {
  QWidget* modal = QApplication::activeModalWidget();
  if (lines.empty() || modal == nullptr || modal == this) {
    notice_.reset();
    return lines.empty();
  }
  if (!notice_ || notice_->parentWidget() != modal) {
    notice_ = std::make_unique<QLabel>(modal);
    notice_->setObjectName(QStringLiteral("waitNotice"));
    notice_->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice_->setMargin(12);
    notice_->setAutoFillBackground(true);
  }
  QStringList text;
  for (const std::string& line : lines) text << toQt(line);
  notice_->setText(text.join(QLatin1Char('\n')));
  // The label needs its new size before it can be centred.
  notice_->adjustSize();
  notice_->move((modal->width() - notice_->width()) / 2, (modal->height() - notice_->height()) / 2);
  notice_->show();
  notice_->raise();
  notice_->repaint();
  return true;
}

// The text's lines divided by ";", as on the screen.
std::optional<bool> ConsoleWindow::confirm(std::string_view title, std::string_view text) {
  std::string lines(text);
  std::replace(lines.begin(), lines.end(), ';', '\n');
  // Any answer but Yes counts as no.
  return messageBox(this, lines, title, Buttons::YesNo, Icon::Question, std::nullopt, Coming::OnItsOwn) == Answer::Yes;
}

// The locals go in reverse order: the window lets go of the console before the scope and the
// console end, and the keyboard's return comes last, also when the routine throws.
void runInConsoleWindow(QWidget* owner, const QString& title, const std::function<void()>& routine) {
  const KeyboardReturn keyboard(owner);
  console::Console console;
  console::ConsoleScope scope(console);
  ConsoleWindow window(console, ConsoleWindow::OnClose::PageDown, owner);
  window.setWindowTitle(title);
  // Set before show(), as Qt does not apply a change of modality to a visible window.
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  window.activateWindow();
  window.setFocus();
  routine();
  // close() would only type a PgDn here and leave the window open.
  window.hide();
}

}  // namespace rt::gui

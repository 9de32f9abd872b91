#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

#include "rt/console/console.h"
#include "rt/core/busy.h"
#include "rt/gui/geometry.h"

class QEventLoop;
class QLabel;

namespace rt::gui {

// Where the console window stands on a desktop: 80 x 25 cells of width / 80 by
// height / 28, at the desktop's left edge, with the rows halfway between its
// upper and lower edge.
QRect consoleGeometry(Size desktop);
// The cell of a console on that desktop: width / 80 by height / 28.
QSizeF consoleCell(Size desktop);
// The console's font, "8.Arial", sized to the cell as a text console sizes it.
QFont consoleFace(QSizeF cell);

// The window that shows a text console and feeds its keyboard. While a routine
// waits for a key (or pauses in rt::wait) it runs a nested event loop, so that
// text-mode routines stay plain blocking code; output made meanwhile shows
// within a twentieth of a second, also while a long run writes nothing more
// (it calls rt::busy as it goes). While the program stands by (rt::standBy)
// the window is drawn and what is typed is dropped.
class ConsoleWindow : public QWidget, private console::Terminal {
  Q_OBJECT

 public:
  // What a request to close the window means: the end of the program, or a
  // PgDn key for the routine running in it.
  enum class OnClose { EndProgram, PageDown };

  // Placed and sized by consoleGeometry for the desktop in force; with a
  // parent it is a dialog window over it.
  ConsoleWindow(console::Console& console, OnClose onClose, QWidget* parent = nullptr);
  ~ConsoleWindow() override;

  console::Console& console() { return console_; }
  QSizeF cellSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // With EndProgram, a close while a routine waits for a key makes the wait end
  // the program (rt::ProgramEnd, exit code 0); a close while a routine works
  // does so at its next wait; with nothing running the window just closes.
  void closeEvent(QCloseEvent* event) override;
  // Tab is a key of the console, not a move of the focus.
  bool focusNextPrevChild(bool next) override;

 private:
  bool awaitKey(int hundredths) override;
  bool idle(int hundredths) override;
  void takePending() override;
  std::optional<std::int64_t> keyClock() const override;
  void screenChanged() override;
  void beep() override;
  // Under a dialog the question is a message box with the same buttons.
  std::optional<int> alert(std::string_view message, const std::vector<std::string>& buttons) override;
  // Under a dialog, a framed text in the middle of it.
  bool notice(const std::vector<std::string>& lines) override;
  // Always a message box, owned by the window of this console.
  std::optional<bool> confirm(std::string_view title, std::string_view text) override;
  // Runs the events until a key reaches the keyboard or the time is up.
  bool waitForKey(int hundredths);
  void endIfClosed() const;
  // Paints what was written and not shown yet, at once.
  void showWritten();

  console::Console& console_;
  OnClose onClose_;
  console::ConsoleWaiter waiter_;
  QEventLoop* loop_ = nullptr;
  bool working_ = false;
  bool closeRequested_ = false;
  bool unshown_ = false;
  QElapsedTimer sinceShown_;
  std::unique_ptr<QLabel> notice_;
  BusyHandler previousBusy_;
  StandByHandler previousStandBy_;
};

// Runs a text-mode routine in a console window of its own, modal over `owner`
// (nothing: over the whole program): its console is the console in force
// until the routine returns; a request to close the window types PgDn. The
// focus goes back where it was.
void runInConsoleWindow(QWidget* owner, const QString& title, const std::function<void()>& routine);

}  // namespace rt::gui

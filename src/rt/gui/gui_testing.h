#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

class QAbstractItemView;
class QApplication;

namespace rt::gui {
class EntryField;
class ListBox;
}  // namespace rt::gui

// Driving dialogs in tests under Qt's offscreen platform: a routine under test
// opens its dialogs and runs their loops itself, so a test arms a script first,
// one step per window in the order they open; each step runs inside its
// window's loop and feeds it keys and clicks. A window that opens with no step
// for it, or that still waits after its step when the time limit runs out,
// fails the test and is closed, so that a test never hangs.
namespace rt::gui::testing {

// The test program's application, made on first use.
QApplication& application();

// A fixture with the application and an 800 x 600 desktop.
class GuiTest : public ::testing::Test {
 protected:
  // The application and the desktop size come before any member of a
  // fixture, since a member can be a widget.
  GuiTest();
  void SetUp() override;
  void TearDown() override;
};

class DialogScript {
 public:
  using Step = std::function<void(QWidget& window)>;

  explicit DialogScript(std::chrono::milliseconds limit = std::chrono::seconds(5));
  ~DialogScript();
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  // The next window to open must carry this object name.
  DialogScript& then(std::string objectName, Step step);
  bool done() const;

 private:
  class Watcher;
  std::unique_ptr<Watcher> watcher_;
};

// Keys as the user types them, into the part of the window that has the input focus.
// Each carries its time as the platform's keys do: a fast clerk's, one after another.
void press(QWidget& window, int code);
void press(QWidget& window, std::initializer_list<int> codes);
void type(QWidget& window, std::string_view cp850);
// Keys where the platform sends them, naming no window: into the part that
// has the keyboard, the focus of the active window. A failure when no window
// has the keyboard.
void pressAtKeyboard(int code);
// A key whose release reaches no window of the program, as the platform
// sends it to a window a box blocks before the box has the keyboard.
void pressReleaseLost(QWidget& window, int code);
// A key held down: pressed into a window when made, repeated into a window
// as the platform repeats it (a release and a press at one time, marked as
// a repeat when `flagged`, as Qt does when it sees both at once), released
// when it goes.
class HeldKey {
 public:
  HeldKey(QWidget& window, int code, bool flagged = true);
  ~HeldKey();
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;
  void repeat(QWidget& window, int times);
  // One repeat read in two halves, as a busy program may read it: the
  // release, and later the press of the same time.
  void releaseForRepeat();
  void pressRepeat(QWidget& window);

 private:
  int code_;
  bool flagged_;
  QPointer<QWidget> target_;
  ulong repeatAt_ = 0;
};
void typeAtKeyboard(std::string_view cp850);
// The next key comes a moment after the last, as a clerk types one
// deliberately; a new DialogScript begins so.
void hesitate();
// The field's text replaced by typing, as a user selects it all and types
// over it; with nothing to type, deleted.
void retype(QWidget& window, EntryField& field, std::string_view cp850);

// Left clicks, in the middle of the part unless a point is given.
void click(QWidget& part);
void click(QWidget& part, QPoint at);
void doubleClick(QWidget& part, QPoint at);
void clickItem(ListBox& list, int item);
// A row of a table, counted from 0 among those the table holds; it must be in sight.
void clickRow(QAbstractItemView& table, int row);
void doubleClickItem(ListBox& list, int item);

// Where a test keeps a picture to be looked at: the build directory under
// CTest, the temporary directory when run by hand.
std::string artefactPath(std::string_view fileName);

// A part of a window by its object name; nullptr when there is none.
template <class Part = QWidget>
Part* find(QWidget& window, const char* objectName) {
  return window.findChild<Part*>(QString::fromLatin1(objectName));
}

}  // namespace rt::gui::testing

#include "rt/gui/gui_testing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <utility>
#include <vector>

#include "rt/console/answer_hold.h"
#include "rt/gui/dialog.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/geometry.h"
#include "rt/gui/keys.h"
#include "rt/gui/list_box.h"

namespace rt::gui::testing {

namespace {

// After this many windows that nobody expected the routine under test is looping.
constexpr int kUnexpectedWindowsBeforeAbort = 50;

bool isWaitingWindow(const QWidget& widget) {
  return widget.isWindow() && (widget.isModal() || widget.windowType() == Qt::Popup);
}

void endWindow(QWidget& window) {
  if (auto* dialog = qobject_cast<Dialog*>(&window))
    dialog->endLoop();
  else if (auto* qdialog = qobject_cast<QDialog*>(&window))
    qdialog->reject();
  else
    window.close();
}

QWidget* waitingWindow() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::activeModalWidget();
}

QPoint itemCentre(ListBox& list, int item) { return list.visualItemRect(list.item(item - 1)).center(); }

// Releases the keys still down whose press opened the window about to be read.
void liftTapped();

}  // namespace

std::string artefactPath(std::string_view fileName) {
  const char* directory = std::getenv("QIRA_TEST_BINARY_DIR");
  std::filesystem::path path =
      directory != nullptr ? std::filesystem::path(directory) : std::filesystem::temp_directory_path();
  return (path / std::string(fileName)).string();
}

QApplication& application() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "rt_gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

GuiTest::GuiTest() {
  application();
  setDesktopSize({800, 600});
}

// Each test is a new clerk: nothing typed in the test before reaches into it.
void GuiTest::SetUp() {
  setDesktopSize({800, 600});
  console::answerHold().forget();
}

void GuiTest::TearDown() { clearDesktopSize(); }

class DialogScript::Watcher : public QObject {
 public:
  explicit Watcher(std::chrono::milliseconds limit) {
    application().installEventFilter(this);
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(limit);
    QObject::connect(&watchdog_, &QTimer::timeout, this, [this] { timeUp(); });
  }

  ~Watcher() override {
    application().removeEventFilter(this);
    for (const Entry& entry : steps_) ADD_FAILURE() << "no window \"" << entry.name << "\" opened";
  }

  void add(std::string name, Step step) { steps_.push_back({std::move(name), std::move(step)}); }
  bool done() const { return steps_.empty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || widget == nullptr || !isWaitingWindow(*widget)) return false;
    watchdog_.start();
    QString name = widget->objectName();
    if (steps_.empty() || steps_.front().name != name.toStdString()) {
      ADD_FAILURE() << "window \"" << name.toStdString() << "\" opened, but the script expected "
                    << (steps_.empty() ? std::string("none") : "\"" + steps_.front().name + "\"");
      refuse(*widget);
      return false;
    }
    Step step = std::move(steps_.front().step);
    steps_.pop_front();
    QPointer<QWidget> window(widget);
    QTimer::singleShot(0, widget, [this, window, step] {
      // Keys go where the focus is, so the window has to be the active one first.
      [[maybe_unused]] bool active = QTest::qWaitForWindowActive(window.data(), 1000);
      if (window.isNull()) return;
      watchdog_.start();
      liftTapped();
      stepping_.push_back(window);
      step(*window);
      stepping_.pop_back();
      watchdog_.start();
    });
    return false;
  }

 private:
  struct Entry {
    std::string name;
    Step step;
  };

  void refuse(QWidget& window) {
    if (++unexpected_ >= kUnexpectedWindowsBeforeAbort) {
      std::fprintf(stderr, "windows keep opening that the test does not expect; giving up\n");
      std::abort();
    }
    QPointer<QWidget> guard(&window);
    QTimer::singleShot(0, &window, [guard] {
      if (guard) endWindow(*guard);
    });
  }

  void timeUp() {
    QWidget* window = waitingWindow();
    if (window == nullptr) return;
    // Its step is still typing, slowed by a loaded machine: that is no wait for input.
    if (std::find(stepping_.begin(), stepping_.end(), window) != stepping_.end()) {
      watchdog_.start();
      return;
    }
    ADD_FAILURE() << "window \"" << window->objectName().toStdString()
                  << "\" waited longer than the time limit for input the test never gave";
    refuse(*window);
    watchdog_.start();
  }

  std::deque<Entry> steps_;
  // The windows whose steps run, the innermost last.
  std::vector<QPointer<QWidget>> stepping_;
  QTimer watchdog_;
  int unexpected_ = 0;
};

// The windows a script drives come a moment after what went before (another
// test's answer, too), not in the same motion.
DialogScript::DialogScript(std::chrono::milliseconds limit) : watcher_(std::make_unique<Watcher>(limit)) { hesitate(); }

DialogScript::~DialogScript() = default;

DialogScript& DialogScript::then(std::string objectName, Step step) {
  watcher_->add(std::move(objectName), std::move(step));
  return *this;
}

bool DialogScript::done() const { return watcher_->done(); }

namespace {

constexpr qint64 kHesitationMs = 2000;
qint64 hesitations = 0;
bool hesitating = false;

// A time stamp as the platform's: never 0, which means "unknown", and each
// key's after the one before, as a clerk's keys come, a key the scripted
// console typed and what came on the screen included: one clerk, one clock.
ulong keyTime() {
  static QElapsedTimer sinceStart;
  static qint64 last = 0;
  if (!sinceStart.isValid()) sinceStart.start();
  const qint64 known = std::max<qint64>(last, console::answerHold().latest().value_or(0));
  last = std::max(known + (hesitating ? kHesitationMs : 1), 1 + sinceStart.elapsed() + hesitations);
  hesitating = false;
  return static_cast<ulong>(last);
}

}  // namespace

void hesitate() {
  hesitations += kHesitationMs;
  hesitating = true;
}

namespace {

QWidget* focusIn(QWidget& window) { return window.focusWidget() != nullptr ? window.focusWidget() : &window; }

// As the platform delivers a key: the part with the focus is asked about a
// shortcut first, and the press goes to the part that has the focus after
// that. A repeat of a key held down carries the platform's mark when `flagged`.
QPointer<QWidget> deliver(QWidget& window, int code, ulong time, bool repeat, bool flagged) {
  KeyStroke stroke = keyStroke(code);
  EXPECT_NE(stroke.qtKey, 0) << "no key gives the code " << code;
  if (stroke.qtKey == 0) return nullptr;
  const auto key = static_cast<Qt::Key>(stroke.qtKey);
  const bool marked = repeat && flagged;
  QPointer<QWidget> still(&window);
  QKeyEvent pressed(QEvent::KeyPress, key, stroke.modifiers, stroke.text, marked);
  pressed.setTimestamp(time);
  QSpontaneKeyEvent::setSpontaneous(&pressed);
  if (qt_sendShortcutOverrideEvent(focusIn(window), pressed.timestamp(), key, stroke.modifiers, stroke.text, marked) ||
      still.isNull())
    return still.isNull() ? nullptr : focusIn(window);
  QPointer<QWidget> target(focusIn(window));
  qApp->notify(target, &pressed);
  return target;
}

// Every press has its release: where the press went, or where the keyboard
// is now when that part is gone.
void release(int code, QWidget* pressed, ulong time) {
  KeyStroke stroke = keyStroke(code);
  QObject* target = pressed != nullptr ? pressed : QApplication::focusWidget();
  if (target == nullptr) target = qApp;
  QKeyEvent released(QEvent::KeyRelease, stroke.qtKey, stroke.modifiers, stroke.text);
  released.setTimestamp(time);
  QSpontaneKeyEvent::setSpontaneous(&released);
  qApp->notify(target, &released);
}

// The keys press() has down while their press is delivered: a window the
// press opens is read after the clerk's finger came up, so its release goes
// to that window before the window's step runs, as the platform sends it.
std::vector<std::pair<int, bool>*> tapped;

void liftTapped() {
  for (std::pair<int, bool>* key : tapped)
    if (!std::exchange(key->second, true)) release(key->first, nullptr, keyTime());
}

QWidget* keyboardWindow() {
  // What the platform has to say about the windows comes before the key; a
  // loaded machine may take seconds over showing a window.
  constexpr int kWaitMs = 10000;
  const auto active = [] {
    QWidget* window = QApplication::activeWindow();
    return window != nullptr && window->isVisible() ? window : nullptr;
  };
  QCoreApplication::processEvents();
  return QTest::qWaitFor([&] { return active() != nullptr; }, kWaitMs) ? active() : nullptr;
}

}  // namespace

void press(QWidget& window, int code) {
  std::pair<int, bool> key{code, false};
  tapped.push_back(&key);
  const QPointer<QWidget> target = deliver(window, code, keyTime(), false, true);
  tapped.pop_back();
  if (!key.second) release(code, target, keyTime());
}

void pressReleaseLost(QWidget& window, int code) { deliver(window, code, keyTime(), false, true); }

void press(QWidget& window, std::initializer_list<int> codes) {
  for (int code : codes) press(window, code);
}

void type(QWidget& window, std::string_view cp850) {
  for (char character : cp850) press(window, static_cast<unsigned char>(character));
}

void pressAtKeyboard(int code) {
  QWidget* window = keyboardWindow();
  ASSERT_NE(window, nullptr) << "no window has the keyboard";
  press(*window, code);
}

HeldKey::HeldKey(QWidget& window, int code, bool flagged)
    : code_(code), flagged_(flagged), target_(deliver(window, code, keyTime(), false, flagged)) {}

// The platform's repeat: a release and a press at one time.
void HeldKey::repeat(QWidget& window, int times) {
  for (int n = 0; n < times; ++n) {
    releaseForRepeat();
    pressRepeat(window);
  }
}

void HeldKey::releaseForRepeat() {
  repeatAt_ = keyTime();
  release(code_, target_, repeatAt_);
}

void HeldKey::pressRepeat(QWidget& window) { target_ = deliver(window, code_, repeatAt_, true, flagged_); }

HeldKey::~HeldKey() { release(code_, target_, keyTime()); }

void typeAtKeyboard(std::string_view cp850) {
  for (char character : cp850) pressAtKeyboard(static_cast<unsigned char>(character));
}

void retype(QWidget& window, EntryField& field, std::string_view cp850) {
  // What the program posted is done before the clerk can select the text.
  QCoreApplication::sendPostedEvents();
  field.setFocus();
  field.selectAll();
  if (cp850.empty())
    press(window, kDelete);
  else
    type(window, cp850);
}

void click(QWidget& part) { QTest::mouseClick(&part, Qt::LeftButton); }

void click(QWidget& part, QPoint at) { QTest::mouseClick(&part, Qt::LeftButton, {}, at); }

void doubleClick(QWidget& part, QPoint at) { QTest::mouseDClick(&part, Qt::LeftButton, {}, at); }

void clickItem(ListBox& list, int item) { click(*list.viewport(), itemCentre(list, item)); }

void clickRow(QAbstractItemView& table, int row) {
  click(*table.viewport(), table.visualRect(table.model()->index(row, 0)).center());
}

void doubleClickItem(ListBox& list, int item) {
  click(*list.viewport(), itemCentre(list, item));
  doubleClick(*list.viewport(), itemCentre(list, item));
}

}  // namespace rt::gui::testing

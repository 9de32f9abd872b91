#pragma once

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/gui/events.h"
#include "rt/gui/geometry.h"
#include "rt/gui/presentation.h"

class QEventLoop;

namespace rt::gui {

// A dialog window of the system. The window is its own drawing area: parts are
// placed in it with lower-left coordinates. It is made hidden, laid out, then
// run: shown modal for the application, it runs its own loop until its close
// event, and gives the input focus back to where it was.
//
// The loop sees every event before the part it is meant for: keys (through the
// key table first, then the event handler), clicks, double clicks, button
// activations, close requests and the events the dialog posts itself. Qt's own
// dialog keys do not fire: Esc does not reject and Enter presses no default
// button; keys reach the key table before any mnemonic does. A key the loop
// does not drop moves the focus as focus_order.h says, and Enter presses the
// push button that holds the focus.
class Dialog : public QDialog {
  Q_OBJECT

 public:
  using Handler = std::function<void(const Event&)>;

  // At `pos` on the desktop with a drawing area of `size`; owned by the window
  // of `owner` (none: the desktop).
  Dialog(QWidget* owner, Pos pos, Size size, const PresParams& presentation = {});
  ~Dialog() override;

  void setTitle(std::string_view cp850);
  std::string title() const;
  void setTaskListEntry(bool shown);
  void setMinimizeButton(bool shown);
  void setMaximizeButton(bool shown);
  // A fixed border cannot be dragged to another size.
  void setFixedBorder(bool fixed);
  // While locked nothing repaints; unlocking redraws the window once.
  void setUpdatesLocked(bool locked);

  // The key table: the first binding whose code equals the key acts; the key
  // then goes on to the part it was meant for, unless the action drops it,
  // but is never typed into an entry field as well. A key on which the
  // program moved the focus (a binding, the event handler) ends there.
  void bindKey(int code, Handler action);
  // A key that answers the dialog by itself, as a box's button's letter does:
  // the Enter typed with it goes with it, and a held key's repeats answer
  // nothing.
  void bindAnswerKey(int code, Handler action);
  void dropKey() { keyDropped_ = true; }
  // Sees every event, after the key table.
  void setEventHandler(Handler handler);
  const Handler& eventHandler() const { return eventHandler_; }
  // Asked when a close request (close event, the window's close button)
  // arrives, after the edit panels of the window have stored or dropped what
  // was typed as the user answers (Cancel or a refusal keeps the window): the
  // loop ends only when it answers true. Without one it always ends.
  void setCloseHandler(std::function<bool()> handler);
  const std::function<bool()>& closeHandler() const { return closeHandler_; }

  // Shows the dialog modal for the application, wholly on the desktop, and
  // runs its loop until it closes.
  void run();
  bool isRunning() const { return loop_ != nullptr && !endRequested_; }
  // Ends the loop at once, without a close event.
  void endLoop();

  // Posted events reach the loop after the events already waiting.
  void postActivation(QWidget* part);
  void postClose();
  void postKey(QWidget* target, int code);
  void postUserEvent(int code = Event::kUser, QWidget* target = nullptr);

  // A push button of this dialog reports its activation before its action runs.
  void reportActivation(QWidget& part);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Binding {
    int code;
    Handler action;
  };

  void dispatch(const Event& event, bool* bound = nullptr);
  bool filterKey(QWidget& receiver, QKeyEvent& key, bool shortcutOverride);
  static bool typesText(const QWidget& receiver);
  bool movesByKey(const QWidget& focus, int code) const;
  bool moveByKey(QWidget& focus, int code);
  void requestClose();
  void updateFlags();

  std::vector<Binding> keyTable_;
  Handler eventHandler_;
  std::function<bool()> closeHandler_;
  QEventLoop* loop_ = nullptr;
  bool endRequested_ = false;
  struct Delivery {
    const QEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    QPointer<QWidget> receiver;
  };
  Delivery delivery_;
  int overrideCode_ = 0;
  quint64 overrideTime_ = 0;
  bool overrideDropped_ = false;
  bool overrideActed_ = false;
  bool keyDropped_ = false;
  bool taskListEntry_ = false;
  bool minimizeButton_ = true;
  bool maximizeButton_ = true;
};

// The dialog a part belongs to; nullptr when its window is none.
Dialog* dialogOf(QWidget& part);

}  // namespace rt::gui

#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QTabWidget;
class QWidget;

namespace dialogs {

// CtlGetController: reads the controls of one window as a text-mode entry
// screen: a focus ring in creation order (Tab, Enter and Down forward;
// Shift+Tab and Up back; Ctrl+Home and Ctrl+End to the ends), each control's
// pre-validation as the focus arrives and its post-validation as it leaves,
// the focus kept in a control that fails it, Esc and Alt+F4 closing the
// window, and a modal read until the window closes. A key bound for the whole
// application runs its handler instead; the parts of tab pages are read too,
// and while the state is Hold the current control's page stays in front.
class CtlGetController : public QObject {
  Q_OBJECT

 public:
  // What the last key or validation left pending.
  enum ExitState { None = 0, Up = 1, Down = 2, First = 3, Last = 4, Validated = 6, Hold = 8, Unchecked = 10 };

  explicit CtlGetController(QWidget& window);
  ~CtlGetController() override;

  // Collects the window's controls and takes over its keys, focus and close.
  void create();
  // Gives everything back; the controls forget the controller.
  void destroy();

  // Handles a key a control passed on (`control` may be none); true when it acted.
  bool keyboard(int key, QWidget* control);
  bool preValidate(QWidget* control = nullptr);
  bool postValidate(QWidget* control = nullptr);
  // A click made a field current.
  void becomeCurrent(QWidget* control);

  QWidget* activate();
  QWidget* first();
  QWidget* last();
  QWidget* up();
  QWidget* down();

  // Shows the window, loads its fields and, modal, runs it until it closes.
  void read(int position = 1, bool modal = true);
  void killRead();
  QWidget* getActive(QWidget* control = nullptr);
  std::vector<QWidget*> getList() const;
  void setData();
  void getData();
  // Hold keeps the control current now, and its tab page, until the state changes.
  void setExitState(int state);
  QWidget* window() const { return oWindow; }
  QWidget* currCtl() const { return thisCtl; }

  QPointer<QWidget> oWindow;
  std::vector<QPointer<QWidget>> aControls;
  // 1-based; 0 when the current control is no focus control.
  int nCurrent = 1;
  QPointer<QWidget> thisCtl;
  QPointer<QWidget> lastCtl;
  bool readExit = true;
  std::vector<QPointer<QWidget>> aGetList;
  std::vector<QPointer<QWidget>> aDispList;
  std::vector<QPointer<QWidget>> aStaticList;
  bool doPostValidate = true;
  int exitState = -1;
  // The next read starts at the edit control nStartPos once; nothing sets it here.
  bool lChangePos = false;
  int nStartPos = 2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void collect(QWidget& control);
  void addFocusControl(QWidget& control);
  void tabActivate();
  void closed();
  void setInputFocus();
  void killDisplayFocus();
  int focusIndex(QWidget* control) const;
  void focus(QWidget* control);
  std::function<bool()> previousClose_;
  std::vector<QMetaObject::Connection> tabConnections_;
  QPointer<QWidget> heldCtl_;
  bool created_ = false;
};

}  // namespace dialogs

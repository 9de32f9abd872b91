/*
 * Moves the focus through the controls of one window by keys and has validating fields checked as
 * they are entered and left. create() sorts the controls into lists, the event filter hands key
 * presses to keyboard(), and that moves round the ring aControls, in which nCurrent is a place
 * counted from 1. thisCtl is the control in hand, lastCtl the one to come back to. exitState tells
 * preValidate(), postValidate() and tabActivate() how the control was left. Closing the window, or
 * the destructor, runs destroy(), which takes back the filters and the pointers set in the
 * controls.
 */
#include "dialogs/entry_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "dialogs/display_controls.h"
#include "dialogs/highlight.h"
#include "dialogs/validating_field.h"
#include "rt/gui/gui.h"

namespace dialogs {

namespace {

constexpr int kFailedValidationTone = 1000;

// TabFocus is one bit of the policy: StrongFocus and WheelFocus contain it, ClickFocus does not.
bool hasTabStop(const QWidget& widget) { return (widget.focusPolicy() & Qt::TabFocus) != 0; }

// A part made of parts (a group of fields) leaves the keys to its own parts.
bool isComposite(const QWidget& widget) {
  for (const QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (rt::gui::isPart(*child)) return true;
  return false;
}

// The tab page a control stands on, up to the window; nothing outside pages.
std::pair<QTabWidget*, QWidget*> tabPageOf(QWidget* control, const QWidget* window) {
  // A QTabWidget keeps its pages in an inner stack, so the tab widget is the page's grandparent.
  // The walk goes upwards from the control, so with nested tabs the innermost page is found.
  for (QWidget* part = control; part != nullptr && part != window; part = part->parentWidget()) {
    QWidget* stack = part->parentWidget();
    auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs != nullptr && tabs->indexOf(part) >= 0) return {tabs, part};
  }
  return {nullptr, nullptr};
}

template <class List>
void addOnce(List& list, QWidget& control) {
  if (std::find(list.begin(), list.end(), &control) == list.end()) list.emplace_back(&control);
}

}  // namespace

CtlGetController::CtlGetController(QWidget& window) : oWindow(&window) {}

// When the window's close has already run destroy(), created_ is false and nothing is left to
// undo.
CtlGetController::~CtlGetController() {
  if (created_) destroy();
}

// Works while the controller still has its window: after destroy() it just empties the lists, and
// created_ stays false.
void CtlGetController::create() {
  aControls.clear();
  aGetList.clear();
  aDispList.clear();
  aStaticList.clear();
  nCurrent = 1;
  if (!oWindow) return;
  created_ = true;
  oWindow->installEventFilter(this);
  for (QWidget* child : oWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) collect(*child);
}

// Sorts a control into the lists by its type and goes down into containers in child order, which
// becomes the order of the ring. The display field is tested before the text part because it is an
// entry field too: otherwise it would land in aGetList and be loaded and read back with the
// others.
void CtlGetController::collect(QWidget& control) {
  if (qobject_cast<QScrollBar*>(&control) != nullptr) return;
  if (auto* display = qobject_cast<CtlDispData*>(&control)) {
    display->dispData = this;
    addOnce(aDispList, control);
  } else if (auto* text = qobject_cast<CtlDispStatic*>(&control)) {
    text->staticData = this;
    addOnce(aStaticList, control);
  } else if (dynamic_cast<rt::gui::TextPart*>(&control) != nullptr) {
    addOnce(aGetList, control);
    addFocusControl(control);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(&control)) {
    // The pages are no stops of the ring, their parts are.
    tabConnections_.push_back(connect(tabs, &QTabWidget::currentChanged, this, [this] { tabActivate(); }));
    for (int page = 0; page < tabs->count(); ++page) collect(*tabs->widget(page));
  } else {
    // A container that is a tab stop itself comes before its parts in the ring.
    addFocusControl(control);
    for (QWidget* child : control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isWindow()) collect(*child);
  }
  if (auto* field = qobject_cast<CtlGet*>(&control)) field->controller = this;
  if (auto* lines = qobject_cast<QuorCtlMle*>(&control)) lines->controller = this;
}

// A text part without a tab stop is still in aGetList, so its value is loaded and read back, but
// it has no place in the ring and focusIndex() gives 0 for it.
void CtlGetController::addFocusControl(QWidget& control) {
  if (!hasTabStop(control)) return;
  aControls.emplace_back(&control);
  // The validating field hands its keys over itself.
  if (qobject_cast<CtlGet*>(&control) == nullptr) control.installEventFilter(this);
}

// Controls may have been deleted by now; their QPointers are null then, and the casts and tests
// pass over them. With oWindow empty afterwards, read() returns at once and killRead() just sets
// readExit.
void CtlGetController::destroy() {
  for (const QPointer<QWidget>& control : aGetList) {
    if (auto* field = qobject_cast<CtlGet*>(control.data())) field->controller = nullptr;
    if (auto* lines = qobject_cast<QuorCtlMle*>(control.data())) lines->controller = nullptr;
  }
  for (const QPointer<QWidget>& control : aDispList)
    if (auto* display = qobject_cast<CtlDispData*>(control.data())) display->dispData = nullptr;
  for (const QPointer<QWidget>& control : aStaticList)
    if (auto* text = qobject_cast<CtlDispStatic*>(control.data())) text->staticData = nullptr;
  for (const QPointer<QWidget>& control : aControls)
    if (control) control->removeEventFilter(this);
  if (oWindow) oWindow->removeEventFilter(this);
  for (const QMetaObject::Connection& connection : tabConnections_) disconnect(connection);
  tabConnections_.clear();
  aControls.clear();
  aGetList.clear();
  aDispList.clear();
  aStaticList.clear();
  thisCtl = lastCtl = nullptr;
  oWindow = nullptr;
  created_ = false;
}

// The place in the ring counted from 1, or 0 for a control that is no stop of it.
int CtlGetController::focusIndex(QWidget* control) const {
  auto found = std::find(aControls.begin(), aControls.end(), control);
  return found == aControls.end() ? 0 : static_cast<int>(found - aControls.begin()) + 1;
}

void CtlGetController::focus(QWidget* control) {
  if (control != nullptr) control->setFocus(Qt::OtherFocusReason);
}

bool CtlGetController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == oWindow) {
    rt::gui::shielded([&] {
      if (event->type() == QEvent::Close) closed();
      if (event->type() == QEvent::WindowActivate) setInputFocus();
      if (event->type() == QEvent::WindowDeactivate) killDisplayFocus();
    });
    // Events of the window are observed, not consumed, so it handles them itself as well.
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  int code = rt::gui::keyCode(*static_cast<QKeyEvent*>(event));
  // A key whose handling failed is nobody else's.
  bool consumed = true;
  rt::gui::shielded([&] { consumed = code != 0 && keyboard(code, qobject_cast<QWidget*>(watched)); });
  return consumed;
}

// Runs as the window becomes active. The control that killDisplayFocus() put into lastCtl gets the
// focus back; without one, the control at nCurrent does. lastCtl keeps its value, so preValidate()
// lets that control in without asking its field again.
void CtlGetController::setInputFocus() {
  if (!oWindow || oWindow->isMinimized()) return focus(thisCtl);
  doPostValidate = true;
  if (lastCtl) {
    thisCtl = lastCtl;
  } else if (!thisCtl && !aControls.empty()) {
    thisCtl = aControls[std::max(nCurrent, 1) - 1];
  }
  focus(thisCtl);
}

// Runs as the window loses activation, for instance to a message box. The focused control is kept
// in lastCtl for the return, and both doPostValidate and exitState are set so that postValidate()
// skips its check: a field is not validated just because another window came to the front.
void CtlGetController::killDisplayFocus() {
  QWidget* focused = QApplication::focusWidget();
  int i = focusIndex(focused);
  if (i > 0 && i != nCurrent) {
    nCurrent = i;
    thisCtl = aControls[i - 1];
  } else {
    thisCtl = focused;
  }
  doPostValidate = false;
  lastCtl = thisCtl;
  thisCtl = nullptr;
  exitState = Unchecked;
}

void CtlGetController::closed() {
  readExit = true;
  if (!thisCtl) thisCtl = lastCtl;
  destroy();
}

void CtlGetController::setExitState(int state) {
  exitState = state;
  if (state == Hold) heldCtl_ = thisCtl;
}

// Qt moves the focus off a page as it hides, before the page change is
// reported: the control current when Hold was set is the one to go back to.
void CtlGetController::tabActivate() {
  if (exitState != Hold) return;
  QWidget* held = heldCtl_ ? heldCtl_.data() : thisCtl.data();
  auto [tabs, page] = tabPageOf(held, oWindow);
  // Also ends the recursion: setCurrentWidget() below reports a page change again, and that inner
  // call finds the held page in front and returns.
  if (tabs == nullptr || tabs->currentWidget() == page) return;
  tabs->setCurrentWidget(page);
  focus(held);
}

// Returns true when the key is used up here. The order of the tests matters: a key bound by the
// application goes before the built-in ones, and Tab is tested before the composite part, so it
// leads out of a group of fields whose other keys stay inside. The move is put into block first
// and run at the end, once the ring's place is right.
bool CtlGetController::keyboard(int key, QWidget* control) {
  using namespace rt::gui;
  std::function<void()> block;
  const KeyHandler* bound = applicationKey(key);
  if (!thisCtl) {
    thisCtl = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(thisCtl) != nullptr || qobject_cast<QPlainTextEdit*>(thisCtl) != nullptr)
      HiliteSle(*thisCtl);
  }
  exitState = None;
  QWidget* current = thisCtl;
  if (bound != nullptr) {
    // Taken as it is: the handler may bind the key anew.
    block = [this, key, handler = *bound] { handler(key, thisCtl); };
  } else if (key == alt(fKey(4)) || key == kEsc) {
    // Queued, because closing runs destroy(), which clears the lists and the window pointer this
    // key press is still working with.
    QMetaObject::invokeMethod(oWindow.data(), "close", Qt::QueuedConnection);
    return true;
  } else if (key == kTab) {
    block = [this] { down(); };
    exitState = Down;
  } else if (key == shift(kTab)) {
    block = [this] { up(); };
    exitState = Up;
  } else if (current != nullptr && current->hasFocus() && isComposite(*current)) {
    return false;
  } else if (key == kEnter && qobject_cast<QAbstractButton*>(current) != nullptr) {
    QMetaObject::invokeMethod(current, "click", Qt::QueuedConnection);
    return false;
  } else if (key == kEnter && qobject_cast<QPlainTextEdit*>(current) == nullptr) {
    // A multi-line field does not get here: it keeps Enter for its own line break.
    block = [this] { down(); };
    exitState = Down;
  } else if ((key == kDown || key == kUp) &&
             (qobject_cast<QLineEdit*>(current) != nullptr || qobject_cast<QComboBox*>(current) != nullptr)) {
    block = key == kDown ? std::function<void()>([this] { down(); }) : [this] { up(); };
    exitState = key == kDown ? Down : Up;
  } else if (key == ctrl(kHome)) {
    block = [this] { first(); };
    exitState = First;
  } else if (key == ctrl(kEnd)) {
    block = [this] { last(); };
    exitState = Last;
  }
  if (!block) return false;
  // The key may come from a control the ring does not have as its current one. With nCurrent at 2
  // and the key pressed in control 4, nCurrent becomes 4 first, so that down() goes on to 5 and
  // not to 3.
  int i = focusIndex(control);
  if (i > 0 && i != nCurrent) {
    lastCtl = thisCtl;
    nCurrent = i;
    thisCtl = control;
  }
  block();
  return true;
}

// Brings the ring in line with a control that became current by another way than a move. lastCtl
// is set along with thisCtl, so preValidate() accepts the control without asking its field.
void CtlGetController::becomeCurrent(QWidget* control) {
  int i = focusIndex(control);
  if (i == 0 || i == nCurrent) return;
  thisCtl = lastCtl = control;
  nCurrent = i;
}

QWidget* CtlGetController::activate() {
  if (aControls.empty()) return thisCtl;
  // nCurrent can be 0 here, since getActive() stores focusIndex() even for a field that is no tab
  // stop; the first control is taken then.
  nCurrent = std::clamp(nCurrent, 1, static_cast<int>(aControls.size()));
  thisCtl = aControls[nCurrent - 1];
  focus(thisCtl);
  return thisCtl;
}

QWidget* CtlGetController::down() {
  int count = static_cast<int>(aControls.size());
  // Twice round the ring at most: a ring of hidden or refusing controls ends where it stands.
  for (int step = 0; step < 2 * count; ++step) {
    // Past the end the ring starts again at 1, and a validating field there is asked at once. With
    // three controls, nCurrent at 3 and a refusing first field, the steps are 3, 1, 2.
    if (++nCurrent > count) {
      nCurrent = 1;
      if (auto* field = qobject_cast<CtlGet*>(aControls[0].data())) {
        thisCtl = field;
        if (!field->preValidate()) continue;
      }
    }
    // isVisible() is also false for the parts of a tab page that is not in front, so the move
    // passes over them.
    if (aControls[nCurrent - 1] && aControls[nCurrent - 1]->isVisible()) break;
  }
  return activate();
}

// Asks no field on the way, so one round is enough: after count steps nCurrent is back where it
// began.
QWidget* CtlGetController::up() {
  int count = static_cast<int>(aControls.size());
  for (int step = 0; step < count; ++step) {
    if (--nCurrent < 1) nCurrent = count;
    if (aControls[nCurrent - 1] && aControls[nCurrent - 1]->isVisible()) break;
  }
  return activate();
}

QWidget* CtlGetController::first() {
  if (aControls.empty()) return thisCtl;
  nCurrent = 1;
  // down() counts on from place 1 to the next visible control; the activate() below then confirms
  // that place.
  if (!aControls[0]->isVisible()) down();
  return activate();
}

QWidget* CtlGetController::last() {
  if (aControls.empty()) return thisCtl;
  nCurrent = static_cast<int>(aControls.size());
  if (!aControls.back()->isVisible()) up();
  return activate();
}

// Tells whether a control may be entered. Coming back to lastCtl, or a focus change marked
// Unchecked, passes without a question. After a refusal the focus has already been sent on,
// backwards for Up and forwards otherwise, so on false the caller must not treat the control as
// current.
bool CtlGetController::preValidate(QWidget* control) {
  if (control == nullptr) control = thisCtl;
  if (control == lastCtl || exitState == Unchecked) return true;
  auto* field = qobject_cast<CtlGet*>(control);
  if (field == nullptr) return true;
  bool valid = field->preValidate();
  if (auto* line = qobject_cast<QLineEdit*>(thisCtl.data()); line != nullptr && line->isReadOnly()) valid = false;
  // exitState was not Unchecked at the top, so it changed while the field was being asked: the
  // window lost its activation, say to a dialog of the field's own. The focus then goes back to
  // lastCtl.
  if (valid && exitState == Unchecked && lastCtl) {
    focus(lastCtl);
    QCoreApplication::processEvents();
    exitState = None;
    return false;
  }
  if (valid) {
    thisCtl = lastCtl = control;
    nCurrent = focusIndex(control);
    return true;
  }
  if (exitState == Up) {
    up();
  } else {
    if (exitState == Down || !lastCtl) exitState = Down;
    down();
  }
  return false;
}

// Checks the control being left and returns false when its field refuses. Controls other than
// validating fields pass, as does a field while checking is off, on Hold or Unchecked, or in a
// minimised window.
bool CtlGetController::postValidate(QWidget* control) {
  if (control == nullptr) control = thisCtl;
  bool valid = true;
  bool minimised = oWindow && oWindow->isMinimized();
  bool skip = !doPostValidate || control == nullptr || exitState == Hold || exitState == Unchecked || minimised;
  auto* field = qobject_cast<CtlGet*>(control);
  if (!skip && field != nullptr) {
    // Off while the field checks itself: a message it opens takes the focus away, which could
    // otherwise start the same check again inside this one.
    bool save = doPostValidate;
    doPostValidate = false;
    if (!field->postValidate()) {
      rt::gui::tone(kFailedValidationTone, 1);
      valid = false;
      // Unchecked lets the focus reach the next control and leave it again for this one without
      // either step being validated.
      exitState = Unchecked;
      thisCtl = lastCtl = control;
      nCurrent = focusIndex(control);
      // The focus is on its way to the next control: it comes back once it got there.
      QPointer<QWidget> back(control);
      QTimer::singleShot(0, control, [back] {
        if (back) back->setFocus(Qt::OtherFocusReason);
      });
    }
    doPostValidate = save;
  }
  if (exitState == None) exitState = Validated;
  return valid;
}

// Shows the window, loads the fields and, if modal, stays until readExit is set, the window is
// deleted or a handler fails. position counts the fields of aGetList from 1; any other value
// leaves the start to nCurrent. A start set through lChangePos replaces it for one call.
void CtlGetController::read(int position, bool modal) {
  // closed() empties oWindow while the loop runs, so this call holds the window by a pointer of
  // its own, which turns null if the window is deleted.
  QPointer<QWidget> dialog = oWindow;
  if (!dialog) return;
  if (lChangePos) {
    position = nStartPos;
    lChangePos = false;
  }
  QPointer<QWidget> focusTo = dialog.data();
  if (modal) dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  dialog->activateWindow();
  setData();
  // getActive() turns the place among the fields into one in the ring: with a button collected
  // before it, field 1 is stop 2. It returns the control active until then, which gets the focus
  // after the loop.
  if (position >= 1 && position <= static_cast<int>(aGetList.size())) focusTo = getActive(aGetList[position - 1]);
  if (!modal) {
    if (position > 0) activate();
    return;
  }
  readExit = false;
  activate();
  QEventLoop loop;
  rt::gui::LoopFaults faults(nullptr);
  while (!readExit && dialog && !faults.failed()) loop.processEvents(QEventLoop::WaitForMoreEvents);
  if (dialog) dialog->setWindowModality(Qt::NonModal);
  // A fault caught in the loop is thrown on after the window has stopped being modal, so it does
  // not keep blocking the others.
  faults.rethrow();
  focus(focusTo);
}

// Closing leads to closed(), which sets readExit; without a window the flag is set directly.
void CtlGetController::killRead() {
  if (oWindow)
    oWindow->close();
  else
    readExit = true;
}

QWidget* CtlGetController::getActive(QWidget* control) {
  QWidget* active = thisCtl ? thisCtl.data() : lastCtl ? lastCtl.data() : QApplication::focusWidget();
  if (control != nullptr && std::find(aGetList.begin(), aGetList.end(), control) != aGetList.end())
    nCurrent = focusIndex(control);
  return active;
}

// Has the same places as aGetList; a control deleted meanwhile stands in it as null.
std::vector<QWidget*> CtlGetController::getList() const {
  std::vector<QWidget*> list;
  for (const QPointer<QWidget>& control : aGetList) list.push_back(control.data());
  return list;
}

// CtlGet is tested first because it loads through its own SetData(). A deleted control fits
// neither cast and is passed over.
void CtlGetController::setData() {
  for (const QPointer<QWidget>& control : aGetList) {
    if (auto* field = qobject_cast<CtlGet*>(control.data()))
      field->SetData();
    else if (auto* text = dynamic_cast<rt::gui::TextPart*>(control.data()))
      text->setData();
  }
}

void CtlGetController::getData() {
  for (const QPointer<QWidget>& control : aGetList) {
    if (auto* field = qobject_cast<CtlGet*>(control.data()))
      field->GetData();
    else if (auto* text = dynamic_cast<rt::gui::TextPart*>(control.data()))
      text->getData();
  }
}

}  // namespace dialogs

/*
 * Keeps a part's focus-gain and focus-loss callbacks in a child object that filters the part's
 * events. Setters create that child on first use; getters look for it without creating one and
 * give an empty function when there is none. Qt's focus events run the callbacks through shielded,
 * while commitFocusedPart calls them directly, without moving the focus itself.
 */
#include "rt/gui/focus_handlers.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "rt/gui/loop_faults.h"

namespace rt::gui {

namespace {

// Kept as a child of its part, so that it lives and dies with it.
class FocusWatcher : public QObject {
 public:
  explicit FocusWatcher(QWidget& part) : QObject(&part) { part.installEventFilter(this); }

  FocusHandler gain;
  FocusHandler loss;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A copy: the handler may replace itself.
    FocusHandler handler = event->type() == QEvent::FocusIn ? gain : event->type() == QEvent::FocusOut ? loss : nullptr;
    if (handler) shielded([&] { handler(static_cast<QWidget&>(*watched)); });
    // False lets the event go on to the part after the handler ran.
    return false;
  }
};

FocusWatcher* findWatcher(const QWidget& part) {
  for (QObject* child : part.children())
    if (auto* found = dynamic_cast<FocusWatcher*>(child)) return found;
  return nullptr;
}

FocusWatcher& watcher(QWidget& part) {
  if (FocusWatcher* existing = findWatcher(part)) return *existing;
  return *new FocusWatcher(part);
}

}  // namespace

void setFocusGainHandler(QWidget& part, FocusHandler handler) { watcher(part).gain = std::move(handler); }

void setFocusLossHandler(QWidget& part, FocusHandler handler) { watcher(part).loss = std::move(handler); }

FocusHandler focusGainHandler(const QWidget& part) {
  FocusWatcher* existing = findWatcher(part);
  return existing != nullptr ? existing->gain : FocusHandler();
}

FocusHandler focusLossHandler(const QWidget& part) {
  FocusWatcher* existing = findWatcher(part);
  return existing != nullptr ? existing->loss : FocusHandler();
}

void commitFocusedPart(QWidget& window) {
  QPointer<QWidget> focus = window.focusWidget();
  if (!focus) return;
  if (FocusHandler loss = focusLossHandler(*focus)) loss(*focus);
  // The loss handler may have deleted the part, which turns the QPointer null, or sent the focus
  // elsewhere; in both cases the gain handler must not run.
  if (!focus || window.focusWidget() != focus) return;
  if (FocusHandler gain = focusGainHandler(*focus)) gain(*focus);
}

}  // namespace rt::gui

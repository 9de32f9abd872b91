#include "rt/gui/internal/stand_by.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QThread>
#include <algorithm>

#include "rt/gui/internal/answer_keys.h"

namespace rt::gui {

namespace {

constexpr qint64 kLookEveryMilliseconds = 10;

// What the clerk typed or clicked, and the window's close, while the
// program stands by: no question was asked, so none of it answers one.
class InputDrop : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyRelease:
        // The key is up all the same: a repeat after it is told as one.
        keyReleased(static_cast<QKeyEvent&>(*event));
        return true;
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::InputMethod:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::Close: return true;
      default: return false;
    }
  }
};

}  // namespace

void standByDrawn(std::chrono::milliseconds time) {
  InputDrop drop;
  QCoreApplication::instance()->installEventFilter(&drop);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    const qint64 left = time.count() - waited.elapsed();
    if (left <= 0) break;
    QThread::msleep(static_cast<unsigned long>(std::min(left, kLookEveryMilliseconds)));
  }
  QCoreApplication::instance()->removeEventFilter(&drop);
}

}  // namespace rt::gui

#pragma once

#include <QAbstractNativeEventFilter>

class QWindow;

namespace rt::gui {

// A key the window system sends to a window that a modal one blocks goes to
// the modal window: Qt would drop it. So it is while a box that just came has
// not yet taken the keyboard from the window behind, as when a box follows
// another or a form opens, and the clerk's key, its press or its release,
// reaches where the keyboard is going, the box.
class BlockedKeys : public QAbstractNativeEventFilter {
 public:
  BlockedKeys();
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

// The window that takes a key sent to `sentTo`.
QWindow* keyWindow(QWindow* sentTo);

}  // namespace rt::gui

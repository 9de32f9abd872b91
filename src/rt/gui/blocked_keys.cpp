#include "rt/gui/internal/blocked_keys.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace rt::gui {

namespace {

// Asks no window for an id it does not have yet: that would make one.
QWindow* windowOf(xcb_window_t id) {
  for (QWindow* window : QGuiApplication::allWindows())
    if (window->handle() != nullptr && window->winId() == id) return window;
  return nullptr;
}

}  // namespace

// A popup has the keyboard to itself while it is open.
QWindow* keyWindow(QWindow* sentTo) {
  QWindow* modal = QGuiApplication::modalWindow();
  if (sentTo == nullptr || sentTo->type() == Qt::Popup || modal == nullptr ||
      modal->modality() != Qt::ApplicationModal || !modal->isVisible() || sentTo == modal ||
      modal->isAncestorOf(sentTo, QWindow::IncludeTransients))
    return sentTo;
  return modal;
}

BlockedKeys::BlockedKeys() { QCoreApplication::instance()->installNativeEventFilter(this); }

bool BlockedKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  const int type = event->response_type & ~0x80;
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
  // A release has the press's layout.
  auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
  QWindow* sentTo = windowOf(key->event);
  if (QWindow* takes = keyWindow(sentTo); takes != sentTo) key->event = static_cast<xcb_window_t>(takes->winId());
  return false;
}

}  // namespace rt::gui

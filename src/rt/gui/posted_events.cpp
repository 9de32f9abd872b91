#include "rt/gui/internal/posted_events.h"

#include <QCoreApplication>

namespace rt::gui {

namespace {

int waiting = 0;

}  // namespace

PostedEvent::PostedEvent(int code, QWidget* target) : QEvent(type()), code(code), target(target) { ++waiting; }

PostedEvent::~PostedEvent() { --waiting; }

QEvent::Type PostedEvent::type() {
  static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
  return registered;
}

void deliverPostedEvents() {
  // All that was posted, in the order it was: a key a dialog posted among them too.
  if (waiting > 0) QCoreApplication::sendPostedEvents();
}

}  // namespace rt::gui

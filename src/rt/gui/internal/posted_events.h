#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace rt::gui {

// An event a dialog posts to itself (an activation, a close): it reaches the
// loop in its turn, and before the clerk's next key.
class PostedEvent : public QEvent {
 public:
  PostedEvent(int code, QWidget* target);
  ~PostedEvent() override;
  PostedEvent(const PostedEvent&) = delete;
  PostedEvent& operator=(const PostedEvent&) = delete;
  static QEvent::Type type();

  int code;
  QPointer<QWidget> target;
};

// Delivers the events the dialogs posted and not yet delivered. A posted
// message goes before the input waiting on the platform the dialogs come
// from, so the key that posted an action has it done before the next key
// counts: the keys typed in one motion after PgDn meet the next case, or the
// question its store asks, never the fields of the case being stored.
void deliverPostedEvents();

}  // namespace rt::gui

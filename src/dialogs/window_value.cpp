/*
 * Wraps a widget pointer in an rt::Object so that a value can carry it, and unwraps it again.
 */
#include "dialogs/window_value.h"

#include <QPointer>
#include <QWidget>

#include "rt/core/memvars.h"

namespace dialogs {

namespace {

class WindowObject : public rt::Object {
 public:
  explicit WindowObject(QWidget* window) : window(window) {}
  // Turns null when Qt destroys the widget, so windowOf never returns a dangling pointer.
  QPointer<QWidget> window;
};

}  // namespace

rt::Value windowValue(QWidget* window) {
  if (window == nullptr) return {};
  return rt::Value(rt::ObjectRef(std::make_shared<WindowObject>(window)));
}

QWidget* windowOf(const rt::Value& value) {
  if (!value.isObject()) return nullptr;
  // Gives null for objects of another class.
  auto* object = dynamic_cast<const WindowObject*>(value.object().get());
  return object != nullptr ? object->window.data() : nullptr;
}

QWidget* namedWindow(std::string_view name) {
  const rt::Value* value = rt::memvars().find(name);
  return value != nullptr ? windowOf(*value) : nullptr;
}

}  // namespace dialogs

#pragma once

#include <functional>

class QWidget;

namespace rt::gui {

// Handlers bound to a key for the whole application: a controller that reads
// the keys of a window runs the one bound to a key in place of its own
// handling. A handler gets the key and the control it came from.
using KeyHandler = std::function<void(int key, QWidget* control)>;

// Binds the handler (an empty one unbinds the key); returns the one bound before.
KeyHandler bindApplicationKey(int key, KeyHandler handler);
// The handler bound to the key; nullptr when there is none.
const KeyHandler* applicationKey(int key);

}  // namespace rt::gui

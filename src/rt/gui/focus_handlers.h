#pragma once

#include <functional>

class QWidget;

namespace rt::gui {

// Callbacks a part runs when it gains or loses the input focus (the entry
// fields colour themselves in them). They can be read and replaced at any time.
using FocusHandler = std::function<void(QWidget& part)>;

void setFocusGainHandler(QWidget& part, FocusHandler handler);
void setFocusLossHandler(QWidget& part, FocusHandler handler);
FocusHandler focusGainHandler(const QWidget& part);
FocusHandler focusLossHandler(const QWidget& part);

// The part of `window` that holds the focus runs its focus-loss handler, as
// if it had been left, and its focus-gain handler when it still has the
// focus afterwards: a key or button that acts on the whole window first takes
// what was typed there, with whatever leaving the part does.
void commitFocusedPart(QWidget& window);

}  // namespace rt::gui

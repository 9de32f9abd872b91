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

}  // namespace rt::gui

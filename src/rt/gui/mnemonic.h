#pragma once

class QAbstractButton;
class QEvent;

namespace rt::gui {

// Qt presses a button by its mnemonic a moment later, after showing it pressed;
// the dialog's loop has to see the press before the next key. Called from a
// button's event(): true when the event was its mnemonic and the button was pressed.
bool pressOnMnemonic(QAbstractButton& button, QEvent& event);

}  // namespace rt::gui

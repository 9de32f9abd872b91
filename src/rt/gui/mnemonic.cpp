/*
 * Clicks a button within its shortcut event, unless the shortcut is ambiguous or the button is
 * disabled.
 */
#include "rt/gui/mnemonic.h"

#include <QAbstractButton>
#include <QShortcutEvent>

namespace rt::gui {

bool pressOnMnemonic(QAbstractButton& button, QEvent& event) {
  if (event.type() != QEvent::Shortcut || static_cast<QShortcutEvent&>(event).isAmbiguous() || !button.isEnabled())
    return false;
  button.click();
  return true;
}

}  // namespace rt::gui

/*
 * Sounds a tone, then shows a warning box; its owner falls back from the oCB form to Qt's active
 * window, which can be null.
 */
#include "exchange/messages.h"

#include <QApplication>

#include "dialogs/window_value.h"
#include "rt/gui/message_box.h"
#include "rt/gui/tone.h"

namespace exchange {

QWidget* boxOwner() {
  QWidget* form = dialogs::namedWindow("oCB");
  return form != nullptr ? form : QApplication::activeWindow();
}

void warn(std::string_view text) {
  rt::gui::tone(400, 18);
  rt::gui::messageBox(boxOwner(), text, "A C H T U N G !", rt::gui::Buttons::Ok, rt::gui::Icon::Warning);
}

}  // namespace exchange

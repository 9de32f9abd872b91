#pragma once

namespace rt::gui {

// Whether windows can be shown here: a display to connect to (X11 or
// Wayland) or a platform named for Qt. Asked before the application is made,
// which would stop the program with Qt's own message.
bool graphicalSession();

}  // namespace rt::gui

#pragma once

#include <string>

namespace shell {

// The header colour (black on cyan) and the colour of the main-menu picture
// (black on white) of the menu screens.
std::string headerColour();
std::string pictureColour();

// The six 40-character texts of the left header half: the firm, and on its
// last row the line that names the workstation, behind a sub-menu too.
void drawLeftHeader();

// The right header half: weekday, date and time, and the mode line; with
// `marker`, also the currency and mode marker after the weekday and the
// version line.
void drawRightHeader(bool marker);

// The screen behind the box menu of a sub-menu: the left header, the picture
// of the main menu and the right header, the rest of the right half cleared
// in black on white and the settings colour in force. The data sub-menu shows
// the older picture of the main menu, the marker and the version line; the
// maintenance menu's picture lacks the currency line; `marker` shows the
// marker and the version line with any picture.
void drawSubMenuBackdrop(bool dataMenu, bool euroLine = true, bool marker = false);

}  // namespace shell

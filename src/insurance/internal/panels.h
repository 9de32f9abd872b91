#pragma once

#include "rt/gui/panel_column.h"

namespace rt::gui {
class BrowsePanel;
class Dialog;
class EditPanel;
}  // namespace rt::gui

namespace insurance {

// A field the program fills; the user does not type in it.
rt::gui::PanelColumn locked(rt::gui::PanelColumn column);

// Both panels show the table of `area` afresh at the record it stands on.
void showAfresh(int area, rt::gui::BrowsePanel& browse, rt::gui::EditPanel& edit);

// The editors' keys of the edit panel: F2 to F5 the first, previous, next and
// last line, F6 its search, F8 a new line, F9 the deletion of the current one,
// after which the dialog shows its table afresh (its user event).
void bindPanelKeys(rt::gui::Dialog& dialog, rt::gui::EditPanel& edit);

}  // namespace insurance

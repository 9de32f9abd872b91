#pragma once

class QWidget;

namespace print {

// FormularVerwaltung: the form manager over `owner` (the case form). Shows
// the elements of a form table (bl_1 at first) in a browse and an edit panel;
// Alt+E inserts a blank element before the current one, Alt+N appends one,
// "~Such" or Alt+S switches to the table in the name field (made from bl_1
// when new), "~Form" prints the form the current element names for the
// current case, "~Druck" prints the table's description, "Fonts" (Alt+O) calls the
// printer fonts dialog by name with the number the name field begins with.
// The table open at the end is packed and closed.
bool FormularVerwaltung(QWidget *owner);

}  // namespace print

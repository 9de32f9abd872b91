#pragma once

class QWidget;

namespace rt::gui {
class ListBox;
}

namespace print {

// Zeichen: the dialog "Parameter und Zeichensätze auswählen" over `owner`.
// The page printer's fonts of the seven slots are chosen in the font dialog
// and stored in the font record of drubef at once; the paths of the word
// processor and the command interpreter are stored in the settings when the
// dialog closes (and in cTextProg, cComCom). Both tables are opened for
// exclusive use; while another workstation holds one of them the dialog says
// so and does not open.
void Zeichen(QWidget *owner);

// ZeichenSatz: the font of slot 1 to 7 chosen in the font dialog, stored in
// its HP and Epson fields of the font record open in the selected work area;
// the list shows the slots anew with the slot marked.
void ZeichenSatz(QWidget *owner, rt::gui::ListBox &list, int slot);

// FVParam, FVParam2: every field of the settings record (work area 23),
// respectively of the font record (work area 22), in an edit panel of its own
// window, stored when it closes.
void FVParam(QWidget *owner);
void FVParam2(QWidget *owner);

}  // namespace print

#pragma once

class QWidget;

namespace dialogs {

// Focus handlers of the entry fields: pink behind the field that holds the
// focus, blue on the palette background once it lost it. HiliteSle also keeps
// the part with the focus in oFocSle.
void HiliteSle(QWidget& field);
void DeHiliteSle(QWidget& field);

// Sets both as the focus handlers of a field.
void highlightOnFocus(QWidget& field);

}  // namespace dialogs

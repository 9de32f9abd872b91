#pragma once

#include <vector>

#include "print/form_elements.h"

class QWidget;

namespace print {

// BSEingabe: the window "Felder korrigieren/eingeben" over `owner`, one row
// per element to be answered or corrected (its prompt as label, an entry
// field on its text or its value), two columns of rows. Elements not asked
// get their values at once: from their work area, or "&(expression)" for the
// print to evaluate. Esc, F10, a double click and the close box all take
// what the fields hold. Returns the elements with texts and values in place,
// the selected work area as it was.
std::vector<FormElement> BSEingabe(std::vector<FormElement> elements, QWidget *owner);

}  // namespace print

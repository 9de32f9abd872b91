#pragma once

#include <vector>

#include "print/form_elements.h"

class QWidget;

namespace print {

// BSEingabe: the window "Felder korrigieren/eingeben" over `owner`, one row
// per element to be answered or corrected (its prompt as label, an entry
// field on its text or its value), two columns of rows. Elements not asked
// get their values at once: from their work area, or "&(expression)" for the
// print to evaluate. "OK", F10 and a double click take what the fields
// hold; "Abbrechen", Esc and the close box leave without it, and the result
// is empty, so that nothing is printed. Returns the elements with texts and
// values in place, the selected work area as it was.
std::vector<FormElement> BSEingabe(std::vector<FormElement> elements, QWidget *owner);

}  // namespace print

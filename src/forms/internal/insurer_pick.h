#pragma once

namespace forms {

// Asks for an address key of the register in area 5 until one names an
// address; "h" runs the letter search over the first name lines. The address
// goes into aname1, aname2, astr and aplz_ort, area 1 is selected, antw made
// blank and the screen cleared. False when the user left with "!".
bool pickInsurer();

}  // namespace forms

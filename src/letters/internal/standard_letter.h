#pragma once

namespace letters {

// The standard letter's page from its working values (zname1 to zplz_ort and
// a1 to a12) and the case of work area 1, on the printer that is switched on;
// with `namingSender` the firm as the sender above the address.
void printStandardLetterPage(bool namingSender);

}  // namespace letters

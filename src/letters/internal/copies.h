#pragma once

#include <functional>

namespace letters {

// "Wie oft drucken ?" on the cleared screen, one digit, 2 unless the user
// types another; then that many copies, the printer switched on for each and
// its left margin 0. `copy` prints one and answers false to end the print.
// The printer is off afterwards. "Abbrechen" at the printer's readiness
// question ends the print with nothing more output, funk "!" as the question
// left it.
void printCopies(const std::function<bool()>& copy);

}  // namespace letters
